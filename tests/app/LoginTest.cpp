/*
 * Drives the login window of the main program through its widgets against a throwaway database.
 * The tests check which menu commands each user level turns on, how failed logins behave, how
 * Enter moves the focus, how passwords are stored as salted hashes, what logging out does, and how
 * the admin's user panel adds and edits users. Each test builds its own Office: it writes the path
 * file, fills the market table with one user per level 1 to 5 and one with no level, and only then
 * creates and shows the main window. The helpers find the login and user panels by object name and
 * type into boxes found by caption. Raised prompts are recorded so a test can check which messages
 * appeared, or that none did.
 */
#include "ScriptedPrompts.h"
#include "TempDatabase.h"
#include "TestMain.h"
#include "WindowDriving.h"

#include "app/AdminSetup.h"
#include "app/TPservice.h"
#include "app/Tpasswd.h"
#include "data/AppSettings.h"
#include "data/Connection.h"
#include "data/Users.h"

#include <QAction>
#include <QButtonGroup>
#include <QRadioButton>
#include <QSqlRecord>

namespace {
// A database with the main window started on it and a few users, one per case.
struct Office
{
    TempDatabase db;
    // Records the prompts the windows raise; tests read them through shown() and texts() and empty
    // them with clear() between steps.
    ScriptedPrompts prompts;
    // The connection name differs from the one in demoAndFirstAdminUsers, so each test opens a
    // connection of its own name.
    Connection conn{QStringLiteral("t_login")};
    // Held by pointer so the destructor can delete the window at a chosen point, after its
    // subwindows close and before the level is reset.
    std::unique_ptr<TPservice> main;

    Office()
    {
        // Puts the file named by AppSettings::appPathFileName in the database folder, holding that
        // folder's own path as UTF-8, before the main window is created on the same folder at the
        // end of the constructor.
        Drive::writeFile(db.folder() + AppSettings::appPathFileName, db.folder().toUtf8());
        conn.open(db.path());
        // Tests depend on these exact credentials: admin/Secret-1 at level 1 and userN/pwN at
        // level N, as rightsByLevel rebuilds them from the level alone.
        addUser(QStringLiteral("admin"), QStringLiteral("Secret-1"), QStringLiteral("ผู้ดูแลระบบ"), 1);
        for (int level = 2; level <= 5; ++level)
            addUser(QStringLiteral("user%1").arg(level), QStringLiteral("pw%1").arg(level),
                    QStringLiteral("ระดับ %1").arg(level), level);
        // An invalid QVariant becomes a null Int in addUser, which gives the no-level user used by
        // the "no level" row of failedLogins.
        addUser(QStringLiteral("nolevel"), QStringLiteral("pw"), QStringLiteral("x"), QVariant());
        main = std::make_unique<TPservice>(db.folder());
        main->show();
        main->activateWindow();
        QTest::qWaitForWindowActive(main.get()); // so that the cursor can be checked
    }
    ~Office()
    {
        // Closes the login window and any other subwindow while the main window still exists.
        main->area()->closeAllSubWindows();
        main.reset();
        // The user level is read through static AppSettings calls, so it outlives the window;
        // resetting it to 0 keeps the next test from starting at the previous test's level.
        AppSettings::setUserLevel(0);
    }

    // Hashing is slow by design: each password is hashed once for all the tests.
    void addUser(const QString &name, const QString &password, const QString &title, const QVariant &level)
    {
        // Static, so it lasts for the whole test run and is keyed by password text. Users who
        // share a password share one stored hash string. Six distinct passwords (Secret-1, pw2 to
        // pw5 and pw) mean six hash computations for all the tests together.
        static QHash<QString, QString> hashes;
        if (!hashes.contains(password))
            hashes.insert(password, Users::hashPassword(password));
        conn.execWrite(QStringLiteral("insert into market (usrname, passwd, name, ac1) values (:u, :p, :n, :l)"),
                       {{QStringLiteral("u"), name},
                        {QStringLiteral("p"), hashes.value(password)},
                        {QStringLiteral("n"), title},
                        {QStringLiteral("l"), level.isValid() ? level : QVariant(QMetaType(QMetaType::Int))}});
    }

