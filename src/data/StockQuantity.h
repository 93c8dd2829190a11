#pragma once

#include <QHash>
#include <QString>

class Connection;

// Quantity on hand of a part. It is never stored: it is the part's opening quantity
// (PRO_TOTAL, 0 when empty) plus its purchase lines that count into stock (order1, STK_POST 2)
// minus its job lines that count out of stock (service1, STK_POST 1). A line belongs to the part
// whose code equals its own, letter case included (pro_no = :code), unless a list asks for
// CodeMatch::IgnoreCase. Every window and report works it out here, for one part or for the
// whole list in one statement.
namespace StockQuantity {

// One part; a code that is not in the register counts its lines from 0.
double partOnHand(Connection &c, const QString &code);

// How a line's code finds its part. The stock reports find the part without regard to letter
// case, so a line typed "ab-12" counts for the part "AB-12".
enum class CodeMatch { Exact, IgnoreCase };

// For lists and reports: left joins of the grouped sums to the product row aliased `alias`,
// and the on-hand expression over them. Use both in one statement:
//   "select p.pro_no, " + onHandExpression() + " as on_hand from product p " + onHandJoins()
QString onHandJoins(const QString &alias = QStringLiteral("p"), CodeMatch match = CodeMatch::Exact);
QString onHandExpression(const QString &alias = QStringLiteral("p"));

// Every part of the register with its quantity on hand as the column ON_HAND; callers may
// append " where ..." (on p.) and " order by ...".
QString partsWithOnHandSql();

// Code -> quantity on hand for every part of the register, read in one statement.
QHash<QString, double> allOnHand(Connection &c);

} // namespace StockQuantity
