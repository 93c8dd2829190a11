#include "data/DatabaseSalvage.h"

#include "data/Connection.h"
#include "data/DbError.h"
#include "data/Schema.h"
#include "data/SqlitePages.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <limits>
#include <optional>

namespace DatabaseSalvage {

namespace {

constexpr qint64 maxRowNumber = std::numeric_limits<qint64>::max();
// Seeks spent looking past one damaged stretch; row numbers run to 2^63, so 64 doublings and
// 64 halvings reach any of them.
constexpr int maxSeeksPerGap = 160;

// One table of the damaged file, read through the engine in row-number order.
class TableReader
{
public:
    TableReader(Connection &c, const QString &table, const QStringList &columns)
        : m_conn(c)
    {
        QStringList cols{QStringLiteral("rowid")};
        cols << columns;
        m_select = QStringLiteral("select %1 from %2 where rowid >= :pfrom order by rowid")
                       .arg(cols.join(QStringLiteral(", ")), table);
        m_width = columns.size();
    }

    enum class Outcome { End, Damage };

    // Passes every row (its row number and values) from row number from on to take, until the
    // end of the table or damage; last is the number of the last row passed.
    template <typename Take>
    Outcome read(qint64 from, qint64 &last, bool &anyRow, Take take, int limit = -1)
    {
        QSqlQuery q(m_conn.database());
        q.setForwardOnly(true);
        const QString sql = limit > 0 ? m_select + QStringLiteral(" limit %1").arg(limit) : m_select;
        if (!q.prepare(sql))
            return Outcome::Damage;
        q.bindValue(QStringLiteral(":pfrom"), from);
        if (!q.exec())
            return Outcome::Damage;
        QVector<QVariant> values(m_width);
        while (q.next()) {
            for (int i = 0; i < m_width; ++i)
                values[i] = q.value(i + 1);
            last = q.value(0).toLongLong();
            anyRow = true;
            take(last, values);
        }
        return q.lastError().isValid() ? Outcome::Damage : Outcome::End;
    }

    enum class Seek { Row, End, Damage };
    // Whether the first row at or after from can be read whole.
    Seek seek(qint64 from)
    {
        qint64 last = 0;
        bool any = false;
        const Outcome o = read(from, last, any, [](qint64, const QVector<QVariant> &) {}, 1);
        if (o == Outcome::Damage)
            return Seek::Damage;
        return any ? Seek::Row : Seek::End;
    }

    // The smallest row number after last where reading can go on, or nothing when none can.
    std::optional<qint64> nextReadable(qint64 last)
    {
        qint64 failing = last;
        qint64 step = 1;
        qint64 readable = 0;
        int seeks = 0;
        for (;;) {
            if (failing > maxRowNumber - step || ++seeks > maxSeeksPerGap)
                return std::nullopt;
            const qint64 at = last + step;
            const Seek s = seek(at);
            if (s == Seek::End)
                return std::nullopt;
            if (s == Seek::Row) {
                readable = at;
                break;
            }
            failing = at;
            step = step > maxRowNumber / 2 ? maxRowNumber : step * 2;
        }
        // Damage ends somewhere in (failing, readable]: halve down to its end.
        while (readable - failing > 1 && ++seeks <= maxSeeksPerGap) {
            const qint64 mid = failing + (readable - failing) / 2;
            if (seek(mid) == Seek::Damage)
                failing = mid;
            else
                readable = mid;
        }
        return readable;
    }

private:
    Connection &m_conn;
    QString m_select;
    int m_width = 0;
};

// A table's columns in the damaged file, in their stored order (the order of its records), and
// which of them is the row number itself (an INTEGER PRIMARY KEY, stored as NULL in records).
struct SourceColumns
{
    QStringList names;
    int rowidAt = -1;
};

SourceColumns sourceColumns(Connection &c, const QString &table)
{
    SourceColumns out;
    int keys = 0;
    int integerKey = -1;
    for (const auto &r : c.rows(QStringLiteral("select name, pk, type from pragma_table_info(:ptable) order by cid"),
                                {{QStringLiteral("ptable"), table}})) {
        if (r.value(1).toInt() > 0) {
            ++keys;
            if (r.value(2).toString().compare(QLatin1String("integer"), Qt::CaseInsensitive) == 0)
                integerKey = int(out.names.size());
        }
        out.names << r.value(0).toString();
    }
    if (keys == 1)
        out.rowidAt = integerKey;
    return out;
}

// Leaf pages of tables that no table's tree reaches any more (the interior page above them is
// damaged), read from the file itself and given to the table they belong to.
class StrayLeaves
{
public:
    StrayLeaves(Connection &source) : m_pages(source.database().databaseName())
    {
        if (!m_pages.isOpen())
            return;
        QVector<QSqlRecord> schema;
        try {
            schema = source.rows(QStringLiteral("select type, name, rootpage from sqlite_master where rootpage > 0"));
        } catch (const DbError &) {
            return; // the schema itself is unreadable: nothing tells the pages apart
        }
        // The schema's own tree starts at page 1, which the schema does not list.
        QSet<int> reached;
        m_pages.walk(1, reached);
        QStringList broken;
        for (const QSqlRecord &r : schema) {
            const bool whole = m_pages.walk(r.value(2).toInt(), reached);
            if (!whole && r.value(0).toString() == QLatin1String("table"))
                broken << r.value(1).toString();
        }
        if (broken.isEmpty())
            return;
        // Columns of each table whose tree is damaged: a stray leaf goes to the one table whose
        // records have its number of fields (or the narrowest that has room for them, as rows
        // written before a column was added have fewer).
        struct Shape
        {
            QString table;
            int width;
            int rowidAt; // a column that is the row number is NULL in every record
        };
        QVector<Shape> shapes;
        for (const QString &t : std::as_const(broken)) {
            try {
                const SourceColumns cols = sourceColumns(source, t);
                shapes.push_back({t, int(cols.names.size()), cols.rowidAt});
            } catch (const DbError &) {
            }
        }
        const QSet<int> free = m_pages.freePages();
        for (int page = 1; page <= m_pages.pageCount(); ++page) {
            if (reached.contains(page) || free.contains(page) || !m_pages.isTableLeaf(page))
                continue;
            const QVector<SqlitePages::Row> rows = m_pages.leafRows(page);
            int fields = 0;
            for (const SqlitePages::Row &row : rows)
                fields = std::max(fields, int(row.values.size()));
            if (rows.isEmpty())
                continue;
            int narrowest = std::numeric_limits<int>::max();
            QStringList owners;
            for (const Shape &shape : std::as_const(shapes)) {
                if (shape.width < fields || shape.width > narrowest)
                    continue;
                if (shape.rowidAt >= 0 && std::any_of(rows.begin(), rows.end(), [&](const SqlitePages::Row &row) {
                        return shape.rowidAt < row.values.size() && !row.values.at(shape.rowidAt).isNull();
                    }))
                    continue;
                if (shape.width < narrowest)
                    owners.clear();
                narrowest = shape.width;
                owners << shape.table;
            }
            if (owners.size() == 1) // two tables of one shape: the page cannot be told whose
                m_byTable[owners.first()] << page;
        }
    }