    // Opens the window through the Login1 command, then returns the main window's Tpasswd child,
    // or null if none opened.
    Tpasswd *openLogin()
    {
        main->runCommand(QStringLiteral("Login1"));
        return Drive::childWindow<Tpasswd>(*main);
    }

    // Reads the raw passwd column, so tests can compare hashes before and after an edit without
    // logging in.
    QString storedHash(const QString &name)
    {
        return conn.scalar(QStringLiteral("select passwd from market where usrname = :n"),
                           {{QStringLiteral("n"), name}})
            .toString();
    }
};

// Both panels have boxes captioned "User Name" and "Password", so every box lookup must be scoped
// to the right panel.
QWidget *loginPanel(Tpasswd *w) { return w->findChild<QWidget *>(QStringLiteral("loginPanel")); }
QWidget *userPanel(Tpasswd *w) { return w->findChild<QWidget *>(QStringLiteral("userPanel")); }

// Nothing waits after the click: the checks that follow a call expect the login to have been
// handled within the click itself.
void logIn(Tpasswd *w, const QString &name, const QString &password)
{
    Drive::type(Drive::box(loginPanel(w), QStringLiteral("User Name")), name);
    Drive::type(Drive::box(loginPanel(w), QStringLiteral("Password")), password);
    Drive::click(loginPanel(w), QStringLiteral("Login"));
}

QString greeting(Tpasswd *w)
{
    // The result of findChild is used directly, so a window without a greetingLabel would crash
    // the test rather than fail it.
    return w->findChild<QLabel *>(QStringLiteral("greetingLabel"))->text();
}

// Scoped to the user panel, so "User Name" here is the edited user's name and not the login box of
// the same caption.
QLineEdit *userBox(Tpasswd *w, const QString &caption) { return Drive::box(userPanel(w), caption); }

// The order gives each letter of the on strings its meaning: 16 items, so each string has 16
// letters, index 0 being mmVehicle and index 15 mmHelp.
const QStringList rightsItems = {"mmVehicle",  "mref_vihicle",  "muse_vehicle", "muse_accident",
                                 "mmFuel",     "mref_headfuel", "minstock_fuel", "muse_fuel",
                                 "mmService",  "mRecieve",      "mInstock",     "mmchose_data",
                                 "mExit",      "mmReference",   "mmReport",     "mmHelp"};
} // namespace

class LoginTest : public QObject
{
    Q_OBJECT
private slots:
    void rightsByLevel_data();
    void rightsByLevel();
    void loginFindsNameInAnyCaseAndOpensTheMenu();
    void failedLogins_data();
    void failedLogins();
    void enterMovesThroughTheBoxes();
    void passwordIsStoredAsSaltedHash();
    void logoutAndEnterButtons();
    void adminAddsUser();
    void editKeepsPasswordUnlessRetypedAndConfirmed();
    void namesAreUniqueWithoutRegardToCase();
    void demoAndFirstAdminUsers();
};

void LoginTest::rightsByLevel_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("on"); // one letter per item of rightsItems: 1 on, 0 off
    QTest::newRow("1 administrator") << 1 << "1111111111111111";
    // Only index 11 is 0 here, so a supervisor has everything but mmchose_data.
    QTest::newRow("2 supervisor") << 2 << "1111111111101111";
    // Index 12 (mExit) is 1 and index 14 (mmReport) is 0, so level 3 may exit but not open
    // reports.
    QTest::newRow("3") << 3 << "1100110010001101";
    QTest::newRow("4") << 4 << "1000101010101001";
    QTest::newRow("5 counter") << 5 << "1011100111001001";
}

