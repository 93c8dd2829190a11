/*
 * Drives the main frame window TPservice through its startup, menu, help, about and shutdown paths
 * with Qt Test. Most tests build a temporary database, a prompt recorder and a work folder whose
 * app_path.txt holds the database folder, then construct the window on that work folder; the
 * window reads the file and checks the database during construction. Checks go through the
 * window's named menu commands, the boxes ScriptedPrompts captured and the process-wide
 * AppSettings the window writes. The recorder and the database are declared before the window, so
 * they exist while it is built and are destroyed after it.
 */
#include "ScriptedPrompts.h"
#include "TempDatabase.h"
#include "TestMain.h"

#include "app/TAboutMe.h"
#include "app/TPservice.h"
#include "data/AppSettings.h"
#include "data/Connection.h"
#include "data/DatabaseCheck.h"
#include "data/Schema.h"
#include "platform/FileOpener.h"
#include "ui/DataWindow.h"
#include "ui/EntryLifecycle.h"

#include <QAction>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Installs itself as the process's FileOpener for its lifetime and records each target instead of
// opening it; the destructor uninstalls it, so it must be declared before the window that triggers
// help commands.
class RecordingOpener : public FileOpener
{
public:
    RecordingOpener() { FileOpener::install(this); }
    ~RecordingOpener() override { FileOpener::install(nullptr); }
    void open(const QString &target) override { opened << target; }
    // Targets in the order the commands asked for them.
    QStringList opened;
};

// Creates or overwrites path with content; a file that cannot be opened is recorded as a test
// failure.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}
} // namespace

class MainWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void menuHasEveryCommandInOrder();
    void startsLoggedOut();
    void appPathIsRead_data();
    void appPathIsRead();
    void missingAppPathSaysSoAndStillOpens_data();
    void missingAppPathSaysSoAndStillOpens();
    void startupSaysWhatIsWrongWithTheDatabase_data();
    void startupSaysWhatIsWrongWithTheDatabase();
    void windowNeitherWaitsForTheDamageCheckNorHangsOnIt();
    void helpCommandsUseTheOpenAction();
    void aboutShowsTheLicenceText();
    void closingRemindsToBackUp();
    void closingAsksOverTypingNotSaved();
    void logoutLeavesChildWindowsOpen();
};

// Walks the menu bar, collecting each top-level text and, per menu, each command's object name
// with "-" for a separator, so a reordered, renamed or missing command changes the list. A
// top-level action without a menu adds its own name: the first title is empty and contributes
// "mProduct", the first expected entry.
void MainWindowTest::menuHasEveryCommandInOrder()
{
    TempDatabase db;
    ScriptedPrompts prompts;
    QTemporaryDir work;
    writeFile(work.filePath(QStringLiteral("app_path.txt")), db.folder().toUtf8());
    TPservice w(work.path());
    QVERIFY(w.windowTitle().startsWith(QStringLiteral(" Velquin Rodanza 3.0  < โปรแกรมบริหารงานพาหนะ >")));

    QStringList tops;
    QStringList names;
    for (QAction *a : w.menuBar()->actions()) {
        tops << a->text();
        if (QMenu *m = a->menu()) {
            for (QAction *c : m->actions())
                names << (c->isSeparator() ? QStringLiteral("-") : c->objectName());
        } else {
            names << a->objectName();
        }
    }
    QCOMPARE(tops, (QStringList{QString(), "Password", "งานพาหนะ", "งานเชื้อเพลิง", "งานซ่อมบำรุง",
                                "ข้อมูลอ้างอิง", "รายงาน", "HELP"}));
    const QStringList expected = {
        "mProduct",
        "Login1", "-", "mmchose_data", "mmdata_tools", "-", "Logout1", "-", "mExit",
        "mref_vihicle", "-", "muse_vehicle", "-", "muse_accident",
        "mref_headfuel", "-", "minstock_fuel", "muse_fuel",
        "mRecieve", "mInstock", "-", "N24", "SN1", "N27",
        "mCustomer", "N44", "-", "N19", "N4", "-", "N43", "-", "mPart", "N22", "mm_maker", "N14",
        "-", "N551", "N18",
        "N35", "N7", "N13", "mRepOwners", "-", "N5", "N34", "mRepEconomy", "-", "mRep1", "mRep2", "mRep5", "mRep6", "-", "N1",
        "mRep7",
        "mHowto", "N28", "LAN1", "N3", "-", "mAbout"};
    QCOMPARE(names, expected);
    QCOMPARE(w.command("mExit")->text(), QStringLiteral("เ&ลิก  (Exit)"));
    QCOMPARE(w.command("mRep2")->text(), QStringLiteral("ชื่อผู้ที่นำสินค้ามาซ่อม "));
    QVERIFY(w.command("N3")->text().startsWith(QStringLiteral("อื่น ๆ ")));
    // A startup with a readable app_path.txt and a sound database shows no box at all.
    QVERIFY(prompts.shown().isEmpty());
}

