/*
 * Lists the litres left in each tank, running its query as soon as the window is first shown. The
 * statement comes from FuelReports::stockQuery and the printed page from FuelReports::stockLayout.
 * The litres column name comes from FuelQuantity::litresColumn.
 */
#include "fuel/Trep_stock_fuel.h"

#include "data/FuelQuantity.h"
#include "fuel/FuelLogs.h"
#include "fuel/FuelReports.h"

namespace {
ReportWindowDescription describe()
{
    ReportWindowDescription d;
    d.className = QStringLiteral("Trep_stock_fuel");
    d.caption = QStringLiteral(" ทะเบียนเชื้อเพลิง");
    d.position = QPoint(15, 5);
    d.size = QSize(760, 480);
    d.prints = {{QStringLiteral("printButton"), QStringLiteral("พิมพ์")}};
    d.printsFirst = true;
    d.gridColumns = {{QStringLiteral("TANK_FUEL_NO"), QStringLiteral("รหัสถังเก็บเชื้อเพลิง"), 176, true, QString()},
                     {QStringLiteral("TANK_FUEL_NAME"), QStringLiteral("ชื่อเชื้อเพลิง"), 347, false, QString()},
                     {FuelQuantity::litresColumn, QStringLiteral("จำนวนคงเหลือ / ลิตร"), 143, true, FuelLogs::litresMask}};
    return d;
}
} // namespace

Trep_stock_fuel::Trep_stock_fuel(QWidget *parent) : ReportWindow(describe(), parent) {}

void Trep_stock_fuel::firstShow()
{
    process();
}

ReportQuery Trep_stock_fuel::composeQuery()
{
    return FuelReports::stockQuery();
}

// There is only one print button, so which is ignored.
Report::ReportLayout Trep_stock_fuel::printLayout(int) const
{
    return FuelReports::stockLayout();
}