void LoginTest::rightsByLevel()
{
    QFETCH(int, level);
    QFETCH(QString, on);
    Office o;
    // Through the login window, as a user of that level.
    Tpasswd *w = o.openLogin();
    QVERIFY(w);
    // Level 1 maps to admin/Secret-1 and level N to userN/pwN, matching the users Office seeded.
    logIn(w, level == 1 ? QStringLiteral("admin") : QStringLiteral("user%1").arg(level),
          level == 1 ? QStringLiteral("Secret-1") : QStringLiteral("pw%1").arg(level));
    QCOMPARE(AppSettings::userLevel(), level);
    for (int i = 0; i < rightsItems.size(); ++i)
        QVERIFY2(o.main->command(rightsItems.at(i))->isEnabled() == (on.at(i) == QLatin1Char('1')),
                 qPrintable(rightsItems.at(i)));
    // Commands that follow their top menu are never switched.
    for (const char *c : {"Login1", "mmdata_tools", "Logout1", "N24", "mCustomer", "N35"})
        QVERIFY2(o.main->command(c)->isEnabled(), c);
    // Only the administrator sees the user panel.
    QCOMPARE(userPanel(w)->isVisible(), level == 1);

    // Logging out again: the logged-out column.
    o.main->command(QStringLiteral("Logout1"))->trigger();
    // Logout sets the level back to 0. The top menus below go off, while mmPassword, mExit and
    // mmHelp stay on so a clerk can still log in again or leave.
    QCOMPARE(AppSettings::userLevel(), 0);
    for (const char *off : {"mmVehicle", "mmFuel", "mmService", "mRecieve", "mInstock", "mmchose_data",
                            "mmReference", "mmReport"})
        QVERIFY2(!o.main->command(off)->isEnabled(), off);
    for (const char *stay : {"mmPassword", "mExit", "mmHelp"})
        QVERIFY2(o.main->command(stay)->isEnabled(), stay);
}

void LoginTest::loginFindsNameInAnyCaseAndOpensTheMenu()
{
    Office o;
    Tpasswd *w = o.openLogin();
    QVERIFY(!userPanel(w)->isVisible());
    QVERIFY(!Drive::button(w, QStringLiteral("เข้าที่ทำงาน"))->isVisible());
    // The name is typed in upper case and still finds admin. The password is matched exactly, as
    // the "password in another case" row of failedLogins shows.
    logIn(w, QStringLiteral("ADMIN"), QStringLiteral("Secret-1"));
    QCOMPARE(AppSettings::userLevel(), 1);
    QCOMPARE(greeting(w), QStringLiteral("Hello ผู้ดูแลระบบ"));
    QVERIFY(Drive::button(w, QStringLiteral("เข้าที่ทำงาน"))->isVisible());
    // A successful login empties both login boxes.
    QVERIFY(Drive::box(loginPanel(w), QStringLiteral("User Name"))->text().isEmpty());
    QVERIFY(Drive::box(loginPanel(w), QStringLiteral("Password"))->text().isEmpty());
    QVERIFY(userPanel(w)->isVisible());
    QVERIFY(Drive::button(userPanel(w), QStringLiteral("เพิ่ม"))->isEnabled());
    // Saving is off until an add or edit starts.
    QVERIFY(!Drive::button(userPanel(w), QStringLiteral("บันทึก"))->isEnabled());
    QVERIFY(o.main->command(QStringLiteral("mmchose_data"))->isEnabled());
    QVERIFY(o.prompts.shown().isEmpty());

    // Opening the window again resets the level but leaves the menu until Login or Logout.
    o.main->area()->closeAllSubWindows();
    // Reopening the window sets the level to 0 at once, but the menu keeps its state until Login
    // or Logout is used.
    w = o.openLogin();
    QCOMPARE(AppSettings::userLevel(), 0);
    QVERIFY(o.main->command(QStringLiteral("mmchose_data"))->isEnabled());
}

void LoginTest::failedLogins_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("level"); // after a level-5 login in the same window
    QTest::newRow("password in another case") << "admin" << "SECRET-1" << 0;
    QTest::newRow("wrong password") << "admin" << "Secret-2" << 0;
    QTest::newRow("empty password") << "admin" << "" << 0;
    QTest::newRow("no level") << "nolevel" << "pw" << 0;
    // Answered as a wrong password, so that a guesser cannot tell which names exist.
    QTest::newRow("unknown name") << "nobody" << "Secret-1" << 0;
    // This row is inserted directly in failedLogins with an empty passwd and level 1, so it has a
    // level but no hash to match.
    QTest::newRow("user without a password hash") << "nohash" << "" << 0;
}

