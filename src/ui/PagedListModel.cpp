/*
 * Serves a long query's rows to a view. It first reads the key column of every row, then fetches
 * the rows in blocks of blockRows matched by those keys, keeping at most cachedBlocks blocks by
 * last use. load sets the keys, the row lookup and the column shape, and chooses between reading
 * the list whole and paging. block fetches and caches the rows, and record, data, locate and find
 * build on it. Searches on other columns run a statement narrowed to the matching keys, then map
 * those keys back to rows.
 */
#include "ui/PagedListModel.h"

#include <QSqlDriver>
#include <QSqlField>
#include <QSqlQuery>

namespace {
const QString kAlias = QStringLiteral("paged_rows");
const QString kTyped = QStringLiteral("paged_typed");
const QString kTypedLength = QStringLiteral("paged_typed_length");

// A shared empty list, returned by reference when a block cannot be read, so callers never hold a
// reference to a temporary.
const QVector<QSqlRecord> &noRows()
{
    static const QVector<QSqlRecord> none;
    return none;
}
} // namespace

PagedListModel::PagedListModel(QObject *parent) : QAbstractTableModel(parent) {}

void PagedListModel::setQuery(Connection &c, const QString &sql, const QString &keyColumn, const SqlParams &params)
{
    m_conn = &c;
    m_sql = sql;
    m_keyColumn = keyColumn;
    m_params = params;
    load(nullptr);
}

// The caller's keys are used instead of reading them, and their order is taken as the rows' order.
void PagedListModel::setQuery(Connection &c, const QString &sql, const QString &keyColumn, const SqlParams &params,
                              const QStringList &keys)
{
    m_conn = &c;
    m_sql = sql;
    m_keyColumn = keyColumn;
    m_params = params;
    load(&keys);
}

void PagedListModel::refresh()
{
    // Before any setQuery, or after clear, there is no connection and refresh does nothing.
    if (m_conn)
        load(nullptr);
}

void PagedListModel::clear()
{
    beginResetModel();
    m_conn = nullptr;
    m_sql.clear();
    m_params.clear();
    m_columns = QSqlRecord();
    m_keys.clear();
    m_rowOfKey.clear();
    m_whole = m_byRange = false;
    m_blocks.clear();
    m_recent.clear();
    m_rowsRead = m_blocksRead = 0;
    endResetModel();
}

void PagedListModel::load(const QStringList *keys)
{
    // Read before the reset: a failing statement leaves the grid as it was.
    const bool keyed = !m_keyColumn.isEmpty();
    // When keyed, the keys are the caller's list, or else one statement that wraps m_sql as the
    // subquery paged_rows and selects only its key column. An unkeyed list starts with no keys.
    QStringList newKeys;
    if (keyed)
        // Both engines keep the order of a subquery that the outer statement only narrows.
        newKeys = keys ? *keys
                       : m_conn->texts(QStringLiteral(" select %1.%2 from ( ").arg(kAlias, m_keyColumn) + m_sql
                                           + QStringLiteral(" ) ") + kAlias,
                                       m_params);
    QHash<QString, int> rowOfKey;
    rowOfKey.reserve(newKeys.size());
    for (int i = 0; i < newKeys.size(); ++i)
        rowOfKey.insert(newKeys.at(i), i);
    // A short list is read whole at once, as is one whose key repeats, which cannot place its rows.
    const bool unique = rowOfKey.size() == newKeys.size();
    const bool whole = !keyed || newKeys.size() <= wholeRows || !unique;
    QVector<QSqlRecord> all;
    QSqlRecord columns;
    if (whole && keys && unique) {
        // The caller's keys keep their rows, as a block's do.
        QVector<QSqlRecord> read = m_conn->rows(m_sql, m_params);
        if (!read.isEmpty()) {
            columns = read.first();
            columns.clearValues();
        }
        all.resize(newKeys.size());
        for (const QSqlRecord &r : read) {
            const int at = rowOfKey.value(r.value(m_keyColumn).toString(), -1);
            if (at >= 0)
                all[at] = r;
        }
    } else if (whole) {
        // Here the read rows define the list. The keys are rebuilt from them, using the row number
        // as text when there is no key column, and a repeated key maps only to its first row.
        all = m_conn->rows(m_sql, m_params);
        newKeys.clear();
        rowOfKey.clear();
        for (int i = 0; i < all.size(); ++i) {
            const QString k = keyed ? all.at(i).value(m_keyColumn).toString() : QString::number(i);
            newKeys << k;
            if (!rowOfKey.contains(k))
                rowOfKey.insert(k, i);
        }
    }
    // The column shape is the first row with its values cleared.
    if (columns.isEmpty() && !all.isEmpty()) {
        columns = all.first();
        columns.clearValues();
    }
    if (columns.isEmpty()) {
        // With no row to copy the shape from, it is taken from a statement that returns no rows
        // ("where 1 = 0"), finished at once.
        QSqlQuery q = m_conn->exec(QStringLiteral(" select * from ( ") + m_sql + QStringLiteral(" ) ") + kAlias
                                       + QStringLiteral(" where 1 = 0 "),
                                   m_params);
        columns = q.record();
        q.finish();
    }

    // A list in the order of its text key (the registers' own order, the navigator's numbers)
    // reads a block by the range of its keys, which both engines answer from the key's index a
    // little faster than a list of bound keys. Both compare text by code point, as QString does.
    bool byRange = !whole && columns.field(columns.indexOf(m_keyColumn)).metaType().id() == QMetaType::QString;
    for (int i = 1; byRange && i < newKeys.size(); ++i)
        byRange = newKeys.at(i - 1) < newKeys.at(i);

    // Everything is swapped in inside one reset after all reads have succeeded, so a view never
    // sees a half-set state.
    beginResetModel();
    m_columns = columns;
    m_byRange = byRange;
    m_keys = newKeys;
    m_rowOfKey = rowOfKey;
    m_whole = whole;
    m_blocks.clear();
    m_recent.clear();
    m_rowsRead = m_blocksRead = 0;
    if (whole) {
        // A whole list is cut into blocks of blockRows: 300 rows give block 0 (rows 0 to 127),
        // block 1 (128 to 255) and block 2 (256 to 299). These blocks never enter m_recent, so
        // they are never evicted.
        for (int b = 0; b * blockRows < all.size(); ++b)
            m_blocks.insert(b, all.mid(b * blockRows, blockRows));
        m_rowsRead = int(all.size());
        m_blocksRead = 1;
    }
    endResetModel();
}

