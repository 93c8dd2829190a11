#include "report/ReportQuery.h"

#include <QSqlQuery>

void ReportQuery::where(const QString &condition, const QString &param, const QVariant &value)
{
    sql += (hasWhere ? QStringLiteral(" and ") : QStringLiteral(" where ")) + condition + QStringLiteral(" \n");
    hasWhere = true;
    params.push_back({param, value});
}

namespace Report {

ReportRows run(Connection &c, const ReportQuery &q)
{
    QSqlQuery query = c.exec(q.sql, q.params);
    ReportRows rows = rowsFromQuery(query);
    query.finish();
    return rows;
}

} // namespace Report