void MainWindowTest::startsLoggedOut()
{
    TempDatabase db;
    ScriptedPrompts prompts;
    QTemporaryDir work;
    writeFile(work.filePath(QStringLiteral("app_path.txt")), db.folder().toUtf8());
    // A level left from earlier is set first, so reading 0 afterwards shows the constructor resets
    // it rather than keeping it.
    AppSettings::setUserLevel(3);
    TPservice w(work.path());
    QCOMPARE(AppSettings::userLevel(), 0);
    // Commands that need a logged-in user start disabled; the QVERIFY2 message names the failing
    // command.
    for (const char *off : {"mmVehicle", "mmFuel", "mmService", "mRecieve", "mInstock", "mmReference",
                            "mmReport", "mmchose_data"})
        QVERIFY2(!w.command(off)->isEnabled(), off);
    for (const char *on : {"mmPassword", "Login1", "mmdata_tools", "Logout1", "mExit", "mmHelp",
                           "mHowto", "N28", "LAN1", "N3", "mAbout", "mProduct"})
        QVERIFY2(w.command(on)->isEnabled(), on);
    // Disabled, but still shown in the menu.
    QVERIFY(w.command("mmchose_data")->isVisible());
}

void MainWindowTest::appPathIsRead_data()
{
    // "<chop>" is a marker, not text: it removes the folder's last character, which the row name
    // says is its trailing separator.
    QTest::addColumn<QString>("suffix");
    QTest::newRow("as it should be") << QString();
    QTest::newRow("line break added by an editor") << QStringLiteral("\n");
    QTest::newRow("windows line break") << QStringLiteral("\r\n");
    QTest::newRow("no trailing separator") << QStringLiteral("<chop>");
}

// Every row must read back exactly db.folder(), so the window trims a trailing LF or CRLF and adds
// a missing trailing separator before storing the folder and deriving the file path.
void MainWindowTest::appPathIsRead()
{
    QFETCH(QString, suffix);
    TempDatabase db;
    ScriptedPrompts prompts;
    QTemporaryDir work;
    QString text = db.folder();
    if (suffix == QLatin1String("<chop>"))
        text.chop(1);
    else
        text += suffix;
    writeFile(work.filePath(QStringLiteral("app_path.txt")), text.toUtf8());
    TPservice w(work.path());
    QCOMPARE(AppSettings::databaseFolder(), db.folder());
    QCOMPARE(AppSettings::databasePath(), db.path());
    // On failure the message lists every box that was shown.
    QVERIFY2(prompts.shown().isEmpty(), qPrintable(prompts.shown().join('\n')));
}

void MainWindowTest::missingAppPathSaysSoAndStillOpens_data()
{
    QTest::addColumn<QByteArray>("content"); // of app_path.txt; "<none>" for no file
    QTest::newRow("no file") << QByteArray("<none>");
    QTest::newRow("empty file") << QByteArray();
    // A space and a line break count as no path once trimmed.
    QTest::newRow("only a line break") << QByteArray(" \r\n");
}

// With no usable path the window shows one error box naming app_path.txt, leaves the database path
// empty, and still opens with Login enabled and the data menus disabled.
void MainWindowTest::missingAppPathSaysSoAndStillOpens()
{
    QFETCH(QByteArray, content);
    ScriptedPrompts prompts;
    QTemporaryDir work;
    if (content != "<none>")
        writeFile(work.filePath(QStringLiteral("app_path.txt")), content);
    TPservice w(work.path());
    QCOMPARE(prompts.shown().size(), 1);
    QVERIFY(prompts.shown().first().startsWith(QStringLiteral("error: ")));
    QVERIFY(prompts.shown().first().contains(QStringLiteral("app_path.txt")));
    QVERIFY(AppSettings::databasePath().isEmpty());
    QVERIFY(w.command("Login1")->isEnabled());
    QVERIFY(!w.command("mmVehicle")->isEnabled());
}

