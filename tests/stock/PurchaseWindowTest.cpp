// The purchasing window and its line panel, driven as a clerk would, under both tax systems:
// numbering, the typed date as the base of the due date and billing key, the checks before a
// save, the totals written with every line, and the lines' effect on the quantity on hand.
#include "GridDriving.h"
#include "PurchaseFixture.h"
#include "TestMain.h"

#include "core/AppTexts.h"
#include "core/ThaiDate.h"
#include "data/Schema.h"
#include "ui/RecordNavigator.h"
#include "stock/PurchaseDocument.h"
#include "ui/PagedListModel.h"

#include <QComboBox>
#include <QHeaderView>
#include <QSqlQueryModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace PurchaseFixture;

namespace {
const QString kBadDate = QStringLiteral("ข้อมูล วันที่ ไม่ถูกต้อง ...");
const QString kNoTerm = QStringLiteral("ข้อมูล กำหนดชำระเงิน ไม่ถูกต้อง ...");
const QString kNoStaff = QStringLiteral("ข้อมูล พนักงาน ไม่ถูกต้อง ...");
const QString kBadTerm = QStringLiteral("กำหนดชำระ ไม่ถูกต้อง ไม่สามารถบันทึกได้");
const QString kNoSupplier = QStringLiteral("ขาดรายละเอียดลูกค้า ไม่สามรถบันทึกได้ ");
const QString kBadDiscount = QStringLiteral("กำลัง Initial ระบบ สำหรับข้อมูลเริ่มต้นเท่านั้น ...");
const QString kSupplierNotFound = QStringLiteral("ไม่พบ รหัสลูกค้านี้..");
const QString kAskDelete = QStringLiteral(
    "การลบ จะลบใบสำคัญออกจากระบบ อาจทำให้เลขใบสำคัญกระโดดไม่ต่อเนื่องได้... ยืนยันการลบหรือไม่ ? ");
const QString kAskDeleteAgain = QStringLiteral("ยืนยันการลบใบสำคัญ .. ");
// The first-number question as the prompts record it.
QString firstNumberAsked()
{
    return QStringLiteral("กำหนดเลขที่ใบสำคัญครั้งแรก") + QStringLiteral(" / ") + QStringLiteral("เลขจำนวน 6 หลัก เช่น 001007 ค่าโดยปริยาย 000001");
}
} // namespace

class PurchaseWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void taxSystemShapesTheWindow_data();
    void taxSystemShapesTheWindow();
    void numbersPerHead_data();
    void numbersPerHead();
    void typedDateIsTheDocumentsDate_data();
    void typedDateIsTheDocumentsDate();
    void saveChecks_data();
    void saveChecks();
    void supplierCodeNotFound();
    void staffCodeFollowsTheChosenName();
    void totals_data();
    void totals();
    void lineIntoStock_data();
    void lineIntoStock();
    void changingOrDeletingALineIsCheckedAgainstOnHand();
    void editingALineStartsFromTheLine();
    void stockItemNeedsAPart();
    void lineButtonsNeedASavedDocument();
    void deletingADocumentWithLines();
    void navigatorFollowsSavesAndTheListsOrder();
    void navigatorHoldsAWindowOfNumbers();
    void levelGates_data();
    void levelGates();
    void pagesAndPrintHook();
    void linesAndPartsSortByHeader();
};

void PurchaseWindowTest::taxSystemShapesTheWindow_data()
{
    QTest::addColumn<QString>("fPer1");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("discount");
    QTest::addColumn<bool>("tax");
    QTest::newRow("lump-sum") << "0" << "ซื้อสินค้า/วัตถุดิบ โดยภาษีเหมาจ่าย  " << true << false;
    QTest::newRow("VAT") << "1" << "ซื้อสินค้า/วัตถุดิบ โดยภาษีมูลค่าเพิ่ม" << false << true;
}

void PurchaseWindowTest::taxSystemShapesTheWindow()
{
    QFETCH(QString, fPer1);
    QFETCH(QString, caption);
    QFETCH(bool, discount);
    QFETCH(bool, tax);
    Session s(fPer1);
    Tmobile_service *w = s.open();
    QCOMPARE(w->windowTitle(), caption);
    QCOMPARE(w->discountShown(), discount);
    QCOMPARE(w->taxShown(), tax);
    QCOMPARE(w->markerColour(), QStringLiteral("yellow"));
    // No document yet: nothing to edit, delete, print or add lines to.
    QVERIFY(!w->button(QStringLiteral("editButton"))->isEnabled());
    QVERIFY(!w->button(QStringLiteral("printButton"))->isEnabled());
    QVERIFY(!s.panel()->button(EntryCommand::Add)->isEnabled());
}

