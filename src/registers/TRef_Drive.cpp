/*
 * Describes the drivers register over the person table and hands it to RegisterWindow unchanged,
 * adding no behaviour of its own. The description sets the SQL, the boxes and their Enter order,
 * the required code, and the search columns.
 */
#include "registers/TRef_Drive.h"

#include "core/AppTexts.h"

namespace {
RegisterDescription describe()
{
    RegisterDescription s;
    s.form = RegisterForm::Full;
    s.className = QStringLiteral("TRef_Drive");
    s.table = QStringLiteral("person");
    s.logicalName = QStringLiteral("d_drive");
    s.caption = QStringLiteral(" พนักงานขับพาหนะ");
    s.listSql = {QStringLiteral(" select * from person "), QStringLiteral(" order by per_no ")};
    // A duplicate is an exact match on per_no, checked as the code box is left.
    s.duplicateSql = {QStringLiteral(" Select per_no from person "), QStringLiteral(" where per_no =:m_per_no ")};
    s.duplicateParam = QStringLiteral("m_per_no");
    s.duplicateTest = DuplicateTest::ExactOnLeave;
    // The delete matches per_no exactly through the parameter pper_no.
    s.deleteSql = {QStringLiteral(" delete from person "), QStringLiteral(" where per_no =:pper_no ")};
    s.codeColumn = QStringLiteral("PER_NO");
    s.nameColumn = QStringLiteral("PER_NAME");
    s.oldCodeParam = QStringLiteral("poper_no");
    s.deleteParam = QStringLiteral("pper_no");
    // The code takes at most 5 characters and the name 80. Only these two go in the grid, at
    // widths 105 and 270.
    s.boxes = {
        inGrid(textBox(s.codeColumn, QStringLiteral("รหัสพนักงาน"), 5, QStringLiteral("pper_no")), QString(), 105, true),
        inGrid(textBox(s.nameColumn, QStringLiteral("ชื่อพนักงาน"), 80, QStringLiteral("pper_name")), QString(), 270),
        textBox(QStringLiteral("PER_ADD1"), QStringLiteral("ที่อยู่"), 80, QStringLiteral("pper_add1")),
        textBox(QStringLiteral("PER_ADD2"), QString(), 80, QStringLiteral("pper_add2")),
        textBox(QStringLiteral("PER_ADD4"), QStringLiteral("จังหวัด"), 80, QStringLiteral("pper_add4")),
        textBox(QStringLiteral("PER_ZIP"), QStringLiteral("รหัสไปรษณีย์"), 5, QStringLiteral("pper_zip")),
        textBox(QStringLiteral("PER_TEL"), QStringLiteral("โทร."), 25, QStringLiteral("pper_tel")),
        numberBox(QStringLiteral("PER_SALARY"), QStringLiteral("เงินเดือน"), 15, QStringLiteral("pper_salary")),
        numberBox(QStringLiteral("PER_COM"), QStringLiteral("อัตราคอมมิสชั่น %"), 5, QStringLiteral("pper_com")),
        // The column holds one letter, so the box takes one.
        keptOnAdd(textBox(QStringLiteral("PER_GROUP"), QStringLiteral("กลุ่ม"), 1, QStringLiteral("pper_group"))),
    };
    // PER_FAX has no box; it is given an empty value through fixedValues.
    s.fixedValues = {{QStringLiteral("PER_FAX"), QString()}};
    // A single chain runs through every box and then from the group back to the code, so Enter
    // cycles around the form.
    s.enterOrder = {{s.codeColumn, s.nameColumn, QStringLiteral("PER_ADD1"), QStringLiteral("PER_ADD2"),
                     QStringLiteral("PER_ADD4"), QStringLiteral("PER_ZIP"), QStringLiteral("PER_TEL"),
                     QStringLiteral("PER_SALARY"), QStringLiteral("PER_COM"), QStringLiteral("PER_GROUP"),
                     s.codeColumn}};
    s.requiredColumn = s.codeColumn;
    s.requiredMessage = QStringLiteral("ไม่มีข้อมูลรหัสลูกค้า ... ");
    s.failureMessage = AppTexts::cannotSave;
    s.cancelMessage = AppTexts::entryCancelled;
    s.focusOnAdd = s.codeColumn;
    // The panel leaves the code and name rows in sight.
    s.search.belowColumn = s.nameColumn;
    // The search grid shows boxes 0 and 1, code and name.
    s.search.columns = {ListGrid::Column(s.boxes[0]), ListGrid::Column(s.boxes[1])};
    return s;
}
} // namespace

// describe is a free function in the anonymous namespace, so the description exists before the
// base window is built.
TRef_Drive::TRef_Drive(QWidget *parent) : RegisterWindow(describe(), parent) {}