void LoginTest::failedLogins()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(int, level);
    Office o;
    // Written without addUser, so no hash is made for this user.
    o.conn.execWrite(QStringLiteral("insert into market (usrname, passwd, ac1) values ('nohash', '', 1)"));
    Tpasswd *w = o.openLogin();
    // Logging in first at level 5 means each failure has to bring the level down to 0, not just
    // leave the starting 0 in place.
    logIn(w, QStringLiteral("user5"), QStringLiteral("pw5"));
    QCOMPARE(AppSettings::userLevel(), 5);
    // Every answer costs one hash check, whether the name exists or not.
    const int checks = Users::hashChecks();
    logIn(w, name, password);
    QCOMPARE(Users::hashChecks() - checks, 1);
    QCOMPARE(AppSettings::userLevel(), level);
    // mmVehicle was on for level 5 (first letter of "1011100111001001"), so finding it off shows
    // the menu followed the failed login.
    QCOMPARE(o.main->command(QStringLiteral("mmVehicle"))->isEnabled(), level != 0);
    QVERIFY(!userPanel(w)->isVisible());
    // All rows expect level 0, so this skips only the nolevel row.
    if (name != QLatin1String("nolevel") && level == 0) {
        QVERIFY(greeting(w).isEmpty());
        QVERIFY(Drive::box(loginPanel(w), QStringLiteral("User Name"))->hasFocus());
    }
    QVERIFY(o.prompts.shown().isEmpty()); // no message for a failed login
}

void LoginTest::enterMovesThroughTheBoxes()
{
    Office o;
    Tpasswd *w = o.openLogin();
    QLineEdit *name = Drive::box(loginPanel(w), QStringLiteral("User Name"));
    QLineEdit *password = Drive::box(loginPanel(w), QStringLiteral("Password"));
    // Focus reaches the name box only after the window is shown and the event loop runs, hence the
    // waiting form.
    QTRY_VERIFY(name->hasFocus());
    QTest::keyClicks(name, QStringLiteral("user3"));
    QTest::keyClick(name, Qt::Key_Return);
    QVERIFY(password->hasFocus());
    QTest::keyClicks(password, QStringLiteral("pw3"));
    QTest::keyClick(password, Qt::Key_Return);
    // Return in the password box moves the focus to Login instead of logging in; the level changes
    // only after Return on the button.
    QVERIFY(Drive::button(loginPanel(w), QStringLiteral("Login"))->hasFocus());
    QTest::keyClick(Drive::button(loginPanel(w), QStringLiteral("Login")), Qt::Key_Return);
    QCOMPARE(AppSettings::userLevel(), 3);
    QVERIFY(Drive::button(w, QStringLiteral("เข้าที่ทำงาน"))->hasFocus());
    // Enter on the button in focus takes the clerk in, as a click does.
    QTest::keyClick(Drive::button(w, QStringLiteral("เข้าที่ทำงาน")), Qt::Key_Return);
    // The window closes after a later turn of the event loop, so the check waits for it.
    QTRY_VERIFY(!Drive::childWindow<Tpasswd>(*o.main));
}

void LoginTest::passwordIsStoredAsSaltedHash()
{
    Office o;
    const QString hash = o.storedHash(QStringLiteral("admin"));
    QVERIFY(!hash.contains(QStringLiteral("Secret-1")));
    // "$argon2id$" is the opening of the PHC string form used for Argon2id hashes.
    QVERIFY(hash.startsWith(QStringLiteral("$argon2id$")));
    QVERIFY(Users::verifyPassword(hash, QStringLiteral("Secret-1")));
    QVERIFY(!Users::verifyPassword(hash, QStringLiteral("secret-1")));
    // Salted: the same password never gives the same text twice.
    QVERIFY(Users::hashPassword(QStringLiteral("Secret-1")) != hash);
    // A column holding a password in the clear (or nothing) matches no password.
    QVERIFY(!Users::verifyPassword(QStringLiteral("Secret-1"), QStringLiteral("Secret-1")));
    QVERIFY(!Users::verifyPassword(QString(), QString()));
}

