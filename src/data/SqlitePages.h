#pragma once

#include <QFile>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVector>

// Reads the table rows of a database file straight from its pages, by the engine's documented
// file format (database header, b-tree pages, cells, records, overflow pages), for salvaging a
// damaged file: the engine reaches a leaf page only through the interior pages above it, so
// the rows of an intact leaf under a damaged interior page are out of its reach, not out of
// ours. It only reads; every length and page number taken from the file is checked before use,
// so damage gives fewer rows, never a crash.
class SqlitePages
{
public:
    struct Row
    {
        qint64 rowid = 0;
        QVector<QVariant> values; // in the record's order: the table's columns as stored
    };

    explicit SqlitePages(const QString &path);
    // The file could be opened and its header read as a database's.
    bool isOpen() const { return m_data != nullptr; }
    int pageCount() const { return m_pageCount; }

    // Marks every b-tree page reached from root through interior pages in reached; false when
    // a page on the way is not a b-tree page or lies beyond the file (the tree is damaged).
    bool walk(int root, QSet<int> &reached) const;
    // The pages on the free list (a freed leaf still holds the rows it had once).
    QSet<int> freePages() const;
    // Whether page looks like a table leaf: its kind, cell count and cell pointers fit.
    bool isTableLeaf(int page) const;
    // The rows of a table leaf; a cell that cannot be read whole is left out and counted in
    // badCells.
    QVector<Row> leafRows(int page, int *badCells = nullptr) const;

private:
    const uchar *page(int number) const;
    int headerAt(int number) const { return number == 1 ? 100 : 0; }
    bool payload(int number, int cellOffset, qint64 &rowid, QByteArray &out) const;
    bool record(const QByteArray &bytes, QVector<QVariant> &values) const;

    QFile m_file;
    const uchar *m_data = nullptr;
    qint64 m_size = 0;
    int m_pageSize = 0;
    int m_usable = 0;
    int m_pageCount = 0;
    int m_encoding = 1; // 1 UTF-8, 2 UTF-16le, 3 UTF-16be
};
