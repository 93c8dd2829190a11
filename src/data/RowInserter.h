#pragma once

#include "data/Schema.h"

#include <QHash>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <QVector>

class Connection;

// Inserts many rows into one table through one prepared statement (Schema::insertSql),
// re-bound for every row. Every column but the auto-increment one is named; a column not set
// for a row gets the empty value of its type. For bulk work inside one transaction. A table or
// column the schema does not have is a programming error (std::logic_error).
class RowInserter
{
public:
    RowInserter(Connection &c, const QString &table);

    RowInserter &set(const QString &column, const QVariant &value);
    // Writes the row and starts the next one from empty values.
    void insert();
    int count() const { return m_count; }

private:
    QString m_table;
    QSqlQuery m_query;
    QVector<Schema::ColumnSpec> m_columns;
    QHash<QString, int> m_index; // upper-case column name -> position
    QStringList m_params;        // ":pcol" of each column, in m_columns order
    QVector<QVariant> m_values;
    int m_count = 0;
};