void LoginTest::logoutAndEnterButtons()
{
    Office o;
    Tpasswd *w = o.openLogin();
    // Logout is off before anyone has logged in.
    QVERIFY(!Drive::button(w, QStringLiteral("Logout"))->isEnabled());
    logIn(w, QStringLiteral("user2"), QStringLiteral("pw2"));
    // Entering the program closes the window but keeps level 2, whose mmReport letter (index 14)
    // is 1.
    Drive::click(w, QStringLiteral("เข้าที่ทำงาน"));
    QTRY_VERIFY(!Drive::childWindow<Tpasswd>(*o.main));
    QCOMPARE(AppSettings::userLevel(), 2);
    QVERIFY(o.main->command(QStringLiteral("mmReport"))->isEnabled());

    w = o.openLogin();
    logIn(w, QStringLiteral("user2"), QStringLiteral("pw2"));
    Drive::click(w, QStringLiteral("Logout"));
    QTRY_VERIFY(!Drive::childWindow<Tpasswd>(*o.main));
    QCOMPARE(AppSettings::userLevel(), 0);
    QVERIFY(!o.main->command(QStringLiteral("mmReport"))->isEnabled());
    // Logging out closes every subwindow, not just the login window.
    QVERIFY(o.main->area()->subWindowList().isEmpty());
}

void LoginTest::adminAddsUser()
{
    Office o;
    Tpasswd *w = o.openLogin();
    logIn(w, QStringLiteral("admin"), QStringLiteral("Secret-1"));
    QWidget *panel = userPanel(w);

    // A new user needs a password.
    Drive::click(panel, QStringLiteral("เพิ่ม"));
    Drive::type(userBox(w, QStringLiteral("ชื่อตำแหน่ง")), QStringLiteral("หัวหน้าคลัง"));
    Drive::type(userBox(w, QStringLiteral("User Name")), QStringLiteral("Store"));
    Drive::click(panel, QStringLiteral("บันทึก"));
    // The missing password is reported with exactly one prompt.
    QCOMPARE(o.prompts.texts(), QStringList{QStringLiteral("ข้อมูลไม่ครบ ....")});

    // Passwords that differ: no message, cursor in the Password box, nothing saved.
    o.prompts.clear();
    Drive::type(userBox(w, QStringLiteral("Password")), QStringLiteral("Kh0ng-Thai"));
    // The two entries differ only in letter case, and that is enough to refuse them: the window
    // moves the focus back and stays in entering without a message.
    Drive::type(userBox(w, QStringLiteral("Password (อีกครั้ง)")), QStringLiteral("kh0ng-thai"));
    Drive::click(panel, QStringLiteral("บันทึก"));
    QVERIFY(o.prompts.shown().isEmpty());
    QVERIFY(userBox(w, QStringLiteral("Password"))->hasFocus());
    QVERIFY(Drive::button(panel, QStringLiteral("บันทึก"))->isEnabled());

    Drive::type(userBox(w, QStringLiteral("Password (อีกครั้ง)")), QStringLiteral("Kh0ng-Thai"));
    // The level is chosen by the radio button whose object name is level4.
    panel->findChild<QRadioButton *>(QStringLiteral("level4"))->click();
    Drive::click(panel, QStringLiteral("บันทึก"));
    QVERIFY(o.prompts.shown().isEmpty());
    QVERIFY(!Drive::button(panel, QStringLiteral("บันทึก"))->isEnabled());
    // Columns are read by position: 0 name, 1 passwd, 2 ac1.
    const auto rows = o.conn.rows(QStringLiteral("select name, passwd, ac1 from market where usrname = 'Store'"));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().value(0).toString(), QStringLiteral("หัวหน้าคลัง"));
    QCOMPARE(rows.first().value(2).toInt(), 4);
    QVERIFY(Users::verifyPassword(rows.first().value(1).toString(), QStringLiteral("Kh0ng-Thai")));
    // The new user is shown, and the password boxes never show a stored password.
    QCOMPARE(userBox(w, QStringLiteral("User Name"))->text(), QStringLiteral("Store"));
    QVERIFY(userBox(w, QStringLiteral("Password"))->text().isEmpty());

    // The login panel is still on the same window; the lower-case name finds "Store" and gives its
    // level 4.
    logIn(w, QStringLiteral("store"), QStringLiteral("Kh0ng-Thai"));
    QCOMPARE(AppSettings::userLevel(), 4);
}

