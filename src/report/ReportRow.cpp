/*
 * Keeps report rows either as values indexed through a column list that the rows of one result
 * share, or as positions read through a RowSource. Names match regardless of letter case. A row
 * that is changed copies what it shares before writing, so other rows never see the change.
 * rowsFromQuery and rowsFromRecords build one column list from the first row or record and give it
 * to every row.
 */
#include "report/ReportRow.h"

#include "data/Connection.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace Report {

// Names are keyed by their upper-case form: adding "Amount" after "AMOUNT" returns the first index
// and keeps the first spelling.
int ReportColumns::add(const QString &name)
{
    const QString key = name.toUpper();
    const auto it = m_index.constFind(key);
    if (it != m_index.constEnd())
        return *it;
    m_names << name;
    m_index.insert(key, int(m_names.size()) - 1);
    return int(m_names.size()) - 1;
}

// An empty column list rather than none, so value(), has() and columns() work on a default row.
ReportRow::ReportRow() : m_columns(std::make_shared<ReportColumns>()) {}

// A name given twice, in any case, keeps the later value: {{"a",1},{"A",2}} holds one column with
// 2.
ReportRow::ReportRow(std::initializer_list<std::pair<QString, QVariant>> values)
{
    auto cols = std::make_shared<ReportColumns>();
    for (const auto &v : values) {
        const int i = cols->add(v.first);
        if (i >= m_values.size())
            m_values.resize(i + 1);
        m_values[i] = v.second;
    }
    m_columns = std::move(cols);
}

ReportRow::ReportRow(std::shared_ptr<const ReportColumns> columns, QVector<QVariant> values)
    : m_columns(std::move(columns)), m_values(std::move(values))
{
    // Pads missing values with invalid QVariants or drops extra ones, so every index of the column
    // list has a value.
    m_values.resize(m_columns->count());
}

ReportRow::ReportRow(std::shared_ptr<const ReportColumns> columns, std::shared_ptr<const RowSource> source, int row)
    : m_columns(std::move(columns)), m_source(std::move(source)), m_row(row)
{
}

QVariant ReportRow::value(const QString &column) const
{
    const int i = m_columns->indexOf(column);
    if (i < 0)
        return QVariant();
    return m_source ? m_source->value(m_row, i) : m_values.at(i);
}

void ReportRow::set(const QString &column, const QVariant &v)
{
    if (m_source) {
        // A row changed is a row of its own.
        m_values.resize(m_columns->count());
        for (int c = 0; c < m_values.size(); ++c)
            m_values[c] = m_source->value(m_row, c);
        // From here value() reads m_values, which now hold a copy of every value the source gave.
        m_source.reset();
    }
    int i = m_columns->indexOf(column);
    if (i < 0) {
        // A new column: this row gets its own column list.
        auto cols = std::make_shared<ReportColumns>(*m_columns);
        i = cols->add(column);
        m_columns = std::move(cols);
        m_values.resize(m_columns->count());
    }
    m_values[i] = v;
}

namespace {
std::shared_ptr<ReportColumns> columnsOf(const QSqlRecord &rec)
{
    auto cols = std::make_shared<ReportColumns>();
    for (int i = 0; i < rec.count(); ++i)
        cols->add(rec.fieldName(i));
    return cols;
}
} // namespace

ReportRows rowsFromQuery(QSqlQuery &query)
{
    ReportRows out;
    std::shared_ptr<const ReportColumns> cols;
    int n = 0;
    while (query.next()) {
        if (!cols) {
            auto c = columnsOf(query.record());
            n = c->count();
            cols = std::move(c);
        }
        QVector<QVariant> values(n);
        for (int i = 0; i < n; ++i)
            values[i] = Connection::readValue(query.value(i));
        out.push_back(ReportRow(cols, std::move(values)));
    }
    return out;
}

ReportRows rowsFromRecords(const QVector<QSqlRecord> &records)
{
    ReportRows out;
    if (records.isEmpty())
        return out;
    // Every record is read with its own field count, and the row constructor pads or cuts it to
    // this first record's columns.
    std::shared_ptr<const ReportColumns> cols = columnsOf(records.first());
    out.reserve(records.size());
    for (const QSqlRecord &rec : records) {
        QVector<QVariant> values(rec.count());
        for (int i = 0; i < rec.count(); ++i)
            values[i] = Connection::readValue(rec.value(i));
        out.push_back(ReportRow(cols, std::move(values)));
    }
    return out;
}

} // namespace Report
