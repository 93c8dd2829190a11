#pragma once

#include <QString>
#include <QVector>

class Connection;

// Rows taken out of a damaged database into a fresh file made with the program's own tables.
//
// The engine itself reads the damaged file: each table is read in row-number order, and where
// a damaged page stops the reading, the next readable row is found by seeking further along
// the row numbers (the engine steps over the damaged page through the table's tree). Leaves
// that the engine cannot reach at all, under a damaged interior page, are read from the file's
// pages (SqlitePages): every table leaf that no tree reaches and that is not on the free list
// goes to the damaged table whose records have its shape. So every row on a page that can
// still be read comes back. Rows go into the new file by column name, keeping their auto
// numbers; a table the damaged file lacks stays empty.
//
// The engine's own recovery extension would do the page reading, but Debian's library does not
// carry it (nothing named sqlite3_recover_* is exported, and the sqlite3 shell's ".recover"
// fails there for want of the sqlite_dbpage table).
namespace DatabaseSalvage {

struct TableResult
{
    QString table;
    qint64 recovered = 0; // rows written into the new file
    qint64 refused = 0;   // rows read but refused by the new file (a key written twice)
    bool damaged = false; // the reading met damage in this table
    bool unreadable = false; // the table could not be read at all
    bool defaults = false;   // nothing salvaged: the settings rows of a new file were kept
};

struct Result
{
    QVector<TableResult> tables; // in the program's table order
    qint64 recovered() const;
};

// Reads every table of the program from source (an open connection to the damaged file) into a
// new database file at target, created with the program's tables and checked afterwards
// (engine check, row counts). Throws DbError when the new file cannot be made or fails its
// check; target is removed then.
Result salvage(Connection &source, const QString &target);

} // namespace DatabaseSalvage
