/*
 * Carries out the reads and writes of a header-and-lines document as SQL built from a
 * DocumentDescription, binding the document's number as :pdoc_no throughout. Each write first
 * takes the document's row with holdDocument, so saves, deletes and line changes of one document
 * at different stations queue behind one another until the transaction ends. Line writes check the
 * stock of each part they touch and end with writeAmounts, which reads the header again and stores
 * the totals that the description's amounts function works out from the lines as they now are. A
 * new header takes its number from DocumentNumbers::insertNext.
 */
#include "data/DocumentStore.h"

#include "core/DocumentNumber.h"
#include "data/Connection.h"
#include "data/DocumentNumbers.h"
#include "data/Schema.h"
#include "data/EntryRefusal.h"

#include <QSqlField>

namespace DocumentStore {

namespace {

// Parameter name, without its colon, that the statements here bind the document's number to;
// lines() binds the number under this name too, so the description's listSql must use it.
const QString kDocParam = QStringLiteral("pdoc_no");

// Holds the document's row until the transaction ends (an update that changes nothing, plain
// SQL for both engines); false when there is no such document.
bool holdDocument(Connection &c, const DocumentDescription &d, const QString &number)
{
    // Setting the key column to itself writes the row without changing it, which makes the engine
    // hold it; the count of rows changed is 0 when the number matches no document.
    return c.execWrite(QStringLiteral(" update %1 set %2 = %2 where %2 = :%3 ").arg(d.table, d.keyColumn, kDocParam),
                       {{kDocParam, number}})
           > 0;
}

bool movesStock(const DocumentLineSpec &l, const QVariantMap &line)
{
    // A line moves stock when its stock column, read as a number, equals the description's
    // movesStock; a missing column reads as 0.
    return line.value(l.stockColumn).toDouble() == l.movesStock;
}

// The quantity on hand of code once a line of it goes from oldQty to newQty; refused when the
// change would leave less than nothing (a change that leaves more than before always passes,
// whatever older data left on hand).
void checkStock(Connection &c, const DocumentDescription &d, const QString &code, double oldQty, double newQty)
{
    // The part is held before its quantity is read, so the figure checked cannot be changed by
    // another station before this transaction ends.
    StockQuantity::lockPart(c, code);
    const double onHand = StockQuantity::partOnHand(c, code);
    const double after = StockQuantity::onHandAfter(onHand, d.lines.effect, oldQty, newQty);
    // Example: with 3 on hand, a change that leaves -1 is refused; with -2 on hand from older
    // data, a change that leaves -1 passes, since it raises the quantity.
    if (after < 0 && after < onHand)
        throw EntryRefusal(d.stockShortText);
}

QVariantMap amountsOf(Connection &c, const DocumentDescription &d, const QString &number, const QVariantMap &header)
{
    // Without an amounts function the map is empty, so update and writeAmounts add no columns.
    return d.amounts ? d.amounts(header, lines(c, d, number)) : QVariantMap();
}

QString headCondition(const DocumentDescription &d)
{
    // The same expression as the head's index, so that the index serves every list statement.
    return QStringLiteral(" where substr(%1, 1, %2) = :%3 ").arg(d.keyColumn).arg(DocumentNumber::headLength).arg(d.headParam);
}

} // namespace

QString documentsSql(const DocumentDescription &d)
{
    return QStringLiteral(" select * from %1 ").arg(d.table) + headCondition(d)
           + QStringLiteral(" order by %1 ").arg(d.keyColumn);
}

QString numbersSql(const DocumentDescription &d, NumbersFrom from, int limit)
{
    QString sql = QStringLiteral(" select %1 from %2 ").arg(d.keyColumn, d.table) + headCondition(d);
    // Indexed by the enum's order: All, First and Last put no bound on the number, while Before,
    // UpTo and After compare it with :pnav_key.
    static const char *const conditions[] = {nullptr, nullptr, nullptr, "<", "<=", ">"};
    if (const char *op = conditions[int(from)])
        sql += QStringLiteral(" and %1 %2 :pnav_key ").arg(d.keyColumn, QLatin1String(op));
    // Windows that end at a number run downwards from it, so the limit keeps the numbers nearest
    // it; Before with limit 20 reads "and key < :pnav_key order by key desc limit 20".
    const bool backwards = from == NumbersFrom::Last || from == NumbersFrom::Before || from == NumbersFrom::UpTo;
    sql += QStringLiteral(" order by %1%2 ").arg(d.keyColumn, backwards ? QStringLiteral(" desc") : QString());
    if (from != NumbersFrom::All)
        sql += QStringLiteral(" limit %1 ").arg(limit);
    return sql;
}

QString sortedNumbersSql(const DocumentDescription &d, const QString &orderBy)
{
    // The document statement becomes a subquery, so orderBy can name any column of the document
    // while the head condition still picks the rows.
    return QStringLiteral(" select %1 from ( ").arg(d.keyColumn) + documentsSql(d) + QStringLiteral(" ) sorted_rows ")
           + orderBy;
}

QVariantMap valuesOf(const QString &table, const QSqlRecord &r)
{
    QVariantMap out;
    const Schema::TableSpec *t = Schema::table(table);
    for (int i = 0; i < r.count(); ++i) {
        // A column the schema knows takes the schema's spelling; any other field is keyed by its
        // name in upper case, so a field doc_no outside the schema becomes DOC_NO.
        const Schema::ColumnSpec *col = t ? t->column(r.fieldName(i)) : nullptr;
        out.insert(col ? col->name : r.fieldName(i).toUpper(), r.value(i));
    }
    return out;
}

QSqlRecord record(Connection &c, const DocumentDescription &d, const QString &number)
{
    const auto rows = c.rows(QStringLiteral(" select * from %1 where %2 = :%3 ").arg(d.table, d.keyColumn, kDocParam),
                             {{kDocParam, number}});
    // Only the first row is used; with none the record is empty, which read() turns into an empty
    // map.
    return rows.isEmpty() ? QSqlRecord() : rows.first();
}

QVariantMap read(Connection &c, const DocumentDescription &d, const QString &number)
{
    const QSqlRecord r = record(c, d, number);
    return r.isEmpty() ? QVariantMap() : valuesOf(d.table, r);
}

QVector<QSqlRecord> lines(Connection &c, const DocumentDescription &d, const QString &number)
{
    return c.rows(d.lines.listSql, {{kDocParam, number}});
}

bool hasLines(Connection &c, const DocumentDescription &d, const QString &number)
{
    return c.scalar(QStringLiteral(" select count(*) from %1 where %2 = :%3 ")
                        .arg(d.lines.table, d.lines.documentColumn, kDocParam),
                    {{kDocParam, number}})
               .toInt()
           > 0;
}

QString insert(Connection &c, const DocumentDescription &d, const QString &head, const QString &firstNumber,
               QVariantMap values)
{
    // The lambda runs once per attempt; values is this call's own copy, so each try writes its
    // number over the previous one's under the key column and works the amounts out again.
    return DocumentNumbers::insertNext(c, d.table, d.keyColumn, head, firstNumber, [&](const QString &number) {
        values.insert(d.keyColumn, number);
        // A new document has no lines yet.
        const QVariantMap amounts = d.amounts ? d.amounts(values, {}) : QVariantMap();
        for (auto it = amounts.constBegin(); it != amounts.constEnd(); ++it)
            values.insert(it.key(), it.value());
        // A duplicate key thrown here is what insertNext catches before it tries the next number.
        c.execWrite(Schema::insertSql(d.table, values.keys()), Schema::bindValues(d.table, values.keys(), values));
    });
}

int update(Connection &c, const DocumentDescription &d, const QString &number, const QVariantMap &asRead,
           QVariantMap values)
{
    // Holding the row first keeps other stations from changing it between this comparison and the
    // update.
    if (!holdDocument(c, d, number))
        return 0;
    const QVariantMap now = read(c, d, number);
    for (auto it = now.constBegin(); it != now.constEnd(); ++it) {
        // Amount columns are passed over: line saves at any station rewrite them, and this update
        // works them out again below.
        if (d.amountColumns.contains(it.key(), Qt::CaseInsensitive))
            continue;
        // Compared as text; a column that asRead lacks counts as empty, so any non-empty value in
        // it refuses the save.
        if (it.value().toString() != asRead.value(it.key()).toString())
            throw DbError(DbError::Kind::RowGone, QStringLiteral("changed by another station since editing began"));
    }
    // The amounts are worked out from the header as it will be after this update: the stored row
    // with the typed values laid over it.
    QVariantMap header = now;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        header.insert(it.key(), it.value());
    const QVariantMap amounts = amountsOf(c, d, number, header);
    for (auto it = amounts.constBegin(); it != amounts.constEnd(); ++it)
        values.insert(it.key(), it.value());
    SqlParams p = Schema::bindValues(d.table, values.keys(), values);
    p.push_back({kDocParam, number});
    // Only the typed columns and the amounts are written, keyed by the number; the count of rows
    // changed is returned.
    return c.execWrite(Schema::updateSql(d.table, values.keys(), {d.keyColumn}, {kDocParam}), p);
}

int remove(Connection &c, const DocumentDescription &d, const QString &number)
{
    // saveLine and removeLine hold this row too, so a line change running at another station makes
    // this delete wait until that change ends.
    if (!holdDocument(c, d, number))
        return 0;
    // Checked here, in the delete's own transaction: a line added meanwhile at another station
    // keeps the document.
    if (hasLines(c, d, number))
        throw EntryRefusal(d.hasLinesText);
    return c.execWrite(QStringLiteral(" delete from %1 where %2 = :%3 ").arg(d.table, d.keyColumn, kDocParam),
                       {{kDocParam, number}});
}

qint64 saveLine(Connection &c, const DocumentDescription &d, const QString &number, std::optional<qint64> key,
                QVariantMap values)
{
    const DocumentLineSpec &l = d.lines;
    // A line belongs to a document that exists: never one with an empty or vanished number.
    if (number.isEmpty() || !holdDocument(c, d, number))
        throw DbError(DbError::Kind::RowGone, QStringLiteral("no such document"));
    // The number is forced into values, so the line is always written under the document that was
    // held.
    values.insert(l.documentColumn, number);

    QVariantMap old;
    if (key) {
        // The old line is looked for within this document only, so the key of another document's
        // line is refused as missing.
        const auto rows = c.rows(QStringLiteral(" select * from %1 where %2 = :pkey and %3 = :%4 ")
                                     .arg(l.table, l.keyColumn, l.documentColumn, kDocParam),
                                 {{QStringLiteral("pkey"), *key}, {kDocParam, number}});
        if (rows.isEmpty())
            throw DbError(DbError::Kind::RowGone, QStringLiteral("no such line"));
        old = valuesOf(l.table, rows.first());
    }
    const QString code = values.value(l.codeColumn).toString();
    const double qty = values.value(l.quantityColumn).toDouble();
    const bool oldMoves = key && movesStock(l, old);
    const QString oldCode = old.value(l.codeColumn).toString();
    const double oldQty = old.value(l.quantityColumn).toDouble();
    const bool samePart = oldMoves && oldCode.toUpper() == code.toUpper();
    // Example: a line moving 5 of part A changed to 2 of part B checks A from 5 to 0 and B from 0
    // to 2; kept on A with 2, it checks A once, from 5 to 2. Codes are compared regardless of
    // case.
    if (oldMoves && !samePart)
        checkStock(c, d, oldCode, oldQty, 0); // the old part gets its quantity back (or loses it)
    if (movesStock(l, values))
        checkStock(c, d, code, samePart ? oldQty : 0, qty);

    qint64 written;
    if (key) {
        SqlParams p = Schema::bindValues(l.table, values.keys(), values);
        p.push_back({QStringLiteral("pline_key"), *key});
        // The update is keyed by the line's key alone; the select above has already tied that key
        // to this document.
        c.execWrite(Schema::updateSql(l.table, values.keys(), {l.keyColumn}, {QStringLiteral("pline_key")}), p);
        written = *key;
    } else {
        c.execWrite(Schema::insertSql(l.table, values.keys()), Schema::bindValues(l.table, values.keys(), values));
        // The document's row is held: the highest line of the document is the one just added.
        written = c.scalar(QStringLiteral(" select max(%1) from %2 where %3 = :%4 ")
                               .arg(l.keyColumn, l.table, l.documentColumn, kDocParam),
                           {{kDocParam, number}})
                      .toLongLong();
    }
    // Runs after the line is written, so the amounts include it.
    writeAmounts(c, d, number);
    return written;
}

void removeLine(Connection &c, const DocumentDescription &d, const QString &number, qint64 key)
{
    const DocumentLineSpec &l = d.lines;
    if (!holdDocument(c, d, number))
        throw DbError(DbError::Kind::RowGone, QStringLiteral("no such document"));
    const auto rows = c.rows(QStringLiteral(" select * from %1 where %2 = :pkey and %3 = :%4 ")
                                 .arg(l.table, l.keyColumn, l.documentColumn, kDocParam),
                             {{QStringLiteral("pkey"), key}, {kDocParam, number}});
    if (rows.isEmpty())
        throw DbError(DbError::Kind::RowGone, QStringLiteral("no such line"));
    const QVariantMap old = valuesOf(l.table, rows.first());
    // A removed line that moves stock is checked as if its quantity went to 0.
    if (movesStock(l, old))
        checkStock(c, d, old.value(l.codeColumn).toString(), old.value(l.quantityColumn).toDouble(), 0);
    c.execWrite(QStringLiteral(" delete from %1 where %2 = :pkey ").arg(l.table, l.keyColumn),
                {{QStringLiteral("pkey"), key}});
    writeAmounts(c, d, number);
}

bool writeAmounts(Connection &c, const DocumentDescription &d, const QString &number)
{
    const QVariantMap header = read(c, d, number);
    if (header.isEmpty())
        return false;
    const QVariantMap amounts = amountsOf(c, d, number, header);
    // The document exists but its amounts function gives nothing to write, which still counts as
    // success.
    if (amounts.isEmpty())
        return true;
    SqlParams p = Schema::bindValues(d.table, amounts.keys(), amounts);
    p.push_back({kDocParam, number});
    c.execWrite(Schema::updateSql(d.table, amounts.keys(), {d.keyColumn}, {kDocParam}), p);
    return true;
}

} // namespace DocumentStore
