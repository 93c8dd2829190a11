#pragma once

#include "data/Connection.h"

#include <QStringList>
#include <QVariantHash>
#include <QVariantMap>
#include <QVector>
#include <functional>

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

// ---- Statements from the description ------------------------------------------------------
//
// Windows name a table's columns instead of writing out long statements by hand. Every
// parameter is named as the windows name them: "p" and the lower-case column name, bound
// without the colon ({"pcust_no", code}), written with it in SQL (:pcust_no).
//
//   conn.execWrite(Schema::insertSql("project"), Schema::bindValues("project", {}, row));
//   SqlParams p = Schema::bindValues("project", {}, row);
//   p.push_back({"pold_pro_no", oldCode});
//   conn.execWrite(Schema::updateSql("project", {}, {"PRO_NO"}, {"pold_pro_no"}), p);
//
// An empty column list means every column of the table in stored order but the
// auto-increment one. Table and column names are matched whatever their letter case and
// written as the description spells them. A table or column that the description does not
// have, a column named twice, or an update without a key is a programming error: these
// functions throw std::logic_error, never DbError.

// "PRO_NO" -> "ppro_no".
QString paramName(const QString &column);
// insert into T (A, B, ...) values (:pa, :pb, ...)
QString insertSql(const QString &table, const QStringList &columns = {});
// update T set A = :pa, B = :pb, ... where K1 = :pk1 and K2 = :pk2
// keyParams, when given, names the key parameters instead (one per key column), for a key
// that the update itself may change: where PRO_NO = :pold_pro_no.
QString updateSql(const QString &table, const QStringList &setColumns,
                  const QStringList &keyColumns, const QStringList &keyParams = {});
// The parameters of those columns (empty list: every column but the auto-increment one), in
// the same order, each with its value from values (keys are column names, any letter case) or
// else the column's empty value. A value for a column that is not listed is refused too, so
// that a misspelt key does not silently write an empty value.
SqlParams bindValues(const QString &table, const QStringList &columns, const QVariantMap &values);
SqlParams bindValues(const QString &table, const QStringList &columns, const QVariantHash &values);

// Inserts one row naming every column but the auto-increment one; columns missing from
// values get the empty value of their type ("" for text, 0 for numbers, null otherwise).
void insertRow(Connection &c, const QString &table, const QVariantMap &values);
// The empty value insertRow() gives a column that it is not told about.
QVariant emptyValue(const ColumnSpec &col);

// ---- Creation and upgrade ----------------------------------------------------------------

// Creates every table and index and the single settings rows on an empty database, stamped
// with the current version.
void create(Connection &c);
// The same inside the caller's transaction, the settings rows only when asked for (a copy
// brings its own).
void createObjects(Connection &c, bool settingsRows);

// One numbered upgrade: step N brings a database of version N-1 to version N. A step only
// adds to or reshapes what is there; the rows stay. Steps run inside the upgrade's one
// transaction, so a step neither begins nor commits.
struct UpgradeStep
{
    int version;      // the version the step brings the database to
    QString purpose;  // what the step changes, for the developers
    std::function<void(Connection &)> run;
};
// The steps of this program, numbered 1, 2, ... without gaps.
const QVector<UpgradeStep> &upgradeSteps();
// The version this program creates and works with: the number of the last step.
int currentVersion();

// The table that holds the version on the server; a server database without it is not one of
// ours.
inline const QString serverVersionTable = QStringLiteral("rodanza_version");

// Version stamped in the database (PRAGMA user_version in SQLite, the rodanza_version table in
// PostgreSQL), 0 when none.
int storedVersion(Connection &c);

enum class VersionState {
    Older,   // made by an older program: upgrade() brings it up to date
    Current, // nothing to do
    Newer,   // made by a newer program: this one must not touch it
};
// Reads the stamp only; changes nothing.
VersionState versionState(Connection &c);
// The message for a database that a newer program has stamped.
QString newerVersionText(int storedVersion);

// Runs every step the database lacks, in order, in one transaction, and stamps the version;
// any failure rolls all of it back and leaves the stamp as it was. A database of a newer
// version is refused (DbError of kind CannotOpen with newerVersionText()) and left untouched.
// Nothing happens at the current version.
void upgrade(Connection &c);
// The same with a list of steps of its own (tests), whose last number is the target version.
void upgrade(Connection &c, const QVector<UpgradeStep> &steps);

} // namespace Schema