void LoginTest::editKeepsPasswordUnlessRetypedAndConfirmed()
{
    Office o;
    Tpasswd *w = o.openLogin();
    logIn(w, QStringLiteral("admin"), QStringLiteral("Secret-1"));
    QWidget *panel = userPanel(w);
    // The navigator moves to the second user.
    panel->findChild<QAbstractButton *>(QStringLiteral("nextButton"))->click();
    QCOMPARE(userBox(w, QStringLiteral("User Name"))->text(), QStringLiteral("user2"));
    const QString oldHash = o.storedHash(QStringLiteral("user2"));

    // Saving without typing a password (or its confirmation) keeps the stored one.
    Drive::click(panel, QStringLiteral("แก้ไข"));
    QVERIFY(userBox(w, QStringLiteral("Password"))->text().isEmpty());
    Drive::type(userBox(w, QStringLiteral("ชื่อตำแหน่ง")), QStringLiteral("หัวหน้างาน"));
    panel->findChild<QRadioButton *>(QStringLiteral("level3"))->click();
    Drive::click(panel, QStringLiteral("บันทึก"));
    QVERIFY(o.prompts.shown().isEmpty());
    QCOMPARE(o.storedHash(QStringLiteral("user2")), oldHash);
    // Joining name and ac1 in one query checks both saved fields at once, e.g. "หัวหน้างาน/3".
    QCOMPARE(o.conn.scalar(QStringLiteral("select name || '/' || ac1 from market where usrname = 'user2'")).toString(),
             QStringLiteral("หัวหน้างาน/3"));

    // A new password without its confirmation is not saved.
    Drive::click(panel, QStringLiteral("แก้ไข"));
    Drive::type(userBox(w, QStringLiteral("Password")), QStringLiteral("NewPass"));
    Drive::click(panel, QStringLiteral("บันทึก"));
    // Saving is still on, so the window stayed in editing and wrote nothing.
    QVERIFY(Drive::button(panel, QStringLiteral("บันทึก"))->isEnabled());
    QCOMPARE(o.storedHash(QStringLiteral("user2")), oldHash);

    Drive::type(userBox(w, QStringLiteral("Password (อีกครั้ง)")), QStringLiteral("NewPass"));
    Drive::click(panel, QStringLiteral("บันทึก"));
    QVERIFY(!Drive::button(panel, QStringLiteral("บันทึก"))->isEnabled());
    const QString newHash = o.storedHash(QStringLiteral("user2"));
    QVERIFY(Users::verifyPassword(newHash, QStringLiteral("NewPass")));
    QVERIFY(!Users::verifyPassword(newHash, QStringLiteral("pw2")));

    // Cancel leaves the row as it was.
    Drive::click(panel, QStringLiteral("แก้ไข"));
    Drive::type(userBox(w, QStringLiteral("ชื่อตำแหน่ง")), QStringLiteral("ไม่บันทึก"));
    Drive::click(panel, QStringLiteral("ยกเลิก"));
    // Cancel reloads the box from the stored row, not only leaving the database alone.
    QCOMPARE(userBox(w, QStringLiteral("ชื่อตำแหน่ง"))->text(), QStringLiteral("หัวหน้างาน"));
    QCOMPARE(o.conn.scalar(QStringLiteral("select name from market where usrname = 'user2'")).toString(),
             QStringLiteral("หัวหน้างาน"));
}

