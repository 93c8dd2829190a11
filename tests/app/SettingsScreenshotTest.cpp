// Pictures of the login window (an administrator's, with the user panel) and the two settings
// windows, for looking at the Thai text. Written to $RODANZA_SCREENSHOT_DIR when set
// (docs/screenshots/), else to the build folder.
// Each picture is held by what it must show: the window within 1366x768, nothing outside its
// parent, its key captions.
#include "ScriptedPrompts.h"
#include "TempDatabase.h"
#include "ScreenshotCheck.h"
#include "TestMain.h"
#include "WindowDriving.h"

#include "app/TRef_Office_Sql.h"
#include "app/TRef_Sys_Sql.h"
#include "app/Tpasswd.h"
#include "data/AppSettings.h"
#include "data/Connection.h"
#include "data/Users.h"

#include <QPointer>

// One test takes all three pictures in order, sharing one temporary database.
class SettingsScreenshotTest : public QObject
{
    Q_OBJECT
private slots:
    void windows();
};

void SettingsScreenshotTest::windows()
{
    TempDatabase db;
    ScriptedPrompts prompts;
    Connection c(QStringLiteral("t"));
    c.open(db.path());
    // Level 1 makes admin the administrator this test logs in as; the counter user gives the user
    // panel a second row.
    Users::createUser(c, QStringLiteral("admin"), QStringLiteral("Secret-1"), QStringLiteral("ผู้ดูแลระบบ"), 1);
    Users::createUser(c, QStringLiteral("counter"), QStringLiteral("pw"), QStringLiteral("พนักงานหน้าร้าน"), 5);
    // Long Thai office details fill the establishment fields, so the picture shows how they fit.
    c.execWrite(QStringLiteral("update norimsys set of_name = 'กองยานพาหนะ สำนักงานเขตบางรัก', "
                               "of_taxid = '0994000123456', of_add1 = '123/4 ถนนสีลม', "
                               "of_add2 = 'แขวงสุริยวงศ์ เขตบางรัก', of_add4 = 'กรุงเทพมหานคร', "
                               "of_zip = '10500', of_tel = '02-234-5678'"));
    c.execWrite(QStringLiteral("update sevrsys set prefix1 = 'JB01', prefix3 = 'NV01', prefix4 = 'VT01', "
                               "line1 = 'ใบรับรถ', line2 = 'ใบคืนรถ', line3 = 'ใบเสร็จรับเงิน', "
                               "remark1 = 'โปรดนำใบรับนี้มาด้วยเมื่อรับรถคืน', paper = 1, paper1 = 1"));

    QPointer<Tpasswd> login = new Tpasswd;
    login->show();
    Drive::type(Drive::box(login, QStringLiteral("User Name")), QStringLiteral("admin"));
    Drive::type(Drive::box(login, QStringLiteral("Password")), QStringLiteral("Secret-1"));
    Drive::click(login, QStringLiteral("Login"));
    QCOMPARE(AppSettings::userLevel(), 1);
    // adjustSize resizes the window to its size hint, now that the login has added the user panel.
    login->adjustSize();
    // The captions listed must be readable in the picture, and the window must fit the screen
    // bounds.
    VERIFY_SCREENSHOT(login, "login-admin",
                      {"User Name", "Password", "เข้าที่ทำงาน", "เพิ่ม - แก้ไข ข้อมูลผู้ใช้งาน", "ผู้ดูแลระบบ"});
    login->close();
    // Resets the level, so the next windows are not opened as the administrator.
    AppSettings::setUserLevel(0);

    QPointer<TRef_Sys_Sql> sys = new TRef_Sys_Sql;
    sys->show();
    VERIFY_SCREENSHOT(sys, "working-system", {"ใบรับซ่อม / ใบคืน", "รูปแบบใบสำคัญรับ", "ด้านบน ( 0 - 20 )", "JB01"});
    sys->close();

    QPointer<TRef_Office_Sql> office = new TRef_Office_Sql;
    office->show();
    // Edit puts the establishment window into entry, so the picture shows the editable boxes and
    // the save button.
    Drive::click(office, QStringLiteral("แ&ก้ไข"));
    VERIFY_SCREENSHOT(office, "establishment-editing",
                      {"ชื่อสถานประกอบการ", "เลขประจำตัวผู้เสียภาษี", "กองยานพาหนะ สำนักงานเขตบางรัก", "บันทึก"});
    // Cancels the entry before closing, so no unsaved edit is pending at close.
    Drive::click(office, QStringLiteral("&ยกเลิก"));
    office->close();
}

RODANZA_TEST(SettingsScreenshotTest)
#include "SettingsScreenshotTest.moc"
