#pragma once

#include "data/Connection.h"
#include "data/Locate.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QSet>
#include <QSqlRecord>
#include <QStringList>

// A read-only grid over a long list that reads only the rows it shows. Opening reads the
// identity of every row in the list's order (one narrow statement), so the row count, the
// navigator, locating and "the record shown" work on those keys alone; the rows themselves are
// read a block at a time when the view first asks for one of them, each block in one statement
// finished at once (an unfinished read on the file would hold a lock that blocks other
// stations' saves). A few blocks are kept; a refresh drops them.
//
// A row deleted by another station after the keys were read shows empty until the next
// refresh. A list without a key column (or whose key repeats) is read whole, as a plain grid is.
class PagedListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int blockRows = 128;
    static constexpr int cachedBlocks = 8;
    // A list up to this long is read whole when it opens: its rows in one statement cost less
    // than the statements of its columns and of the blocks a grid and a navigator ask for.
    static constexpr int wholeRows = 4 * blockRows;

    explicit PagedListModel(QObject *parent = nullptr);

    // The list of sql (every column, in its order) keyed by keyColumn: reads the keys now.
    void setQuery(Connection &c, const QString &sql, const QString &keyColumn, const SqlParams &params = {});
    // The same with the keys the caller already holds, in the order of sql.
    void setQuery(Connection &c, const QString &sql, const QString &keyColumn, const SqlParams &params,
                  const QStringList &keys);
    // Reads the keys again and forgets the rows read.
    void refresh();
    void clear();

    // The statement's columns (names only).
    QSqlRecord record() const { return m_columns; }
    // A row, read with its block when it was not; empty for a row not there (or deleted since).
    QSqlRecord record(int row) const;
    const QString &keyColumn() const { return m_keyColumn; }
    const QStringList &keys() const { return m_keys; }
    QString keyAt(int row) const { return row >= 0 && row < m_keys.size() ? m_keys.at(row) : QString(); }
    int rowOfKey(const QString &key) const { return m_rowOfKey.value(key, -1); }
    const QSqlDriver *driver() const;

    // The first row (in the list's order) whose column matches typed, found by a statement that
    // reads only the matching keys; -1 when none does.
    int locate(const QString &column, const QString &typed, LocateRule rule) const;
    // The first row whose column is text, letter case respected or not; -1 when none is.
    int find(const QString &column, const QString &text, Qt::CaseSensitivity cs) const;

    // Columns shown centred (number masks are the grids' delegates: ListGrid::showStyled).
    void setCentred(const QSet<int> &columns) { m_centred = columns; }

    // What was read since the last setQuery/refresh: rows and statements of blocks.
    int rowsRead() const { return m_rowsRead; }
    int blocksRead() const { return m_blocksRead; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role = Qt::EditRole) override;

private:
    void load(const QStringList *keys);
    const QVector<QSqlRecord> &block(int index) const;
    QStringList matchingKeys(const QString &condition, const SqlParams &params) const;
    int firstRowOf(const QStringList &keys) const;

    Connection *m_conn = nullptr;
    QString m_sql, m_keyColumn;
    SqlParams m_params;
    QSqlRecord m_columns;
    QStringList m_keys;
    QHash<QString, int> m_rowOfKey;
    bool m_whole = false; // read whole: no usable key
    bool m_byRange = false; // text keys in ascending order: a block is the range of its keys
    QHash<int, QString> m_headers;
    QSet<int> m_centred;

    mutable QHash<int, QVector<QSqlRecord>> m_blocks;
    mutable QList<int> m_recent; // blocks by last use, newest last
    mutable int m_rowsRead = 0;
    mutable int m_blocksRead = 0;
};
