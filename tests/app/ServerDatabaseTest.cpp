/*
 * Drives the program's windows against a folder whose connection file names a PostgreSQL server.
 * It covers start-up with a server that cannot be reached, Repair and Compact in the data tools
 * window, and the database-choice window testing, saving and clearing a connection string.
 * ScriptedPrompts records every message box, so the tests read what was shown instead of blocking
 * on it. Windows are opened through WindowHost and held by QPointer, which becomes null once a
 * window closes and deletes itself after saving. The start-up test needs no server, Repair and
 * Compact skip without one, and the choice test runs its server part only when TempDatabase is on
 * a server.
 */
#include "ScriptedPrompts.h"
#include "TempDatabase.h"
#include "TestMain.h"
#include "WindowDriving.h"

#include "app/TPservice.h"
#include "app/TRef_Database.h"
#include "app/Tdata_serv_tools.h"
#include "data/AppSettings.h"
#include "data/Connection.h"
#include "data/DatabaseServer.h"
#include "ui/WindowHost.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

// The program on a database folder whose connection file names a server: the start-up, and the
// data tools doing the server's equivalents of the file's Repair and Compact.
class ServerDatabaseTest : public QObject
{
    Q_OBJECT
private slots:
    void startupNamesAServerItCannotReach();
    void repairAndCompactWorkOnTheServer_data();
    void repairAndCompactWorkOnTheServer();
    void choiceWindowTestsAndSavesAServer();
};

namespace {

// Pictures for looking at the Thai text: to $RODANZA_SCREENSHOT_DIR when set (docs/screenshots/),
// else to the build folder.
void picture(QWidget *w, const QString &name)
{
    // The environment variable wins over the working folder, and the file name comes from the
    // caller.
    const QString dir = qEnvironmentVariableIsSet("RODANZA_SCREENSHOT_DIR") ? qEnvironmentVariable("RODANZA_SCREENSHOT_DIR")
                                                                            : QDir::currentPath();
    // grab renders the widget as it stands; it must already be shown and sized for the picture to
    // be useful.
    w->grab().save(QDir(dir).filePath(name));
}

// SHA-256 of a file, empty when the file cannot be read. It shows that the old database file is
// left untouched.
QByteArray hashOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

} // namespace

void ServerDatabaseTest::startupNamesAServerItCannotReach()
{
    // No server is needed: a socket folder where none listens.
    QTemporaryDir nowhere;
    QTemporaryDir folder;
    // The host is a folder path, so libpq looks for a Unix socket there. The new empty folder
    // means nothing answers on port 5999.
    DatabaseServer::writeConnectionFile(
        folder.path(), QStringLiteral("host='%1' port=5999 dbname=fleet user=clerk").arg(nowhere.path()));
    QTemporaryDir work;
    // The work folder's path file names the database folder with a trailing slash, which is the
    // form the last check compares against.
    Drive::writeFile(work.filePath(AppSettings::appPathFileName), (folder.path() + QLatin1Char('/')).toUtf8());
    ScriptedPrompts prompts;
    // Constructing the main window runs the start-up check, and exactly one error prompt is
    // expected from it.
    TPservice w(work.path());
    QCOMPARE(prompts.shown().size(), 1);
    QVERIFY(prompts.shown().first().startsWith(QStringLiteral("error: ")));
    // The message must name the host path, the port and the database, so the user can tell which
    // server failed.
    for (const QString &part : {QStringLiteral("ติดต่อ"), nowhere.path(), QStringLiteral("5999"), QStringLiteral("fleet")})
        QVERIFY2(prompts.texts().first().contains(part), qPrintable(prompts.texts().first()));
    // Still opens, logged out; the pictures' folder is the folder as before.
    QCOMPARE(AppSettings::userLevel(), 0);
    QVERIFY(w.command("Login1")->isEnabled());
    QVERIFY(!w.command("mmVehicle")->isEnabled());
    QCOMPARE(AppSettings::databaseFolder(), folder.path() + QLatin1Char('/'));
    // The start-up check reports the database as unusable, and a note label is added to the
    // window.
    QVERIFY(!w.startupCheck().usable());
    QVERIFY(w.findChild<QLabel *>(QStringLiteral("startupNote")));
    w.resize(900, 420);
    w.show();
    picture(&w, QStringLiteral("startup-server-unreachable.png"));
}

