// Pictures of the owner and parts registers with a few rows, for looking at the Thai text.
// Written to $RODANZA_SCREENSHOT_DIR when set (docs/screenshots/), else to the build folder.
// Each picture is held by what it must show: the window within 1366x768, nothing outside its
// parent, its key captions.
#include "MessageBoxPicture.h"
#include "RegisterKit.h"
#include "ScreenshotCheck.h"
#include "TestMain.h"

#include "registers/TRef_Cust_Sql.h"
#include "registers/TRef_Part_Sql.h"
#include "registers/TRef_Type_Vehicle.h"


using namespace RegisterKit;

// Test object with one slot that drives the owner, parts and vehicle-type registers in turn and
// checks each picture they produce.
class RegisterScreenshotTest : public QObject
{
    Q_OBJECT
private slots:
    void ownerAndParts();
};

// The three sessions sit in separate blocks, so each register window and its seeded data are gone
// before the next one opens.
void RegisterScreenshotTest::ownerAndParts()
{
    // Only the refused-delete message picture is written to this folder by hand; the
    // VERIFY_SCREENSHOT calls are not given it.
    const QString dir = ScreenshotCheck::folder();
    {
        // Session gets one function that makes the window and one that fills the database through
        // a Connection before the window shows it.
        Session s([] { return new TRef_Cust_Sql; }, [](Connection &c) {
            c.execWrite("insert into customer (cust_no, cust_name, cust_add1, cust_add2, cust_add4, cust_zip, "
                        "cust_tel, cust_fax, cust_cre, cust_disc, cust_group) values "
                        "('C0001', 'กองพาหนะ สำนักงานเขตบางรัก', '123/4 ถนนสีลม', 'แขวงสุริยวงศ์ เขตบางรัก', "
                        "'กรุงเทพมหานคร', '10500', '02-234-5678', '02-234-5679', '30 ว.', 5, 'A'), "
                        "('C0002', 'ฝ่ายบริการทั่วไป โรงพยาบาลเชียงใหม่', '99 ถนนห้วยแก้ว', 'ตำบลสุเทพ', "
                        "'เชียงใหม่', '50200', '053-111-222', '', 'สด', 0, 'B')");
        });
        // The captions include a seeded owner's name, so the picture also proves that the inserted
        // rows reach the list.
        VERIFY_SCREENSHOT(s.window, "owner-register",
                          {"ทะบียนผู้ครอบครอง / หน่วยงาน", "รหัสผู้ครอบครอง", "ชื่อผู้ครอบครอง",
                           "กองพาหนะ สำนักงานเขตบางรัก"});
        // Clicking "?" and then "ชื่อ" must lead to a view whose captions include the search
        // prompt and an OK button.
        s.click("?");
        s.click("ชื่อ");
        VERIFY_SCREENSHOT(s.window, "owner-register-search",
                          {"ทะบียนผู้ครอบครอง / หน่วยงาน", "ชื่อที่ต้องการค้นหา", "OK"});
    }
    {
        Session s([] { return new TRef_Part_Sql; }, [](Connection &c) {
            c.execWrite("insert into product (pro_no, pro_name, pro_unit, pro_group, pro_bprice, pro_sprice, "
                        "pro_sp2, pro_sp3, pro_sp4, pro_sp5, pro_rorder, warn_term, tax_rate, pro_total) values "
                        "('8850001000017', 'ไส้กรองน้ำมันเครื่อง โตโยต้า', 'ลูก', 'F01', 85, 150, 150, 150, "
                        "150, 150, 5, '3 ด.', 7, 12), "
                        "('0100', 'ค่าแรงเปลี่ยนถ่ายน้ำมันเครื่อง', 'ครั้ง', 'SV', 0, 200, 200, 200, 200, 200, 0, "
                        "'', 7, null)");
            c.execWrite("insert into order1 (pro_no, pro_qty, stk_post) values ('8850001000017', 10, 2)");
            c.execWrite("insert into service1 (spr_no, qty, stk_post) values ('8850001000017', 3, 1)");
        });
        // The picture must show part 8850001000017 and its name, so row index 1 has to land on
        // that part.
        s.window->setCurrentRow(1);
        // The expected 19 matches 12 + 10 − 3 from the rows seeded above: pro_total, the order1
        // quantity and the service1 quantity.
        QCOMPARE(textOf(s.box("คงเหลือ")), QStringLiteral("19"));
        VERIFY_SCREENSHOT(s.window, "parts-register",
                          {"ทะเบียนอะไหล่ และค่าบริการ", "รหัสสินค้า", "8850001000017",
                           "ไส้กรองน้ำมันเครื่อง โตโยต้า", "คงเหลือ"});
        // On a job line and a purchase line: the delete is refused, saying where.
        s.prompts.answerYes();
        // The yes queued just before this answers the delete confirmation, so the code goes on to
        // the reference check instead of stopping there.
        s.click("ล&บ");
        // One job line and one purchase line, matching the single service1 row and the single
        // order1 row seeded for this part.
        const QString refused = QStringLiteral("ลบข้อมูลนี้ไม่ได้ เพราะยังมีข้อมูลอื่นอ้างถึงอยู่ :\n"
                                               "    รายการอะไหล่ของงานซ่อม  1 รายการ\n"
                                               "    รายการในใบสั่งซื้ออะไหล่  1 รายการ");
        // Exactly two prompts in this order: the confirmation, then the refusal. A third prompt or
        // a missing one fails here.
        QCOMPARE(s.prompts.texts(), (QStringList{QStringLiteral("ต้องการลบข้อมูลนี้ ?"), refused}));
        QVERIFY(MessageBoxPicture::saveOver(s.window, QMessageBox::NoIcon, refused, QMessageBox::Ok,
                                            QMessageBox::NoButton, dir + "/register-delete-refused.png"));
        // Adding: the navigator is off and looks it.
        s.click("เ&พิ่ม");
        // This has to be checked before the adding picture, which cannot by itself show that the
        // button is disabled rather than only looking disabled.
        QVERIFY(!s.window->findChild<QWidget *>(QStringLiteral("firstButton"))->isEnabled());
        VERIFY_SCREENSHOT(s.window, "parts-register-adding",
                          {"ทะเบียนอะไหล่ และค่าบริการ", "รหัสสินค้า", "ชื่อสินค้า", "เพิ่ม Copy ข้อมูล"});
        // Cancelling leaves adding mode before the session block ends.
        s.click("&ยกเลิก");
    }
    {
        // Three types are seeded, and the last caption checks that the third row is listed too.
        Session s([] { return new TRef_Type_Vehicle; }, [](Connection &c) {
            c.execWrite("insert into type (type_no, type_name) values ('01', 'รถยนต์นั่งส่วนบุคคล'), "
                        "('02', 'รถกระบะ'), ('03', 'รถจักรยานยนต์')");
        });
        VERIFY_SCREENSHOT(s.window, "vehicle-types",
                          {"ประเภท (พาหนะ)", "รหัสประเภท", "ชื่อประเภทพาหนะ", "รถจักรยานยนต์"});
    }
}

RODANZA_TEST(RegisterScreenshotTest)
#include "RegisterScreenshotTest.moc"
