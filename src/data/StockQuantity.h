#pragma once

#include <QHash>
#include <QString>

class Connection;

// Quantity on hand of a part. It is never stored: it is the part's opening quantity
// (PRO_TOTAL, 0 when empty) plus its purchase lines that count into stock (order1, STK_POST 2)
// minus its job lines that count out of stock (service1, STK_POST 1). Every window and report
// works it out here, for one part or for the whole list in one statement.
//
// Letter case: a part code is one code whatever its letter case. A line typed "ab-12" belongs
// to the part "AB-12" in the register, the job and purchase windows and every stock report
// alike, since all of them match upper(code) = upper(code) here; the database refuses a second
// part whose code differs only in letter case (the unique index on upper(PRO_NO)), and the
// line indexes are on upper(code) so that the match is an index search. upper() folds the
// Latin letters the same way in both engines; Thai has no letter case.
namespace StockQuantity {

// One part; a code that is not in the register counts its lines from 0.
double partOnHand(Connection &c, const QString &code);
// Its statement, with the code bound to :mpro_no1, :mpro_no2 and :mpro_no3.
QString partOnHandSql();

// For lists and reports: left joins of the grouped sums to the product row aliased `alias`,
// and the on-hand expression over them. Use both in one statement:
//   "select p.pro_no, " + onHandExpression() + " as on_hand from product p " + onHandJoins()
QString onHandJoins(const QString &alias = QStringLiteral("p"));
QString onHandExpression(const QString &alias = QStringLiteral("p"));
// The same quantity for each product row of a list read a block at a time (a report in chunks):
// the sums of that row's lines only, read from the line indexes, so a block of rows costs its own
// lines and not every line of every part again. No joins are needed.
QString onHandOfRowExpression(const QString &alias = QStringLiteral("p"));

// Every part of the register with its quantity on hand as the column ON_HAND; callers may
// append " where ..." (on p.) and " order by ...".
QString partsWithOnHandSql();

// Code -> quantity on hand for every part of the register, read in one statement.
QHash<QString, double> allOnHand(Connection &c);

// ---- changing a line, inside the caller's write transaction -----------------------------

// Which way a line moves stock while it exists.
enum class LineEffect {
    TakesOut, // a job line of a part (service1, STK_POST 1)
    BringsIn, // a purchase line of a register part (order1, STK_POST 2)
};

// Holds the part's row until the transaction ends, so that two stations changing lines of the
// same part take turns: the second one reads the quantity on hand only after the first has
// committed. (The embedded engine's write transaction already holds the whole file; a server
// locks the row.) Returns whether the register has the part.
bool lockPart(Connection &c, const QString &code);

// The quantity on hand of the part once a line of it goes from oldQty to newQty (0 for a line
// being added or removed): on hand − (new − old) for a line that takes out, on hand − (old −
// new) for one that brings in. Worked out in fixed point, so 0.3 taken from 0.1 + 0.2 leaves 0.
double onHandAfter(double onHand, LineEffect effect, double oldQty, double newQty);

} // namespace StockQuantity