void PurchaseWindowTest::numbersPerHead_data()
{
    QTest::addColumn<QString>("fPer1");
    QTest::addColumn<QStringList>("numbers");
    QTest::newRow("lump-sum") << "0" << QStringList{"PO013000001", "PO013000002"};
    QTest::newRow("VAT") << "1" << QStringList{"PO014000001", "PO014000002"};
}

// The first number of a head is asked (the offered one taken), the next is the highest plus one.
void PurchaseWindowTest::numbersPerHead()
{
    QFETCH(QString, fPer1);
    QFETCH(QStringList, numbers);
    Session s(fPer1);
    // A document of the other head counts for nothing here.
    Schema::insertRow(s.conn, QStringLiteral("order0"),
                      {{QStringLiteral("INV_NO"), fPer1 == QLatin1String("0") ? QStringLiteral("PO014000007")
                                                                               : QStringLiteral("PO013000007")}});
    Tmobile_service *w = s.open();
    s.window->addDocument();
    s.window->setSupplierSearchByName(false);
    s.window->supplierSearchBox()->setText(QStringLiteral("S0001"));
    s.window->acceptSupplier();
    s.window->setBoxText(QStringLiteral("SALE_NAME"), QStringLiteral("สมชาย ใจดี"));
    s.prompts.answerCancel();
    w->saveDocument();
    QCOMPARE(s.prompts.texts(), QStringList{firstNumberAsked()});
    s.newDocument();
    QCOMPARE(s.prompts.texts().size(), 1);
    QStringList stored;
    for (const QSqlRecord &r : s.conn.rows(QStringLiteral("select inv_no from order0 where inv_no like 'PO01%' order by inv_no")))
        if (r.value(0).toString().mid(4, 1) == QString::number(fPer1.toInt() + 3))
            stored << r.value(0).toString();
    QCOMPARE(stored, numbers);
    QCOMPARE(w->boxText(QStringLiteral("INV_NO")), numbers.last());
    QCOMPARE(w->modeText(), QStringLiteral("normal"));
}

void PurchaseWindowTest::typedDateIsTheDocumentsDate_data()
{
    QTest::addColumn<QString>("fPer1");
    QTest::addColumn<QString>("term");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("due");
    QTest::addColumn<QString>("pBill");
    QTest::addColumn<int>("fgOk");
    QTest::newRow("VAT, cash, due 15/08/2567") << "1" << "สด" << "15/08/2567" << "15/08/2567" << "067084S0001" << 1;
    QTest::newRow("lump-sum, 30 days") << "0" << "30 ว." << "20/07/2567" << DueDateByTerm("20/07/2567", "30 ว.")
                                       << "067083S0001" << 0;
}

// The date typed while adding is stored, and the due date and billing key count from it.
void PurchaseWindowTest::typedDateIsTheDocumentsDate()
{
    QFETCH(QString, fPer1);
    QFETCH(QString, term);
    QFETCH(QString, date);
    QFETCH(QString, due);
    QFETCH(QString, pBill);
    QFETCH(int, fgOk);
    Session s(fPer1);
    Tmobile_service *w = s.open();
    w->addDocument();
    w->setSupplierSearchByName(false);
    w->supplierSearchBox()->setText(QStringLiteral("S0001"));
    w->acceptSupplier();
    w->setBoxText(QStringLiteral("CUST_CRE"), term);
    w->termChosen();
    w->setBoxText(QStringLiteral("INV_DATE"), date);
    w->setBoxText(QStringLiteral("SALE_NAME"), QStringLiteral("สมชาย ใจดี"));
    s.prompts.answerCancel();
    w->saveDocument();
    const QSqlRecord r = s.conn.rows(QStringLiteral("select inv_date, due_date, p_bill, fg_ok, cust_cre from order0")).first();
    QCOMPARE(r.value(0).toString(), date);
    QCOMPARE(r.value(1).toString(), due);
    QCOMPARE(r.value(2).toString(), pBill);
    QCOMPARE(r.value(3).toInt(), fgOk);
    QCOMPARE(r.value(4).toString(), term);
    QCOMPARE(w->boxText(QStringLiteral("DUE_DATE")), due);
}

void PurchaseWindowTest::saveChecks_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("no date") << "INV_DATE" << "31/02/2567" << kBadDate;
    QTest::newRow("no term") << "CUST_CRE" << "" << kNoTerm;
    QTest::newRow("no staff") << "SALE_NAME" << "" << kNoStaff;
    QTest::newRow("not one of the terms") << "CUST_CRE" << "8 ว." << kBadTerm;
    QTest::newRow("no supplier") << "CUST_NO" << "" << kNoSupplier;
    QTest::newRow("supplier code of nobody") << "CUST_NO" << "S0999" << kNoSupplier;
    QTest::newRow("discount no number") << "CUST_DISC" << "5x" << kBadDiscount;
}

