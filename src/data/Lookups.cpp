/*
 * Looks up a driver's name by code, or a code by name, one row at a time, and gives the column and
 * join fragments that put the name into a list statement.
 */
#include "data/Lookups.h"

#include "core/AppTexts.h"
#include "data/Connection.h"

namespace Lookups {

QString driverName(Connection &c, const QString &perNo)
{
    const auto rows = c.rows(QStringLiteral("select per_no, per_name from person where per_no =:q_t_no"),
                             {{QStringLiteral("q_t_no"), perNo}});
    // When several rows match, the first one returned gives the name.
    return rows.isEmpty() ? QString() : rows.first().value(QStringLiteral("per_name")).toString();
}

QString driverCodeByName(Connection &c, const QString &perName)
{
    const auto rows = c.rows(QStringLiteral("select per_no, per_name from person where per_name =:q_t_name"),
                             {{QStringLiteral("q_t_name"), perName}});
    // No driver by that exact name gives AppTexts::missingName rather than an empty code.
    return rows.isEmpty() ? AppTexts::missingName : rows.first().value(QStringLiteral("per_no")).toString();
}

QString driverNameColumn()
{
    // Reads the alias drv, so it only works together with driverNameJoin in the same statement.
    return QStringLiteral(" coalesce(drv.per_name, '-----') as mper_name ");
}

QString driverNameJoin(const QString &codeColumn)
{
    // per_no is a unique key, so the join never repeats a row of the list.
    return QStringLiteral(" left join person drv on drv.per_no = %1 ").arg(codeColumn);
}

} // namespace Lookups
