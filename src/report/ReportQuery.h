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
};

namespace Report {
// Every row of the query, read at once (the statement is finished when this returns).
ReportRows run(Connection &c, const ReportQuery &q);
// The same rows read as a layout needs them: the statement runs now (and throws as run() does),
// its rows are read later. The connection must stay open until the feed is done or gone.
std::unique_ptr<RowFeed> feed(Connection &c, const ReportQuery &q);
} // namespace Report