// Each check stops the save before anything is written, and the entry stays as typed.
void PurchaseWindowTest::saveChecks()
{
    QFETCH(QString, column);
    QFETCH(QString, text);
    QFETCH(QString, message);
    Session s;
    Tmobile_service *w = s.open();
    w->addDocument();
    w->setSupplierSearchByName(false);
    w->supplierSearchBox()->setText(QStringLiteral("S0001"));
    w->acceptSupplier();
    w->setBoxText(QStringLiteral("SALE_NAME"), QStringLiteral("สมชาย ใจดี"));
    w->setBoxText(column, text);
    w->saveDocument();
    QCOMPARE(s.prompts.texts(), QStringList{message});
    QCOMPARE(s.count(QStringLiteral("order0")), 0);
    QCOMPARE(w->modeText(), QStringLiteral("add"));
    QCOMPARE(w->page(), int(Tmobile_service::MainPage));
}

void PurchaseWindowTest::supplierCodeNotFound()
{
    Session s;
    Tmobile_service *w = s.open();
    w->addDocument();
    w->leaveSupplierSearch();
    w->setBoxText(QStringLiteral("CUST_NO"), QStringLiteral("S9"));
    QTest::keyClick(w->box(QStringLiteral("CUST_NO")), Qt::Key_Return);
    QCOMPARE(s.prompts.texts(), QStringList{kSupplierNotFound});
    QCOMPARE(w->boxText(QStringLiteral("CUST_NO")), QString());
    // A code of the register brings the supplier, its term and its discount.
    w->setBoxText(QStringLiteral("CUST_NO"), QStringLiteral("S0001"));
    QTest::keyClick(w->box(QStringLiteral("CUST_NO")), Qt::Key_Return);
    QCOMPARE(w->boxText(QStringLiteral("CUST_NAME")), QStringLiteral("ห้างหุ้นส่วนจำกัด ศรีสยามอะไหล่ยนต์"));
    QCOMPARE(w->boxText(QStringLiteral("CUST_ZIP")), QStringLiteral("10400"));
    QCOMPARE(w->boxText(QStringLiteral("CUST_CRE")), QStringLiteral("30 ว."));
    QCOMPARE(w->boxText(QStringLiteral("CUST_DISC")), QStringLiteral("5"));
    // Enter in the empty code box opens the search page.
    w->setBoxText(QStringLiteral("CUST_NO"), QString());
    QTest::keyClick(w->box(QStringLiteral("CUST_NO")), Qt::Key_Return);
    QCOMPARE(w->page(), int(Tmobile_service::SupplierPage));
    QVERIFY(!w->button(QStringLiteral("saveButton"))->isEnabled());
}

// The staff code is the chosen name's, read at the save.
void PurchaseWindowTest::staffCodeFollowsTheChosenName()
{
    Session s;
    s.open();
    s.newDocument(QStringLiteral("S0001"), QString(), QStringLiteral("วิไล รักงาน"));
    QCOMPARE(s.value(QStringLiteral("select sale_no from order0")).toString(), QStringLiteral("E02"));
    s.window->editDocument();
    s.window->setBoxText(QStringLiteral("SALE_NAME"), QStringLiteral("สมชาย ใจดี"));
    s.window->saveDocument();
    QCOMPARE(s.prompts.texts(), QStringList{firstNumberAsked()});
    const QSqlRecord r = s.conn.rows(QStringLiteral("select sale_no, sale_name from order0")).first();
    QCOMPARE(r.value(0).toString(), QStringLiteral("E01"));
    QCOMPARE(r.value(1).toString(), QStringLiteral("สมชาย ใจดี"));
}

void PurchaseWindowTest::totals_data()
{
    QTest::addColumn<QString>("fPer1");
    QTest::addColumn<QString>("qty");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("disc");
    QTest::addColumn<double>("price_");    // the line's PRICE
    QTest::addColumn<double>("discount");  // overall (the supplier's 5 % in lump-sum)
    QTest::addColumn<double>("tax");
    QTest::addColumn<double>("total");
    QTest::addColumn<QString>("totalText");
    QTest::newRow("lump-sum 10 x 100, 10 %, overall 5 %")
        << "0" << "10" << "100" << "10" << 900.0 << 45.0 << 0.0 << 855.0 << "855.00";
    QTest::newRow("VAT 10 x 100, 10 %") << "1" << "10" << "100" << "10" << 900.0 << 0.0 << 63.0 << 963.0 << "963.00";
    QTest::newRow("3 x 250 with 10 %") << "0" << "3" << "250" << "10" << 675.0 << 33.75 << 0.0 << 641.25 << "641.25";
}

