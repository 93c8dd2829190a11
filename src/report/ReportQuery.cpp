/*
 * Builds a report statement step by step and reads its rows, either through one statement or, once
 * an order is set, as a run of keyset chunks. where() and orderBy() append to sql and record
 * parameters, and orderBy() must come last: chunk() cuts sql at orderAt, inserts a condition that
 * starts after the previous chunk's last keys, then puts the order clause and a limit back. run()
 * and feed() pick the reader. StatementRows steps one open statement. ChunkRows runs one finished
 * statement per chunk and keeps the raw key values of its last row for the next chunk.
 */
#include "report/ReportQuery.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <stdexcept>
#include <utility>

// Each call adds one named parameter to params, and the condition must use that name. The first
// call writes " where cond \n" and later ones " and cond \n", since hasWhere stays set.
void ReportQuery::where(const QString &condition, const QString &param, const QVariant &value)
{
    sql += (hasWhere ? QStringLiteral(" and ") : QStringLiteral(" where ")) + condition + QStringLiteral(" \n");
    hasWhere = true;
    params.push_back({param, value});
}

void ReportQuery::orderBy(const QString &clause, const QStringList &keys)
{
    // orderAt is the length of sql before the clause, so chunk() can split the statement there.
    // Every where() must therefore come before this call, or its text would sit after the order
    // clause.
    orderAt = int(sql.size());
    orderKeys = keys;
    sql += clause;
}

namespace {
// A key as the order clause has it: "serv_no desc" runs from the highest down.
struct OrderKey
{
    QString column;
    bool descending = false;
};

// Splits off a trailing " desc" in any case: "s.serv_no DESC" gives column "s.serv_no",
// descending. Any other key is ascending, trimmed as written.
OrderKey orderKey(const QString &key)
{
    const QString k = key.trimmed();
    if (k.endsWith(QLatin1String(" desc"), Qt::CaseInsensitive))
        return {k.left(k.size() - 5).trimmed(), true};
    return {k, false};
}
} // namespace

// Drops the table prefix and any " desc": "s.serv_no desc" gives "serv_no". ChunkRows matches this
// against the record's field names.
QString ReportQuery::keyColumn(const QString &key)
{
    return orderKey(key).column.section(QLatin1Char('.'), -1);
}

// Works on a copy: the where part up to orderAt, then a keyset condition when last holds the
// previous chunk's keys (one per order key, in order), then the order clause and a limit. For keys
// a and "b desc", last (5, 7), nullsFirst and no earlier parameters, the result is "a >= :pkey3
// and ((a > :pkey0) or (a = :pkey1 and (b < :pkey2 or b is null)))". Names are numbered from
// params.size(), so they never clash with where() parameters.
ReportQuery ReportQuery::chunk(const QVector<QVariant> &last, bool nullsFirst, int rows) const
{
    ReportQuery q = *this;
    q.sql = sql.left(orderAt);
    if (!last.isEmpty()) {
        // Each value is bound once per place it is used in: not every driver takes a name twice.
        const auto bind = [&](int key) {
            const QString name = QStringLiteral("pkey%1").arg(q.params.size());
            q.params.push_back({name, last.at(key)});
            return QStringLiteral(":") + name;
        };
        // After the last row in the order: equal on the keys before one, after it on that one.
        // A NULL sorts first in the file and last on the server going up (the other way round
        // going down), and equals nothing.
        const auto after = [&](const OrderKey &key, int e) {
            // True when this key's NULLs come before every value in the direction read: ascending
            // on the file, or descending on the server.
            const bool nullsBefore = nullsFirst != key.descending;
            const QString beyond = key.descending ? QStringLiteral(" < ") : QStringLiteral(" > ");
            // After a NULL key, every non-NULL value follows when NULLs lead. When NULLs trail,
            // nothing follows on this key, so "1 = 0" drops this branch and the other branches
            // carry on.
            if (last.at(e).isNull())
                return nullsBefore ? key.column + QStringLiteral(" is not null") : QStringLiteral("1 = 0");
            // When NULLs trail, rows with a NULL key still lie ahead, so they are taken along with
            // the larger (or, going down, smaller) values.
            return nullsBefore ? key.column + beyond + bind(e)
                               : QStringLiteral("(%1%2%3 or %1 is null)").arg(key.column, beyond, bind(e));
        };
        QStringList either;
        // One branch per key: "a after"; "a equal and b after"; "a, b equal and c after". Joined
        // by or, these pick every row strictly after last, provided the last key tells rows apart.
        for (int k = 0; k < orderKeys.size(); ++k) {
            QStringList all;
            for (int e = 0; e <= k; ++e) {
                const OrderKey key = orderKey(orderKeys.at(e));
                if (e < k)
                    all << (last.at(e).isNull() ? key.column + QStringLiteral(" is null")
                                                : key.column + QStringLiteral(" = ") + bind(e));
                else
                    all << after(key, e);
            }
            either << QStringLiteral("(") + all.join(QStringLiteral(" and ")) + QStringLiteral(")");
        }
        QString condition = either.join(QStringLiteral(" or "));
        // The first key's own range as well, which an index on it can serve.
        const OrderKey first = orderKey(orderKeys.first());
        const bool nullsBefore = nullsFirst != first.descending;
        const QString from = first.descending ? QStringLiteral(" <= ") : QStringLiteral(" >= ");
        // With a NULL first key and NULLs leading, any first-key value may follow, so no range is
        // added. With NULLs trailing, only rows whose first key is NULL can follow.
        if (!last.first().isNull())
            condition = (nullsBefore ? QStringLiteral("%1%4%2 and (%3)") : QStringLiteral("(%1%4%2 or %1 is null) and (%3)"))
                            .arg(first.column, bind(0), condition, from);
        else if (!nullsBefore)
            condition = QStringLiteral("%1 is null and (%2)").arg(first.column, condition);
        // The parentheses keep the or branches apart from the and that joins earlier where()
        // conditions.
        q.sql += (hasWhere ? QStringLiteral(" and (") : QStringLiteral(" where (")) + condition + QStringLiteral(") \n");
    }
    // The limit follows the order clause, so a chunk holds at most rows rows, e.g. "... order by a
    // limit 5000".
    q.sql += sql.mid(orderAt) + QStringLiteral(" limit %1").arg(rows);
    // The chunk is a plain statement: with no order keys, run() and feed() execute it directly
    // rather than chunking it again.
    q.orderKeys.clear();
    q.orderAt = -1;
    return q;
}

