#include "TempDatabase.h"

#include "data/AppSettings.h"
#include "data/Connection.h"
#include "data/DatabaseServer.h"
#include "data/Schema.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <cstdio>
#include <cstdlib>

namespace {

QAtomicInt g_serial;

// An admin connection to the server's maintenance database, through a connection file of its
// own (Connection opens a server only that way).
class AdminConnection
{
public:
    AdminConnection() : conn(QStringLiteral("t_admin"))
    {
        DatabaseServer::writeConnectionFile(dir.path(), TempDatabase::serverConninfo());
        conn.create(QDir(dir.path()).filePath(DatabaseServer::connectionFileName));
        // Creating and dropping databases waits for other test processes doing the same on
        // the shared cluster; the tests' short lock wait is for rows, not for this.
        conn.exec(QStringLiteral("set lock_timeout = 0")).finish();
    }
    QTemporaryDir dir;
    Connection conn;
};

} // namespace

bool TempDatabase::serverEngine()
{
    return qEnvironmentVariable("RODANZA_TEST_ENGINE") == QLatin1String("postgres");
}

QString TempDatabase::serverConninfo()
{
    QString conninfo = qEnvironmentVariable("RODANZA_TEST_SERVER").trimmed();
    if (conninfo.isEmpty()) {
        // Left by the CTest fixture that started a cluster for this build.
        QFile f(qEnvironmentVariable("RODANZA_TEST_SERVER_FILE"));
        if (!f.fileName().isEmpty() && f.open(QIODevice::ReadOnly))
            conninfo = QString::fromUtf8(f.readAll()).trimmed();
    }
    if (conninfo.isEmpty()) {
        // A run on the server engine without a server is a failed run, not a skipped one.
        std::fprintf(stderr, "RODANZA_TEST_ENGINE=postgres but no test server: run ./test.sh, or set "
                             "RODANZA_TEST_SERVER to a connection string\n");
        std::exit(3);
    }
    return conninfo;
}

QString TempDatabase::createServerDatabase(const QString &name)
{
    AdminConnection admin;
    // Our own name, never user text.
    admin.conn.exec(QStringLiteral("CREATE DATABASE %1").arg(name)).finish();
    return serverConninfo() + QStringLiteral(" dbname=") + name;
}

void TempDatabase::dropServerDatabase(const QString &name)
{
    try {
        AdminConnection admin;
        // A window a failed test left open must not keep the database alive.
        admin.conn.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name)).finish();
    } catch (const DbError &e) {
        qWarning("could not drop test database %s: %s", qPrintable(name), qPrintable(e.text()));
    }
}

void TempDatabase::stampVersion(Connection &c, int version)
{
    if (c.isServer())
        c.execWrite(QStringLiteral("update %1 set version = :pv").arg(Schema::serverVersionTable),
                    {{QStringLiteral("pv"), version}});
    else
        c.exec(QStringLiteral("PRAGMA user_version = %1").arg(version)).finish();
}

TempDatabase::TempDatabase()
    : m_oldFolder(AppSettings::databaseFolder()), m_oldPath(AppSettings::databasePath())
{
    if (serverEngine()) {
        const QString name = QStringLiteral("rdz_%1_%2")
                                 .arg(QCoreApplication::applicationPid())
                                 .arg(g_serial.fetchAndAddRelaxed(1));
        const QString conninfo = createServerDatabase(name);
        m_serverDb = name;
        DatabaseServer::writeConnectionFile(m_dir.path(), conninfo);
    }
    Connection c(QStringLiteral("t_create"));
    c.create(path());
    Schema::create(c);
    c.close();
    QDir(m_dir.path()).mkdir(QStringLiteral("picture"));
    AppSettings::setDatabaseFolder(folder());
    // Tests that meet a lock should not wait for it long.
    AppSettings::setLockWaitMs(50);
}

TempDatabase::~TempDatabase()
{
    AppSettings::setDatabaseFolder(m_oldFolder);
    AppSettings::setDatabasePath(m_oldPath);
    if (isServer())
        dropServerDatabase(m_serverDb);
}

QString TempDatabase::folder() const
{
    return m_dir.path() + QLatin1Char('/');
}

QString TempDatabase::path() const
{
    return folder() + (isServer() ? DatabaseServer::connectionFileName : AppSettings::databaseFileName);
}

Connection::Engine TempDatabase::engine() const
{
    return isServer() ? Connection::Engine::PostgreSQL : Connection::Engine::SQLite;
}