void LoginTest::namesAreUniqueWithoutRegardToCase()
{
    Office o;
    // The database itself refuses a second name that differs only in letter case.
    QVERIFY_THROWS_EXCEPTION(DbError, Users::createUser(o.conn, QStringLiteral("Admin"), QStringLiteral("x"),
                                                        QString(), 1));

    Tpasswd *w = o.openLogin();
    logIn(w, QStringLiteral("admin"), QStringLiteral("Secret-1"));
    QWidget *panel = userPanel(w);
    Drive::click(panel, QStringLiteral("เพิ่ม"));
    Drive::type(userBox(w, QStringLiteral("User Name")), QStringLiteral("USER3"));
    Drive::type(userBox(w, QStringLiteral("Password")), QStringLiteral("p"));
    Drive::type(userBox(w, QStringLiteral("Password (อีกครั้ง)")), QStringLiteral("p"));
    Drive::click(panel, QStringLiteral("บันทึก"));
    // The window asks nobody first: the database's unique name index refuses the row, and the
    // window knows the refusal by its kind, not by the engine's words (which never show).
    QCOMPARE(o.prompts.shown(), QStringList{QStringLiteral("error: ขณะนี้ ไม่สามารถบันทึกข้อมูลได้ ")});
    QVERIFY(Drive::button(panel, QStringLiteral("บันทึก"))->isEnabled()); // still entering
    // Counting in lower case shows no second USER3 row got in.
    QCOMPARE(o.conn.scalar(QStringLiteral("select count(*) from market where lower(usrname) = 'user3'")).toInt(), 1);

    // Renaming a user to another user's name is refused too; changing the case of one's own is not.
    Drive::click(panel, QStringLiteral("ยกเลิก"));
    o.prompts.clear();
    Drive::click(panel, QStringLiteral("แก้ไข"));
    Drive::type(userBox(w, QStringLiteral("User Name")), QStringLiteral("User2"));
    Drive::click(panel, QStringLiteral("บันทึก"));
    QCOMPARE(o.prompts.texts(), QStringList{QStringLiteral("ขณะนี้ ไม่สามารถบันทึกข้อมูลได้ ")});
    o.prompts.clear();
    // The row being edited is the admin's, so typing Admin only changes its case; it is saved, as
    // the ac1 = 1 query shows.
    Drive::type(userBox(w, QStringLiteral("User Name")), QStringLiteral("Admin"));
    Drive::click(panel, QStringLiteral("บันทึก"));
    QVERIFY(o.prompts.shown().isEmpty());
    QCOMPARE(o.conn.scalar(QStringLiteral("select usrname from market where ac1 = 1")).toString(),
             QStringLiteral("Admin"));

    // A user renamed by another copy of the program while being changed here is not lost silently.
    Drive::click(panel, QStringLiteral("แก้ไข"));
    // The rename goes through the test's own connection while the edit is open, so the window's
    // save no longer finds the row it read.
    o.conn.execWrite(QStringLiteral("update market set usrname = 'root' where usrname = 'Admin'"));
    Drive::type(userBox(w, QStringLiteral("ชื่อตำแหน่ง")), QStringLiteral("ใหม่"));
    Drive::click(panel, QStringLiteral("บันทึก"));
    QCOMPARE(o.prompts.texts(), QStringList{QStringLiteral("ขณะนี้ ไม่สามารถบันทึกข้อมูลได้ ")});
    QVERIFY(Drive::button(panel, QStringLiteral("บันทึก"))->isEnabled());
}

void LoginTest::demoAndFirstAdminUsers()
{
    TempDatabase db;
    Connection c(QStringLiteral("t_demo"));
    c.open(db.path());
    // An empty password is refused, and so is a name of spaces only; the count check confirms that
    // neither refusal wrote a row.
    QVERIFY(!AdminSetup::createFirstAdmin(c, QStringLiteral("boss"), QString()));
    QVERIFY(!AdminSetup::createFirstAdmin(c, QStringLiteral("  "), QStringLiteral("pw")));
    QCOMPARE(c.scalar(QStringLiteral("select count(*) from market")).toInt(), 0);
    QVERIFY(AdminSetup::createFirstAdmin(c, QStringLiteral("boss"), QStringLiteral("pw")));
    // The first admin is found by name in any case and gets level 1.
    QCOMPARE(Users::login(c, QStringLiteral("BOSS"), QStringLiteral("pw"))->level, 1);

    const AdminSetup::DemoLogins d = AdminSetup::createDemoUsers(c);
    // The generated admin password has at least 10 characters and differs from the counter
    // clerk's.
    QVERIFY(d.adminPassword.size() >= 10);
    QVERIFY(d.adminPassword != d.counterPassword);
    const auto admin = Users::login(c, d.adminName, d.adminPassword);
    const auto counter = Users::login(c, d.counterName, d.counterPassword);
    // Each result must exist and carry passwordOk, so a login that finds the user but rejects the
    // password also fails here.
    QVERIFY(admin && admin->passwordOk && counter && counter->passwordOk);
    QCOMPARE(admin->level, 1);
    QCOMPARE(counter->level, 5);
    const QString text = AdminSetup::demoLoginsText(d);
    // The text for the demo logins includes both generated passwords.
    QVERIFY(text.contains(d.adminPassword) && text.contains(d.counterPassword));
}

RODANZA_TEST(LoginTest)
#include "LoginTest.moc"
