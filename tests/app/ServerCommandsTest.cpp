/*
 * Runs the built program as a child process with the --create-database and --copy-to-server
 * command lines, then checks what each run leaves on the test server and in the folder. Each test
 * gets its own empty server database from emptyServerDatabase. The names are kept in m_made so
 * that cleanup drops them after every test, and init skips every test when there is no server
 * engine. The rodanza helper feeds standard input, waits for the program, and returns its exit
 * code and merged output, which the checks both test and print on failure. A copy is judged by
 * dumping each schema table from the file and from the server as sorted text rows and comparing
 * the two.
 */
#include "TempDatabase.h"
#include "TestMain.h"

#include "data/AppSettings.h"
#include "data/Connection.h"
#include "data/DatabaseFiles.h"
#include "data/DatabaseServer.h"
#include "data/DemoData.h"
#include "data/OperationsLog.h"
#include "data/Schema.h"
#include "data/ServerCopy.h"
#include "data/Users.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

// rodanza --create-database FOLDER --server CONNINFO and rodanza --copy-to-server FOLDER CONNINFO,
// run as a script would run them, against databases of the test server.
class ServerCommandsTest : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each test function and skips it when TempDatabase reports no server engine, so
    // these tests only run where a server is configured.
    void init();
    // Runs after each test, a failed one included, and drops every database that
    // emptyServerDatabase made for it.
    void cleanup();
    void createDatabaseOnTheServer();
    void copyOfAFileKeepsEveryRow();
    // Each row gives a fixture name, which picks how the file or the server is spoiled, and a text
    // that the program's output must contain.
    void copyThatFailsLeavesTheServerEmpty_data();
    void copyThatFailsLeavesTheServerEmpty();

private:
    // An empty database on the test server, dropped after the test.
    QString emptyServerDatabase();
    // Names of the server databases created during the current test, in the order they were made.
    // Their count also numbers the next name.
    QStringList m_made;
};

namespace {

// Result of one program run. exitCode stays -1 after a timeout or a crash, and output holds
// standard output and standard error merged.
struct Run
{
    int exitCode = -1;
    QString output;
};

// Starts the program whose path is compiled in as RODANZA_PROGRAM, writes input to its standard
// input and closes it, so a password prompt sees end of input after the given text. It waits up to
// 120 s; on a timeout it kills the process, leaves exitCode at -1 and prefixes the output with a
// marker, so a hung run fails with a readable message.
Run rodanza(const QStringList &args, const QByteArray &input = QByteArray())
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the GUI program start without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    // Merging the channels makes error text and normal text arrive together for the contains()
    // checks.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(RODANZA_PROGRAM), args);
    p.write(input);
    p.closeWriteChannel();
    Run r;
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        r.output = QStringLiteral("(did not finish) ");
    } else {
        // A crash counts as -1 and not as whatever exit code Qt reports for it.
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    r.output += QString::fromUtf8(p.readAll());
    return r;
}

// SHA-256 of the whole file, or an empty array when the file cannot be opened, so two unreadable
// files compare equal.
QByteArray hashOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

// Every row of a table as text, in the order of its columns' values.
QStringList dump(Connection &c, const Schema::TableSpec &t)
{
    QStringList out;
    for (const QSqlRecord &r : c.rows(QStringLiteral("select * from %1").arg(t.name))) {
        QStringList values;
        // Columns are read by the schema's names and formatted by their declared type, so the file
        // and the server driver give the same text: floats with 17 significant digits so values
        // compare exactly, dates as ISO, pictures as hex, and NULL as a marker distinct from empty
        // text.
        for (const Schema::ColumnSpec &col : t.columns) {
            const QVariant v = r.value(col.name);
            if (v.isNull())
                values << QStringLiteral("<null>");
            else if (col.type == Schema::ColumnType::Float)
                values << QString::number(v.toDouble(), 'g', 17);
            else if (col.type == Schema::ColumnType::Date)
                values << v.toDate().toString(Qt::ISODate);
            else if (col.type == Schema::ColumnType::Picture)
                values << QString::fromLatin1(v.toByteArray().toHex());
            else
                values << v.toString();
        }
        // Values are joined with '|'. For example, a row holding 1, NULL and 2.5 gives
        // "1|<null>|2.5".
        out << values.join(QLatin1Char('|'));
    }
    // The engines may return rows in any order, so sorting makes the comparison independent of
    // order.
    out.sort();
    return out;
}

// Opens a server database by its connection string, as a file would name it.
struct ServerConnection
{
    // Writes a connection file for conninfo into a fresh temporary folder and opens it through
    // Connection. The folder lives as long as this object.
    explicit ServerConnection(const QString &conninfo) : conn(QStringLiteral("t_server"))
    {
        DatabaseServer::writeConnectionFile(dir.path(), conninfo);
        conn.create(QDir(dir.path()).filePath(DatabaseServer::connectionFileName));
    }
    // Declared before conn, so it is constructed first and destroyed after conn.
    QTemporaryDir dir;
    Connection conn;
};

} // namespace

