// Pictures of the job window in each of its modes and of the parts window, for looking at the
// Thai text. Written to $RODANZA_SCREENSHOT_DIR when set (docs/screenshots/), else to the build
// folder.
// Each picture is held by what it must show: the window within 1366x768, nothing outside its
// parent, its key captions.
#include "ShopFixture.h"
#include "ScreenshotCheck.h"
#include "TestMain.h"

#include "data/DrawnPictures.h"
#include "maintenance/Tbetween.h"

#include <QLineEdit>
#include <QTest>

using namespace ShopFixture;

// Qt Test class with one slot, so every picture shares one session and each picture builds on the
// jobs, parts and vehicle set up before it.
class JobScreenshotTest : public QObject
{
    Q_OBJECT
private slots:
    void windows();
};

void JobScreenshotTest::windows()
{
    Session s;
    // The banner is written into the database folder before s.open(), so the file already exists
    // when the job window is built.
    DrawnPictures::banner(QStringLiteral("งานซ่อมบำรุง"), QColor(0, 110, 120)).save(s.db.folder() + "service.jpg", "JPG");
    part(s.conn, QStringLiteral("BK-100"), QStringLiteral("ผ้าเบรกหน้า"), 750, 10, QStringLiteral("ชุด"));
    part(s.conn, QStringLiteral("OIL-5W30"), QStringLiteral("น้ำมันเครื่อง 5W-30"), 180, 40, QStringLiteral("ลิตร"));
    part(s.conn, QStringLiteral("0100"), QStringLiteral("ค่าแรงเปลี่ยนผ้าเบรก"), 400, 0, QStringLiteral("ครั้ง"));
    // These fields fill the captions and boxes the first picture is checked against, and the 5 %
    // discount turns the three lines below into the total the picture must show.
    job(s.conn, QStringLiteral("SERV1000001"),
        {{"STATUS", QStringLiteral("กันชนหน้ามีรอยขีดข่วน เลขไมล์ 125400")}, {"DAMAGE", QStringLiteral("เบรกมีเสียงดัง")},
         {"EVAL_DATE", QStringLiteral("03/02/2567")}, {"DISCOUNT", 5.0}, {"BRAND", QStringLiteral("โตโยต้า")},
         {"MODEL", QStringLiteral("ไฮเอซ")}, {"COLOR", QStringLiteral("ขาว")},
         {"REM", QStringLiteral("ลูกค้าขอรับรถก่อน 16.00 น.")}});
    line(s.conn, QStringLiteral("SERV1000001"), QStringLiteral("BK-100"), 1, 750);
    line(s.conn, QStringLiteral("SERV1000001"), QStringLiteral("OIL-5W30"), 4, 180);
    line(s.conn, QStringLiteral("SERV1000001"), QStringLiteral("0100"), 1, 400);
    TRecieve_Rent *w = s.open();
    VERIFY_SCREENSHOT(w, "job-window",
                      {"รับงาน / ส่งงาน (ภาษีเหมาจ่าย)", "วันที่รับซ่อม", "SERV1000001", "ทะเบียนพาหนะ",
                       "ผ้าเบรกหน้า", "1,776.50"});

    w->finishJob();
    // Finish mode leaves FINI_DATE for the clerk to type, so it is filled here and the finish
    // picture must show the typed date.
    w->setBoxText(QStringLiteral("FINI_DATE"), QStringLiteral("02/02/2567"));
    VERIFY_SCREENSHOT(w, "job-window-finish",
                      {"รับงาน / ส่งงาน (ภาษีเหมาจ่าย)", "วันที่รับซ่อม", "SERV1000001", "ทะเบียนพาหนะ",
                       "ผ้าเบรกหน้า", "02/02/2567"});
    // cancelEntry after each mode brings the window back to browsing, so each mode command below
    // starts from the same job rather than from the previous mode.
    w->cancelEntry();
    w->returnJob();
    VERIFY_SCREENSHOT(w, "job-window-return",
                      {"รับงาน / ส่งงาน (ภาษีเหมาจ่าย)", "วันที่รับซ่อม", "SERV1000001", "ทะเบียนพาหนะ",
                       "ผ้าเบรกหน้า", "วันคืนสินค้า"});
    w->cancelEntry();
    w->changeMechanic();
    VERIFY_SCREENSHOT(w, "job-window-mechanic",
                      {"รับงาน / ส่งงาน (ภาษีเหมาจ่าย)", "วันที่รับซ่อม", "SERV1000001", "ทะเบียนพาหนะ",
                       "ผ้าเบรกหน้า", "สมศักดิ์ ช่างใหญ่"});
    w->cancelEntry();
    w->editJob();
    VERIFY_SCREENSHOT(w, "job-window-edit",
                      {"รับงาน / ส่งงาน (ภาษีเหมาจ่าย)", "วันที่รับซ่อม", "SERV1000001", "ทะเบียนพาหนะ",
                       "ผ้าเบรกหน้า"});
    w->cancelEntry();
    // addJob opens the vehicle picker first, and its picture must list the fixture vehicle before
    // any search is made.
    w->addJob();
    VERIFY_SCREENSHOT(w, "job-window-vehicle-picker", {"ค้นหาโดย", "กข-1234", "รถตู้ส่วนกลาง"});
    // Typing the start of the vehicle's registration and searching selects it, so acceptVehicle
    // has a row to take into the new job.
    w->searchBox(TRecieve_Rent::VehiclePage)->setText(QStringLiteral("กข"));
    w->searchVehicle();
    w->acceptVehicle();
    // Until it is saved, the new job carries the placeholder number TempX000000 that the picture
    // checks for.
    VERIFY_SCREENSHOT(w, "job-window-add", {"วันที่รับซ่อม", "TempX000000", "กข-1234", "รถตู้ส่วนกลาง", "กองพาหนะ"});
    w->cancelEntry();
    w->openJobSearch();
    VERIFY_SCREENSHOT(w, "job-window-job-search", {"เลขใบซ่อม", "เลขใบรับ", "SERV1000001", "ปิด"});
    w->closeJobSearch();
    w->pickerButton();
    VERIFY_SCREENSHOT(w, "job-window-registration-search",
                      {"หมายเลข / เลขทะเบียน / SN:", "ตกลง", "SERV1000001", "กข-1234"});
    w->closeRegistrationSearch();

    w->openParts();
    // partsWindow() is checked with QVERIFY before use, because it gives no window when openParts
    // opened none.
    Tbetween *parts = w->partsWindow();
    QVERIFY(parts);
    VERIFY_SCREENSHOT(parts, "parts-window",
                      {"เบิกอะไหล่ที่ใช้ในการซ่อม", "รหัสอะไหล่", "ผ้าเบรกหน้า", "สมศักดิ์ ช่างใหญ่"});
    parts->addLine();
    // The partial code "OIL", once entered, must resolve to OIL-5W30, and the picture checks for
    // that code.
    parts->codeBox()->setText(QStringLiteral("OIL"));
    parts->codeEnter();
    VERIFY_SCREENSHOT(parts, "parts-window-add",
                      {"เบิกอะไหล่ที่ใช้ในการซ่อม", "จำนวนคงเหลือ", "จำนวนที่ใช้", "OIL-5W30"});
    parts->cancelLine();
    parts->close();
    // Once the parts window is closed, the job window must be enabled again.
    QVERIFY(w->isEnabled());
    w->close();

    // Under the VAT system: tax instead of the discount.
    s.conn.execWrite(QStringLiteral("update sevrsys set f_per1 = '1'"));
    job(s.conn, QStringLiteral("SERV2000001"), {{"TAX", 7}, {"BRAND", QStringLiteral("อีซูซุ")},
                                               {"DAMAGE", QStringLiteral("แอร์ไม่เย็น")}});
    line(s.conn, QStringLiteral("SERV2000001"), QStringLiteral("BK-100"), 1, 750);
    // The two extra arguments are the line's discount and tax rate, so the labour line carries no
    // tax.
    line(s.conn, QStringLiteral("SERV2000001"), QStringLiteral("0100"), 1, 400, 0, 0);
    // A second window is opened after the setting changes, and its title must name the VAT system.
    TRecieve_Rent *vat = s.open();
    VERIFY_SCREENSHOT(vat, "job-window-vat", {"รับงาน / ส่งงาน (ภาษีมูลค่าเพิ่ม)", "SERV2000001", "ผ้าเบรกหน้า"});
}

RODANZA_TEST(JobScreenshotTest)
#include "JobScreenshotTest.moc"
