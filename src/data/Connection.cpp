#include "data/Connection.h"

#include "core/ThaiOrder.h"
#include "data/AppSettings.h"
#include "data/DatabaseServer.h"
#include "data/OperationsLog.h"
#include "data/Schema.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQueryModel>
#include <QSqlResult>
#include <QThread>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <memory>

namespace {
QAtomicInt g_counter;
// The advisory lock that stands for the file's write lock on a server database.
constexpr qint64 writeTurnKey = 0x526f64616e7a61; // "Rodanza"
// The driver's property that names the collation for Thai text order (textOrder()).
constexpr char textCollationProperty[] = "rodanzaTextCollation";
constexpr char sqliteThaiCollation[] = "thai";

int compareThai(void *collator, int lengthA, const void *a, int lengthB, const void *b)
{
    // UTF-16 in the machine's byte order, aligned: read in place, nothing copied per comparison.
    return thaiorder::compare(*static_cast<const QCollator *>(collator),
                              QStringView(static_cast<const char16_t *>(a), lengthA / 2),
                              QStringView(static_cast<const char16_t *>(b), lengthB / 2));
}

void dropCollator(void *collator)
{
    delete static_cast<QCollator *>(collator);
}

// Server connections that windows closed, kept open for the windows that open next: their Qt
// connection names by the server they are on (Connection::setReusable). The main thread's only:
// a Qt connection serves the thread that made it.
struct KeptConnection
{
    QString key;
    QString connectionName;
};
constexpr int maxKept = 3;

QVector<KeptConnection> &keptConnections()
{
    static QVector<KeptConnection> kept;
    return kept;
}

bool onMainThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void dropConnection(const QString &name)
{
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

QString serverKey(const DatabaseServer::Target &target)
{
    return target.connectOptions;
}

using ServerResult = std::unique_ptr<PGresult, void (*)(PGresult *)>;

// A statement with its values as text, straight through libpq: one round trip, and the planner
// sees the values (no generic plan of a prepared statement). Throws the server's error.
ServerResult serverRows(PGconn *pg, const QString &sql, const SqlParams &params)
{
    QVector<QByteArray> values;
    const QByteArray text = Connection::numberedSql(sql, params, values).toUtf8();
    std::vector<const char *> ptrs;
    for (const QByteArray &v : values)
        ptrs.push_back(v.isNull() ? nullptr : v.constData());
    ServerResult res(PQexecParams(pg, text.constData(), int(ptrs.size()), nullptr, ptrs.data(), nullptr, nullptr, 0),
                     PQclear);
    if (!res || PQresultStatus(res.get()) != PGRES_TUPLES_OK) {
        const char *state = res ? PQresultErrorField(res.get(), PG_DIAG_SQLSTATE) : nullptr;
        throw DbError::fromSql(QSqlError(QString::fromUtf8(PQerrorMessage(pg)).trimmed(), QString(),
                                         QSqlError::StatementError, QString::fromLatin1(state ? state : "")),
                               sql);
    }
    return res;
}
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

void Connection::openProcessDatabase()
{
    openImpl(AppSettings::databasePath(), false);
}

void Connection::create(const QString &path)
{
    openImpl(path, true);
}

QString Connection::whereText() const
{
    return m_engine == Engine::PostgreSQL ? m_server : QDir::toNativeSeparators(m_path);
}

void Connection::openImpl(const QString &path, bool mayCreate)
{
    close();
    m_path = path;
    if (path.isEmpty())
        throw DbError(DbError::Kind::CannotOpen, QStringLiteral("ไม่ได้กำหนดแฟ้มฐานข้อมูล (database path is empty)"));
    if (DatabaseServer::isConnectionFile(path)) {
        openServer(mayCreate);
        return;
    }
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
    if (sqlite3 *h = sqliteHandle()) {
        sqlite3_extended_result_codes(h, 1);
        // One collator per connection: connections may live on other threads.
        auto *collator = new QCollator(thaiorder::makeCollator());
        if (sqlite3_create_collation_v2(h, sqliteThaiCollation, SQLITE_UTF16_ALIGNED, collator, compareThai,
                                        dropCollator)
            == SQLITE_OK)
            setTextCollation(QString::fromLatin1(sqliteThaiCollation));
        else
            delete collator; // not registered: the grids keep code-point order
    }
    try {
        // A file that is not a database fails here rather than at the first window query.
        exec(QStringLiteral("select count(*) from sqlite_master")).finish();
        exec(QStringLiteral("PRAGMA synchronous = FULL")).finish();
        // `like` respects letter case, as it does on the server and as `=` does on both.
        exec(QStringLiteral("PRAGMA case_sensitive_like = ON")).finish();
        OperationsLog::acceptFence(*this);
    } catch (...) {
        db = QSqlDatabase(); // let go of the handle, or removing the connection complains
        close();
        throw;
    }
}

void Connection::openServer(bool mayCreate)
{
    const DatabaseServer::Target target = DatabaseServer::readConnectionFile(m_path);
    m_engine = Engine::PostgreSQL;
    m_server = target.description();
    if (!mayCreate && takeKept(target)) {
        OperationsLog::acceptFence(*this);
        return;
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_connectionName);
        if (!db.isValid()) {
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_connectionName);
            throw DbError(DbError::Kind::CannotOpen,
                          QStringLiteral("โปรแกรมไม่มีตัวติดต่อ PostgreSQL (QPSQL) จึงเปิด%1 ไม่ได้").arg(m_server));
        }
        db.setConnectOptions(target.connectOptions);
        if (!db.open()) {
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_connectionName);
            throw DbError(DbError::Kind::CannotOpen, DatabaseServer::connectFailureText(target));
        }
    }
    try {
        setUpServer(target, mayCreate);
        OperationsLog::acceptFence(*this);
    } catch (...) {
        close();
        throw;
    }
}