// The line's amount and the header's totals are written with the line; the window shows them.
void PurchaseWindowTest::totals()
{
    QFETCH(QString, fPer1);
    QFETCH(QString, qty);
    QFETCH(QString, price);
    QFETCH(QString, disc);
    QFETCH(double, price_);
    QFETCH(double, discount);
    QFETCH(double, tax);
    QFETCH(double, total);
    QFETCH(QString, totalText);
    Session s(fPer1);
    s.open();
    s.newDocument();
    s.addLine(QStringLiteral("P10"), qty, price, disc);
    QCOMPARE(s.prompts.texts(), QStringList{firstNumberAsked()});
    const QSqlRecord l = s.conn.rows(QStringLiteral("select price, tax_rate, stk_post from order1")).first();
    QCOMPARE(l.value(0).toDouble(), price_);
    // The rate of the purchase's system, whatever the part's own (0 here).
    QCOMPARE(l.value(1).toDouble(), fPer1 == QLatin1String("1") ? 7.0 : 0.0);
    const QSqlRecord h = s.conn.rows(QStringLiteral("select total, discount, tax, sum_total from order0")).first();
    QCOMPARE(h.value(0).toDouble(), price_);
    QCOMPARE(h.value(1).toDouble(), discount);
    QCOMPARE(h.value(2).toDouble(), tax);
    QCOMPARE(h.value(3).toDouble(), total);
    QCOMPARE(s.window->totalText(), totalText);
    QCOMPARE(s.window->lineRecords().size(), 1);

    // Deleting the line writes the totals again.
    s.prompts.answerYes();
    s.panel()->deleteLine();
    QCOMPARE(s.value(QStringLiteral("select sum_total from order0")).toDouble(), 0.0);
    QCOMPARE(s.window->totalText(), QStringLiteral("0.00"));
}

void PurchaseWindowTest::lineIntoStock_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("qty");
    QTest::addColumn<QString>("storedCode");
    QTest::addColumn<double>("post");
    QTest::addColumn<double>("onHand"); // of P10 afterwards
    QTest::newRow("0 on hand + a line of 10") << "P10" << "10" << "P10" << 2.0 << 10.0;
    QTest::newRow("code typed in small letters") << "p10" << "4" << "P10" << 2.0 << 4.0;
    QTest::newRow("free item never counts") << "" << "10" << "" << 0.0 << 0.0;
}

void PurchaseWindowTest::lineIntoStock()
{
    QFETCH(QString, code);
    QFETCH(QString, qty);
    QFETCH(QString, storedCode);
    QFETCH(double, post);
    QFETCH(double, onHand);
    Session s;
    s.open();
    s.newDocument();
    s.addLine(code, qty, QString(), QString(), QStringLiteral("น้ำยาล้างรถ"));
    QCOMPARE(s.prompts.texts().size(), 1);
    const QSqlRecord l = s.conn.rows(QStringLiteral("select pro_no, stk_post, pro_qty, inv_no, earn from order1")).first();
    QCOMPARE(l.value(0).toString(), storedCode);
    QCOMPARE(l.value(1).toDouble(), post);
    QCOMPARE(l.value(2).toDouble(), qty.toDouble());
    QCOMPARE(l.value(3).toString(), QStringLiteral("PO013000001"));
    QCOMPARE(l.value(4).toDouble(), 1.0);
    QCOMPARE(s.onHand(QStringLiteral("P10")), onHand);
    QCOMPARE(s.panel()->modeText(), QStringLiteral("normal"));
    QVERIFY(!s.panel()->isVisible());
}

// A part with 5 on hand because of a line of 10: changing the line to 2 would leave -3 and is
// refused; to 6 leaves 1. Deleting the line would leave -5 and is refused as well.
void PurchaseWindowTest::changingOrDeletingALineIsCheckedAgainstOnHand()
{
    Session s;
    part(s.conn, QStringLiteral("PX"), QStringLiteral("หัวเทียน"), 80, -5);
    s.open();
    s.newDocument();
    s.addLine(QStringLiteral("PX"), QStringLiteral("10"));
    QCOMPARE(s.onHand(QStringLiteral("PX")), 5.0);
    s.changeLine(0, QStringLiteral("2"));
    QCOMPARE(s.prompts.texts().last(), QStringLiteral("จำนวนไม่พอ..."));
    QCOMPARE(s.onHand(QStringLiteral("PX")), 5.0);
    QCOMPARE(s.panel()->modeText(), QStringLiteral("edit")); // the line as typed, to correct
    s.panel()->cancel();
    s.changeLine(0, QStringLiteral("6"));
    QCOMPARE(s.onHand(QStringLiteral("PX")), 1.0);
    QCOMPARE(s.value(QStringLiteral("select total from order0")).toDouble(), 480.0);
    s.prompts.answerYes();
    s.panel()->deleteLine();
    QCOMPARE(s.prompts.texts().last(), QStringLiteral("จำนวนไม่พอ..."));
    QCOMPARE(s.count(QStringLiteral("order1")), 1);
    QCOMPARE(s.onHand(QStringLiteral("PX")), 1.0);
}

