#include "data/StockQuantity.h"

#include "data/Connection.h"

namespace StockQuantity {

namespace {
// The flag values that move stock: a purchase line of a register part, a job line of a part.
// %1 wraps the line's code for the match: as it is, or upper-cased.
const QString kBoughtSum = QStringLiteral(
    " select %1 as sq_no, sum(pro_qty) as sq_qty from order1 "
    " where stk_post = 2 group by %1 ");
const QString kUsedSum = QStringLiteral(
    " select %1 as sq_no, sum(qty) as sq_qty from service1 "
    " where stk_post = 1 group by %1 ");
} // namespace

double partOnHand(Connection &c, const QString &code)
{
    const QString sql = QStringLiteral(" select ")
                        + Connection::roundedSql(Connection::lines({
                            QStringLiteral(" coalesce((select pro_total from product where pro_no = :mpro_no1), 0) "),
                            QStringLiteral("  + coalesce((select sum(pro_qty) from order1 "
                                           " where pro_no = :mpro_no2 and stk_post = 2), 0) "),
                            QStringLiteral("  - coalesce((select sum(qty) from service1 "
                                           " where spr_no = :mpro_no3 and stk_post = 1), 0) "),
                        }));
    const QVariant v = c.scalar(sql, {{QStringLiteral("mpro_no1"), code},
                                      {QStringLiteral("mpro_no2"), code},
                                      {QStringLiteral("mpro_no3"), code}});
    return v.isNull() ? 0.0 : v.toDouble();
}

QString onHandJoins(const QString &alias, CodeMatch match)
{
    const bool upper = match == CodeMatch::IgnoreCase;
    const QString bought = kBoughtSum.arg(upper ? QStringLiteral("upper(pro_no)") : QStringLiteral("pro_no"));
    const QString used = kUsedSum.arg(upper ? QStringLiteral("upper(spr_no)") : QStringLiteral("spr_no"));
    const QString code = upper ? QStringLiteral("upper(%1.pro_no)").arg(alias) : alias + QStringLiteral(".pro_no");
    return QStringLiteral(" left join (%1) sq_in on sq_in.sq_no = %3 "
                          " left join (%2) sq_out on sq_out.sq_no = %3 ")
        .arg(bought, used, code);
}

QString onHandExpression(const QString &alias)
{
    return Connection::roundedSql(QStringLiteral("coalesce(%1.pro_total, 0) + coalesce(sq_in.sq_qty, 0)"
                                                 " - coalesce(sq_out.sq_qty, 0)")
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
    for (const auto &r : rows)
        out.insert(r.value(0).toString(), r.value(1).toDouble());
    return out;
}

} // namespace StockQuantity
