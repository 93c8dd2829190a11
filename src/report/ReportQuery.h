#pragma once

#include "data/Connection.h"
#include "report/ReportEngine.h"
#include "report/ReportRow.h"

#include <memory>

// A report's statement composed from its criteria, with its parameters: the report window
// fills its grid with it and the command line lays the same rows out.
struct ReportQuery
{
    QString sql;
    SqlParams params;
    bool hasWhere = false;

    // Appends one condition line with its parameter: " where ..." the first time, " and ..."
    // after that. A criterion on "ทั้งหมด" adds none, so that rows with an empty column stay in.
    void where(const QString &condition, const QString &param, const QVariant &value);

    // Appends the order clause, ascending by keys (columns of the result, written as the
    // statement names them; the last one tells every row apart), after every where(). Such a
    // query is read in chunks (Report::feed, Report::run): each chunk its own statement that
    // starts after the last row of the one before, finished before the rows are used, so a
    // long report never holds the file's read lock for more than one chunk and a save of
    // another station waits at most that long.
    void orderBy(const QString &clause, const QStringList &keys);
    // A key may end in " desc" where the order runs down.
    QStringList orderKeys;
    static QString keyColumn(const QString &key); // the column of the rows a key reads
    int orderAt = -1; // where the order clause starts in sql

    // The statement of the chunk after the row whose keys had last (empty: the first chunk),
    // with its parameters; rows is the chunk's length.
    ReportQuery chunk(const QVector<QVariant> &last, bool nullsFirst, int rows) const;
};

namespace Report {
// Rows a chunk of an ordered report holds: a few thousand rows are read in milliseconds where
// an index gives the order, and well under a second where the engine sorts the table.
constexpr int chunkRows = 5000;
// The chunk length that run() and feed() take when given none: chunkRows, or what a test set
// to read a small fixture in many chunks (0 sets chunkRows again).
int defaultChunkRows();
void setDefaultChunkRows(int rows);
// Every row of the query, read at once (every statement is finished when this returns).
ReportRows run(Connection &c, const ReportQuery &q, int rowsPerChunk = 0);
// The same rows read as a layout needs them: the (first) statement runs now and throws as run()
// does, its rows are read later. The connection must stay open until the feed is done or gone.
std::unique_ptr<RowFeed> feed(Connection &c, const ReportQuery &q, int rowsPerChunk = 0);
} // namespace Report
