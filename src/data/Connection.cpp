#include "data/Connection.h"

#include "data/AppSettings.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQueryModel>
#include <sqlite3.h>

namespace {
QAtomicInt g_counter;
}

Connection::Connection(const QString &logicalName)
    : m_logicalName(logicalName),
      m_connectionName(QStringLiteral("%1#%2").arg(logicalName).arg(g_counter.fetchAndAddRelaxed(1)))
{
}

Connection::~Connection()
{
    close();
}

void Connection::open(const QString &path)
{
    openImpl(path, false);
}

void Connection::create(const QString &path)
{
    openImpl(path, true);
}

void Connection::openImpl(const QString &path, bool mayCreate)
{
    close();
    m_path = path;
    if (path.isEmpty())
        throw DbError(DbError::Kind::CannotOpen, QStringLiteral("ไม่ได้กำหนดแฟ้มฐานข้อมูล (database path is empty)"));
    const QFileInfo info(path);
    if (!mayCreate && !info.isFile())
        throw DbError(DbError::Kind::CannotOpen, QStringLiteral("ไม่พบแฟ้มฐานข้อมูล %1").arg(QDir::toNativeSeparators(path)));

    m_engine = Engine::SQLite;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(AppSettings::lockWaitMs()));
    if (!db.open()) {
        const DbError err = DbError::fromSql(db.lastError());
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        throw err;
    }
    // Extended result codes tell a unique key from other constraints (DbError::kindOfCode).
    if (sqlite3 *h = sqliteHandle())
        sqlite3_extended_result_codes(h, 1);
    try {
        // A file that is not a database fails here rather than at the first window query.
        exec(QStringLiteral("select count(*) from sqlite_master")).finish();
        exec(QStringLiteral("PRAGMA synchronous = FULL")).finish();
    } catch (...) {
        db = QSqlDatabase(); // let go of the handle, or removing the connection complains
        close();
        throw;
    }
}

sqlite3 *Connection::sqliteHandle() const
{
    if (m_engine != Engine::SQLite || !QSqlDatabase::contains(m_connectionName))
        return nullptr;
    const QVariant v = database().driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(v.constData());
}

void Connection::close()
{
    if (!QSqlDatabase::contains(m_connectionName))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        if (m_inTransaction && db.isOpen())
            db.rollback();
        db.close();
    }
    m_inTransaction = false;
    QSqlDatabase::removeDatabase(m_connectionName);
}

bool Connection::isOpen() const
{
    return QSqlDatabase::contains(m_connectionName)
           && QSqlDatabase::database(m_connectionName, false).isOpen();
}

QSqlDatabase Connection::database() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

QSqlQuery Connection::prepare(const QString &sql, const SqlParams &params)
{
    if (!isOpen())
        throw DbError(DbError::Kind::CannotOpen, QStringLiteral("ยังไม่ได้ติดต่อฐานข้อมูล %1").arg(m_path));
    QSqlQuery q(database());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw DbError::fromSql(q.lastError(), sql);
    for (const auto &p : params)
        q.bindValue(QLatin1Char(':') + p.first, p.second);
    return q;
}

QSqlQuery Connection::exec(const QString &sql, const SqlParams &params)
{
    QSqlQuery q = prepare(sql, params);
    if (!q.exec())
        throw DbError::fromSql(q.lastError(), sql);
    return q;
}

QVariant Connection::scalar(const QString &sql, const SqlParams &params)
{
    QSqlQuery q = exec(sql, params);
    QVariant v;
    if (q.next())
        v = q.value(0);
    else if (q.lastError().isValid())
        throw DbError::fromSql(q.lastError(), sql);
    q.finish();
    return v;
}

QVector<QSqlRecord> Connection::rows(const QString &sql, const SqlParams &params)
{
    QSqlQuery q = exec(sql, params);
    QVector<QSqlRecord> out;
    while (q.next())
        out.push_back(q.record());
    if (q.lastError().isValid())
        throw DbError::fromSql(q.lastError(), sql);
    q.finish();
    return out;
}

int Connection::execWrite(const QString &sql, const SqlParams &params)
{
    QSqlQuery q = exec(sql, params);
    const int n = q.numRowsAffected();
    q.finish();
    return n;
}

void Connection::fillModel(QSqlQueryModel *model, const QString &sql, const SqlParams &params)
{
    QSqlQuery q = prepare(sql, params);
    q.setForwardOnly(false);
    if (!q.exec())
        throw DbError::fromSql(q.lastError(), sql);
    model->setQuery(std::move(q));
    if (model->lastError().isValid())
        throw DbError::fromSql(model->lastError(), sql);
    while (model->canFetchMore())
        model->fetchMore();
}

void Connection::begin()
{
    // Take the write lock at once, so a busy file is reported before anything is written.
    exec(m_engine == Engine::SQLite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"))
        .finish();
    m_inTransaction = true;
}

void Connection::commit()
{
    exec(QStringLiteral("COMMIT")).finish();
    m_inTransaction = false;
}

void Connection::rollback()
{
    if (!m_inTransaction)
        return;
    m_inTransaction = false;
    QSqlQuery q(database());
    q.exec(QStringLiteral("ROLLBACK"));
}

QString Connection::lines(std::initializer_list<QString> parts)
{
    QString out;
    for (const QString &p : parts) {
        out += p;
        out += QLatin1Char('\n');
    }
    return out;
}

Transaction::Transaction(Connection &c) : m_conn(c)
{
    m_conn.begin();
}

Transaction::~Transaction()
{
    if (!m_done)
        m_conn.rollback();
}

void Transaction::commit()
{
    m_conn.commit();
    m_done = true;
}