// A change begins from the line's own quantity, price, unit and warranty end: changing the
// serial number alone changes nothing else and no stock.
void PurchaseWindowTest::editingALineStartsFromTheLine()
{
    Session s;
    s.open();
    s.newDocument(QStringLiteral("S0001"), QStringLiteral("01/03/2567"));
    s.panel()->addLine();
    s.panel()->codeBox()->setText(QStringLiteral("BK-250"));
    QTest::keyClick(s.panel()->codeBox(), Qt::Key_Return);
    QCOMPARE(s.panel()->priceBox()->text(), QStringLiteral("250"));
    QCOMPARE(s.panel()->onHandBox()->text(), QStringLiteral("5"));
    QCOMPARE(s.panel()->warrantyBox()->text(), QStringLiteral("6 ด."));
    QCOMPARE(s.panel()->stockCaption(), QStringLiteral(" ปรับ Stock สินค้า"));
    QVERIFY(s.panel()->serialBox()->hasFocus());
    s.panel()->serialBox()->setText(QStringLiteral("SN-1"));
    s.panel()->quantityBox()->setText(QStringLiteral("2"));
    s.panel()->priceBox()->setText(QStringLiteral("240"));
    s.panel()->confirm();
    const QString warranty = WarrantyEndDate(QStringLiteral("01/03/2567"), QStringLiteral("6 ด."));
    QCOMPARE(s.value(QStringLiteral("select warn_date from order1")).toString(), warranty);
    QCOMPARE(s.onHand(QStringLiteral("BK-250")), 7.0);

    s.window->linesGrid()->selectRow(0);
    s.panel()->editLine();
    QCOMPARE(s.panel()->quantityBox()->text(), QStringLiteral("2"));
    QCOMPARE(s.panel()->priceBox()->text(), QStringLiteral("240"));
    QVERIFY(s.panel()->codeBox()->isReadOnly());
    QCOMPARE(s.panel()->markerColour(), QStringLiteral("green"));
    s.panel()->serialBox()->setText(QStringLiteral("SN-2"));
    s.panel()->confirm();
    const QSqlRecord l = s.conn.rows(QStringLiteral("select pro_qty, unit_price, warn_date, attrib, pro_unit from order1")).first();
    QCOMPARE(l.value(0).toDouble(), 2.0);
    QCOMPARE(l.value(1).toDouble(), 240.0);
    QCOMPARE(l.value(2).toString(), warranty);
    QCOMPARE(l.value(3).toString(), QStringLiteral("SN-2"));
    QCOMPARE(l.value(4).toString(), QStringLiteral("ชุด"));
    QCOMPARE(s.onHand(QStringLiteral("BK-250")), 7.0);
    QCOMPARE(s.count(QStringLiteral("order1")), 1);
}

void PurchaseWindowTest::stockItemNeedsAPart()
{
    Session s;
    s.open();
    s.newDocument();
    s.addLine(QStringLiteral("NOPE"), QStringLiteral("1"));
    QCOMPARE(s.prompts.texts().last(), QStringLiteral("ไม่พบรหัสนี้ ..."));
    QCOMPARE(s.count(QStringLiteral("order1")), 0);
    s.panel()->cancel();
    for (const QString &qty : {QStringLiteral("0"), QStringLiteral("-1")}) {
        s.addLine(QStringLiteral("P10"), qty);
        QCOMPARE(s.prompts.texts().last(), QStringLiteral("จำนวนซื้อ ต้องมากกว่า 0 ..."));
        s.panel()->cancel();
    }
    s.addLine(QStringLiteral("P10"), QStringLiteral("1"), QStringLiteral("-5"));
    QCOMPARE(s.prompts.texts().last(), QStringLiteral("ราคาซื้อ ต้องไม่ต่ำกว่า 0 ..."));
    s.panel()->cancel();
    s.addLine(QStringLiteral("P10"), QStringLiteral("1"), QString(), QStringLiteral("101"));
    QCOMPARE(s.prompts.texts().last(), QStringLiteral("ลด % ต้องอยู่ระหว่าง 0 ถึง 100 ..."));
    s.panel()->cancel();
    QCOMPARE(s.count(QStringLiteral("order1")), 0);
}