namespace Report {

namespace {
// 0 means unset. Only a positive value overrides chunkRows, so setting 0 or less restores it.
int chunkSetting = 0;
}

int defaultChunkRows()
{
    return chunkSetting > 0 ? chunkSetting : chunkRows;
}

void setDefaultChunkRows(int rows)
{
    chunkSetting = rows;
}

// Both paths return every row. The ordered one drains the chunk feed, and each read() appends up
// to rowsPerChunk rows. The plain one reads its single statement and then finishes it.
ReportRows run(Connection &c, const ReportQuery &q, int rowsPerChunk)
{
    if (rowsPerChunk <= 0)
        rowsPerChunk = defaultChunkRows();
    if (!q.orderKeys.isEmpty()) {
        const std::unique_ptr<RowFeed> rows = feed(c, q, rowsPerChunk);
        ReportRows out;
        // read() may append rows on the call that returns false, so out is complete whatever the
        // last call returned.
        while (rows->read(out, rowsPerChunk)) {
        }
        return out;
    }
    QSqlQuery query = c.exec(q.sql, q.params);
    ReportRows rows = rowsFromQuery(query);
    query.finish();
    return rows;
}

namespace {
// Steps through one statement that feed() executed. The statement stays active until read()
// reaches its end or the feed is destroyed.
class StatementRows : public RowFeed
{
public:
    explicit StatementRows(QSqlQuery query) : m_query(std::move(query)) {}

    // Appends up to count rows and returns true when it got all of them. At the end it returns
    // false but keeps the rows already appended. A result that ends exactly on count rows returns
    // true once more, then false with nothing added. A failed step finishes the query and throws a
    // DbError carrying the statement text.
    bool read(ReportRows &into, int count) override
    {
        for (int i = 0; i < count; ++i) {
            if (!m_query.next()) {
                const QSqlError error = m_query.lastError();
                const QString sql = m_query.lastQuery();
                m_query.finish();
                if (error.isValid())
                    throw DbError::fromSql(error, sql);
                return false;
            }
            // The column list comes from the first row's record and is shared by every row of this
            // feed.
            if (!m_columns) {
                auto c = std::make_shared<ReportColumns>();
                const QSqlRecord rec = m_query.record();
                for (int f = 0; f < rec.count(); ++f)
                    c->add(rec.fieldName(f));
                m_columns = std::move(c);
            }
            const int n = m_columns->count();
            QVector<QVariant> values(n);
            for (int f = 0; f < n; ++f)
                values[f] = Connection::readValue(m_query.value(f));
            into.push_back(ReportRow(m_columns, std::move(values)));
        }
        return true;
    }

private:
    QSqlQuery m_query;
    std::shared_ptr<const ReportColumns> m_columns;
};
} // namespace

// An ordered query read a chunk at a time; each chunk is read whole and its statement finished
// before its rows are handed on.
class ChunkRows : public RowFeed
{
public:
    // Runs the first chunk at once, so a failing statement throws from feed() itself. A
    // rowsPerChunk below 1 is taken as 1.
    ChunkRows(Connection &c, const ReportQuery &q, int rowsPerChunk)
        : m_conn(c), m_query(q), m_chunk(std::max(1, rowsPerChunk))
    {
        // The first chunk is short: a preview shows its first page as soon as it is read.
        readChunk(std::min(m_chunk, firstChunkRows));
    }