const QVector<QSqlRecord> &PagedListModel::block(int index) const
{
    const auto found = m_blocks.constFind(index);
    if (found != m_blocks.constEnd()) {
        // Use order is tracked only for paged lists; a hit moves the block to the newest end.
        if (!m_whole) {
            m_recent.removeOne(index);
            m_recent.append(index);
        }
        return *found;
    }
    // A whole list already holds all its blocks, so a miss there means the row lies past the end.
    if (m_whole || !m_conn)
        return noRows();
    const int from = index * blockRows;
    // The last block can be short: with 300 keys, block 2 covers rows 256 to 299.
    const int to = qMin(int(m_keys.size()), from + blockRows);
    if (from >= to)
        return noRows();
    QString sql = QStringLiteral(" select * from ( ") + m_sql + QStringLiteral(" ) ") + kAlias + QStringLiteral(" where ");
    SqlParams params = m_params;
    if (m_byRange) {
        // Rows another station added inside the range since are read too, and left out below.
        sql += QStringLiteral("%1.%2 >= :paged_first and %1.%2 <= :paged_last").arg(kAlias, m_keyColumn);
        // The bounds are the block's first and last keys.
        params.push_back({QStringLiteral("paged_first"), m_keys.at(from)});
        params.push_back({QStringLiteral("paged_last"), m_keys.at(to - 1)});
    } else {
        // Otherwise each key of the block is bound under its own name, paged_key_0, paged_key_1
        // and so on, up to blockRows names.
        sql += QStringLiteral("%1.%2 in (").arg(kAlias, m_keyColumn);
        for (int r = from; r < to; ++r) {
            const QString name = QStringLiteral("paged_key_%1").arg(r - from);
            sql += (r == from ? QStringLiteral(":") : QStringLiteral(", :")) + name;
            params.push_back({name, m_keys.at(r)});
        }
        sql += QLatin1Char(')');
    }
    QVector<QSqlRecord> read;
    try {
        read = m_conn->rows(sql, params);
    } catch (const DbError &) {
        return noRows(); // the grid shows empty rows; a later paint asks again
    }
    // Rows are placed by their key's row, and only rows inside this block are kept. Extra rows
    // from a range read are dropped, and rows not returned stay empty.
    QVector<QSqlRecord> rows(to - from);
    for (const QSqlRecord &r : read) {
        const int at = m_rowOfKey.value(r.value(m_keyColumn).toString(), -1);
        if (at >= from && at < to)
            rows[at - from] = r;
    }
    ++m_blocksRead;
    // m_rowsRead counts every row returned, including the ones dropped above.
    m_rowsRead += int(read.size());
    // Evicts the least recently used blocks until there is room, so at most cachedBlocks remain
    // after the insert.
    while (m_recent.size() >= cachedBlocks)
        m_blocks.remove(m_recent.takeFirst());
    m_recent.append(index);
    return *m_blocks.insert(index, rows);
}

QSqlRecord PagedListModel::record(int row) const
{
    if (row < 0 || row >= m_keys.size())
        return QSqlRecord();
    // Row 300, for example, lies in block 2 at offset 44.
    const QVector<QSqlRecord> &rows = block(row / blockRows);
    const int at = row % blockRows;
    return at < rows.size() ? rows.at(at) : QSqlRecord();
}

