#include "TempDatabase.h"
#include "TestMain.h"

#include "data/AppSettings.h"
#include "data/Connection.h"
#include "data/DatabaseServer.h"
#include "data/DbError.h"
#include "data/Schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

// The connection file and what the program says when a server cannot be used. The tests that
// need a server run in the "_postgres" run, where the test cluster is there.
class DatabaseServerTest : public QObject
{
    Q_OBJECT
private slots:
    void connectionStrings_data();
    void connectionStrings();
    void folderWithConnectionFileUsesTheServer();
    void unreachableServerIsNamed();
    void missingDatabaseIsNamed();
    void databaseWithoutTablesIsRefused();
    void passwordComesFromLibpqsOwnSources();
    void windowConnectionsAreKeptForTheNext();
    void droppedConnectionIsOpenedAgain();
};

namespace {

#define NEEDS_SERVER()                                                                        \
    do {                                                                                      \
        if (!TempDatabase::serverEngine())                                                    \
            QSKIP("needs the test server: runs in the _postgres run");                        \
    } while (false)

// Opens the connection file's server and gives the refusal.
DbError refusalOf(const QString &connectionFile)
{
    Connection c(QStringLiteral("t"));
    try {
        c.open(connectionFile);
    } catch (const DbError &e) {
        return e;
    }
    return DbError(DbError::Kind::Other, QStringLiteral("opened"));
}

// Restores an environment variable when the test ends, however it ends.
class EnvGuard
{
public:
    explicit EnvGuard(const char *name) : m_name(name), m_was(qgetenv(name)), m_set(qEnvironmentVariableIsSet(name)) {}
    ~EnvGuard()
    {
        if (m_set)
            qputenv(m_name, m_was);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    QByteArray m_was;
    bool m_set;
};

struct Cleanup
{
    std::function<void()> fn;
    ~Cleanup() { fn(); }
};

} // namespace

void DatabaseServerTest::connectionStrings_data()
{
    QTest::addColumn<QString>("conninfo");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("described");
    QTest::newRow("keyword pairs") << "host=db1 port=5433 dbname=fleet user=clerk" << true
                                   << QStringLiteral("เซิร์ฟเวอร์ db1 พอร์ต 5433 ฐานข้อมูล fleet");
    QTest::newRow("URI") << "postgresql://clerk@db1:5433/fleet?sslmode=prefer" << true
                         << QStringLiteral("เซิร์ฟเวอร์ db1 พอร์ต 5433 ฐานข้อมูล fleet");
    QTest::newRow("value with a quote") << "host=db1 dbname='it\\'s' application_name='a b'" << true
                                        << QStringLiteral("ฐานข้อมูล it's");
    QTest::newRow("password pair") << "host=db1 dbname=fleet password=s3cret" << false << QString();
    QTest::newRow("password in URI") << "postgresql://clerk:s3cret@db1/fleet" << false << QString();
    QTest::newRow("unknown keyword") << "host=db1 colour=s3cret" << false << QString();
    QTest::newRow("empty") << "  " << false << QString();
}

void DatabaseServerTest::connectionStrings()
{
    QFETCH(QString, conninfo);
    QFETCH(bool, accepted);
    QFETCH(QString, described);
    try {
        const DatabaseServer::Target t = DatabaseServer::parse(conninfo);
        QVERIFY(accepted);
        QVERIFY2(t.description().contains(described), qPrintable(t.description()));
        QVERIFY(!t.connectOptions.contains(QLatin1String("password")));
    } catch (const DbError &e) {
        QVERIFY2(!accepted, qPrintable(e.text()));
        QCOMPARE(e.kind(), DbError::Kind::CannotOpen);
        // The refusal never repeats the password.
        QVERIFY2(!e.text().contains(QLatin1String("s3cret")), qPrintable(e.text()));
        if (conninfo.contains(QLatin1String("s3cret")) && !conninfo.contains(QLatin1String("colour")))
            QVERIFY(e.text().contains(QLatin1String("PGPASSWORD")));
    }
}

void DatabaseServerTest::folderWithConnectionFileUsesTheServer()
{
    const QString oldFolder = AppSettings::databaseFolder();
    const QString oldPath = AppSettings::databasePath();
    Cleanup restore{[&] {
        AppSettings::setDatabaseFolder(oldFolder);
        AppSettings::setDatabasePath(oldPath);
    }};
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    AppSettings::setDatabaseFolder(folder);
    QCOMPARE(AppSettings::databasePath(), folder + AppSettings::databaseFileName);
    // The file may stay beside it: the connection file wins.
    QFile(folder + AppSettings::databaseFileName).open(QIODevice::WriteOnly);
    DatabaseServer::writeConnectionFile(folder, QStringLiteral("host=db1 dbname=fleet"));
    AppSettings::setDatabaseFolder(folder);
    QCOMPARE(AppSettings::databasePath(), folder + DatabaseServer::connectionFileName);
    QCOMPARE(AppSettings::databaseFolder(), folder); // pictures and logo stay in the folder

    if (!TempDatabase::serverEngine())
        return;
    TempDatabase db;
    QCOMPARE(AppSettings::databasePath(), db.folder() + DatabaseServer::connectionFileName);
    Connection c(QStringLiteral("t"));
    c.openProcessDatabase();
    QVERIFY(c.isServer());
    QVERIFY(c.whereText().contains(db.serverDatabase()));
    QVERIFY(!c.scalar(QStringLiteral("select of_name from norimsys")).toString().isEmpty());
}

void DatabaseServerTest::unreachableServerIsNamed()
{
    // A socket folder with no server in it: nobody answers.
    QTemporaryDir nowhere;
    QTemporaryDir folder;
    const QString file = DatabaseServer::writeConnectionFile(
        folder.path(), QStringLiteral("host='%1' port=5999 dbname=fleet user=clerk connect_timeout=5").arg(nowhere.path()));
    const DbError e = refusalOf(file);
    QCOMPARE(e.kind(), DbError::Kind::CannotOpen);
    for (const QString &part : {nowhere.path(), QStringLiteral("5999"), QStringLiteral("fleet"), QStringLiteral("ติดต่อ")})
        QVERIFY2(e.text().contains(part), qPrintable(e.text()));
}

void DatabaseServerTest::missingDatabaseIsNamed()
{
    NEEDS_SERVER();
    QTemporaryDir folder;
    const QString file = DatabaseServer::writeConnectionFile(
        folder.path(), TempDatabase::serverConninfo() + QStringLiteral(" dbname=rdz_no_such_db"));
    const DbError e = refusalOf(file);
    QCOMPARE(e.kind(), DbError::Kind::CannotOpen);
    QVERIFY2(e.text().contains(QStringLiteral("ฐานข้อมูล rdz_no_such_db")), qPrintable(e.text()));
    QVERIFY2(e.text().contains(QStringLiteral("ไม่ยอมให้เข้าใช้")), qPrintable(e.text()));
}

void DatabaseServerTest::databaseWithoutTablesIsRefused()
{
    NEEDS_SERVER();
    const QString name = QStringLiteral("rdz_empty_%1").arg(QCoreApplication::applicationPid());
    const QString conninfo = TempDatabase::createServerDatabase(name);
    Cleanup drop{[&] { TempDatabase::dropServerDatabase(name); }};
    QTemporaryDir folder;
    const QString file = DatabaseServer::writeConnectionFile(folder.path(), conninfo);
    const DbError e = refusalOf(file);
    QCOMPARE(e.kind(), DbError::Kind::NotDatabase);
    QVERIFY2(e.text().contains(name), qPrintable(e.text()));

    // The create command may open it, and then it is one of ours.
    {
        Connection c(QStringLiteral("t_create"));
        c.create(file);
        Schema::create(c);
    }
    Connection c(QStringLiteral("t"));
    c.open(file);
    QCOMPARE(Schema::storedVersion(c), Schema::currentVersion());
}

void DatabaseServerTest::passwordComesFromLibpqsOwnSources()
{
    NEEDS_SERVER();
    TempDatabase db;
    const QString role = QStringLiteral("rdz_clerk_%1").arg(QCoreApplication::applicationPid());
    Connection admin(QStringLiteral("t_admin"));
    admin.open(db.path());
    // Our own names, never user text.
    admin.exec(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD 'pw-123'").arg(role)).finish();
    Cleanup dropRole{[&] {
        try {
            admin.exec(QStringLiteral("DROP OWNED BY %1").arg(role)).finish();
            admin.exec(QStringLiteral("DROP ROLE %1").arg(role)).finish();
        } catch (const DbError &) {
        }
    }};
    admin.exec(QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA public TO %1").arg(role)).finish();

    QTemporaryDir folder;
    const QString file = DatabaseServer::writeConnectionFile(
        folder.path(), TempDatabase::serverConninfo() + QStringLiteral(" dbname=%1 user=%2").arg(db.serverDatabase(), role));
    EnvGuard password("PGPASSWORD");
    EnvGuard passfile("PGPASSFILE");
    qunsetenv("PGPASSWORD");
    qputenv("PGPASSFILE", QFile::encodeName(folder.filePath(QStringLiteral("none"))));

    DbError e = refusalOf(file);
    QCOMPARE(e.kind(), DbError::Kind::CannotOpen);
    QVERIFY2(e.text().contains(QLatin1String("PGPASSWORD")) && e.text().contains(role), qPrintable(e.text()));

    qputenv("PGPASSWORD", "wrong");
    e = refusalOf(file);
    QVERIFY2(e.text().contains(QStringLiteral("ไม่ยอมให้เข้าใช้")), qPrintable(e.text()));
    QVERIFY(!e.text().contains(QLatin1String("wrong")));

    qputenv("PGPASSWORD", "pw-123");
    {
        Connection c(QStringLiteral("t"));
        c.open(file);
        QVERIFY(!c.scalar(QStringLiteral("select of_name from norimsys")).toString().isEmpty());
    }

    // The user's password file serves as well.
    qunsetenv("PGPASSWORD");
    const QString passPath = folder.filePath(QStringLiteral("pgpass"));
    QFile pass(passPath);
    QVERIFY(pass.open(QIODevice::WriteOnly));
    pass.write(QStringLiteral("*:*:*:%1:pw-123\n").arg(role).toUtf8());
    pass.close();
    pass.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    qputenv("PGPASSFILE", QFile::encodeName(passPath));
    Connection c(QStringLiteral("t"));
    c.open(file);
    QVERIFY(c.isOpen());
}

// A window's server connection, closed, serves the next window: the same server process with
// nothing of its open transaction left; one whose server process ended meanwhile is replaced by
// a new one. Connections that are not a window's close for good.
void DatabaseServerTest::windowConnectionsAreKeptForTheNext()
{
    NEEDS_SERVER();
    TempDatabase db;
    const auto backend = [](Connection &c) { return c.scalar(QStringLiteral("select pg_backend_pid()")).toInt(); };
    const auto window = [&](const char *name) {
        auto c = std::make_unique<Connection>(QString::fromLatin1(name));
        c->setReusable(true);
        c->open(db.path());
        return c;
    };

    auto a = window("t_a");
    const int first = backend(*a);
    a->begin();
    a->exec(QStringLiteral("create table kept_probe (x integer)")).finish();
    a->close(); // in the transaction: rolled back, then kept
    auto b = window("t_b");
    QCOMPARE(backend(*b), first);
    QCOMPARE(b->scalar(QStringLiteral("select count(*) from pg_tables where tablename = 'kept_probe'")).toInt(), 0);
    b->close();

    Connection admin(QStringLiteral("t_admin"));
    admin.open(db.path());
    QVERIFY(backend(admin) != first);
    admin.exec(QStringLiteral("select pg_terminate_backend(:ppid)"), {{QStringLiteral("ppid"), first}}).finish();
    QTRY_COMPARE(admin.scalar(QStringLiteral("select count(*) from pg_stat_activity where pid = :ppid"),
                              {{QStringLiteral("ppid"), first}})
                     .toInt(),
                 0);
    auto c = window("t_c");
    const int third = backend(*c);
    QVERIFY(third != first);
    QCOMPARE(c->scalar(QStringLiteral("select 1")).toInt(), 1);
    c->close();

    const int adminBackend = backend(admin);
    admin.close();
    auto d = window("t_d");
    QCOMPARE(backend(*d), third);
    QVERIFY(backend(*d) != adminBackend);
}

// A connection whose server process ended (a server restart, an administrator) is opened again
// at its next statement outside a transaction: a read is simply read, a write that may not have
// reached the server is refused as not saved, and a transaction that was open says so.
void DatabaseServerTest::droppedConnectionIsOpenedAgain()
{
    NEEDS_SERVER();
    TempDatabase db;
    Connection c(QStringLiteral("t_window"));
    c.open(db.path());
    Connection other(QStringLiteral("t_other"));
    other.open(db.path());
    const auto drop = [&] {
        const QVariant pid = c.scalar(QStringLiteral("select pg_backend_pid()"));
        other.scalar(QStringLiteral("select pg_terminate_backend(:ppid)"), {{QStringLiteral("ppid"), pid}});
        // Gone from the server's list once its process has ended.
        for (int i = 0; i < 200 && other.scalar(QStringLiteral("select count(*) from pg_stat_activity where pid = :ppid"),
                                                 {{QStringLiteral("ppid"), pid}}).toInt() > 0; ++i)
            QTest::qWait(50);
        return pid;
    };
    const auto notSaved = [&](const std::function<void()> &statement) {
        try {
            statement();
        } catch (const DbError &e) {
            return e.kind() == DbError::Kind::CannotOpen && e.text().contains(QStringLiteral("ยังไม่ได้บันทึก"));
        }
        return false;
    };
    const auto typeNames = [&] {
        return other.texts(QStringLiteral("select type_no from type order by type_no"));
    };

    // A read after the drop.
    const QVariant first = drop();
    QCOMPARE(c.scalar(QStringLiteral("select count(*) from type")).toInt(), 0);
    QVERIFY(c.scalar(QStringLiteral("select pg_backend_pid()")) != first);
    QCOMPARE(c.texts(QStringLiteral("select type_no from type")), QStringList());
    drop();
    QCOMPARE(c.texts(QStringLiteral("select type_no from type")), QStringList());

    // A transaction begun after the drop.
    drop();
    {
        Transaction t(c);
        c.execWrite(QStringLiteral("insert into type (type_no) values ('A')"));
        t.commit();
    }
    // A write of its own after the drop is refused, and the one after it is made.
    drop();
    QVERIFY(notSaved([&] { c.execWrite(QStringLiteral("insert into type (type_no) values ('B')")); }));
    c.execWrite(QStringLiteral("insert into type (type_no) values ('C')"));
    // A transaction cut part-way: nothing of it is kept; the next one is made.
    QVERIFY(notSaved([&] {
        Transaction t(c);
        c.execWrite(QStringLiteral("insert into type (type_no) values ('D')"));
        drop();
        c.execWrite(QStringLiteral("insert into type (type_no) values ('E')"));
        t.commit();
    }));
    QVERIFY(!c.inTransaction());
    {
        Transaction t(c);
        c.execWrite(QStringLiteral("insert into type (type_no) values ('F')"));
        t.commit();
    }
    QCOMPARE(typeNames(), (QStringList{"A", "C", "F"}));
}

RODANZA_TEST(DatabaseServerTest)
#include "DatabaseServerTest.moc"
