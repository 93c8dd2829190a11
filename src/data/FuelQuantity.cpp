/*
 * Works out a tank's litres left as intake minus dispensing. For one tank it uses two correlated
 * sums with the code bound twice; for the whole tank list it left-joins two grouped sums to the
 * tank rows. litresJoins and litresExpression must go into one statement together, because the
 * expression reads the aliases fq_in and fq_out that the joins give. tanksWithLitresSql and
 * allTanks are both built that way.
 */
#include "data/FuelQuantity.h"

#include "data/Connection.h"

namespace FuelQuantity {

namespace {
// Each table summed once, grouped by the tank code it books on; the tank list joins both.
const QString kIntakeSum =
    QStringLiteral(" select pro_no as fq_no, sum(fuel_count) as fq_litres from fill group by pro_no ");
const QString kDispensedSum =
    QStringLiteral(" select tank_no as fq_no, sum(fuel_count) as fq_litres from fuel group by tank_no ");
} // namespace

QString tankLitresSql()
{
    // Each subquery needs its own parameter name, so the one code is bound as :mpro_no1 and
    // :mpro_no2. Each coalesce turns a sum over no rows (null) into 0, so a tank with 120 litres
    // taken in and nothing dispensed gives 120 - 0 = 120 before Connection::roundedSql.
    return QStringLiteral(" select ")
                        + Connection::roundedSql(Connection::lines({
                            QStringLiteral(" coalesce((select sum(fuel_count) from fill where pro_no = :mpro_no1), 0) "),
                            QStringLiteral("  - coalesce((select sum(fuel_count) from fuel where tank_no = :mpro_no2), 0) "),
                        }));
}

double tankLitres(Connection &c, const QString &tankCode)
{
    const QVariant v = c.scalar(tankLitresSql(), {{QStringLiteral("mpro_no1"), tankCode}, {QStringLiteral("mpro_no2"), tankCode}});
    // A null result counts as 0 litres.
    return v.isNull() ? 0.0 : v.toDouble();
}

QString litresJoins(const QString &alias)
{
    // %3 is the tank alias, so the default gives joins on t.tank_fuel_no. Left joins keep a tank
    // that has no intake or no dispensing; its sum then comes back null.
    return QStringLiteral(" left join (%1) fq_in on fq_in.fq_no = %3.tank_fuel_no "
                          " left join (%2) fq_out on fq_out.fq_no = %3.tank_fuel_no ")
        .arg(kIntakeSum, kDispensedSum, alias);
}

QString litresExpression()
{
    // A tank missing from either grouped sum counts 0 on that side, through coalesce.
    return Connection::roundedSql(QStringLiteral("coalesce(fq_in.fq_litres, 0) - coalesce(fq_out.fq_litres, 0)"));
}

QString tanksWithLitresSql()
{
    return QStringLiteral(" select t.*, ") + litresExpression() + QStringLiteral(" as ") + litresColumn
           + QStringLiteral(" from tank_fuel t ") + litresJoins() + QStringLiteral(" order by t.tank_fuel_auto ");
}

QHash<QString, double> allTanks(Connection &c)
{
    QHash<QString, double> out;
    // Column 0 is the tank code and column 1 the litres. QHash::insert keeps the later row for a
    // code that is listed twice.
    const auto rows = c.rows(QStringLiteral(" select t.tank_fuel_no, ") + litresExpression()
                             + QStringLiteral(" from tank_fuel t ") + litresJoins());
    for (const auto &r : rows)
        out.insert(r.value(0).toString(), r.value(1).toDouble());
    return out;
}

} // namespace FuelQuantity
