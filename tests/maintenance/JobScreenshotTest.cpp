// Pictures of the job window in each of its modes and of the parts window, for looking at the
// Thai text. Written to $RODANZA_SCREENSHOT_DIR when set (docs/screenshots/), else to the build
// folder.
#include "ShopFixture.h"
#include "TestMain.h"

#include "data/DrawnPictures.h"
#include "maintenance/Tbetween.h"

#include <QDir>
#include <QLineEdit>
#include <QTest>

using namespace ShopFixture;

class JobScreenshotTest : public QObject
{
    Q_OBJECT
private slots:
    void windows();
};

void JobScreenshotTest::windows()
{
    const QString dir = qEnvironmentVariableIsSet("RODANZA_SCREENSHOT_DIR")
                            ? qEnvironmentVariable("RODANZA_SCREENSHOT_DIR")
                            : QDir::currentPath();
    Session s;
    DrawnPictures::banner(QStringLiteral("งานซ่อมบำรุง"), QColor(0, 110, 120)).save(s.db.folder() + "service.jpg", "JPG");
    part(s.conn, QStringLiteral("BK-100"), QStringLiteral("ผ้าเบรกหน้า"), 750, 10, QStringLiteral("ชุด"));
    part(s.conn, QStringLiteral("OIL-5W30"), QStringLiteral("น้ำมันเครื่อง 5W-30"), 180, 40, QStringLiteral("ลิตร"));
    part(s.conn, QStringLiteral("0100"), QStringLiteral("ค่าแรงเปลี่ยนผ้าเบรก"), 400, 0, QStringLiteral("ครั้ง"));
    job(s.conn, QStringLiteral("SERV1000001"),
        {{"STATUS", QStringLiteral("กันชนหน้ามีรอยขีดข่วน เลขไมล์ 125400")}, {"DAMAGE", QStringLiteral("เบรกมีเสียงดัง")},
         {"EVAL_DATE", QStringLiteral("03/02/2567")}, {"DISCOUNT", 5.0}, {"BRAND", QStringLiteral("โตโยต้า")},
         {"MODEL", QStringLiteral("ไฮเอซ")}, {"COLOR", QStringLiteral("ขาว")},
         {"REM", QStringLiteral("ลูกค้าขอรับรถก่อน 16.00 น.")}});
    line(s.conn, QStringLiteral("SERV1000001"), QStringLiteral("BK-100"), 1, 750);
    line(s.conn, QStringLiteral("SERV1000001"), QStringLiteral("OIL-5W30"), 4, 180);
    line(s.conn, QStringLiteral("SERV1000001"), QStringLiteral("0100"), 1, 400);
    TRecieve_Rent *w = s.open();
    QVERIFY(w->grab().save(dir + "/job-window.png"));

    w->finishJob();
    w->setBoxText(QStringLiteral("FINI_DATE"), QStringLiteral("02/02/2567"));
    QVERIFY(w->grab().save(dir + "/job-window-finish.png"));
    w->cancelEntry();
    w->returnJob();
    QVERIFY(w->grab().save(dir + "/job-window-return.png"));
    w->cancelEntry();
    w->changeMechanic();
    QVERIFY(w->grab().save(dir + "/job-window-mechanic.png"));
    w->cancelEntry();
    w->editJob();
    QVERIFY(w->grab().save(dir + "/job-window-edit.png"));
    w->cancelEntry();
    w->addJob();
    QVERIFY(w->grab().save(dir + "/job-window-vehicle-picker.png"));
    w->searchBox(TRecieve_Rent::VehiclePage)->setText(QStringLiteral("กข"));
    w->searchVehicle();
    w->acceptVehicle();
    QVERIFY(w->grab().save(dir + "/job-window-add.png"));
    w->cancelEntry();
    w->openJobSearch();
    QVERIFY(w->grab().save(dir + "/job-window-job-search.png"));
    w->closeJobSearch();
    w->pickerButton();
    QVERIFY(w->grab().save(dir + "/job-window-registration-search.png"));
    w->closeRegistrationSearch();

    w->openParts();
    Tbetween *parts = w->partsWindow();
    QVERIFY(parts);
    QVERIFY(parts->grab().save(dir + "/parts-window.png"));
    parts->addLine();
    parts->codeBox()->setText(QStringLiteral("OIL"));
    parts->codeEnter();
    QVERIFY(parts->grab().save(dir + "/parts-window-add.png"));
    parts->cancelLine();
    parts->close();
    QVERIFY(w->isEnabled());
    w->close();

    // Under the VAT system: tax instead of the discount.
    s.conn.execWrite(QStringLiteral("update sevrsys set f_per1 = '1'"));
    job(s.conn, QStringLiteral("SERV2000001"), {{"TAX", 7}, {"BRAND", QStringLiteral("อีซูซุ")},
                                               {"DAMAGE", QStringLiteral("แอร์ไม่เย็น")}});
    line(s.conn, QStringLiteral("SERV2000001"), QStringLiteral("BK-100"), 1, 750);
    line(s.conn, QStringLiteral("SERV2000001"), QStringLiteral("0100"), 1, 400, 0, 0);
    TRecieve_Rent *vat = s.open();
    QVERIFY(vat->grab().save(dir + "/job-window-vat.png"));
}

RODANZA_TEST(JobScreenshotTest)
#include "JobScreenshotTest.moc"
