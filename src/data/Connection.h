#pragma once

#include "data/DbError.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVector>
#include <initializer_list>
#include <utility>
#include <vector>

class QSqlDriver;
class QSqlQueryModel;
struct sqlite3;
struct pg_conn;
namespace DatabaseServer {
struct Target;
}
typedef struct pg_conn PGconn;

// Named parameters of one statement, written without the colon: {{"pcust_no", code}}.
using SqlParams = QVector<std::pair<QString, QVariant>>;

// One window's own connection to the database: the embedded file, or the server database that
// the folder's connection file names (DatabaseServer). Every statement is prepared and its
// parameters bound; user text never becomes part of the SQL text. Failures throw DbError.
//
// The same statements run on both engines. Where the engines differ, this is what both do:
// - letter case: `=`, `like` and the unique keys respect it on both (SQLite is told so for
//   `like`); where a code is matched whatever its case (part codes), the statement says so
//   with upper() on both sides; lower()/upper() fold ASCII letters only, as the text columns
//   on the server use the "C" collation (Schema::sqlType), which also orders text by code
//   point as SQLite does;
// - empty text and NULL: a null QString parameter is written as empty text, so no window
//   writes NULL into a text column (NULLs sort first in SQLite and last on the server); a NULL
//   read back is a null text on both (Qt's server driver would give a null number, whose
//   text is "0"): readValue(), used by rows(), scalar() and the report rows;
// - text in a number column: SQLite would keep it, the server refuses it; windows convert
//   their number boxes first and refuse what does not convert;
// - text widths: neither engine enforces them (the server's text columns have no limit), so
//   a text that fits one fits the other; the boxes limit what is typed;
// - auto numbers: SQLite AUTOINCREMENT, an identity column on the server; inserts never name
//   them, and neither engine gives a number out twice (Schema::sqlType);
// - dates: twins are DATE on both, bound as QDate, read back with toDate();
// - worked-out quantities (sums of floating-point columns) are rounded to four decimals in the
//   statement (roundedSql(), used by StockQuantity and FuelQuantity): the engines may add the
//   rows in different orders, which shows in the last bits, and 0.7 - 0.4 is not 0.3 either;
// - order: a list ordered by a column that rows may share ends with the row's identity (its
//   auto number or code), so rows that tie come in the same order on both (the server moves
//   a changed row, and sorts ties as it likes);
// - Thai text in a grid sorted by a header click: Thai dictionary order on both (textOrder()).
//   The file has a collation "thai" on each connection this program opens, comparing as the
//   grids sorted in memory do (core/ThaiOrder); the server uses its ICU Thai collation where it
//   has one, else the code-point order of "C". Only those ORDER BY clauses name it, never the
//   schema or an index, so other tools still read the file;
// - locks and turns: a transaction takes the database's write turn at once, the file's write
//   lock (BEGIN IMMEDIATE) or on the server an advisory lock that stands for it, so saves run
//   one after another on both; a save waits for its turn, or for a row another statement holds,
//   for the lock wait (busy timeout, lock_timeout on the server), then is refused with
//   DbError::Kind::Lock (a deadlock or serialization failure on the server too), and the
//   window keeps the entry as typed;
// - reads: the server sends a result whole, so another statement on the same connection while
//   a list is being read does not cut the list short.
class Connection
{
public:
    enum class Engine { SQLite, PostgreSQL };

    explicit Connection(const QString &logicalName);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Opens the database at path: a database file, or a connection file naming a server
    // database (DatabaseServer). A missing file is an error: opening never creates one; a server
    // database without the program's tables is refused (kind NotDatabase).
    void open(const QString &path);
    // Opens the process-wide database (AppSettings::databasePath()): what every window and
    // command uses.
    void openProcessDatabase();
    // Opens path, creating an empty database file, or a server database that may still be
    // empty; used only by the create commands.
    void create(const QString &path);
    void close();
    bool isOpen() const;
    // A window's connection: on a server, close() keeps it open for the next window of the
    // process, and opening takes one so kept (a new server connection starts a server process:
    // tens of milliseconds of every window's opening). Only a connection left idle, outside a
    // transaction, is kept; it is checked as it is taken.
    void setReusable(bool reusable) { m_reusable = reusable; }

