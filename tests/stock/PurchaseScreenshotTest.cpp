// Pictures of the purchasing window under both tax systems and of its line panel, for looking
// at the Thai text. Written to $RODANZA_SCREENSHOT_DIR when set (docs/screenshots/), else to the
// build folder.
// Each picture is held by what it must show: the window within 1366x768, nothing outside its
// parent, its key captions.
#include "PurchaseFixture.h"
#include "ScreenshotCheck.h"
#include "TestMain.h"

#include "data/DrawnPictures.h"

#include <QLineEdit>
#include <QTest>

using namespace PurchaseFixture;

class PurchaseScreenshotTest : public QObject
{
    Q_OBJECT
private slots:
    void windows_data();
    void windows();
};

void PurchaseScreenshotTest::windows_data()
{
    QTest::addColumn<QString>("fPer1");
    QTest::addColumn<QString>("name");
    // Each row gives the tax system for the Session and the picture's name.
    QTest::newRow("lump-sum") << "0" << "purchase-window-lump-sum";
    QTest::newRow("VAT") << "1" << "purchase-window-vat";
}

void PurchaseScreenshotTest::windows()
{
    QFETCH(QString, fPer1);
    QFETCH(QString, name);
    Session s(fPer1);
    // The banner is written into the database's folder before open() builds the window.
    DrawnPictures::banner(QStringLiteral("นำอะไหล่เข้า Stock"), QColor(40, 90, 150)).save(s.db.folder() + "service2.jpg", "JPG");
    // A third part, with 12 on hand and a 7 % rate, shows a line with tax.
    part(s.conn, QStringLiteral("OIL-5W30"), QStringLiteral("น้ำมันเครื่อง 5W-30"), 180, 12, QStringLiteral("ลิตร"),
         QString(), 7);
    Tmobile_service *w = s.open();
    s.newDocument(QStringLiteral("S0001"), QStringLiteral("02/12/2569"));
    // Three lines: BK-250 at its own price with a 5 % discount, the oil at its price, and a free
    // item of 3 at 65 named by hand.
    s.addLine(QStringLiteral("BK-250"), QStringLiteral("4"), QString(), QStringLiteral("5"));
    s.addLine(QStringLiteral("OIL-5W30"), QStringLiteral("20"));
    s.addLine(QString(), QStringLiteral("3"), QStringLiteral("65"), QString(), QStringLiteral("น้ำยาล้างรถ"));
    VERIFY_SCREENSHOT(w, name, {"รหัสผู้ขาย", "ใบสำคัญเลขที่", "รายการสินค้า", "ผ้าเบรกหน้า", "น้ำยาล้างรถ"});

    // The line panel, supplier search and list pictures are taken once, in the lump-sum row only.
    if (fPer1 == QLatin1String("0")) {
        s.panel()->addLine();
        // "BK" is typed first; then search by name is turned off and the full code is typed before
        // codeEnter picks the part.
        s.panel()->codeBox()->setText(QStringLiteral("BK"));
        s.panel()->setSearchByName(false);
        s.panel()->codeBox()->setText(QStringLiteral("BK-250"));
        s.panel()->codeEnter();
        s.panel()->serialBox()->setText(QStringLiteral("SN 2569-0412"));
        VERIFY_SCREENSHOT(w, "purchase-line-panel-add",
                          {"หมายเลข / SN :", "SN 2569-0412", "BK-250", "คงเหลือ", "ตกลง"});
        // Each panel picture is followed by a cancel, so the next addLine starts from browsing.
        s.panel()->cancel();
        s.panel()->addLine();
        // Enter with the code box empty gives a free item, whose name is then typed.
        s.panel()->codeEnter();
        s.panel()->nameBox()->setText(QStringLiteral("ถุงมือช่าง"));
        VERIFY_SCREENSHOT(w, "purchase-line-panel-free-item", {"ชื่อสินค้า/บริการ", "ถุงมือช่าง"});
        s.panel()->cancel();
        w->addDocument();
        VERIFY_SCREENSHOT(w, "purchase-window-supplier-search",
                          {"ค้นหาโดย", "S0001", "ห้างหุ้นส่วนจำกัด ศรีสยามอะไหล่ยนต์"});
        // cancelEntry leaves the supplier search without making a document.
        w->cancelEntry();
        w->openDocumentList();
        // PO013000001 is listed because the fixture took the offered first number.
        VERIFY_SCREENSHOT(w, "purchase-window-list", {"เลขใบสำคัญ", "PO013000001", "กลับรายการหลัก"});
        w->closeDocumentList();
    }
    // Every queued answer, such as the cancel to the first-number question, must have been used.
    QVERIFY(s.prompts.allAnswered());
}

RODANZA_TEST(PurchaseScreenshotTest)
#include "PurchaseScreenshotTest.moc"