void ServerCommandsTest::init()
{
    if (!TempDatabase::serverEngine())
        QSKIP("needs the test server: runs in the _postgres run");
}

void ServerCommandsTest::cleanup()
{
    for (const QString &name : m_made)
        TempDatabase::dropServerDatabase(name);
    m_made.clear();
}

QString ServerCommandsTest::emptyServerDatabase()
{
    // The name is built from the process id and a running count: pid 4321 gives rdz_cmd_4321_0,
    // then rdz_cmd_4321_1. This keeps parallel test processes, and several databases in one test,
    // apart. The name is recorded before the create call, so cleanup still tries to drop it if
    // that call fails.
    const QString name = QStringLiteral("rdz_cmd_%1_%2").arg(QCoreApplication::applicationPid()).arg(m_made.size());
    m_made << name;
    // The returned text is what the tests pass to the program as the connection string.
    return TempDatabase::createServerDatabase(name);
}

void ServerCommandsTest::createDatabaseOnTheServer()
{
    const QString conninfo = emptyServerDatabase();
    QTemporaryDir here;
    const QString folder = here.filePath(QStringLiteral("office"));
    // The admin password goes in on standard input with its newline, as a script would pipe it.
    const Run r = rodanza({"--create-database", folder, "--admin-name", "boss", "--server", conninfo}, "secret-pw\n");
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));

    // The folder keeps the pictures and names the server; no database file.
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("/logo.bmp")));
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("/") + AppSettings::appPathFileName));
    // The data lives on the server, so the folder must not get a file database.
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/") + AppSettings::databaseFileName));
    const QString connectionFile = folder + QStringLiteral("/") + DatabaseServer::connectionFileName;
    // The connection file must hold exactly the string given on the command line.
    QCOMPARE(DatabaseServer::readConnectionFile(connectionFile).conninfo, conninfo);

    Connection c(QStringLiteral("t"));
    c.open(connectionFile);
    QCOMPARE(Schema::storedVersion(c), Schema::currentVersion());
    // Creation leaves exactly one row in sevrsys.
    QCOMPARE(c.scalar(QStringLiteral("select count(*) from sevrsys")).toInt(), 1);
    const auto boss = Users::login(c, QStringLiteral("boss"), QStringLiteral("secret-pw"));
    QVERIFY(boss);

    // A server database that is not empty is refused, and so is a password in the string.
    const Run again = rodanza({"--create-database", here.filePath("other"), "--admin-name", "x", "--server", conninfo},
                              "pw\n");
    // The second run is refused with exit code 1 and creates no folder.
    QCOMPARE(again.exitCode, 1);
    QVERIFY2(again.output.contains(QStringLiteral("ไม่ว่าง")), qPrintable(again.output));
    QVERIFY(!QFileInfo::exists(here.filePath("other")));
    const Run withPassword = rodanza(
        {"--create-database", here.filePath("third"), "--admin-name", "x", "--server", conninfo + " password=s3cret"}, "pw\n");
    // A connection string carrying a password is refused, and the message points to PGPASSWORD
    // instead.
    QCOMPARE(withPassword.exitCode, 1);
    QVERIFY2(withPassword.output.contains(QStringLiteral("PGPASSWORD")), qPrintable(withPassword.output));
    // The refusal must not echo the password's value.
    QVERIFY(!withPassword.output.contains(QStringLiteral("s3cret")));
    QVERIFY(!QFileInfo::exists(here.filePath("third")));
}

void ServerCommandsTest::copyOfAFileKeepsEveryRow()
{
    QTemporaryDir here;
    const QString folder = DatabaseFiles::folderText(here.filePath(QStringLiteral("office")));
    DatabaseFiles::createDatabaseFolder(folder);
    const QString file = folder + AppSettings::databaseFileName;
    {
        Connection f(QStringLiteral("t_file"));
        f.open(file);
        // Demo rows are written and the connection is closed at the end of the block, before the
        // file is hashed and copied.
        DemoData::fillDemo(f, folder, 1);
        // What the file may hold that a window would not write: a NULL number, NULL text.
        f.execWrite(QStringLiteral("update use set meter_count = null, use_rem = null where use_auto = 1"));
        f.execWrite(QStringLiteral("delete from use where use_auto = 2")); // a gap in the numbers
    }
    // Hash of the file before the copy, to show that the copy marks the file.
    const QByteArray fileBefore = hashOf(file);
    const QString conninfo = emptyServerDatabase();

    const Run r = rodanza({"--copy-to-server", folder, conninfo});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    QVERIFY2(r.output.contains(QStringLiteral("every table checked")), qPrintable(r.output));
    QVERIFY(hashOf(file) != fileBefore); // marked as moved, its rows as they were
    const QString connectionFile = folder + DatabaseServer::connectionFileName;
    QCOMPARE(DatabaseServer::readConnectionFile(connectionFile).conninfo, conninfo);

    Connection f(QStringLiteral("t_file"));
    f.open(file);
    Connection s(QStringLiteral("t_server"));
    s.open(connectionFile);
    QCOMPARE(Schema::storedVersion(s), Schema::currentVersion());
    // Every schema table is compared as sorted text rows, so NULLs and the deleted row's gap must
    // come across unchanged.
    for (const Schema::TableSpec &t : Schema::tables())
        QCOMPARE(dump(s, t), dump(f, t));
    // Auto numbers go on after the copied ones.
    const int last = f.scalar(QStringLiteral("select max(use_auto) from use")).toInt();
    // The row is inserted without use_auto. The server's numbering must already stand past the
    // copied maximum, so a copied maximum of 40 gives 41 here.
    Schema::insertRow(s, QStringLiteral("use"), {{QStringLiteral("PRO_NO"), QStringLiteral("new")}});
    QCOMPARE(s.scalar(QStringLiteral("select use_auto from use where pro_no = 'new'")).toInt(), last + 1);
}

