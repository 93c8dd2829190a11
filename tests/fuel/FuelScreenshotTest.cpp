// Pictures of the two fuel logs and the two fuel report windows with a few rows, for looking at
// the Thai text. Written to $RODANZA_SCREENSHOT_DIR when set (docs/screenshots/), else to the
// build folder.
// Each picture is held by what it must show: the window within 1366x768, nothing outside its
// parent, its key captions.
#include "FuelFixture.h"
#include "MessageBoxPicture.h"
#include "ScriptedPrompts.h"
#include "TempDatabase.h"
#include "ScreenshotCheck.h"
#include "TestMain.h"

#include "fuel/TRef_Fill.h"
#include "fuel/TRef_Fuel.h"
#include "fuel/Trep_fuel.h"
#include "fuel/Trep_stock_fuel.h"
#include "ui/ListPicker.h"

#include <QLineEdit>
#include <QTableView>
#include <QTest>

class FuelScreenshotTest : public QObject
{
    Q_OBJECT
private slots:
    void windows();
};

void FuelScreenshotTest::windows()
{
    // The message-box picture below is written straight into this folder.
    const QString dir = ScreenshotCheck::folder();
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    FuelFixture::open(c);
    FuelFixture::setAutoUse(c, QStringLiteral("1"));
    // Three tanks are created; 003 gets no intake, so the stock window shows an empty tank.
    FuelFixture::tank(c, QStringLiteral("001"), QStringLiteral("ถังดีเซล หมายเลข 1"));
    FuelFixture::tank(c, QStringLiteral("002"), QStringLiteral("ถังแก๊สโซฮอล์ 95 หมายเลข 1"));
    FuelFixture::tank(c, QStringLiteral("003"), QStringLiteral("ถังสำรอง (ยังไม่ใช้งาน)"));
    FuelFixture::dispenser(c, QStringLiteral("หัวจ่ายที่ 1"), QStringLiteral("ดีเซล"), QStringLiteral("001"));
    FuelFixture::dispenser(c, QStringLiteral("หัวจ่ายที่ 2"), QStringLiteral("ดีเซล"), QStringLiteral("001"));
    FuelFixture::dispenser(c, QStringLiteral("หัวจ่ายที่ 3"), QStringLiteral("แก๊สโซฮอล์ 95"), QStringLiteral("002"));
    FuelFixture::vehicle(c, QStringLiteral("กข-1234"), QStringLiteral("รถตู้ส่วนกลาง"));
    // Tank 001 takes in 2400 + 1800 = 4200 litres and gives out 52.4 + 48, leaving 4099.6, the
    // "4,099.60" expected in the question below.
    FuelFixture::intake(c, QStringLiteral("001"), QStringLiteral("02/01/2569"), 2400);
    FuelFixture::intake(c, QStringLiteral("001"), QStringLiteral("16/01/2569"), 1800);
    FuelFixture::intake(c, QStringLiteral("002"), QStringLiteral("03/01/2569"), 800);
    FuelFixture::dispensing(c, QStringLiteral("กข-1234"), QStringLiteral("001"), QStringLiteral("05/01/2569"), 52.4,
                            QStringLiteral("ดีเซล"), 12034.5, 12086.9);
    FuelFixture::dispensing(c, QStringLiteral("กข-1234"), QStringLiteral("001"), QStringLiteral("12/01/2569"), 48,
                            QStringLiteral("ดีเซล"), 12310, 12358);
    FuelFixture::dispensing(c, QStringLiteral("กข-1234"), QStringLiteral("002"), QStringLiteral("13/01/2569"), 35.75,
                            QStringLiteral("แก๊สโซฮอล์ 95"), 4410, 4445.75);

    auto *f = new TRef_Fill;
    f->show();
    // The search runs on Return, so the intake grid is filled before the picture is taken.
    f->searchEdit()->setText(QStringLiteral("001"));
    QTest::keyClick(f->searchEdit(), Qt::Key_Return);
    VERIFY_SCREENSHOT(f, "fuel-intake", {"การนำเข้าเชื้อเพลิง", "ถังดีเซล หมายเลข 1", "จำนวน/ลิตร", "16/01/2569"});
    // A new record is opened and two boxes are typed so the picture shows the entry state; cancel
    // drops it unsaved.
    f->entry().beginAdd();
    f->setBoxText("TIME_BEG", QStringLiteral("07:15"));
    f->setBoxText("FUEL_COUNT", QStringLiteral("2000"));
    VERIFY_SCREENSHOT(f, "fuel-intake-entry", {"การนำเข้าเชื้อเพลิง", "07:15", "2000"});
    f->entry().cancel();
    f->close();

    auto *u = new TRef_Fuel;
    u->show();
    u->searchEdit()->setText(QStringLiteral("กข"));
    QTest::keyClick(u->searchEdit(), Qt::Key_Return);
    VERIFY_SCREENSHOT(u, "fuel-dispensing", {"การใช้งานเชื้อเพลิง", "กข-1234", "รถตู้ส่วนกลาง"});
    u->entry().beginAdd();
    // The open picker must show both the first and the third dispenser.
    u->openPicker();
    VERIFY_SCREENSHOT(u, "fuel-dispensing-picker", {"หัวจ่ายที่ 1", "หัวจ่ายที่ 3"});
    // Picking row 0 and going back ties the entry to tank 001, the tank named in the question.
    u->picker()->findChild<QTableView *>(QStringLiteral("pickerGrid"))->selectRow(0);
    u->picker()->back();
    // Far more than the tank has left: the question, answered No.
    ScriptedPrompts prompts;
    prompts.answerNo();
    // 112357 - 12358 = 99999 litres, printed "99,999.00", far over the 4,099.60 left.
    u->setBoxText("FUEL_BEG", QStringLiteral("12358"));
    u->setBoxText("FUEL_END", QStringLiteral("112357"));
    // The scripted No makes save return false, and the question's text is recorded instead of
    // being shown.
    QVERIFY(!u->entry().save());
    QCOMPARE(prompts.texts(), QStringList{QStringLiteral("จำนวน 99,999.00 ลิตร มากกว่าที่ถังเก็บ 001 เหลืออยู่ "
                                                         "4,099.60 ลิตร\nต้องการบันทึกหรือไม่ ?")});
    // The real box was never shown, so one with the same text, Yes and No buttons and No as the
    // default is drawn into a picture.
    QVERIFY(MessageBoxPicture::saveOver(u, QMessageBox::Question, prompts.texts().first(),
                                        QMessageBox::Yes | QMessageBox::No, QMessageBox::No,
                                        dir + "/fuel-over-stock-question.png"));
    u->entry().cancel();
    u->close();

    auto *s = new Trep_stock_fuel;
    s->show();
    // The stock window works out its rows on show, so no process call is needed.
    VERIFY_SCREENSHOT(s, "report-window-fuel-stock", {"ทะเบียนเชื้อเพลิง", "ถังดีเซล หมายเลข 1"});
    s->close();

    auto *r = new Trep_fuel;
    r->show();
    // The usage window stays empty until process runs, so it is run before the picture.
    r->process();
    VERIFY_SCREENSHOT(r, "report-window-fuel-use", {"การใช้เชื้อเพลิง", "กข-1234", "ประมวลผล"});
    r->close();
}

RODANZA_TEST(FuelScreenshotTest)
#include "FuelScreenshotTest.moc"