// Lines go only onto a saved document shown while browsing; the header waits while one is
// entered.
void PurchaseWindowTest::lineButtonsNeedASavedDocument()
{
    Session s;
    Tmobile_service *w = s.open();
    s.panel()->addLine();
    QCOMPARE(s.panel()->modeText(), QStringLiteral("normal"));
    w->addDocument();
    QVERIFY(s.panel()->button(EntryCommand::Add)->isHidden());
    s.panel()->addLine();
    QCOMPARE(s.panel()->modeText(), QStringLiteral("normal"));
    w->cancelEntry();
    s.newDocument();
    QVERIFY(s.panel()->button(EntryCommand::Add)->isEnabled());
    s.panel()->addLine();
    QCOMPARE(s.panel()->modeText(), QStringLiteral("add"));
    QVERIFY(!w->button(QStringLiteral("addButton"))->isEnabled());
    QVERIFY(!w->button(QStringLiteral("closeButton"))->isEnabled());
    w->addDocument();
    QCOMPARE(w->modeText(), QStringLiteral("normal"));
    s.panel()->cancel();
    QVERIFY(w->button(QStringLiteral("addButton"))->isEnabled());
    QCOMPARE(s.count(QStringLiteral("order1")), 0);
}

void PurchaseWindowTest::deletingADocumentWithLines()
{
    Session s;
    s.open();
    s.newDocument();
    s.newDocument();
    s.addLine(QStringLiteral("P10"), QStringLiteral("3"));
    s.prompts.answerYes();
    s.window->deleteDocument();
    QCOMPARE(s.prompts.texts().mid(1), (QStringList{kAskDelete, QStringLiteral("มีข้อมูลรายละเอียดอยู่ ต้องลบข้อมูลออกก่อน...")}));
    QCOMPARE(s.count(QStringLiteral("order0")), 2);
    s.prompts.answerYes();
    s.panel()->deleteLine();
    QCOMPARE(s.onHand(QStringLiteral("P10")), 0.0);
    s.prompts.answerYes();
    s.prompts.answerYes();
    s.window->deleteDocument();
    QCOMPARE(s.prompts.texts().mid(4, 2), (QStringList{kAskDelete, kAskDeleteAgain}));
    QCOMPARE(s.count(QStringLiteral("order0")), 1);
    QCOMPARE(s.window->boxText(QStringLiteral("INV_NO")), QStringLiteral("PO013000001"));
    // A No to the first question deletes nothing and asks nothing more.
    s.prompts.answerNo();
    s.window->deleteDocument();
    QCOMPARE(s.count(QStringLiteral("order0")), 1);
    QVERIFY(s.prompts.allAnswered());
}

void PurchaseWindowTest::levelGates_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("shown");
    QTest::newRow("level 1") << 1 << true;
    QTest::newRow("level 4") << 4 << false;
    QTest::newRow("level 5") << 5 << false;
}

void PurchaseWindowTest::levelGates()
{
    QFETCH(int, level);
    QFETCH(bool, shown);
    Session s;
    s.level = level;
    Tmobile_service *w = s.open();
    QCOMPARE(w->button(QStringLiteral("editButton"))->isVisible(), shown);
    QCOMPARE(w->button(QStringLiteral("deleteButton"))->isVisible(), shown);
    QVERIFY(w->button(QStringLiteral("addButton"))->isVisible());
}

// The list and help pages cover the bar; the print button hands the document shown to the
// printed documents.
void PurchaseWindowTest::pagesAndPrintHook()
{
    Session s;
    Tmobile_service *w = s.open();
    s.newDocument();
    s.newDocument();
    s.addLine(QStringLiteral("P10"), QStringLiteral("2"), QStringLiteral("100"));
    w->openDocumentList();
    QCOMPARE(w->page(), int(Tmobile_service::ListPage));
    QVERIFY(!w->button(QStringLiteral("addButton"))->isVisible());
    w->documentListChosen(0);
    w->closeDocumentList();
    QCOMPARE(w->page(), int(Tmobile_service::MainPage));
    QCOMPARE(w->boxText(QStringLiteral("INV_NO")), QStringLiteral("PO013000001"));
    QCOMPARE(w->lineRecords().size(), 0);
    QVERIFY(w->button(QStringLiteral("addButton"))->isVisible());
    QTest::mouseClick(w->findChild<QWidget *>(QStringLiteral("picture")), Qt::LeftButton);
    QCOMPARE(w->page(), int(Tmobile_service::HelpPage));
    w->closeHelp();
    QCOMPARE(w->page(), int(Tmobile_service::MainPage));

    QStringList printed;
    Tmobile_service::setDocumentOpener([&](const Tmobile_service::PrintState &p) {
        printed << p.number;
    });
    w->setCurrentRow(1);
    w->button(QStringLiteral("printButton"))->click();
    Tmobile_service::setDocumentOpener({});
    QCOMPARE(printed, QStringList{QStringLiteral("PO013000002")});
}

