// Pictures of the vehicle register and the two logs with a few rows, for looking at the Thai
// text. Written to $RODANZA_SCREENSHOT_DIR when set (docs/screenshots/), else to the build folder.
#include "TempDatabase.h"
#include "TestMain.h"
#include "VehicleFixture.h"

#include "vehicles/TRef_Accident.h"
#include "vehicles/TRef_Project.h"
#include "vehicles/TRef_Use.h"
#include "ui/ThaiDatePicker.h"
#include "vehicles/Trep_accident.h"
#include "vehicles/Trep_project_use.h"

#include <QDir>
#include <QLineEdit>
#include <QTest>

class VehicleScreenshotTest : public QObject
{
    Q_OBJECT
private slots:
    void windows();
};

void VehicleScreenshotTest::windows()
{
    const QString dir = qEnvironmentVariableIsSet("RODANZA_SCREENSHOT_DIR")
                            ? qEnvironmentVariable("RODANZA_SCREENSHOT_DIR")
                            : QDir::currentPath();
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    VehicleFixture::open(c);
    VehicleFixture::owner(c, QStringLiteral("C0001"), QStringLiteral("กองพาหนะ สำนักงานเขตบางรัก"));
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
    QVERIFY(p->grab().save(dir + "/vehicle-register.png"));
    p->close();

    auto *u = new TRef_Use;
    u->show();
    u->searchEdit()->setText(QStringLiteral("กข"));
    QTest::keyClick(u->searchEdit(), Qt::Key_Return);
    QVERIFY(u->grab().save(dir + "/vehicle-use.png"));
    u->entry().beginAdd();
    u->openPicker();
    QVERIFY(u->grab().save(dir + "/vehicle-use-driver-picker.png"));
    u->entry().cancel();
    u->close();

    auto *a = new TRef_Accident;
    a->show();
    a->searchEdit()->setText(QStringLiteral("กข"));
    QTest::keyClick(a->searchEdit(), Qt::Key_Return);
    QVERIFY(a->grab().save(dir + "/accident-log.png"));
    a->close();

    auto *r = new Trep_project_use;
    r->show();
    r->beginPicker()->setDate(QDate(2007, 1, 1));
    r->process();
    QVERIFY(r->grab().save(dir + "/report-window-vehicle-use.png"));
    r->close();

    auto *ra = new Trep_accident;
    ra->show();
    ra->process();
    QVERIFY(ra->grab().save(dir + "/report-window-accidents.png"));
    ra->close();
}

RODANZA_TEST(VehicleScreenshotTest)
#include "VehicleScreenshotTest.moc"