bool Connection::takeKept(const DatabaseServer::Target &target)
{
    if (!m_reusable || !onMainThread())
        return false;
    QVector<KeptConnection> &kept = keptConnections();
    for (int i = kept.size() - 1; i >= 0; --i) {
        if (kept.at(i).key != serverKey(target))
            continue;
        const QString ours = m_connectionName;
        m_connectionName = kept.takeAt(i).connectionName;
        try {
            // The set-up round trip is the check that it still answers (a server restarted,
            // a database dropped meanwhile).
            setUpServer(target, false);
            return true;
        } catch (const DbError &) {
            dropConnection(m_connectionName);
            m_connectionName = ours;
        }
    }
    return false;
}

void Connection::setUpServer(const DatabaseServer::Target &target, bool mayCreate)
{
    m_keptKey = serverKey(target);
    PGconn *pg = serverHandle();
    if (!pg)
        throw DbError(DbError::Kind::CannotOpen, DatabaseServer::connectFailureText(target));
    // What every window's connection sets and checks, in one round trip (a window opens its
    // own connection, and each round trip adds to its opening):
    //  - the lock wait of the file is the server's wait for a locked row; a lock wait of 0 is
    //    "do not wait", which the server says as 1 ms (0 would be "for ever");
    //  - the schema is there (a database of another program fails here, not in a window);
    //  - a server built without ICU has no Thai collation: its grids keep code-point order.
    const ServerResult res = serverRows(
        pg,
        QStringLiteral("select set_config('lock_timeout', :pms, false), "
                       "exists (select 1 from pg_catalog.pg_tables "
                       "        where schemaname = current_schema() and tablename = :pname), "
                       "(select collname from pg_catalog.pg_collation "
                       " where collname in ('th-TH-x-icu', 'th-x-icu') "
                       " order by collname = 'th-TH-x-icu' desc limit 1)"),
        {{QStringLiteral("pms"), QString::number(qMax(1, AppSettings::lockWaitMs()))},
         {QStringLiteral("pname"), Schema::serverVersionTable}});
    if (!mayCreate && qstrcmp(PQgetvalue(res.get(), 0, 1), "t") != 0)
        throw DbError(DbError::Kind::NotDatabase, DatabaseServer::noSchemaText(target));
    setTextCollation(QString::fromUtf8(PQgetvalue(res.get(), 0, 2)));
}

