/*
 * Builds the SQL and small arithmetic behind a part's quantity on hand: opening quantity plus
 * purchase lines flagged 2, minus job lines flagged 1, every match made on upper-cased codes.
 * partOnHand runs the single-part statement; list queries splice onHandJoins and onHandExpression
 * into one statement, as partsWithOnHandSql and allOnHand do. Chunked reports use the correlated
 * onHandOfRowExpression instead. For a line change, lockPart comes first inside the caller's
 * transaction, then the read, then onHandAfter.
 */
#include "data/StockQuantity.h"

#include "core/Money.h"
#include "data/Connection.h"

namespace StockQuantity {

namespace {
// The flag values that move stock: a purchase line of a register part, a job line of a part.
const QString kBoughtSum = QStringLiteral(
    " select upper(pro_no) as sq_no, sum(pro_qty) as sq_qty from order1 "
    " where stk_post = 2 group by upper(pro_no) ");
// Summing per code before the join keeps one row per part on each side, so a part's many job lines
// cannot multiply its purchase sum, or the reverse.
const QString kUsedSum = QStringLiteral(
    " select upper(spr_no) as sq_no, sum(qty) as sq_qty from service1 "
    " where stk_post = 1 group by upper(spr_no) ");
} // namespace

QString partOnHandSql()
{
    return QStringLiteral(" select ")
                        + Connection::roundedSql(Connection::lines({
                            QStringLiteral(" coalesce((select pro_total from product where upper(pro_no) = upper(:mpro_no1)), 0) "),
                            QStringLiteral("  + coalesce((select sum(pro_qty) from order1 "
                                           " where upper(pro_no) = upper(:mpro_no2) and stk_post = 2), 0) "),
                            QStringLiteral("  - coalesce((select sum(qty) from service1 "
                                           " where upper(spr_no) = upper(:mpro_no3) and stk_post = 1), 0) "),
                        }));
}

double partOnHand(Connection &c, const QString &code)
{
    // Each placeholder appears once in the statement, so the same code is bound under three names.
    const QVariant v = c.scalar(partOnHandSql(), {{QStringLiteral("mpro_no1"), code},
                                      {QStringLiteral("mpro_no2"), code},
                                      {QStringLiteral("mpro_no3"), code}});
    return v.isNull() ? 0.0 : v.toDouble();
}

QString onHandJoins(const QString &alias)
{
    // The alias fills %3 in both join conditions; the two sums fill %1 and %2.
    return QStringLiteral(" left join (%1) sq_in on sq_in.sq_no = upper(%3.pro_no) "
                          " left join (%2) sq_out on sq_out.sq_no = upper(%3.pro_no) ")
        .arg(kBoughtSum, kUsedSum, alias);
}

QString onHandExpression(const QString &alias)
{
    return Connection::roundedSql(QStringLiteral("coalesce(%1.pro_total, 0) + coalesce(sq_in.sq_qty, 0)"
                                                 " - coalesce(sq_out.sq_qty, 0)")
                                      .arg(alias));
}

QString onHandOfRowExpression(const QString &alias)
{
    return Connection::roundedSql(
        QStringLiteral("coalesce(%1.pro_total, 0)"
                       " + coalesce((select sum(pro_qty) from order1 where upper(order1.pro_no) = upper(%1.pro_no)"
                       " and order1.stk_post = 2), 0)"
                       " - coalesce((select sum(qty) from service1 where upper(service1.spr_no) = upper(%1.pro_no)"
                       " and service1.stk_post = 1), 0)")
            .arg(alias));
}

QString partsWithOnHandSql()
{
    return QStringLiteral(" select p.*, ") + onHandExpression() + QStringLiteral(" as on_hand ")
           + QStringLiteral(" from product p ") + onHandJoins();
}

QHash<QString, double> allOnHand(Connection &c)
{
    QHash<QString, double> out;
    const auto rows = c.rows(QStringLiteral(" select p.pro_no, ") + onHandExpression()
                             + QStringLiteral(" as on_hand from product p ") + onHandJoins());
    // Column 0 is the code as stored and column 1 the rounded quantity.
    for (const auto &r : rows)
        out.insert(r.value(0).toString(), r.value(1).toDouble());
    return out;
}

// Because the match uses upper(), any letter case of the code locks the part's single row, and a
// code absent from the register returns false.
bool lockPart(Connection &c, const QString &code)
{
    // An update that changes nothing: plain SQL that both engines run, and on a server it
    // holds the row until commit (a select ... for update is not SQLite's).
    return c.execWrite(QStringLiteral(" update product set pro_no = pro_no where upper(pro_no) = upper(:mpro_no) "),
                       {{QStringLiteral("mpro_no"), code}})
           > 0;
}

double onHandAfter(double onHand, LineEffect effect, double oldQty, double newQty)
{
    const Money change = Money::fromDouble(newQty) - Money::fromDouble(oldQty);
    // Example: on hand 10 and a line going from 2 to 5 gives a change of 3, so 7 for a line that
    // takes out and 13 for one that brings in.
    const Money after = effect == LineEffect::TakesOut ? Money::fromDouble(onHand) - change
                                                       : Money::fromDouble(onHand) + change;
    return after.toDouble();
}

} // namespace StockQuantity