    const QString &logicalName() const { return m_logicalName; }
    // The database file, or the connection file of a server database.
    const QString &path() const { return m_path; }
    Engine engine() const { return m_engine; }
    bool isServer() const { return m_engine == Engine::PostgreSQL; }
    // What the connection is open on, for messages: the file, or the server without password.
    QString whereText() const;
    QSqlDatabase database() const;
    // The embedded engine's own handle (backup, recovery); nullptr on a server or when closed.
    sqlite3 *sqliteHandle() const;
    PGconn *serverHandle() const;
    static QString numberedSql(const QString &sql, const SqlParams &params, QVector<QByteArray> &values);

    // Prepares, binds and runs one statement; the returned query is positioned before the
    // first row.
    QSqlQuery exec(const QString &sql, const SqlParams &params = {});
    // First column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString &sql, const SqlParams &params = {});
    // Every row of a query, read at once (the statement is finished when this returns).
    QVector<QSqlRecord> rows(const QString &sql, const SqlParams &params = {});
    // The first column of every row as text (a null as an empty text), read at once. On the file
    // the rows are read straight from the engine: a list of a hundred thousand numbers is read in
    // a fraction of what a value per row through Qt costs.
    QStringList texts(const QString &sql, const SqlParams &params = {});
    // Number of rows a write changed.
    int execWrite(const QString &sql, const SqlParams &params = {});

    // Fills a grid model with every row of a query and finishes the statement, so that no
    // read is left open to block another connection's write.
    void fillModel(QSqlQueryModel *model, const QString &sql, const SqlParams &params = {});

    // Transactions. Prefer the Transaction guard below.
    void begin();
    void commit();
    void rollback();
    bool inTransaction() const { return m_inTransaction; }

    // Composes statement lines the way the windows write them, one line after another.
    static QString lines(std::initializer_list<QString> parts);

    // The value a parameter is bound with: a null QString becomes empty text (see above).
    static QVariant boundValue(const QVariant &v);
    // A value as read: NULL of any type becomes a null text, as SQLite gives it (see above).
    static QVariant readValue(const QVariant &v);
    // A worked-out quantity in SQL (sums of floating-point columns), rounded to four decimals
    // in the statement, the precision money and quantities are kept in (see above).
    static QString roundedSql(const QString &expression);
    // A text expression in an ORDER BY of a grid sorted by a header click, put in Thai
    // dictionary order when the connection that driver belongs to has it (see above).
    static QString textOrder(const QSqlDriver *driver, const QString &expression);

private:
    void openImpl(const QString &path, bool mayCreate);
    void openServer(bool mayCreate);
    void setTextCollation(const QString &name);
    // Sets and checks what every server connection needs (one round trip).
    void setUpServer(const DatabaseServer::Target &target, bool mayCreate);
    // Takes a kept server connection for the target; false when none answers.
    bool takeKept(const DatabaseServer::Target &target);
    QSqlQuery prepare(const QString &sql, const SqlParams &params);
    QSqlQuery execOnce(const QString &sql, const SqlParams &params);
    QSqlQuery newQuery();
    // The server connection dropped (the server restarted, its process was ended).
    bool serverLost() const;
    // Opens the dropped server connection again, set up as at opening.
    void reconnect();
    [[noreturn]] void fail(QSqlQuery &q, const QString &sql);

    QString m_logicalName;
    QString m_connectionName;
    QString m_path;
    QString m_server; // description of the server, when it is one
    std::vector<QSqlQuery> m_failed; // statements that failed in the open transaction
    Engine m_engine = Engine::SQLite;
    bool m_inTransaction = false;
    bool m_reusable = false;
    QString m_keptKey; // the server connection's key among the kept ones
};

// Scope guard: begins on construction, rolls back on destruction unless commit() was called.
class Transaction
{
public:
    explicit Transaction(Connection &c);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void commit();

private:
    Connection &m_conn;
    bool m_done = false;
};