void ServerCommandsTest::copyThatFailsLeavesTheServerEmpty_data()
{
    // fixture picks the failure and says is a text the program's output must contain.
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("says");
    // The file keeps a text in a number column; the server refuses it, late in the copy.
    QTest::newRow("row the server refuses") << "text in a number" << QStringLiteral("คัดลอกตาราง fuel แถวที่ 3");
    QTest::newRow("server not empty") << "not empty" << QStringLiteral("ไม่ว่าง");
    // The "older" fixture stamps the file one schema version behind the current one.
    QTest::newRow("older file") << "older" << QStringLiteral("เปิดแฟ้มนี้ด้วยโปรแกรมนี้");
}

void ServerCommandsTest::copyThatFailsLeavesTheServerEmpty()
{
    QFETCH(QString, fixture);
    QFETCH(QString, says);
    QTemporaryDir here;
    const QString folder = DatabaseFiles::folderText(here.filePath(QStringLiteral("office")));
    DatabaseFiles::createDatabaseFolder(folder);
    const QString file = folder + AppSettings::databaseFileName;
    {
        Connection f(QStringLiteral("t_file"));
        f.open(file);
        // Five fuel rows, V1 to V5, with counts 10 to 50. The first fixture spoils V3, so the
        // refusal comes partway through the table, and the expected message names that table and
        // row.
        for (int i = 1; i <= 5; ++i)
            Schema::insertRow(f, QStringLiteral("fuel"), {{QStringLiteral("PRO_NO"), QStringLiteral("V%1").arg(i)},
                                                          {QStringLiteral("FUEL_COUNT"), 10.0 * i}});
        if (fixture == QLatin1String("text in a number"))
            f.execWrite(QStringLiteral("update fuel set fuel_count = 'ten' where pro_no = 'V3'"));
        else if (fixture == QLatin1String("older"))
            TempDatabase::stampVersion(f, Schema::currentVersion() - 1);
    }
    const QByteArray fileBefore = hashOf(file);
    const QString conninfo = emptyServerDatabase();
    // A stray table is put on the server before the copy. The scoped block closes that connection
    // before the program runs.
    if (fixture == QLatin1String("not empty")) {
        ServerConnection server(conninfo);
        server.conn.exec(QStringLiteral("create table someone_elses (a integer)")).finish();
    }

    const Run r = rodanza({"--copy-to-server", folder, conninfo});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.output.contains(says), qPrintable(r.output));
    if (fixture != QLatin1String("text in a number")) // refused before the file was marked
        QCOMPARE(hashOf(file), fileBefore);
    // Whatever the failure, no connection file is left, so the folder still opens its file.
    QVERIFY(!QFileInfo::exists(folder + DatabaseServer::connectionFileName));
    {
        // The mark is taken off again: the file takes saves as before.
        Connection f(QStringLiteral("t_file"));
        f.open(file);
        // No fence is left in the operations log after the failed copy.
        QVERIFY(OperationsLog::newestFence(f).kind.isEmpty());
        // A write inside a transaction must still commit on the file after the failed copy.
        Transaction tx(f);
        Schema::insertRow(f, QStringLiteral("use"), {{QStringLiteral("PRO_NO"), QStringLiteral("after")}});
        tx.commit();
    }
    ServerConnection server(conninfo);
    // Counts the tables in the server's current schema: zero after a failed copy, and one, the
    // stray table, in the not-empty case.
    const int tables = server.conn.scalar(QStringLiteral("select count(*) from information_schema.tables "
                                                         "where table_schema = current_schema()"))
                           .toInt();
    QCOMPARE(tables, fixture == QLatin1String("not empty") ? 1 : 0);
}

RODANZA_TEST(ServerCommandsTest)
#include "ServerCommandsTest.moc"