void PurchaseWindowTest::navigatorFollowsSavesAndTheListsOrder()
{
    Session s;
    for (const auto &[number, name] : {std::pair{"PO013000002", "B"}, {"PO013000005", "A"}, {"PO013000009", "C"}})
        Schema::insertRow(s.conn, QStringLiteral("order0"),
                          {{QStringLiteral("INV_NO"), QString::fromLatin1(number)},
                           {QStringLiteral("CUST_NAME"), QString::fromLatin1(name)}});
    Tmobile_service *w = s.open();
    QCOMPARE(w->numbers(), (QStringList{"PO013000002", "PO013000005", "PO013000009"}));
    QCOMPARE(w->currentNumber(), QStringLiteral("PO013000009"));
    s.newDocument();
    QCOMPARE(w->numbers(), (QStringList{"PO013000002", "PO013000005", "PO013000009", "PO013000010"}));
    QCOMPARE(w->boxText(QStringLiteral("INV_NO")), QStringLiteral("PO013000010"));

    // A header click on the list page orders the navigator too: the grid's rows are its rows,
    // both ways round, on the same document.
    w->openDocumentList();
    PagedListModel *rows = w->list();
    const int nameColumn = rows->record().indexOf(QStringLiteral("CUST_NAME"));
    for (int click = 0; click < 2; ++click) {
        emit w->listGrid()->horizontalHeader()->sectionClicked(nameColumn);
        QStringList shown;
        for (int r = 0; r < rows->rowCount(); ++r)
            shown << rows->record(r).value(QStringLiteral("INV_NO")).toString();
        QCOMPARE(w->numbers(), shown);
        // The supplier's Thai name (Thai order puts Thai letters before Latin ones), then A, B,
        // C; turned round on the second click.
        QCOMPARE(shown.indexOf(QStringLiteral("PO013000005")), click == 0 ? 1 : 2);
        QCOMPARE(w->currentNumber(), QStringLiteral("PO013000010"));
        QCOMPARE(w->currentRow(), shown.indexOf(QStringLiteral("PO013000010")));
    }
    w->closeDocumentList();

    // Deleting takes the number out; the window stands on the last one.
    s.prompts.answerYes();
    s.prompts.answerYes();
    w->deleteDocument();
    QCOMPARE(w->numbers().size(), 3);
    QVERIFY(!w->numbers().contains(QStringLiteral("PO013000010")));
    QCOMPARE(w->currentNumber(), w->numbers().last());
    QVERIFY(s.prompts.allAnswered());
}

// The navigator holds a window of numbers (two here): its moves, a number looked up, a save and a
// delete go across the windows' edges as they would over the whole list.
void PurchaseWindowTest::navigatorHoldsAWindowOfNumbers()
{
    const int windowWas = DocumentWindow::numberWindow();
    DocumentWindow::setNumberWindow(2);
    struct Restore
    {
        int size;
        ~Restore() { DocumentWindow::setNumberWindow(size); }
    } restore{windowWas};

    Session s;
    const auto n = [](int i) { return QStringLiteral("PO013%1").arg(i, 6, 10, QLatin1Char('0')); };
    for (int i = 1; i <= 7; ++i)
        Schema::insertRow(s.conn, QStringLiteral("order0"), {{QStringLiteral("INV_NO"), n(i)}});
    Tmobile_service *w = s.open();
    RecordNavigator *nav = w->findChild<RecordNavigator *>();
    QVERIFY(nav);
    const auto move = [&](int where) {
        emit nav->moveTo(where);
        return w->currentNumber();
    };
    QCOMPARE(w->currentNumber(), n(7));
    QCOMPARE(w->numbers(), (QStringList{n(6), n(7)}));
    QVERIFY(w->hasPrior());
    QVERIFY(!w->hasNext());
    QCOMPARE(w->boxText(QStringLiteral("INV_NO")), n(7));

    // A number outside the window: the windows before and after it; prior and next go on
    // across their edges. A number the list has not: none, and the window stays.
    int row = w->locateNumber(n(3));
    QVERIFY(row >= 0);
    w->setCurrentRow(row);
    QCOMPARE(w->currentNumber(), n(3));
    QCOMPARE(w->numbers(), (QStringList{n(2), n(3), n(4), n(5)}));
    QCOMPARE(move(1), n(2));
    QCOMPARE(move(1), n(1));
    QVERIFY(!w->hasPrior());
    QCOMPARE(w->locateNumber(QStringLiteral("PO013999999")), -1);
    QCOMPARE(w->currentNumber(), n(1));

    // Last and first read their windows; prior all the way from the last and next all the way
    // from the first: every number once.
    QCOMPARE(move(3), n(7));
    QCOMPARE(w->numbers(), (QStringList{n(6), n(7)}));
    QCOMPARE(w->boxText(QStringLiteral("INV_NO")), n(7));
    QStringList walked{w->currentNumber()};
    while (w->hasPrior())
        walked.prepend(move(1));
    QCOMPARE(walked, (QStringList{n(1), n(2), n(3), n(4), n(5), n(6), n(7)}));
    w->entry().refresh(); // the window around the first again
    QCOMPARE(w->numbers(), (QStringList{n(1), n(2), n(3)}));
    QCOMPARE(move(3), n(7));
    QCOMPARE(move(0), n(1));
    QCOMPARE(w->numbers(), (QStringList{n(1), n(2)}));
    QCOMPARE(w->boxText(QStringLiteral("INV_NO")), n(1));
    walked = QStringList{w->currentNumber()};
    while (w->hasNext())
        walked << move(2);
    QCOMPARE(walked, (QStringList{n(1), n(2), n(3), n(4), n(5), n(6), n(7)}));

    // A refresh stands on the same document.
    move(3);
    w->setCurrentRow(w->locateNumber(n(3)));
    w->entry().refresh();
    QCOMPARE(w->currentNumber(), n(3));
    QCOMPARE(w->boxText(QStringLiteral("INV_NO")), n(3));

    // A document saved while the window holds the first numbers is shown, the last of the list.
    move(0);
    s.newDocument();
    QCOMPARE(w->currentNumber(), n(8));
    QCOMPARE(w->boxText(QStringLiteral("INV_NO")), n(8));
    QVERIFY(!w->hasNext());
    QCOMPARE(move(1), n(7));

    // Deleting the first: the window stands on the last of the whole list.
    QCOMPARE(move(0), n(1));
    s.prompts.answerYes();
    s.prompts.answerYes();
    w->deleteDocument();
    QCOMPARE(s.count(QStringLiteral("order0"), QStringLiteral("inv_no = '%1'").arg(n(1))), 0);
    QCOMPARE(w->currentNumber(), n(8));
    QCOMPARE(move(0), n(2));
    QVERIFY(!w->hasPrior());
    QVERIFY(s.prompts.allAnswered());
}

