// Pictures of the vehicle register and the two logs with a few rows, for looking at the Thai
// text. Written to $RODANZA_SCREENSHOT_DIR when set (docs/screenshots/), else to the build folder.
// Each picture is held by what it must show: the window within 1366x768, nothing outside its
// parent, its key captions.
#include "TempDatabase.h"
#include "ScreenshotCheck.h"
#include "TestMain.h"
#include "VehicleFixture.h"

#include "vehicles/TRef_Accident.h"
#include "vehicles/TRef_Project.h"
#include "vehicles/TRef_Use.h"
#include "ui/ThaiDatePicker.h"
#include "vehicles/Trep_accident.h"
#include "vehicles/Trep_project_use.h"

#include <QLineEdit>
#include <QTest>

class VehicleScreenshotTest : public QObject
{
    Q_OBJECT
private slots:
    void windows();
};

// Seeds one fully described vehicle with its owner, picture, driver, one use and one accident,
// then opens, checks and closes five windows in turn over that one set of rows.
void VehicleScreenshotTest::windows()
{
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    VehicleFixture::open(c);
    // The owner code C0001 is the value given to PRO_CUST below, so the register can show the
    // owner.
    VehicleFixture::owner(c, QStringLiteral("C0001"), QStringLiteral("กองพาหนะ สำนักงานเขตบางรัก"));
    // The file name is the one set as PRO_PICT on the vehicle, so the register has a picture to
    // show.
    VehicleFixture::picture(QStringLiteral("van.jpg"), Qt::darkCyan);
    VehicleFixture::vehicle(c, QStringLiteral("กข-1234"), QStringLiteral("รถตู้ส่วนกลาง"),
                            {{"PRO_PICT", "van.jpg"}, {"LICENSE_BEG", "15/06/2548"},
                             {"PROVINCE", "กรุงเทพมหานคร"}, {"PRO_TYPE", "รถยนต์นั่งส่วนบุคคลเกิน 7 คน"},
                             {"PRO_DESP", "รถตู้"}, {"PRO_BRAND", "โตโยต้า"}, {"PRO_MODEL", "ไฮเอซ"},
                             {"PRO_YEAR", "2005"}, {"PRO_COLOR", "ขาว"}, {"FUEL_TYPE", "ดีเซล"},
                             {"CYLINDER", "4"}, {"CC", "2494"}, {"HORSE_POWER", "102"},
                             {"SEAT", "12"}, {"PRO_STATUS", "1"}, {"PRO_CUST", "C0001"}});
    VehicleFixture::driver(c, QStringLiteral("P01"), QStringLiteral("สมชาย ใจดี"));
    VehicleFixture::use(c, QStringLiteral("กข-1234"), QStringLiteral("05/01/2550"), QStringLiteral("P01"),
                        QStringLiteral("รับส่งผู้บริหารไปประชุมที่ศาลากลางจังหวัด"));
    VehicleFixture::accident(c, QStringLiteral("กข-1234"), QStringLiteral("12/02/2550"), QStringLiteral("P01"),
                             QStringLiteral("ถูกรถจักรยานยนต์เฉี่ยวชนกระจกข้าง"));

    auto *p = new TRef_Project;
    p->show();
    VERIFY_SCREENSHOT(p, "vehicle-register",
                      {"ทะเบียนพาหนะ", "รหัสพาหนะ", "ชื่อพาหนะ", "วันจดทะเบียน", "รถตู้ส่วนกลาง"});
    p->close();

    auto *u = new TRef_Use;
    u->show();
    // Searching on the plate prefix "กข" fills the list before the picture, so the use row and its
    // purpose text are visible.
    u->searchEdit()->setText(QStringLiteral("กข"));
    QTest::keyClick(u->searchEdit(), Qt::Key_Return);
    VERIFY_SCREENSHOT(u, "vehicle-use",
                      {"การใช้งานพาหนะ", "วันที่ใช้งาน", "วัตถุประสงค์",
                       "รับส่งผู้บริหารไปประชุมที่ศาลากลางจังหวัด"});
    // The driver picker is opened from inside an add. cancel() ends that add before the window is
    // closed.
    u->entry().beginAdd();
    u->openPicker();
    VERIFY_SCREENSHOT(u, "vehicle-use-driver-picker", {"ชื่อที่ต้องการค้นหา", "สมชาย ใจดี", "กลับ"});
    u->entry().cancel();
    u->close();

    auto *a = new TRef_Accident;
    a->show();
    // The same plate-prefix search fills the accident list so its description is on screen.
    a->searchEdit()->setText(QStringLiteral("กข"));
    QTest::keyClick(a->searchEdit(), Qt::Key_Return);
    VERIFY_SCREENSHOT(a, "accident-log",
                      {"การเกิดอุบัติเหตุ", "รายการอุบัติเหตุ", "สถานที่เกิดเหตุ",
                       "ถูกรถจักรยานยนต์เฉี่ยวชนกระจกข้าง"});
    a->close();

    auto *r = new Trep_project_use;
    r->show();
    // The begin date is moved back to 2007-01-01 so the use dated 05/01/2550 falls inside the
    // range shown in the grid.
    r->beginPicker()->setDate(QDate(2007, 1, 1));
    r->process();
    VERIFY_SCREENSHOT(r, "report-window-vehicle-use",
                      {"การใช้งานพาหนะ", "วันเริ่มต้น", "วันสิ้นสุด", "พิมพ์รายงาน 1", "วัตถุประสงค์ในการใช้งาน"});
    r->close();

    auto *ra = new Trep_accident;
    ra->show();
    // Run with the default criteria, so the grid holds the seeded accident when the picture is
    // taken.
    ra->process();
    VERIFY_SCREENSHOT(ra, "report-window-accidents",
                      {"การเกิดอุบัติเหตุ", "เลขทะเบียนพาหนะ", "ประมวลผล", "สถานที่เกิดอุบัติเหตุ"});
    ra->close();
}

RODANZA_TEST(VehicleScreenshotTest)
#include "VehicleScreenshotTest.moc"