    QVector<SqlitePages::Row> rows(const QString &table) const
    {
        QVector<SqlitePages::Row> out;
        for (const int page : m_byTable.value(table))
            out += m_pages.leafRows(page);
        return out;
    }
    bool any(const QString &table) const { return m_byTable.contains(table); }

private:
    SqlitePages m_pages;
    QHash<QString, QVector<int>> m_byTable;
};

QStringList integrityFindings(Connection &c)
{
    QStringList out;
    for (const auto &r : c.rows(QStringLiteral("PRAGMA integrity_check")))
        out << r.value(0).toString();
    if (out == QStringList{QStringLiteral("ok")})
        out.clear();
    return out;
}

// The auto numbers handed out so far, so that the new file does not give out again a number
// that a deleted (or lost) row had.
void keepAutoNumbers(Connection &source, Connection &target)
{
    QVector<QSqlRecord> seqs;
    try {
        seqs = source.rows(QStringLiteral("select name, seq from sqlite_sequence"));
    } catch (const DbError &) {
        return; // damaged too: the numbers of the recovered rows are what is left
    }
    for (const auto &r : seqs) {
        const Schema::TableSpec *t = Schema::table(r.value(0).toString());
        if (!t)
            continue;
        const SqlParams p{{QStringLiteral("pname"), t->name}, {QStringLiteral("pseq"), r.value(1).toLongLong()}};
        if (target.execWrite(QStringLiteral("update sqlite_sequence set seq = max(seq, :pseq) where name = :pname"), p) == 0)
            target.execWrite(QStringLiteral("insert into sqlite_sequence (name, seq) values (:pname, :pseq)"), p);
    }
}

TableResult copyTable(Connection &source, Connection &target, const Schema::TableSpec &tableDef,
                      const StrayLeaves &stray)
{
    TableResult out;
    out.table = tableDef.name;
    SourceColumns sourceCols;
    try {
        sourceCols = sourceColumns(source, tableDef.name);
    } catch (const DbError &) {
        out.unreadable = true;
        return out;
    }
    const QStringList &present = sourceCols.names;
    if (present.isEmpty())
        return out; // the damaged file has no such table

    // Columns read from the damaged file, by name; the rest get the empty value of their type.
    QStringList read;
    QStringList names;
    QStringList params;
    QVector<int> readAt; // per written column: index into the values read, or -1
    QVector<int> storedAt; // per column read: its place in the damaged file's records
    for (const Schema::ColumnSpec &col : tableDef.columns) {
        const auto found = std::find_if(present.begin(), present.end(), [&](const QString &p) {
            return p.compare(col.name, Qt::CaseInsensitive) == 0;
        });
        const bool there = found != present.end();
        if (col.type == Schema::ColumnType::AutoInc && !there)
            continue;
        names << col.name;
        params << QStringLiteral(":p%1").arg(names.size());
        if (there) {
            readAt << read.size();
            read << col.name;
            storedAt << int(found - present.begin());
        } else {
            readAt << -1;
        }
    }

    QSqlQuery insert(target.database());
    if (!insert.prepare(QStringLiteral("insert into %1 (%2) values (%3)")
                            .arg(tableDef.name, names.join(QStringLiteral(", ")), params.join(QStringLiteral(", ")))))
        throw DbError::fromSql(insert.lastError());
    QSet<qint64> taken; // row numbers read through the engine
    const auto take = [&](qint64 rowid, const QVector<QVariant> &values) {
        taken.insert(rowid);
        for (int i = 0; i < names.size(); ++i) {
            const int at = readAt.at(i);
            insert.bindValue(i, at >= 0 ? values.at(at) : Schema::emptyValue(*tableDef.column(names.at(i))));
        }
        if (insert.exec()) {
            ++out.recovered;
            return;
        }
        const DbError e = DbError::fromSql(insert.lastError());
        if (e.kind() != DbError::Kind::Duplicate && e.kind() != DbError::Kind::Constraint)
            throw e;
        ++out.refused;
    };

    TableReader reader(source, tableDef.name, read);
    qint64 from = std::numeric_limits<qint64>::min();
    qint64 last = 0; // row numbers start at 1: a table damaged at its start is sought from there
    for (;;) {
        bool any = false;
        if (reader.read(from, last, any, take) == TableReader::Outcome::End)
            break;
        out.damaged = true;
        const std::optional<qint64> next = reader.nextReadable(last);
        if (!next)
            break;
        from = *next;
    }

    // Rows of leaves below a damaged interior page, which the engine cannot reach.
    if (out.damaged || stray.any(tableDef.name)) {
        QVector<QVariant> values(read.size());
        for (const SqlitePages::Row &row : stray.rows(tableDef.name)) {
            if (taken.contains(row.rowid))
                continue;
            for (int i = 0; i < read.size(); ++i) {
                const int at = storedAt.at(i);
                if (at == sourceCols.rowidAt)
                    values[i] = row.rowid;
                else if (at < row.values.size())
                    values[i] = row.values.at(at);
                else // a row written before the column was added
                    values[i] = Schema::emptyValue(*tableDef.column(read.at(i)));
            }
            out.damaged = true;
            take(row.rowid, values);
        }
    }
    return out;
}

} // namespace

qint64 Result::recovered() const
{
    qint64 n = 0;
    for (const TableResult &t : tables)
        n += t.recovered;
    return n;
}

Result salvage(Connection &source, const QString &target)
{
    QFile::remove(target);
    Result result;
    try {
        Connection out(QStringLiteral("d_salvage"));
        out.create(target);
        Schema::create(out);
        const StrayLeaves stray(source);
        {
            Transaction tx(out);
            for (const Schema::TableSpec &tableDef : Schema::tables()) {
                // The settings rows that a new file starts with give way to the salvaged ones,
                // and come back when none could be salvaged.
                const qint64 defaults = out.scalar(QStringLiteral("select count(*) from %1").arg(tableDef.name)).toLongLong();
                if (defaults > 0) {
                    out.exec(QStringLiteral("create temp table salvage_defaults as select * from %1").arg(tableDef.name)).finish();
                    out.execWrite(QStringLiteral("delete from %1").arg(tableDef.name));
                }
                TableResult t = copyTable(source, out, tableDef, stray);
                if (defaults > 0) {
                    if (t.recovered == 0) {
                        out.execWrite(QStringLiteral("insert into %1 select * from salvage_defaults").arg(tableDef.name));
                        t.defaults = true;
                    }
                    out.exec(QStringLiteral("drop table salvage_defaults")).finish();
                }
                result.tables << t;
            }
            keepAutoNumbers(source, out);
            tx.commit();
        }
        const QStringList found = integrityFindings(out);
        if (!found.isEmpty())
            throw DbError(DbError::Kind::Damaged, QStringLiteral("แฟ้มใหม่ที่กู้ข้อมูลลงไปไม่สมบูรณ์\n") + found.join(QLatin1Char('\n')));
        for (const TableResult &t : result.tables) {
            const qint64 n = out.scalar(QStringLiteral("select count(*) from %1").arg(t.table)).toLongLong();
            if (n != t.recovered && !t.defaults)
                throw DbError(DbError::Kind::Other, QStringLiteral("แฟ้มใหม่มีจำนวนรายการในตาราง %1 ไม่ตรงกับที่กู้ได้").arg(t.table));
        }
        out.close();
    } catch (...) {
        QFile::remove(target);
        throw;
    }
    return result;
}

} // namespace DatabaseSalvage