void ServerDatabaseTest::repairAndCompactWorkOnTheServer_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("says");
    // Each row gives a tool button and a phrase its info message must contain.
    QTest::newRow("Repair") << "Repair" << QStringLiteral("สร้างดัชนีของตารางบนเซิร์ฟเวอร์");
    QTest::newRow("Compact") << "Compact" << QStringLiteral("เก็บพื้นที่ว่างและปรับสถิติของตารางบนเซิร์ฟเวอร์");
}

void ServerDatabaseTest::repairAndCompactWorkOnTheServer()
{
    if (!TempDatabase::serverEngine())
        QSKIP("needs the test server: runs in the _postgres run");
    QFETCH(QString, tool);
    QFETCH(QString, says);
    TempDatabase db;
    ScriptedPrompts prompts;
    Connection c(QStringLiteral("t"));
    c.open(db.path());
    c.execWrite(QStringLiteral("update norimsys set of_name = 'กองยานพาหนะ'"));
    // Storage file number of the project_no index. REINDEX gives an index new storage, so a
    // changed number shows that Repair rebuilt it.
    const auto indexFile = [&] {
        return c.scalar(QStringLiteral("select pg_relation_filenode('project_no')")).toLongLong();
    };
    const qint64 indexBefore = indexFile();
    // A file left in the folder from before the move to the server is not touched.
    Drive::writeFile(db.folder() + AppSettings::databaseFileName, QByteArray("old file"));
    const QByteArray fileBefore = hashOf(db.folder() + AppSettings::databaseFileName);
    // Points the program's path file at the test folder, so the tools window finds the server
    // database there.
    Drive::writeFile(db.folder() + AppSettings::appPathFileName, db.folder().toUtf8());

    QPointer<Tdata_serv_tools> w = new Tdata_serv_tools;
    WindowHost::open(w);
    Drive::click(w, tool);
    QCOMPARE(prompts.shown().size(), 1);
    // One info prompt per tool run; it ends with the done text and names the server database.
    QVERIFY2(prompts.shown().first().startsWith(QStringLiteral("info: ")), qPrintable(prompts.shown().first()));
    QVERIFY2(prompts.texts().first().contains(says), qPrintable(prompts.texts().first()));
    QVERIFY(prompts.texts().first().endsWith(QStringLiteral("เสร็จแล้ว ...")));
    QVERIFY(prompts.texts().first().contains(db.serverDatabase()));
    if (tool == QLatin1String("Repair")) {
        QVERIFY(indexFile() != indexBefore); // rebuilt into new storage
    } else {
        // Compact must have run VACUUM and ANALYZE on use, so both timestamps are set afterwards.
        QVERIFY(!c.scalar(QStringLiteral("select last_vacuum from pg_stat_user_tables where relname = 'use'")).isNull());
        QVERIFY(!c.scalar(QStringLiteral("select last_analyze from pg_stat_user_tables where relname = 'use'")).isNull());
    }
    // Neither the old file nor the program's database path changes.
    QCOMPARE(hashOf(db.folder() + AppSettings::databaseFileName), fileBefore);
    QCOMPARE(AppSettings::databasePath(), db.path());
    QCOMPARE(Drive::box(w, QStringLiteral("สถานประกอบการ"))->text(), QStringLiteral("กองยานพาหนะ"));
    // Both buttons are enabled again after the tool finishes.
    QVERIFY(Drive::button(w, QStringLiteral("Repair"))->isEnabled());
    QVERIFY(Drive::button(w, QStringLiteral("Compact"))->isEnabled());
    w->close();
}

