/*
 * Prepares one insert for a table from the schema description and keeps one value per column other
 * than the auto-increment one. set fills a value, looked up by its upper-case name. insert binds
 * every value, runs the statement, then resets each value to its column's empty value.
 */
#include "data/RowInserter.h"

#include "data/Connection.h"
#include "data/DbError.h"

#include <QSqlError>
#include <stdexcept>

RowInserter::RowInserter(Connection &c, const QString &table) : m_table(table), m_query(c.database())
{
    const Schema::TableSpec *t = Schema::table(table);
    if (!t)
        throw std::logic_error("RowInserter: no table " + table.toStdString());
    for (const Schema::ColumnSpec &col : t->columns) {
        if (col.type == Schema::ColumnType::AutoInc)
            continue;
        // The index, m_columns, m_params and m_values are appended in step, skipping
        // auto-increment as insertSql does, so position i means the same column in each.
        m_index.insert(col.name.toUpper(), m_columns.size());
        m_columns << col;
        m_params << QLatin1Char(':') + Schema::paramName(col.name);
        m_values << Schema::emptyValue(col);
    }
    const QString sql = Schema::insertSql(table);
    if (!m_query.prepare(sql))
        throw DbError::fromSql(m_query.lastError(), sql);
}

RowInserter &RowInserter::set(const QString &column, const QVariant &value)
{
    // Column names match in any letter case.
    const auto it = m_index.constFind(column.toUpper());
    if (it == m_index.constEnd())
        throw std::logic_error("RowInserter: no column " + column.toStdString() + " in "
                               + m_table.toStdString());
    m_values[it.value()] = value;
    return *this;
}

void RowInserter::insert()
{
    for (int i = 0; i < m_values.size(); ++i)
        m_query.bindValue(m_params.at(i), m_values.at(i));
    // On failure the row's values stay set and m_count is unchanged, so the row can be corrected
    // and inserted again.
    if (!m_query.exec())
        throw DbError::fromSql(m_query.lastError(), m_query.lastQuery());
    ++m_count;
    for (int i = 0; i < m_columns.size(); ++i)
        m_values[i] = Schema::emptyValue(m_columns.at(i));
}