void MainWindowTest::startupSaysWhatIsWrongWithTheDatabase_data()
{
    // Each row picks how the fixture database is spoiled, the kind of box expected, a fragment of
    // its text and whether the file stays usable.
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("box");  // the kind of box shown
    QTest::addColumn<QString>("says"); // a fragment of its text
    QTest::addColumn<bool>("opened");  // windows may use the file
    QTest::newRow("newer version") << "newer" << "error" << "ใหม่กว่า" << false;
    QTest::newRow("another program's database") << "foreign" << "error" << "โปรแกรมอื่น" << false;
    // The wording of the upgrade notice differs when the tests run against the server engine.
    QTest::newRow("older version") << "older" << "info"
                                   << (TempDatabase::serverEngine() ? "จากรุ่น 0 เป็นรุ่น" : "ปรับแฟ้มฐานข้อมูลจากรุ่น 0")
                                   << true;
    // Damage does not stop the file being opened; it is found by the check that runs after the
    // window shows.
    QTest::newRow("damaged pages") << "damaged" << "error" << "Repair" << true;
}

void MainWindowTest::startupSaysWhatIsWrongWithTheDatabase()
{
    QFETCH(QString, fixture);
    QFETCH(QString, box);
    QFETCH(QString, says);
    QFETCH(bool, opened);
    // Skipped on the server engine, since this row corrupts the file's bytes directly.
    if (fixture == QLatin1String("damaged"))
        SKIP_ON_SERVER("its damaged pages");
    TempDatabase db;
    {
        // The block closes this connection before the window opens the same database.
        Connection c(QStringLiteral("t_fixture"));
        c.open(db.path());
        // Newer stamps one past the current schema version, older stamps 0, and foreign drops the
        // market table so the file no longer looks like this program's database.
        if (fixture == QLatin1String("newer"))
            TempDatabase::stampVersion(c, Schema::currentVersion() + 1);
        else if (fixture == QLatin1String("older"))
            TempDatabase::stampVersion(c, 0);
        else if (fixture == QLatin1String("foreign"))
            c.exec(QStringLiteral("drop table market")).finish();
    }
    if (fixture == QLatin1String("damaged")) {
        // The first page after the file header page: the engine finds it broken at once.
        QFile f(db.path());
        // The file closes at the end of the block, so the overwritten page is on disk before the
        // window reads it.
        QVERIFY(f.open(QIODevice::ReadWrite));
        f.seek(4096 * 4);
        f.write(QByteArray(4096, char(0xff)));
    }
    ScriptedPrompts prompts;
    QTemporaryDir work;
    writeFile(work.filePath(QStringLiteral("app_path.txt")), db.folder().toUtf8());
    TPservice w(work.path());
    // Damage anywhere in the file is found once the window shows.
    QSignalSpy checked(&w, &TPservice::damageCheckFinished);
    w.show();
    // Waits up to 10 s only when the startup check calls for a damage check; otherwise no signal
    // would ever come.
    if (DatabaseCheck::needsDamageCheck(w.startupCheck()))
        QVERIFY(checked.wait(10000));
    QCOMPARE(prompts.shown().size(), 1);
    // Entries from shown() begin with the box kind and ": ", while texts() holds only the box
    // text.
    QVERIFY2(prompts.shown().first().startsWith(box + QStringLiteral(": ")), qPrintable(prompts.shown().first()));
    QVERIFY2(prompts.texts().first().contains(says), qPrintable(prompts.texts().first()));
    // The database path is left empty exactly when the file is unusable.
    QCOMPARE(AppSettings::databasePath().isEmpty(), !opened);
    QCOMPARE(w.startupCheck().usable(), opened);
    // Still in view once the box is gone.
    auto *note = w.findChild<QLabel *>(QStringLiteral("startupNote"));
    QVERIFY(note);
    // The label keeps the first line of the box text, e.g. a two-line box leaves only its first
    // line on the window.
    QCOMPARE(note->text(), prompts.texts().first().section('\n', 0, 0));
    // Login and data tools stay enabled in every row, even when the file is unusable.
    QVERIFY(w.command("Login1")->isEnabled());
    QVERIFY(w.command("mmdata_tools")->isEnabled());
}