void Connection::setTextCollation(const QString &name)
{
    if (QSqlDriver *d = database().driver())
        d->setProperty(textCollationProperty, name);
}

QString Connection::textOrder(const QSqlDriver *driver, const QString &expression)
{
    const QString name = driver ? driver->property(textCollationProperty).toString() : QString();
    if (name.isEmpty())
        return expression;
    return QStringLiteral("%1 collate \"%2\"").arg(expression, name);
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
    OperationsLog::forgetFence(*this);
    bool keep = false;
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        if (m_inTransaction && db.isOpen())
            db.rollback();
        m_failed.clear();
        if (m_reusable && m_engine == Engine::PostgreSQL && db.isOpen() && onMainThread() && !m_keptKey.isEmpty()) {
            PGconn *pg = serverHandle();
            keep = pg && PQstatus(pg) == CONNECTION_OK && PQtransactionStatus(pg) == PQTRANS_IDLE;
        }
        if (!keep)
            db.close();
    }
    m_inTransaction = false;
    if (!keep) {
        QSqlDatabase::removeDatabase(m_connectionName);
        return;
    }
    QVector<KeptConnection> &kept = keptConnections();
    kept.push_back({m_keptKey, m_connectionName});
    while (kept.size() > maxKept)
        dropConnection(kept.takeFirst().connectionName);
    // The kept connection is no longer this one's: a later open makes or takes another.
    m_connectionName = QStringLiteral("%1#%2").arg(m_logicalName).arg(g_counter.fetchAndAddRelaxed(1));
    m_keptKey.clear();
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

QVariant Connection::boundValue(const QVariant &v)
{
    if (v.typeId() == QMetaType::QString && v.toString().isNull())
        return QString(QLatin1String(""));
    return v;
}

QVariant Connection::readValue(const QVariant &v)
{
    if (v.isNull() && v.typeId() != QMetaType::QString)
        return QVariant(QMetaType::fromType<QString>());
    return v;
}

QString Connection::roundedSql(const QString &expression)
{
    // round(double, n) is SQLite's only; round(numeric, n) both engines have.
    return QStringLiteral("round(cast(%1 as numeric), 4)").arg(expression);
}

bool Connection::serverLost() const
{
    if (m_engine != Engine::PostgreSQL || !QSqlDatabase::contains(m_connectionName))
        return false;
    PGconn *pg = serverHandle();
    return !pg || PQstatus(pg) == CONNECTION_BAD;
}

void Connection::reconnect()
{
    const DatabaseServer::Target target = DatabaseServer::readConnectionFile(m_path);
    m_failed.clear();
    m_inTransaction = false;
    {
        QSqlDatabase db = database();
        db.close();
        if (!db.open())
            throw DbError(DbError::Kind::CannotOpen, DatabaseServer::connectFailureText(target));
    }
    setUpServer(target, false);
}

QSqlQuery Connection::newQuery()
{
    // A server connection that dropped (the server restarted, its process was ended) is opened
    // again before the next statement, unless a transaction was open on it: that transaction is
    // gone, and its statements must fail until the window's save has given up.
    if (!m_inTransaction && serverLost())
        reconnect();
    if (!isOpen())
        throw DbError(DbError::Kind::CannotOpen, QStringLiteral("ยังไม่ได้ติดต่อฐานข้อมูล %1").arg(whereText()));
    QSqlQuery q(database());
    // Qt reads a forward-only server result row by row, and the next statement on the same
    // connection would throw its remaining rows away.
    q.setForwardOnly(m_engine == Engine::SQLite);
    return q;
}

