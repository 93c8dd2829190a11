#include "app/ReportCatalog.h"

#include "app/SideFiles.h"
#include "core/AppTexts.h"
#include "core/ThaiDate.h"
#include "report/OutputFile.h"
#include "report/ReportEngine.h"

// Report headers, one line per report kind.
#include "fuel/FuelReports.h"
#include "stock/StockReports.h"
#include "vehicles/VehicleReports.h"

namespace ReportCatalog {

namespace {

using ReportCommand::Option;
using ReportCommand::Values;
using Type = ReportCommand::Option::Type;

Option choice(const QString &name, const QStringList &choices, const QString &fallback)
{
    return {name, Type::Choice, choices, fallback, QString()};
}

Option date(const QString &name)
{
    return {name, Type::Date, {}, QString(), QString()}; // today when left out
}

Option text(const QString &name, const QString &valueName, const QString &fallback)
{
    return {name, Type::Text, {}, fallback, valueName};
}

const Option layoutOption = choice(QStringLiteral("--layout"), {QStringLiteral("1"), QStringLiteral("2")},
                                   QStringLiteral("1"));

int layoutOf(const Values &v)
{
    return v.value(QStringLiteral("--layout")).toInt();
}

QVector<ReportCommand::Kind> vehicleKinds()
{
    using namespace VehicleReports;
    const QString code = QStringLiteral("code");
    const QString dateOrder = QStringLiteral("date");
    return {
        {QStringLiteral("vehicles"), QStringLiteral("ทะเบียนพาหนะ"),
         {choice(QStringLiteral("--status"),
                 {allText, QStringLiteral("ใช้งานได้"), QStringLiteral("ชำรุด"), QStringLiteral("all"),
                  QStringLiteral("working"), QStringLiteral("damaged")},
                 QString()),
          choice(QStringLiteral("--order"), {code, QStringLiteral("type"), QStringLiteral("year"), QStringLiteral("owner")},
                 code),
          layoutOption},
         {},
         [](Connection &c, const Values &v) {
             const QString s = v.value(QStringLiteral("--status"));
             const Status status = s == allText || s == QLatin1String("all") ? Status::All
                                   : s == QStringLiteral("ใช้งานได้") || s == QLatin1String("working") ? Status::Working
                                   : s == QStringLiteral("ชำรุด") || s == QLatin1String("damaged") ? Status::Damaged
                                                                                                 : Status::NotChosen;
             const QString ord = v.value(QStringLiteral("--order"));
             const ProjectOrder order = ord == QLatin1String("type")    ? ProjectOrder::Type
                                        : ord == QLatin1String("year")  ? ProjectOrder::Year
                                        : ord == QLatin1String("owner") ? ProjectOrder::Owner
                                                                        : ProjectOrder::Code;
             return Report::layout(projectLayout(layoutOf(v)), VehicleReports::run(c, projectQuery(status, order)));
         }},
        {QStringLiteral("vehicle-use"), QStringLiteral("การใช้งานพาหนะ, from one day to another"),
         {date(QStringLiteral("--from")), date(QStringLiteral("--to")),
          choice(QStringLiteral("--order"), {code, dateOrder}, code), layoutOption},
         [](const Values &v) {
             if (ReportCommand::dateValue(v, QStringLiteral("--from")) > ReportCommand::dateValue(v, QStringLiteral("--to")))
                 return QStringLiteral("--from %1 is after --to %2")
                     .arg(DateToThaiText(ReportCommand::dateValue(v, QStringLiteral("--from"))),
                          DateToThaiText(ReportCommand::dateValue(v, QStringLiteral("--to"))));
             return QString();
         },
         [](Connection &c, const Values &v) {
             const UseOrder order = v.value(QStringLiteral("--order")) == QLatin1String("date") ? UseOrder::Date : UseOrder::Code;
             return Report::layout(useLayout(layoutOf(v)),
                                   VehicleReports::run(c, useQuery(ReportCommand::dateValue(v, QStringLiteral("--from")),
                                                                   ReportCommand::dateValue(v, QStringLiteral("--to")),
                                                                   order)));
         }},
        {QStringLiteral("accidents"), QStringLiteral("รายงานอุบัติเหตุ, of a vehicle and a driver"),
         {text(QStringLiteral("--vehicle"), QStringLiteral("CODE|") + allText, allText),
          text(QStringLiteral("--driver"), QStringLiteral("CODE|") + allText, allText),
          choice(QStringLiteral("--order"), {code, dateOrder}, code), layoutOption},
         {},
         [](Connection &c, const Values &v) {
             const AccidentOrder order = v.value(QStringLiteral("--order")) == QLatin1String("date") ? AccidentOrder::Date
                                                                                         : AccidentOrder::Code;
             return Report::layout(accidentLayout(layoutOf(v)),
                                   VehicleReports::run(c, accidentQuery(v.value(QStringLiteral("--vehicle")),
                                                                        v.value(QStringLiteral("--driver")), order)));
         }},
    };
}

QVector<ReportCommand::Kind> fuelKinds()
{
    using namespace FuelReports;
    const QString type = QStringLiteral("type");
    return {
        {QStringLiteral("fuel-stock"), QStringLiteral("ทะเบียนเชื้อเพลิง, the litres left in every tank"),
         {},
         {},
         [](Connection &c, const Values &) { return Report::layout(stockLayout(), FuelReports::run(c, stockQuery())); }},
        {QStringLiteral("fuel-use"), QStringLiteral("การใช้งานเชื้อเพลิง, of one fuel type or of all"),
         {text(QStringLiteral("--type"), QStringLiteral("NAME|") + AppTexts::allRows, AppTexts::allRows),
          choice(QStringLiteral("--order"), {type, QStringLiteral("date"), QStringLiteral("meter"), QStringLiteral("vehicle")},
                 type),
          layoutOption},
         {},
         [](Connection &c, const Values &v) {
             const QString ord = v.value(QStringLiteral("--order"));
             const UsageOrder order = ord == QLatin1String("date")      ? UsageOrder::Date
                                      : ord == QLatin1String("meter")   ? UsageOrder::BeginMeter
                                      : ord == QLatin1String("vehicle") ? UsageOrder::Vehicle
                                                                        : UsageOrder::FuelType;
             return Report::layout(usageLayout(layoutOf(v)),
                                   FuelReports::run(c, usageQuery(v.value(QStringLiteral("--type")), order)));
         }},
    };
}

} // namespace

QVector<ReportCommand::Kind> builtInKinds()
{
    const QString code = QStringLiteral("code");
    const QString name = QStringLiteral("name");
    // One entry per report kind, in the order "report --list" prints them.
    QVector<ReportCommand::Kind> kinds = {
        {QStringLiteral("reorder"), QStringLiteral("รายงานสินค้าถึงจุดสั่งซื้อ"),
         {choice(QStringLiteral("--order"), {code, name}, code)},
         {},
         [name](Connection &c, const Values &v) {
             return StockReports::reorderReport(c, v.value(QStringLiteral("--order")) == name
                                                       ? StockReports::ReorderOrder::Name
                                                       : StockReports::ReorderOrder::Code);
         }},
        {QStringLiteral("parts"), QStringLiteral("ทะเบียนสินค้า, every part"),
         {choice(QStringLiteral("--order"), {name, code}, name)},
         {},
         [name](Connection &c, const Values &v) {
             return StockReports::partsListReport(StockReports::searchParts(
                 c, StockReports::PartSearch::All, QString(), v.value(QStringLiteral("--order")) == name));
         }},
    };
    kinds += vehicleKinds(); // vehicles, vehicle-use, accidents
    kinds += fuelKinds();    // fuel-stock, fuel-use
    return kinds;
}

void registerBuiltIns()
{
    for (const ReportCommand::Kind &k : builtInKinds())
        ReportCommand::registerKind(k);
    // The help pages and the about text beside the database are the program's too.
    OutputFile::addOwnedNames(SideFiles::names());
}

} // namespace ReportCatalog
