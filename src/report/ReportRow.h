#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <initializer_list>
#include <memory>
#include <utility>

class QSqlQuery;
class QSqlRecord;

namespace Report {

// Column names shared by every row of one result; looked up without regard to letter case,
// as the database engine does.
class ReportColumns
{
public:
    int indexOf(const QString &name) const { return m_index.value(name.toUpper(), -1); }
    int add(const QString &name);
    const QStringList &names() const { return m_names; }
    int count() const { return int(m_names.size()); }

private:
    QStringList m_names;
    QHash<QString, int> m_index;
};

// Rows worked out in the program whose values are made only when a grid or a page reads them: a
// report of a quarter of a million rows then keeps a few figures per row, not a value per cell.
class RowSource
{
public:
    virtual ~RowSource() = default;
    // The value of a column (an index into the rows' ReportColumns) of row `row`.
    virtual QVariant value(int row, int column) const = 0;
};

// One row fed to a report: column name -> value.
class ReportRow
{
public:
    ReportRow();
    ReportRow(std::initializer_list<std::pair<QString, QVariant>> values);
    ReportRow(std::shared_ptr<const ReportColumns> columns, QVector<QVariant> values);
    // Row `row` of source, read through it.
    ReportRow(std::shared_ptr<const ReportColumns> columns, std::shared_ptr<const RowSource> source, int row);

    // Invalid QVariant when the row has no such column.
    QVariant value(const QString &column) const;
    QString text(const QString &column) const { return value(column).toString(); }
    double number(const QString &column) const { return value(column).toDouble(); }
    bool has(const QString &column) const { return m_columns->indexOf(column) >= 0; }
    void set(const QString &column, const QVariant &v);

    const ReportColumns &columns() const { return *m_columns; }

private:
    std::shared_ptr<const ReportColumns> m_columns;
    QVector<QVariant> m_values; // unless read through m_source
    std::shared_ptr<const RowSource> m_source;
    int m_row = 0;
};

using ReportRows = QVector<ReportRow>;

// Every row of an executed query (positioned before its first row); the rows share one
// column list.
ReportRows rowsFromQuery(QSqlQuery &query);
ReportRows rowsFromRecords(const QVector<QSqlRecord> &records);

} // namespace Report
