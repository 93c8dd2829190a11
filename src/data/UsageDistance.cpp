#include "data/UsageDistance.h"

#include "data/Connection.h"

namespace UsageDistance {

QString isNumberTextSql(const Connection &c, const QString &column)
{
    if (c.isServer())
        return QStringLiteral("(trim(%1) ~ '^[0-9]+([.][0-9]*)?$')").arg(column);
    return QStringLiteral("(trim(%1) glob '[0-9]*' and trim(%1) not glob '*[^0-9.]*' and trim(%1) not glob '*.*.*')")
        .arg(column);
}

QString numberSql(const QString &column)
{
    return QStringLiteral("cast(trim(%1) as double precision)").arg(column);
}

namespace {
// The inner case keeps the conversion away from text that is no number: the server refuses it,
// and neither engine promises to test the conditions of an "and" in order.
QString guarded(const Connection &c, const QString &whenNumbers, const QString &otherwise)
{
    const QString beg = QStringLiteral("meter_beg");
    const QString end = QStringLiteral("meter_end");
    return QStringLiteral("(case when %1 and %2 then %3 else %4 end)")
        .arg(isNumberTextSql(c, beg), isNumberTextSql(c, end),
             QString(whenNumbers).replace(QLatin1String("{beg}"), numberSql(beg))
                 .replace(QLatin1String("{end}"), numberSql(end)),
             otherwise);
}
} // namespace

QString distanceSql(const Connection &c)
{
    return guarded(c, QStringLiteral("case when {end} >= {beg} then {end} - {beg} end"), QStringLiteral("null"));
}

QString problemSql(const Connection &c)
{
    return guarded(c, QStringLiteral("case when {end} < {beg} then 2 else 0 end"), QStringLiteral("1"));
}

} // namespace UsageDistance
