/*
 * One demo-filled database is built in a temporary folder before any row runs and is shared by all
 * rows. Each row then builds a fresh frame on that folder, raises the user level so the data menus
 * are enabled, triggers one command and inspects the single sub-window it creates. The rows pair a
 * command's object name with the object name and title its window must carry. A row also fails
 * when WindowCatalog does not list its command.
 */
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "app/TPservice.h"
#include "app/WindowCatalog.h"
#include "data/AppSettings.h"
#include "data/Connection.h"
#include "data/DatabaseFiles.h"
#include "data/DemoData.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>

// Every menu command that has a window opens it inside the frame, with its class name and
// caption, on a filled database, without any box; closing it leaves nothing behind.
class MenuWindowsTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void opensItsWindow_data();
    void opensItsWindow();

private:
    // Lives for the whole test case, so the demo database outlives every row.
    QTemporaryDir m_dir;
};

void MenuWindowsTest::initTestCase()
{
    // A trailing '/' is added because the file name is appended to the folder directly.
    const QString folder = m_dir.path() + QLatin1Char('/');
    DatabaseFiles::createDatabaseFolder(folder);
    Connection c(QStringLiteral("t_demo"));
    c.open(folder + AppSettings::databaseFileName);
    DemoData::fillDemo(c, folder, 1);
}

void MenuWindowsTest::opensItsWindow_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("caption");
    // Command, window object name and caption; the captions' leading and trailing spaces count,
    // since the comparison is exact.
    const char *rows[][3] = {
        {"Login1", "Tpasswd", " รหัสผ่าน"},
        {"mmchose_data", "TRef_Database", "Velquin_Database"},
        {"mmdata_tools", "Tdata_serv_tools", " Velquin Data Tools"},
        {"mref_vihicle", "TRef_Project", " ทะเบียนพาหนะ"},
        {"muse_vehicle", "TRef_Use", " การใช้งานพาหนะ"},
        {"muse_accident", "TRef_Accident", " การเกิดอุบัติเหตุ"},
        {"mref_headfuel", "TRef_Head_Fuel", " หัวจ่ายเชื้อเพลิง"},
        {"minstock_fuel", "TRef_Fill", " การนำเข้าเชื้อเพลิง"},
        {"muse_fuel", "TRef_Fuel", " การใช้งานเชื้อเพลิง"},
        {"mCustomer", "TRef_Cust_Sql", " ทะบียนผู้ครอบครอง / หน่วยงาน"},
        {"N44", "TRef_Type_Vehicle", " ประเภท (พาหนะ)"},
        {"N19", "TRef_Type_Fuel", " ประเภทเชื้อเพลิง"},
        {"N4", "TRef_Tank", " ถังเก็บเชื้อเพลิง"},
        {"N43", "TRef_Drive", " พนักงานขับพาหนะ"},
        {"mPart", "TRef_Part_Sql", " ทะเบียนอะไหล่ และค่าบริการ"},
        {"N22", "TRef_Supply_Sql", " ทะเบียนผู้ขาย"},
        {"mm_maker", "TRef_Maker_Sql", " ทะเบียนช่าง"},
        {"N14", "TRef_Sale_Sql", " ทะเบียนพนักงาน"},
        {"N551", "TRef_Office_Sql", " ข้อมูลอ้างอิง สถานประกอบการ"},
        {"N18", "TRef_Sys_Sql", " ระบบการทำงาน"},
        {"N35", "Trep_project", " ทะเบียนพาหนะ"},
        {"N7", "Trep_project_use", " การใช้งานพาหนะ"},
        {"N13", "Trep_accident", " การเกิดอุบัติเหตุ"},
        {"N5", "Trep_stock_fuel", " ทะเบียนเชื้อเพลิง"},
        {"N34", "Trep_fuel", " การใช้เชื้อเพลิง"},
        {"mRepEconomy", "Trep_fuel_economy", " ประสิทธิภาพการใช้เชื้อเพลิง"},
        {"mRepOwners", "Trep_owner_month", " สรุปค่าใช้จ่ายพาหนะ ตามผู้ครอบครอง / หน่วยงาน"},
        {"N1", "Tfind_product_code", " ทะเบียนสินค้า"},
        {"mRep7", "TPoint", " รายงานสินค้าถึงจุดสั่งซื้อ"},
        {"mRecieve", "TRecieve_Rent",
         "  รับงาน / ส่งงาน (ภาษีเหมาจ่าย) งานยานพาหนะ เทศบาลเมืองสวนหลวง 99 ถนนเทศบาลพัฒนา ตำบลสวนหลวง"},
        {"mInstock", "Tmobile_service", "ซื้อสินค้า/วัตถุดิบ โดยภาษีเหมาจ่าย  "},
        {"SN1", "Thistory_sn", "ประวัติการซ่อม ( โดยเลขทะเบียน หรือ SN)"},
        {"N27", "Thistory_na", "ประวัติการซ่อม ( โดยชื่อลูกค้า)"},
        {"N24", "Thistory_pt", "ประวัติการใช้อะไหล่ ( โดยรหัสอะไหล่)"},
        {"mRep1", "TfMaster3", " การดำเนินการซ่อม"},
        {"mRep5", "TfMaster4", " รายงานสินค้าที่ลูกค้ายังไม่มารับคืน / ยังไม่ได้ส่งงาน"},
        {"mRep2", "TfMaster5", " ชื่อลูกค้าที่นำสินค้ามาซ่อม / แจ้งซ่อม"},
        {"mRep6", "TfMaster6", " ผลงานช่าง"},
    };
    // Each row is named after its command, so a failure names the menu entry.
    for (const auto &r : rows)
        QTest::newRow(r[0]) << QString::fromUtf8(r[0]) << QString::fromUtf8(r[1])
                            << QString::fromUtf8(r[2]);
}

void MenuWindowsTest::opensItsWindow()
{
    QFETCH(QString, command);
    QFETCH(QString, className);
    QFETCH(QString, caption);
    // A command whose window went missing from the catalogue is a lost window, not a skip.
    QVERIFY2(WindowCatalog::has(command), qPrintable(command));

    ScriptedPrompts prompts;
    // A new frame per row, so one row's windows or state cannot leak into the next.
    TPservice w(m_dir.path());
    w.show();
    w.applyLevel(1);
    w.command(command)->trigger();
    // Exactly one sub-window: a command must not open two, nor reuse one left from earlier.
    QCOMPARE(w.area()->subWindowList().size(), 1);
    QWidget *child = w.area()->subWindowList().first()->widget();
    QCOMPARE(child->objectName(), className);
    QCOMPARE(child->windowTitle(), caption);
    QVERIFY2(prompts.shown().isEmpty(), qPrintable(prompts.shown().join(QLatin1Char('\n'))));
    // Closing may finish through the event loop, so the count is polled until it reaches zero.
    w.area()->closeAllSubWindows();
    QTRY_COMPARE(w.area()->subWindowList().size(), 0);
}

RODANZA_TEST(MenuWindowsTest)
#include "MenuWindowsTest.moc"
