#pragma once

#include "data/Connection.h"

#include <QStringList>
#include <QVariantMap>
#include <QVector>

// Every table of the database with its columns in stored order, versioned so that a later
// change is an upgrade step.
namespace Schema {

// Abstract column types; sqlType() turns them into one engine's SQL.
enum class ColumnType {
    Text,     // text(n): VARCHAR(n)
    Float,    // money, quantities, litres
    SmallInt, // settings flags, statuses
    Integer,
    AutoInc,  // row identity assigned by the database; never named by an insert
    Date,     // date twin of a date-text column
    Memo,     // free text of any length
    Picture,  // binary picture
};

struct ColumnSpec
{
    QString name;
    ColumnType type;
    int size = 0; // characters, for Text only
};

struct TableSpec
{
    QString name;
    QVector<ColumnSpec> columns;

    QStringList columnNames() const;
    const ColumnSpec *column(const QString &name) const; // case-insensitive; nullptr if none
};

struct IndexSpec
{
    QString name;
    QString table;
    QString expression; // column list or expression inside the parentheses
    bool unique = false;
};

int currentVersion();
// Table names in creation order.
QStringList tableNames();
// The description every table is created from.
const QVector<TableSpec> &tables();
const TableSpec *table(const QString &name); // nullptr if none
const QVector<IndexSpec> &indexes();

// The one place where the engines differ: column types and the version stamp.
QString sqlType(const ColumnSpec &col, Connection::Engine engine);
QString createTableSql(const TableSpec &t, Connection::Engine engine);
QString createIndexSql(const IndexSpec &i);

// Creates every table and index and the single settings rows on an empty database.
void create(Connection &c);
// Brings a database made by an older version up to the current one.
void upgrade(Connection &c);
// Version stamped in the file, 0 when none.
int storedVersion(Connection &c);

// Inserts one row naming every column but the auto-increment one; columns missing from
// values get the empty value of their type ("" for text, 0 for numbers, null otherwise).
void insertRow(Connection &c, const QString &table, const QVariantMap &values);
// The empty value insertRow() gives a column that it is not told about.
QVariant emptyValue(const ColumnSpec &col);

} // namespace Schema
