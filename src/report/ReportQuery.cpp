#include "report/ReportQuery.h"

#include <QSqlQuery>

namespace Report {

ReportRows run(Connection &c, const ReportQuery &q)
{
    QSqlQuery query = c.exec(q.sql, q.params);
    ReportRows rows = rowsFromQuery(query);
    query.finish();
    return rows;
}

} // namespace Report