const QSqlDriver *PagedListModel::driver() const
{
    return m_conn && m_conn->isOpen() ? m_conn->database().driver() : nullptr;
}

QStringList PagedListModel::matchingKeys(const QString &condition, const SqlParams &extra) const
{
    // The extra parameters are appended after the statement's own.
    SqlParams params = m_params;
    params += extra;
    return m_conn->texts(QStringLiteral(" select %1.%2 from ( ").arg(kAlias, m_keyColumn) + m_sql
                             + QStringLiteral(" ) ") + kAlias + QStringLiteral(" where ") + condition,
                         params);
}

// Takes the smallest row among the keys and skips keys not in the list, so the result is the first
// match in list order, whatever order the keys come in.
int PagedListModel::firstRowOf(const QStringList &keys) const
{
    int first = -1;
    for (const QString &k : keys) {
        const int row = rowOfKey(k);
        if (row >= 0 && (first < 0 || row < first))
            first = row;
    }
    return first;
}

int PagedListModel::locate(const QString &column, const QString &typed, LocateRule rule) const
{
    // An empty typed text, an unknown column or no connection finds nothing.
    if (typed.isEmpty() || m_columns.indexOf(column) < 0 || !m_conn)
        return -1;
    if (m_whole) {
        // A whole list is held in memory, so it is scanned in order.
        for (int row = 0; row < rowCount(); ++row)
            if (locateMatches(record(row).value(column).toString(), typed, rule))
                return row;
        return -1;
    }
    if (column.compare(m_keyColumn, Qt::CaseInsensitive) == 0) {
        // The keys are at hand.
        for (int row = 0; row < m_keys.size(); ++row)
            if (locateMatches(m_keys.at(row), typed, rule))
                return row;
        return -1;
    }
    // The value is cast to text so it compares with the typed text whatever the column's type.
    const QString value = QStringLiteral("cast(%1.%2 as text)").arg(kAlias, column);
    // StartsWith compares the first len(typed) characters: "AB" matches "ABC" but not "XAB". Every
    // other rule falls to find with letter case ignored.
    if (rule == LocateRule::StartsWith)
        return firstRowOf(matchingKeys(QStringLiteral("substr(%1, 1, :%2) = :%3").arg(value, kTypedLength, kTyped),
                                       {{kTypedLength, int(typed.size())}, {kTyped, typed}}));
    return find(column, typed, Qt::CaseInsensitive);
}

int PagedListModel::find(const QString &column, const QString &text, Qt::CaseSensitivity cs) const
{
    if (m_columns.indexOf(column) < 0 || !m_conn)
        return -1;
    if (m_whole) {
        for (int row = 0; row < rowCount(); ++row)
            if (record(row).value(column).toString().compare(text, cs) == 0)
                return row;
        return -1;
    }
    if (column.compare(m_keyColumn, Qt::CaseInsensitive) == 0) {
        for (int row = 0; row < m_keys.size(); ++row)
            if (m_keys.at(row).compare(text, cs) == 0)
                return row;
        return -1;
    }
    const QString value = QStringLiteral("cast(%1.%2 as text)").arg(kAlias, column);
    // Ignoring letter case is done by upper-casing both sides inside the statement.
    const QString condition = cs == Qt::CaseSensitive ? QStringLiteral("%1 = :%2").arg(value, kTyped)
                                                      : QStringLiteral("upper(%1) = upper(:%2)").arg(value, kTyped);
    return firstRowOf(matchingKeys(condition, {{kTyped, text}}));
}

int PagedListModel::rowCount(const QModelIndex &parent) const
{
    // Rows are counted by keys, so rows not yet read still count.
    return parent.isValid() ? 0 : int(m_keys.size());
}

int PagedListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns.count();
}

QVariant PagedListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return m_centred.contains(index.column()) ? QVariant(int(Qt::AlignCenter)) : QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    const QSqlRecord r = record(index.row());
    if (r.isEmpty())
        return QVariant(); // deleted since the keys were read
    return r.value(index.column());
}

QVariant PagedListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && (role == Qt::DisplayRole || role == Qt::EditRole)) {
        // Titles set through setHeaderData take precedence over the field names.
        const auto own = m_headers.constFind(section);
        if (own != m_headers.constEnd())
            return *own;
        if (section >= 0 && section < m_columns.count())
            return m_columns.fieldName(section);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool PagedListModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role)
{
    // Only horizontal titles within the current columns can be set. They are kept across load and
    // clear, since neither empties m_headers.
    if (orientation != Qt::Horizontal || (role != Qt::EditRole && role != Qt::DisplayRole) || section < 0
        || section >= m_columns.count())
        return false;
    m_headers.insert(section, value.toString());
    emit headerDataChanged(orientation, section, section);
    return true;
}
