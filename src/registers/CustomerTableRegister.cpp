/*
 * Describes a register window over a table laid out like customer, filled in from the Texts that
 * the owner and supplier windows pass in. It refuses to write a record whose credit is not one of
 * the listed terms. describe is static and builds the whole description, from the SQL to the
 * boxes, the Enter order and the search columns, before the base window exists. The constructor
 * hands that description to RegisterWindow, and checkBeforeWrite is the only behaviour added.
 */
#include "registers/CustomerTableRegister.h"

#include "core/AppTexts.h"
#include "core/TermLists.h"
#include "platform/Prompts.h"

namespace {
// Shown when the required code box is empty on save.
const QString kNoCustomerCode = QStringLiteral("ไม่มีข้อมูลรหัสลูกค้า ... ");
// Shown by checkBeforeWrite when the credit box holds a text that is not a credit term.
const QString kBadCredit = QStringLiteral("ข้อมูลเครดิตไม่ถูกต้อง");
} // namespace

RegisterDescription CustomerTableRegister::describe(const Texts &t)
{
    RegisterDescription s;
    s.form = RegisterForm::Full;
    s.className = t.className;
    s.table = t.table;
    s.logicalName = t.logicalName;
    s.caption = t.caption;
    // Each statement is a pair of parts, with the table name put into the first. For supply, the
    // list reads select * from supply, then order by cust_no.
    s.listSql = {QStringLiteral(" select * from %1 ").arg(t.table), QStringLiteral(" order by cust_no ")};
    // The duplicate check matches the code exactly through the named parameter m_cust_no.
    s.duplicateSql = {QStringLiteral(" Select cust_no from %1 ").arg(t.table),
                      QStringLiteral(" where cust_no =:m_cust_no ")};
    s.duplicateParam = QStringLiteral("m_cust_no");
    s.duplicateTest = DuplicateTest::ExactOnLeave;
    // Only the table customer is written as Customer in the delete; any other name, such as
    // supply, stays as given.
    s.deleteSql = {QStringLiteral(" delete from %1 ").arg(t.table == QLatin1String("customer")
                                                              ? QStringLiteral("Customer") : t.table),
                   QStringLiteral(" where cust_no =:pcust_no ")};
    s.codeColumn = QStringLiteral("CUST_NO");
    s.nameColumn = QStringLiteral("CUST_NAME");
    s.oldCodeParam = QStringLiteral("pocust_no");
    s.deleteParam = QStringLiteral("pcust_no");

    RegisterBox credit = comboBox(QStringLiteral("CUST_CRE"), QStringLiteral("เครดิต"), TermLists::creditTerms(),
                                  QStringLiteral("pcust_cre"));
    // A new record starts on the first credit term.
    credit.addValue = TermLists::creditTerms().first();
    // The code box takes at most 5 characters and the grade box takes 1. Only code and name appear
    // in the grid, at widths 110 and 300.
    s.boxes = {
        inGrid(textBox(s.codeColumn, t.codeLabel, 5, QStringLiteral("pcust_no"), QStringLiteral("( ไม่เกิน 5 หลัก )")),
               QString(), 110, true),
        inGrid(textBox(s.nameColumn, t.nameLabel, 80, QStringLiteral("pcust_name")), QString(), 300),
        textBox(QStringLiteral("CUST_ADD1"), QStringLiteral("ที่อยู่"), 80, QStringLiteral("pcust_add1")),
        textBox(QStringLiteral("CUST_ADD2"), QString(), 80, QStringLiteral("pcust_add2")),
        textBox(QStringLiteral("CUST_ADD4"), QStringLiteral("จังหวัด"), 80, QStringLiteral("pcust_add4")),
        textBox(QStringLiteral("CUST_ZIP"), QStringLiteral("รหัสไปรษณีย์"), 5, QStringLiteral("pcust_zip")),
        textBox(QStringLiteral("CUST_TEL"), QStringLiteral("โทร."), 25, QStringLiteral("pcust_tel")),
        textBox(QStringLiteral("CUST_FAX"), QStringLiteral("FAX"), 25, QStringLiteral("pcust_fax")),
        credit,
        numberBox(QStringLiteral("CUST_DISC"), QStringLiteral("ส่วนลดรวม %"), 5, QStringLiteral("pcust_disc")),
        textBox(QStringLiteral("CUST_GROUP"), QStringLiteral("เกรด"), 1, QStringLiteral("pcust_group"),
                QStringLiteral("( 1 หลัก )")),
    };
    // Index 8 is the credit box: code, name, the three address lines, zip, telephone and fax come
    // before it. A box inserted ahead of it changes which box gets this width.
    s.boxes[8].width = 110;
    // Enter in the credit box does nothing; grade and discount lead back to the code.
    s.enterOrder = {{s.codeColumn, s.nameColumn, QStringLiteral("CUST_ADD1"), QStringLiteral("CUST_ADD2"),
                     QStringLiteral("CUST_ADD4"), QStringLiteral("CUST_ZIP"), QStringLiteral("CUST_TEL"),
                     QStringLiteral("CUST_FAX"), QStringLiteral("CUST_CRE")},
                    {QStringLiteral("CUST_GROUP"), QStringLiteral("CUST_DISC"), s.codeColumn}};
    s.requiredColumn = s.codeColumn;
    s.requiredMessage = kNoCustomerCode;
    s.failureMessage = AppTexts::cannotSave;
    s.cancelMessage = AppTexts::entryCancelled;
    s.focusOnAdd = s.codeColumn;
    // The supplier window passes true and the owner window passes false.
    s.search.gridClickEnds = t.gridClickEnds;
    // The search grid shows the first two boxes, code and name.
    s.search.columns = {ListGrid::Column(s.boxes[0]), ListGrid::Column(s.boxes[1])};
    return s;
}

// describe runs before RegisterWindow is constructed, which is why it is static and takes only the
// texts.
CustomerTableRegister::CustomerTableRegister(const Texts &t, QWidget *parent)
    : RegisterWindow(describe(t), parent)
{
}

bool CustomerTableRegister::checkBeforeWrite()
{
    // Compares the credit box's whole text against the term list. A match lets the write go on;
    // otherwise the user is told, and the cursor goes back to the credit box.
    if (TermLists::creditTerms().contains(boxText(QStringLiteral("CUST_CRE"))))
        return true;
    Prompts::get().message(kBadCredit);
    focusBox(QStringLiteral("CUST_CRE"));
    return false;
}