    // Hands out buffered rows and fetches the next chunk when the buffer runs dry, unless the last
    // chunk came back short. A full last chunk costs one more statement that returns no rows, and
    // that ends the feed.
    bool read(ReportRows &into, int count) override
    {
        for (int i = 0; i < count; ++i) {
            if (m_next == m_rows.size()) {
                if (m_done)
                    return false;
                readChunk(m_chunk);
                if (m_rows.isEmpty())
                    return false;
            }
            into.push_back(std::move(m_rows[m_next++]));
        }
        return true;
    }

private:
    static constexpr int firstChunkRows = 500;

    // Replaces the buffer with up to length rows that follow m_last. m_last is empty on the first
    // call, which gives the first rows in order. An empty chunk leaves m_last as it was.
    void readChunk(int length)
    {
        // nullsFirst is true unless the connection is to a server, matching where each engine
        // sorts NULLs.
        const ReportQuery q = m_query.chunk(m_last, !m_conn.isServer(), length);
        QSqlQuery query = m_conn.exec(q.sql, q.params);
        m_rows.clear();
        m_next = 0;
        int got = 0;
        while (query.next()) {
            if (!m_columns) {
                auto c = std::make_shared<ReportColumns>();
                const QSqlRecord rec = query.record();
                for (int f = 0; f < rec.count(); ++f)
                    c->add(rec.fieldName(f));
                // Each order key is mapped once, by its bare column name, to an index in the
                // record. An order key missing from the selected columns throws a logic_error,
                // since no later chunk could be placed.
                for (const QString &key : m_query.orderKeys) {
                    const int at = c->indexOf(ReportQuery::keyColumn(key));
                    if (at < 0)
                        throw std::logic_error("an order key is not a column of the report's rows");
                    m_keyAt << at;
                }
                m_columns = std::move(c);
            }
            const int n = m_columns->count();
            QVector<QVariant> values(n);
            for (int f = 0; f < n; ++f)
                values[f] = query.value(f);
            // Overwritten on every row, so after the loop it holds the last row's keys. They are
            // taken before the readValue conversion that the stored values go through.
            m_last.clear();
            for (const int at : std::as_const(m_keyAt))
                m_last << values.at(at);
            for (QVariant &v : values)
                v = Connection::readValue(v);
            m_rows.push_back(ReportRow(m_columns, std::move(values)));
            ++got;
        }
        const QSqlError error = query.lastError();
        query.finish();
        if (error.isValid())
            throw DbError::fromSql(error, q.sql);
        // A short chunk means the result is used up: 500 asked and 320 got ends the feed, while
        // 500 got means another chunk is tried.
        m_done = got < length;
    }

    Connection &m_conn;
    ReportQuery m_query;
    int m_chunk;
    ReportRows m_rows;
    int m_next = 0;
    bool m_done = false;
    QVector<QVariant> m_last; // the keys of the last row read, as the engine gave them
    QVector<int> m_keyAt;
    std::shared_ptr<const ReportColumns> m_columns;
};

// The unordered path executes now and leaves the statement open for StatementRows. The ordered
// path runs its first chunk in the ChunkRows constructor.
std::unique_ptr<RowFeed> feed(Connection &c, const ReportQuery &q, int rowsPerChunk)
{
    if (rowsPerChunk <= 0)
        rowsPerChunk = defaultChunkRows();
    if (!q.orderKeys.isEmpty())
        return std::make_unique<ChunkRows>(c, q, rowsPerChunk);
    QSqlQuery query = c.exec(q.sql, q.params);
    return std::make_unique<StatementRows>(std::move(query));
}

} // namespace Report