void ServerDatabaseTest::choiceWindowTestsAndSavesAServer()
{
    TempDatabase db; // on the _postgres run, a server database the choice can name
    ScriptedPrompts prompts;
    QTemporaryDir dir;
    const QString office = dir.path() + QLatin1Char('/');
    Drive::writeFile(office + AppSettings::appPathFileName, office.toUtf8());
    AppSettings::setDatabaseFolder(office);
    const QString serverFile = office + DatabaseServer::connectionFileName;
    // Each call opens a fresh choice window; the QPointer lets the test see when the window closes
    // itself.
    const auto open = [] {
        QPointer<TRef_Database> w = new TRef_Database;
        WindowHost::open(w);
        return w;
    };
    // The result text counts only while its label is visible; a hidden label yields an empty
    // string.
    const auto resultOf = [](TRef_Database *w) {
        auto *l = w->findChild<QLabel *>(QStringLiteral("resultLabel"));
        return l->isVisible() ? l->text() : QString();
    };

    QPointer<TRef_Database> w = open();
    auto *server = Drive::box(w, QStringLiteral("เซิร์ฟเวอร์ฐานข้อมูล PostgreSQL"));
    QVERIFY(server);
    QVERIFY(server->text().isEmpty());
    // A password is refused at once, and nothing is written.
    server->setText(QStringLiteral("host=db1 dbname=fleet password=s3cret"));
    Drive::click(w, QStringLiteral("ทดสอบการติดต่อ"));
    Drive::click(w, QStringLiteral("บันทึกเข้าระบบ"));
    // Test and save are each refused with their own prompt, and neither writes the connection file
    // or closes the window.
    QCOMPARE(prompts.shown().size(), 2);
    QVERIFY(prompts.texts().at(0).contains(QLatin1String("PGPASSWORD")));
    QVERIFY(!prompts.texts().join('\n').contains(QLatin1String("s3cret")));
    QCOMPARE(resultOf(w), QString());
    QVERIFY(!QFileInfo::exists(serverFile));
    QVERIFY(!w.isNull());
    prompts.clear();

    if (db.isServer()) {
        // A server typed in is tested where it is; windows move to it only once it is saved.
        const QString conninfo = TempDatabase::serverConninfo() + QStringLiteral(" dbname=") + db.serverDatabase();
        const QString pathBefore = AppSettings::databasePath();
        server->setText(conninfo);
        Drive::click(w, QStringLiteral("ทดสอบการติดต่อ"));
        QCOMPARE(resultOf(w), QStringLiteral("ติดต่อได้ ..."));
        // Testing the connection does not switch the program to the server.
        QCOMPARE(AppSettings::databasePath(), pathBefore);
        picture(w, QStringLiteral("database-choice-server.png"));
        Drive::click(w, QStringLiteral("บันทึกเข้าระบบ"));
        // Saving closes the window, which then deletes itself. QTRY_VERIFY keeps the event loop
        // running until the pointer becomes null.
        QTRY_VERIFY(w.isNull());
        QVERIFY(prompts.shown().isEmpty());
        QCOMPARE(DatabaseServer::readConnectionFile(serverFile).conninfo, conninfo);
        QCOMPARE(AppSettings::databasePath(), serverFile);
        // The path file still names the folder; only the connection file decides between the
        // server and the file.
        QCOMPARE(Drive::readFile(office + AppSettings::appPathFileName), office.toUtf8());
    } else {
        w->close();
        // Without a server, the connection file is written directly, so the second half still has
        // a server entry to clear.
        DatabaseServer::writeConnectionFile(office, QStringLiteral("host=db1 dbname=fleet"));
    }

    // The folder's server is shown; emptied and saved, the folder's file is used again.
    w = open();
    server = Drive::box(w, QStringLiteral("เซิร์ฟเวอร์ฐานข้อมูล PostgreSQL"));
    // The reopened window shows the saved string.
    QVERIFY(!server->text().isEmpty());
    server->clear();
    Drive::click(w, QStringLiteral("บันทึกเข้าระบบ"));
    QTRY_VERIFY(w.isNull());
    QVERIFY(!QFileInfo::exists(serverFile));
    // With the connection file removed, the folder's own database file becomes the path again.
    QCOMPARE(AppSettings::databasePath(), office + AppSettings::databaseFileName);
}

RODANZA_TEST(ServerDatabaseTest)
#include "ServerDatabaseTest.moc"
