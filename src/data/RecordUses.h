#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

class Connection;

// Which records name a register's row, and how many do. No table declares a foreign key: a log,
// job or purchase copies the code (or, for types and dispensers, the name) of the row it refers
// to. A row still named so must not be deleted, or those records would point at nothing and the
// reports would show blanks. The windows' delete steps ask here, inside the delete's
// transaction, so that a use another station saves meanwhile is counted too (every save takes
// the database's write turn first: Connection).
namespace RecordUses {

// One kind of record that refers to a register's row: its table and column, and what the clerk
// calls those records.
struct Use
{
    QString table;
    QString column;
    QString place;
};

// A register: its table, the column its rows are referred to by, and every use of it.
struct Register
{
    QString table;
    QString column;
    QVector<Use> uses;
    bool anyCase = false; // a part code is one code whatever its letter case (StockQuantity)
};

const QVector<Register> &registers();
// The register kept in table (any letter case); nullptr for a table nothing refers to.
const Register *registerOf(const QString &table);

struct Count
{
    QString place;
    int count = 0;
};

// The records that name the row of table whose keyColumn holds key, one entry per kind of use
// found (kinds without any are left out). A value that another row of the same register
// still carries (two dispensers of one name) is no loss: it counts nothing.
QVector<Count> countUses(Connection &c, const QString &table, const QString &keyColumn, const QVariant &key);

// "ลบข้อมูลนี้ไม่ได้ ..." naming each kind of use with its number of records; empty when the
// counts are empty.
QString refusalText(const QVector<Count> &counts);

// Both in one: the refusal for that row, or an empty text when it may go.
QString refusal(Connection &c, const QString &table, const QString &keyColumn, const QVariant &key);

} // namespace RecordUses