using namespace GridDriving;

// The lines sort by a header click only while browsing, the chosen line staying chosen, also
// after it was changed; the parts a line is added from sort too.
void PurchaseWindowTest::linesAndPartsSortByHeader()
{
    Session s;
    part(s.conn, QStringLiteral("AB-12"), QStringLiteral("ลูกหมาก"), 90);
    s.open();
    s.newDocument(QStringLiteral("S0001"), QStringLiteral("01/03/2567"));
    s.addLine(QStringLiteral("P10"), QStringLiteral("1"), QStringLiteral("10"));
    s.addLine(QStringLiteral("BK-250"), QStringLiteral("1"), QStringLiteral("250"));
    QTableView *lines = s.window->linesGrid();
    const int code = columnOf(lines, QStringLiteral("รหัสสินค้า"));
    QVERIFY(code >= 0);
    QCOMPARE(columnTexts(lines, code), QStringList({"P10", "BK-250"}));
    lines->selectRow(0);
    clickHeader(lines, code);
    QCOMPARE(columnTexts(lines, code), QStringList({"BK-250", "P10"}));
    QCOMPARE(lines->currentIndex().row(), 1);

    s.panel()->editLine();
    clickHeader(lines, code); // under the entry: nothing
    QCOMPARE(columnTexts(lines, code), QStringList({"BK-250", "P10"}));
    QCOMPARE(lines->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
    s.panel()->quantityBox()->setText(QStringLiteral("3"));
    s.panel()->confirm();
    QCOMPARE(columnTexts(lines, code), QStringList({"BK-250", "P10"}));
    QCOMPARE(lines->currentIndex().row(), 1);

    s.panel()->addLine();
    QTableView *parts = s.panel()->partsGrid();
    const int partCode = columnOf(parts, QStringLiteral("รหัสสินค้า"));
    QCOMPARE(columnTexts(parts, partCode), QStringList({"AB-12", "BK-250", "P10"}));
    parts->selectRow(2);
    clickHeader(parts, partCode);
    clickHeader(parts, partCode);
    QCOMPARE(columnTexts(parts, partCode), QStringList({"P10", "BK-250", "AB-12"}));
    QCOMPARE(parts->currentIndex().row(), 0);
    // The line added lands where the lines' order puts it, chosen.
    s.panel()->codeBox()->setText(QStringLiteral("AB-12"));
    QTest::keyClick(s.panel()->codeBox(), Qt::Key_Return);
    s.panel()->priceBox()->setText(QStringLiteral("90"));
    s.panel()->confirm();
    QCOMPARE(columnTexts(lines, code), QStringList({"AB-12", "BK-250", "P10"}));
    QCOMPARE(lines->currentIndex().row(), 0);
}

RODANZA_TEST(PurchaseWindowTest)
#include "PurchaseWindowTest.moc"