QSqlQuery Connection::prepare(const QString &sql, const SqlParams &params)
{
    QSqlQuery q = newQuery();
    if (!q.prepare(sql)) {
        if (serverLost()) // the server prepares: a dropped connection shows here first
            fail(q, sql);
        throw DbError::fromSql(q.lastError(), sql);
    }
    for (const auto &p : params)
        q.bindValue(QLatin1Char(':') + p.first, boundValue(p.second));
    return q;
}

void Connection::fail(QSqlQuery &q, const QString &sql)
{
    if (serverLost()) {
        // Said in the program's words: the engine's text is the client library's, in English.
        const bool committing = sql.trimmed().compare(QLatin1String("COMMIT"), Qt::CaseInsensitive) == 0;
        m_failed.clear();
        throw DbError(DbError::Kind::CannotOpen,
                      committing ? QStringLiteral("การติดต่อกับ%1 ขาดไประหว่างยืนยันการบันทึก ไม่ทราบว่าบันทึกแล้วหรือไม่ "
                                                  "โปรดตรวจดูรายการอีกครั้ง").arg(m_server)
                                 : QStringLiteral("การติดต่อกับ%1 ขาดไป รายการนี้ยังไม่ได้บันทึก "
                                                  "จะติดต่อใหม่เมื่อทำรายการครั้งต่อไป").arg(m_server),
                      sql);
    }
    const DbError e = DbError::fromSql(q.lastError(), sql);
    // The server cannot free a prepared statement in a transaction that failed: the statement
    // is kept until the rollback, after which it can.
    if (m_engine == Engine::PostgreSQL && m_inTransaction)
        m_failed.push_back(std::move(q));
    throw e;
}

namespace {
// A statement that changes nothing when it runs twice: the start of a transaction, or a read.
bool repeatable(const QString &sql)
{
    const QString head = sql.trimmed().section(QLatin1Char(' '), 0, 0).section(QLatin1Char('\n'), 0, 0);
    return head.compare(QLatin1String("BEGIN"), Qt::CaseInsensitive) == 0
           || head.compare(QLatin1String("select"), Qt::CaseInsensitive) == 0;
}
} // namespace

QSqlQuery Connection::exec(const QString &sql, const SqlParams &params)
{
    // A server connection that dropped since its last statement fails only at the next one. Out
    // of a transaction, a statement that changes nothing is run again on a new connection; any
    // other is refused (it may or may not have reached the server).
    if (m_engine == Engine::PostgreSQL && !m_inTransaction && repeatable(sql)) {
        try {
            return execOnce(sql, params);
        } catch (const DbError &) {
            if (!serverLost())
                throw;
        }
        reconnect();
    }
    return execOnce(sql, params);
}

QSqlQuery Connection::execOnce(const QString &sql, const SqlParams &params)
{
    if (params.isEmpty()) {
        // The server prepares only reads and writes of rows, not CREATE, BEGIN or SET: a
        // statement without parameters runs as it is.
        QSqlQuery q = newQuery();
        if (!q.exec(sql))
            fail(q, sql);
        return q;
    }
    QSqlQuery q = prepare(sql, params);
    if (!q.exec())
        fail(q, sql);
    return q;
}

