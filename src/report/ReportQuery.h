#pragma once

#include "data/Connection.h"
#include "report/ReportRow.h"

// A report's statement composed from its criteria, with its parameters: the report window
// fills its grid with it and the command line lays the same rows out.
struct ReportQuery
{
    QString sql;
    SqlParams params;
};

namespace Report {
// Every row of the query, read at once (the statement is finished when this returns).
ReportRows run(Connection &c, const ReportQuery &q);
} // namespace Report
