#include "report/ReportQuery.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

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

namespace {
class StatementRows : public RowFeed
{
public:
    explicit StatementRows(QSqlQuery query) : m_query(std::move(query)) {}

    bool read(ReportRows &into, int count) override
    {
        for (int i = 0; i < count; ++i) {
            if (!m_query.next()) {
                const QSqlError error = m_query.lastError();
                const QString sql = m_query.lastQuery();
                m_query.finish();
                if (error.isValid())
                    throw DbError::fromSql(error, sql);
                return false;
            }
            if (!m_columns) {
                auto c = std::make_shared<ReportColumns>();
                const QSqlRecord rec = m_query.record();
                for (int f = 0; f < rec.count(); ++f)
                    c->add(rec.fieldName(f));
                m_columns = std::move(c);
            }
            const int n = m_columns->count();
            QVector<QVariant> values(n);
            for (int f = 0; f < n; ++f)
                values[f] = Connection::readValue(m_query.value(f));
            into.push_back(ReportRow(m_columns, std::move(values)));
        }
        return true;
    }

private:
    QSqlQuery m_query;
    std::shared_ptr<const ReportColumns> m_columns;
};
} // namespace

std::unique_ptr<RowFeed> feed(Connection &c, const ReportQuery &q)
{
    QSqlQuery query = c.exec(q.sql, q.params);
    return std::make_unique<StatementRows>(std::move(query));
}

} // namespace Report