void MainWindowTest::windowNeitherWaitsForTheDamageCheckNorHangsOnIt()
{
    SKIP_ON_SERVER("the file's pages");
    TempDatabase db;
    ScriptedPrompts prompts;
    QTemporaryDir work;
    writeFile(work.filePath(QStringLiteral("app_path.txt")), db.folder().toUtf8());
    // Far longer than the test waits, so only a stop can end it.
    const int lockWait = AppSettings::lockWaitMs();
    AppSettings::setLockWaitMs(60000);
    auto restoreWait = qScopeGuard([lockWait] { AppSettings::setLockWaitMs(lockWait); });
    TPservice w(work.path());
    QVERIFY(DatabaseCheck::needsDamageCheck(w.startupCheck()));
    // Another station writing holds the check back as long as it pleases.
    Connection other(QStringLiteral("t_other_station"));
    other.open(db.path());
    other.exec(QStringLiteral("BEGIN EXCLUSIVE")).finish();
    QSignalSpy checked(&w, &TPservice::damageCheckFinished);
    w.show();
    // QTRY_VERIFY polls until the check has started after show.
    QTRY_VERIFY(w.damageCheckRunning());
    QVERIFY(w.isVisible());
    // After 100 ms the check is still running while the window is already visible, so showing did
    // not wait for it.
    QTest::qWait(100);
    QVERIFY(w.damageCheckRunning());

    // Closing must return within 1 s, which only holds if close stops the blocked check.
    QElapsedTimer closing;
    closing.start();
    QVERIFY(w.close());
    QVERIFY2(closing.elapsed() < 1000, qPrintable(QString::number(closing.elapsed())));
    QVERIFY(!w.damageCheckRunning());
    // Releasing the lock and waiting 50 ms gives a check that was not really stopped the chance to
    // report; the spy must stay empty.
    other.exec(QStringLiteral("COMMIT")).finish();
    QTest::qWait(50);
    QVERIFY(checked.isEmpty());
    QCOMPARE(prompts.shown().size(), 1); // the reminder, nothing about damage
}

void MainWindowTest::helpCommandsUseTheOpenAction()
{
    TempDatabase db;
    ScriptedPrompts prompts;
    RecordingOpener opener;
    QTemporaryDir work;
    writeFile(work.filePath(QStringLiteral("app_path.txt")), db.folder().toUtf8());
    TPservice w(work.path());
    // Triggered in this order, so the first four targets are the relative files of the first four
    // commands and the fifth is a web link.
    for (const char *c : {"mProduct", "mHowto", "N28", "LAN1", "N3"})
        w.command(c)->trigger();
    QCOMPARE(opener.opened.mid(0, 4), (QStringList{"Product/product.html", "HB_Rodanza50.html",
                                                   "HB_Rdz_Service50.html", "FAQ_Rodanza50.html"}));
    QVERIFY(opener.opened.at(4).startsWith(QStringLiteral("http")));
}

void MainWindowTest::aboutShowsTheLicenceText()
{
    TempDatabase db;
    ScriptedPrompts prompts;
    QTemporaryDir work;
    writeFile(work.filePath(QStringLiteral("app_path.txt")), db.folder().toUtf8());
    // The licence file is read from the work folder and shown verbatim in the about box.
    writeFile(work.filePath(QStringLiteral("Rodanza30LC.txt")), QStringLiteral("สัญญาอนุญาต").toUtf8());
    TPservice w(work.path());
    w.show();
    w.command("mAbout")->trigger();
    // QPointer turns null when the box is deleted, which is how the close is observed.
    QPointer<TAboutMe> about = w.findChild<TAboutMe *>();
    QVERIFY(about);
    QCOMPARE(about->windowTitle(), QStringLiteral("Tessavo"));
    QCOMPARE(about->findChild<QPlainTextEdit *>()->toPlainText(), QStringLiteral("สัญญาอนุญาต"));
    auto *closer = about->findChild<QToolButton *>();
    QCOMPARE(closer->toolTip(), QStringLiteral("เลิก... ครับ"));
    closer->click();
    // Polled, since the deletion can come after the click returns, through the event loop.
    QTRY_VERIFY(about.isNull()); // closing frees it
    QVERIFY(prompts.shown().isEmpty());
}

