#include "fuel/FuelReports.h"

#include "core/AppTexts.h"
#include "data/Connection.h"
#include "data/FuelQuantity.h"
#include "report/ListLayout.h"

using namespace Report;

namespace FuelReports {

namespace {
const QString litresMask = QStringLiteral("###,###,##0.00");

ListColumn col(const QString &caption, const QString &column, double width, Align align = Align::Left,
               const QString &mask = QString())
{
    return {caption, column, width, align, mask};
}
} // namespace

ReportQuery stockQuery()
{
    return {FuelQuantity::tanksWithLitresSql(), {}};
}

ReportLayout stockLayout()
{
    const QVector<ListColumn> cols = {
        col(QStringLiteral("ที่"), QString(), 12, Align::Right),
        col(QStringLiteral("รหัสถังเก็บ"), QStringLiteral("TANK_FUEL_NO"), 35),
        col(QStringLiteral("ชื่อถังเก็บเชื้อเพลิง"), QStringLiteral("TANK_FUEL_NAME"), 100),
        col(QStringLiteral("จำนวนคงเหลือ / ลิตร"), FuelQuantity::litresColumn, 48.9, Align::Right, litresMask),
    };
    ReportLayout l = listLayout(QStringLiteral("ทะเบียนสินค้า"), cols);
    l.summary = Band(3);
    l.summary.add(Item::line(0, 1, listWidthMm, 1).pen(0.3));
    return l;
}

QString fuelTypesSql()
{
    return Connection::lines({QStringLiteral(" select type_fuel_name from type_fuel "),
                              QStringLiteral(" order by type_fuel_name ")});
}

ReportQuery usageQuery(const QString &fuelType, UsageOrder order)
{
    ReportQuery q;
    q.sql = QStringLiteral(" select * from Fuel \n");
    if (fuelType != AppTexts::allRows) {
        // The typed type is a pattern: it is tested on each fuel type once (stepping through the
        // type index from one to the next) rather than on a million rows, and the rows are read
        // by the exact types it matched, so that the first of them come from the index in order.
        q.sql = QStringLiteral(" with recursive v(x) as (select min(fuel_type) from fuel union all "
                               "select (select min(fuel_type) from fuel where fuel_type > v.x) from v where v.x is not null) \n")
                + q.sql;
        q.where(QStringLiteral("fuel_type in (select x from v where x like :mtype_fuel)"), QStringLiteral("mtype_fuel"),
                fuelType);
    }
    // The record's auto number after the chosen order keeps rows of equal keys in the order they
    // were written, the same on both engines.
    // Read in chunks along that order (ReportQuery::orderBy): the log is the longest table.
    switch (order) {
    case UsageOrder::FuelType: q.orderBy(QStringLiteral(" order by  fuel_type , fuel_auto \n"), {"fuel_type", "fuel_auto"}); break;
    case UsageOrder::Date: q.orderBy(QStringLiteral(" order by  efuel_date , fuel_auto \n"), {"efuel_date", "fuel_auto"}); break;
    case UsageOrder::BeginMeter: q.orderBy(QStringLiteral(" order by  Fuel_Beg , fuel_auto \n"), {"Fuel_Beg", "fuel_auto"}); break;
    case UsageOrder::Vehicle: q.orderBy(QStringLiteral(" order by  pro_no , fuel_auto \n"), {"pro_no", "fuel_auto"}); break;
    }
    return q;
}

ReportLayout usageLayout(int which)
{
    const QString title = QStringLiteral("การใช้งานเชื้อเพลิง");
    const QString litres = QStringLiteral("จำนวน/ลิตร");
    QVector<ListColumn> cols;
    if (which == 1)
        cols = {col(QStringLiteral("ที่"), QString(), 10, Align::Right),
                col(QStringLiteral("ชื่อหัวจ่าย"), QStringLiteral("FUEL_NAME"), 36),
                col(QStringLiteral("เชื้อเพลิง"), QStringLiteral("FUEL_TYPE"), 32),
                col(QStringLiteral("ทะเบียนพาหนะ"), QStringLiteral("PRO_NO"), 30),
                col(QStringLiteral("วันที่ใช้"), QStringLiteral("FUEL_DATE"), 24, Align::Center),
                col(QStringLiteral("เวลาที่ใช้"), QStringLiteral("FUEL_TIME"), 20, Align::Center),
                col(litres, QStringLiteral("FUEL_COUNT"), 43.9, Align::Right, litresMask)};
    else
        cols = {col(QStringLiteral("ที่"), QString(), 10, Align::Right),
                col(QStringLiteral("ชื่อหัวจ่าย"), QStringLiteral("FUEL_NAME"), 32),
                col(QStringLiteral("ทะเบียนพาหนะ"), QStringLiteral("PRO_NO"), 27),
                col(QStringLiteral("วันที่ใช้"), QStringLiteral("FUEL_DATE"), 22, Align::Center),
                col(QStringLiteral("เวลาที่ใช้"), QStringLiteral("FUEL_TIME"), 18, Align::Center),
                col(QStringLiteral("เลขหัวจ่ายเริ่ม"), QStringLiteral("FUEL_BEG"), 29, Align::Right, litresMask),
                col(QStringLiteral("เลขหัวจ่ายสิ้นสุด"), QStringLiteral("FUEL_END"), 29, Align::Right, litresMask),
                col(litres, QStringLiteral("FUEL_COUNT"), 28.9, Align::Right, litresMask)};
    ReportLayout l = listLayout(title, cols);
    l.summary = totalBand(cols, QStringLiteral("รวม"), QStringLiteral("FUEL_COUNT"));
    return l;
}

} // namespace FuelReports