QStringList Connection::texts(const QString &sql, const SqlParams &params)
{
    QStringList out;
    if (sqlite3 *h = sqliteHandle()) {
        const QByteArray text = sql.toUtf8();
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(h, text.constData(), int(text.size()), &st, nullptr) != SQLITE_OK)
            throw DbError::fromSql(QSqlError(QString::fromUtf8(sqlite3_errmsg(h)), QString(),
                                             QSqlError::StatementError, QString::number(sqlite3_errcode(h))),
                                   sql);
        std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> guard(st, sqlite3_finalize);
        for (const auto &p : params) {
            const int i = sqlite3_bind_parameter_index(st, (QLatin1Char(':') + p.first).toUtf8().constData());
            if (i <= 0)
                continue;
            const QVariant v = boundValue(p.second);
            if (v.isNull())
                sqlite3_bind_null(st, i);
            else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
                sqlite3_bind_int64(st, i, v.toLongLong());
            else if (v.typeId() == QMetaType::Double)
                sqlite3_bind_double(st, i, v.toDouble());
            else {
                const QByteArray b = v.toString().toUtf8();
                sqlite3_bind_text(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            }
        }
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            out << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)),
                                     sqlite3_column_bytes(st, 0));
        if (rc != SQLITE_DONE)
            throw DbError::fromSql(QSqlError(QString::fromUtf8(sqlite3_errmsg(h)), QString(),
                                             QSqlError::StatementError, QString::number(sqlite3_errcode(h))),
                                   sql);
        return out;
    }
    if (!m_inTransaction && serverLost())
        reconnect();
    if (PGconn *pg = serverHandle()) {
        // The whole answer arrives in one result, read without a QVariant per row; a read that
        // meets a dropped connection is read again on a new one, as exec() does.
        ServerResult res(nullptr, PQclear);
        try {
            res = serverRows(pg, sql, params);
        } catch (const DbError &) {
            if (m_inTransaction || !serverLost())
                throw;
            reconnect();
            res = serverRows(serverHandle(), sql, params);
        }
        const int n = PQntuples(res.get());
        out.reserve(n);
        for (int r = 0; r < n; ++r)
            out << QString::fromUtf8(PQgetvalue(res.get(), r, 0), PQgetlength(res.get(), r, 0));
        return out;
    }
    QSqlQuery q = exec(sql, params);
    while (q.next())
        out << q.value(0).toString();
    q.finish();
    return out;
}

PGconn *Connection::serverHandle() const
{
    if (m_engine != Engine::PostgreSQL || !QSqlDatabase::contains(m_connectionName))
        return nullptr;
    const QVariant v = database().driver()->handle();
    // The driver's handle is named after the struct behind libpq's typedef.
    if (!v.isValid() || (qstrcmp(v.typeName(), "PGconn*") != 0 && qstrcmp(v.typeName(), "pg_conn*") != 0))
        return nullptr;
    return *static_cast<PGconn *const *>(v.constData());
}

// The statement with its :name placeholders turned into $1, $2 … and the values in that order,
// as text; a null value stays a null array, sent as NULL.
// Quoted text, quoted names and :: casts are left alone.
QString Connection::numberedSql(const QString &sql, const SqlParams &params, QVector<QByteArray> &values)
{
    QString out;
    QStringList names;
    const auto isNameChar = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
    QChar quote;
    for (int i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            out += c;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            out += c;
        } else if (c == QLatin1Char(':') && i + 1 < sql.size() && sql.at(i + 1) == QLatin1Char(':')) {
            out += QLatin1String("::");
            ++i;
        } else if (c == QLatin1Char(':') && i + 1 < sql.size() && isNameChar(sql.at(i + 1))) {
            int j = i + 1;
            while (j < sql.size() && isNameChar(sql.at(j)))
                ++j;
            const QString name = sql.mid(i + 1, j - i - 1);
            int k = names.indexOf(name);
            if (k < 0) {
                names << name;
                k = int(names.size()) - 1;
            }
            out += QLatin1Char('$') + QString::number(k + 1);
            i = j - 1;
        } else {
            out += c;
        }
    }
    for (const QString &name : names) {
        QVariant v;
        for (const auto &p : params)
            if (p.first == name)
                v = boundValue(p.second);
        if (v.isNull())
            values << QByteArray();
        else if (v.typeId() == QMetaType::Double)
            values << QByteArray::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
        else if (v.typeId() == QMetaType::Bool)
            values << QByteArray(v.toBool() ? "true" : "false");
        else
        {
            const QByteArray b = v.toString().toUtf8();
            values << (b.isNull() ? QByteArray("") : b); // empty text, not NULL
        }
    }
    return out;
}

