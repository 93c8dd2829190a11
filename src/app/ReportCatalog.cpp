#include "app/ReportCatalog.h"

// Report headers, one line per report kind.
#include "stock/StockReports.h"
#include "vehicles/VehicleReports.h"

namespace ReportCatalog {

QVector<ReportCommand::Kind> builtInKinds()
{
    // One entry per report kind, in the order "report --list" prints them.
    QVector<ReportCommand::Kind> kinds = {
        {QStringLiteral("reorder"), QStringLiteral("รายงานสินค้าถึงจุดสั่งซื้อ [--order name]"),
         [](Connection &c, const QStringList &o) {
             return StockReports::reorderReport(c, o.contains(QStringLiteral("name")) ? StockReports::ReorderOrder::Name
                                                                                      : StockReports::ReorderOrder::Code);
         }},
        {QStringLiteral("parts"), QStringLiteral("ทะเบียนสินค้า, every part [--order code]"),
         [](Connection &c, const QStringList &o) {
             return StockReports::partsListReport(StockReports::searchParts(
                 c, StockReports::PartSearch::All, QString(), !o.contains(QStringLiteral("code"))));
         }},
    };
    kinds += VehicleReports::commandKinds(); // vehicles, vehicle-use, accidents
    return kinds;
}

void registerBuiltIns()
{
    for (const ReportCommand::Kind &k : builtInKinds())
        ReportCommand::registerKind(k);
}

} // namespace ReportCatalog