void MainWindowTest::closingRemindsToBackUp()
{
    TempDatabase db;
    ScriptedPrompts prompts;
    QTemporaryDir work;
    writeFile(work.filePath(QStringLiteral("app_path.txt")), db.folder().toUtf8());
    TPservice w(work.path());
    w.show();
    // Exit hides the window after exactly one box, the back-up reminder, compared with its exact
    // spacing and line breaks.
    w.command("mExit")->trigger();
    QVERIFY(!w.isVisible());
    QCOMPARE(prompts.texts(), QStringList{QStringLiteral(
        "                ...หลังจากปิดโปรแกรมนี้แล้ว  ควรสำรองข้อมูล ด้วย...   \n"
        "   อ่านวิธีสำรองข้อมูลได้ที่ HELP\n\n"
        "                พบการใช้งานไม่ถูกลิขสิทธิ์ กรุณาแจ้ง Tessavo... ")});
}

// A register left in the middle of an entry with typing in it: the program asks once before
// the typing goes, and No keeps the program, the window and the typing.
void MainWindowTest::closingAsksOverTypingNotSaved()
{
    TempDatabase db;
    ScriptedPrompts prompts;
    QTemporaryDir work;
    writeFile(work.filePath(QStringLiteral("app_path.txt")), db.folder().toUtf8());
    TPservice w(work.path());
    w.show();
    // Level 1 enables the data menus without going through the login window.
    w.applyLevel(1);
    w.command("N44")->trigger();
    QCOMPARE(w.area()->subWindowList().size(), 1);
    // Held by QPointer so the test can tell when the register window is freed.
    QPointer<DataWindow> types = qobject_cast<DataWindow *>(w.area()->subWindowList().first()->widget());
    QVERIFY(types);
    // Add mode makes the entry fields writable; the first visible, writable line edit then
    // receives the typing.
    types->findChild<EntryLifecycle *>()->beginAdd();
    QLineEdit *typed = nullptr;
    for (QLineEdit *e : types->findChildren<QLineEdit *>())
        if (!typed && e->isVisible() && !e->isReadOnly())
            typed = e;
    QVERIFY(typed);
    QTest::keyClicks(typed, QStringLiteral("V1"));

    // The answer is queued before Exit so the prompt it raises consumes it.
    prompts.answerNo();
    w.command("mExit")->trigger();
    QVERIFY(w.isVisible());
    QVERIFY(types);
    QCOMPARE(typed->text(), QStringLiteral("V1"));
    QCOMPARE(prompts.texts(), QStringList{QStringLiteral("ยกเลิกข้อมูลที่ยังไม่ได้บันทึก ?")});

    // The recorded texts are cleared so the second close's prompts are counted alone.
    prompts.clear();
    prompts.answerYes();
    w.command("mExit")->trigger();
    QVERIFY(!w.isVisible());
    // Every queued answer was used, so no prompt went unanswered.
    QVERIFY(prompts.allAnswered());
    // Asked once for every window; then the reminder to back up.
    QCOMPARE(prompts.texts().size(), 2);
    QCOMPARE(prompts.texts().first(), QStringLiteral("ยกเลิกข้อมูลที่ยังไม่ได้บันทึก ?"));
    // The register window is freed after the close, polled since its deletion may be deferred.
    QTRY_VERIFY(!types);
}

void MainWindowTest::logoutLeavesChildWindowsOpen()
{
    TempDatabase db;
    ScriptedPrompts prompts;
    QTemporaryDir work;
    writeFile(work.filePath(QStringLiteral("app_path.txt")), db.folder().toUtf8());
    TPservice w(work.path());
    w.show();
    // A plain widget is enough, since the test only checks that logout leaves sub-windows alone.
    auto *child = new QWidget;
    w.area()->addSubWindow(child)->show();
    w.applyLevel(1);
    QVERIFY(w.command("mmVehicle")->isEnabled());
    // Logout drops the data menus back to disabled but keeps the one sub-window open.
    w.command("Logout1")->trigger();
    QCOMPARE(w.area()->subWindowList().size(), 1);
    QVERIFY(!w.command("mmVehicle")->isEnabled());
    // The sub-window is closed before the frame goes out of scope.
    w.area()->closeAllSubWindows();
}

// The moc output included next is needed because this Q_OBJECT class is declared in a .cpp file.
RODANZA_TEST(MainWindowTest)
#include "MainWindowTest.moc"