QVariant Connection::scalar(const QString &sql, const SqlParams &params)
{
    QSqlQuery q = exec(sql, params);
    QVariant v;
    if (q.next())
        v = readValue(q.value(0));
    else if (q.lastError().isValid())
        throw DbError::fromSql(q.lastError(), sql);
    q.finish();
    return v;
}

QVector<QSqlRecord> Connection::rows(const QString &sql, const SqlParams &params)
{
    QSqlQuery q = exec(sql, params);
    QVector<QSqlRecord> out;
    while (q.next()) {
        QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            if (r.isNull(i))
                r.setValue(i, readValue(r.value(i)));
        out.push_back(r);
    }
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
    QSqlQuery q = newQuery();
    q.setForwardOnly(false);
    const bool ok = params.isEmpty() ? q.exec(sql) : [&] {
        if (!q.prepare(sql))
            return false;
        for (const auto &p : params)
            q.bindValue(QLatin1Char(':') + p.first, boundValue(p.second));
        return q.exec();
    }();
    if (!ok)
        fail(q, sql);
    model->setQuery(std::move(q));
    if (model->lastError().isValid())
        throw DbError::fromSql(model->lastError(), sql);
    while (model->canFetchMore())
        model->fetchMore();
}

void Connection::begin()
{
    if (m_engine == Engine::SQLite) {
        // Take the write lock at once, so a busy file is reported before anything is written.
        exec(QStringLiteral("BEGIN IMMEDIATE")).finish();
        m_inTransaction = true;
        try {
            OperationsLog::checkFence(*this);
        } catch (...) {
            rollback();
            throw;
        }
        return;
    }
    // The server's saves take their turn as the file's do: one at a time, each waiting for the
    // one before it for up to the lock wait (lock_timeout), then refused as a lock. So a save
    // that reads and then writes (the next document number, a quantity) sees the saves before
    // it, and none is refused merely for running beside another. Read committed: every
    // statement after the turn is taken sees what the saves before it committed.
    exec(QStringLiteral("BEGIN ISOLATION LEVEL READ COMMITTED")).finish();
    m_inTransaction = true;
    try {
        exec(QStringLiteral("select pg_advisory_xact_lock(:pturn)"), {{QStringLiteral("pturn"), writeTurnKey}})
            .finish();
        OperationsLog::checkFence(*this);
    } catch (...) {
        rollback();
        throw;
    }
}

void Connection::commit()
{
    QSqlQuery q = exec(QStringLiteral("COMMIT"));
    if (m_engine == Engine::PostgreSQL) {
        // The server answers COMMIT of a transaction that failed with ROLLBACK, not an error.
        const QVariant h = q.result()->handle();
        PGresult *res = h.isValid() && qstrcmp(h.typeName(), "PGresult*") == 0
                            ? *static_cast<PGresult *const *>(h.constData())
                            : nullptr;
        if (res && qstrcmp(PQcmdStatus(res), "ROLLBACK") == 0) {
            m_inTransaction = false;
            m_failed.clear();
            throw DbError(DbError::Kind::Other, QStringLiteral("transaction was rolled back by the server"));
        }
    }
    q.finish();
    m_inTransaction = false;
    m_failed.clear();
}

void Connection::rollback()
{
    if (!m_inTransaction)
        return;
    m_inTransaction = false;
    QSqlQuery q(database());
    if (database().isOpen()) // a dropped server connection has nothing to roll back
        q.exec(QStringLiteral("ROLLBACK"));
    m_failed.clear();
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

namespace OperationsLog {

qint64 serverWriteTurnKey()
{
    return writeTurnKey;
}

} // namespace OperationsLog
