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

class QSqlQueryModel;
struct sqlite3;

// Named parameters of one statement, written without the colon: {{"pcust_no", code}}.
using SqlParams = QVector<std::pair<QString, QVariant>>;

// One window's own connection to the database file. Every statement is prepared and its
// parameters bound; user text never becomes part of the SQL text. Failures throw DbError.
class Connection
{
public:
    enum class Engine { SQLite, PostgreSQL };

    explicit Connection(const QString &logicalName);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Opens the database file at path. A missing file is an error: opening never creates one.
    void open(const QString &path);
    // Opens path, creating an empty database file; used only by the create command.
    void create(const QString &path);
    void close();
    bool isOpen() const;

    const QString &logicalName() const { return m_logicalName; }
    const QString &path() const { return m_path; }
    Engine engine() const { return m_engine; }
    QSqlDatabase database() const;
    // The embedded engine's own handle (backup, recovery); nullptr on a server or when closed.
    sqlite3 *sqliteHandle() const;

    // Prepares, binds and runs one statement; the returned query is positioned before the
    // first row.
    QSqlQuery exec(const QString &sql, const SqlParams &params = {});
    // First column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString &sql, const SqlParams &params = {});
    // Every row of a query, read at once (the statement is finished when this returns).
    QVector<QSqlRecord> rows(const QString &sql, const SqlParams &params = {});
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

private:
    void openImpl(const QString &path, bool mayCreate);
    QSqlQuery prepare(const QString &sql, const SqlParams &params);

    QString m_logicalName;
    QString m_connectionName;
    QString m_path;
    Engine m_engine = Engine::SQLite;
    bool m_inTransaction = false;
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
