/*
 * Lists every built-in kind of the report command: its name, caption and options with their
 * defaults, an optional check of the option values, and how the document is made from a
 * connection. A kind either builds a finished document or prepares a Layouter that lays out pages
 * from rows. builtInKinds turns each prepare-only kind into a build that takes the Layouter's
 * result. registerBuiltIns hands the list to ReportCommand and adds the side files to the names
 * the output may own.
 */
#include "app/ReportCatalog.h"

#include "app/SideFiles.h"
#include "core/AppTexts.h"
#include "core/ThaiDate.h"
#include "platform/Console.h"
#include "report/OutputFile.h"
#include "report/ReportEngine.h"

#include <cmath>
#include <optional>

// Report headers, one line per report kind.
#include "fuel/FuelEconomyReport.h"
#include "fuel/FuelReports.h"
#include "maintenance/JobReports.h"
#include "stock/StockReports.h"
#include "vehicles/OwnerStatement.h"
#include "vehicles/VehicleReports.h"

namespace ReportCatalog {

namespace {

using ReportCommand::Option;
using ReportCommand::Values;
using Type = ReportCommand::Option::Type;

// The fields are name, type, allowed values, default, and the value's placeholder name; a choice
// has no placeholder.
Option choice(const QString &name, const QStringList &choices, const QString &fallback)
{
    return {name, Type::Choice, choices, fallback, QString()};
}

// A date has neither choices nor a default text.
Option date(const QString &name)
{
    return {name, Type::Date, {}, QString(), QString()}; // today when left out
}

// valueName is the placeholder shown for the value, such as CODE|, followed by the text for all
// rows.
Option text(const QString &name, const QString &valueName, const QString &fallback)
{
    return {name, Type::Text, {}, fallback, valueName};
}

// One option shared by every kind with two layouts, defaulting to the first.
const Option layoutOption = choice(QStringLiteral("--layout"), {QStringLiteral("1"), QStringLiteral("2")},
                                   QStringLiteral("1"));

// The layout and its rows, to be laid out as a preview shows them or in one piece.
std::unique_ptr<Report::Layouter> pages(Report::ReportLayout layout, Report::ReportRows rows)
{
    return std::make_unique<Report::Layouter>(std::move(layout), std::move(rows));
}

// The rows read as the pages need them: the first page comes before the last row is read.
std::unique_ptr<Report::Layouter> pages(Report::ReportLayout layout, std::unique_ptr<Report::RowFeed> rows)
{
    return std::make_unique<Report::Layouter>(std::move(layout), std::move(rows));
}

// The choice list allows only "1" and "2".
int layoutOf(const Values &v)
{
    return v.value(QStringLiteral("--layout")).toInt();
}

QVector<ReportCommand::Kind> vehicleKinds()
{
    using namespace VehicleReports;
    // Each of these texts is both a choice and a default.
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
         {},
         [](Connection &c, const Values &v) {
             // Thai or English words are accepted for each status. Anything else, the empty
             // default included, gives NotChosen.
             const QString s = v.value(QStringLiteral("--status"));
             const Status status = s == allText || s == QLatin1String("all") ? Status::All
                                   : s == QStringLiteral("ใช้งานได้") || s == QLatin1String("working") ? Status::Working
                                   : s == QStringLiteral("ชำรุด") || s == QLatin1String("damaged") ? Status::Damaged
                                                                                                 : Status::NotChosen;
             const QString ord = v.value(QStringLiteral("--order"));
             // Any value other than type, year or owner orders by code.
             const ProjectOrder order = ord == QLatin1String("type")    ? ProjectOrder::Type
                                        : ord == QLatin1String("year")  ? ProjectOrder::Year
                                        : ord == QLatin1String("owner") ? ProjectOrder::Owner
                                                                        : ProjectOrder::Code;
             return pages(projectLayout(layoutOf(v)), Report::feed(c, projectQuery(status, order)));
         }},
        {QStringLiteral("vehicle-use"), QStringLiteral("การใช้งานพาหนะ, from one day to another"),
         {date(QStringLiteral("--from")), date(QStringLiteral("--to")),
          choice(QStringLiteral("--order"), {code, dateOrder}, code), layoutOption},
         [](const Values &v) {
             // A reversed range is refused before any query runs: --from 10 to --to 5 fails, equal
             // days pass.
             if (ReportCommand::dateValue(v, QStringLiteral("--from")) > ReportCommand::dateValue(v, QStringLiteral("--to")))
                 return QStringLiteral("--from %1 is after --to %2")
                     .arg(DateToThaiText(ReportCommand::dateValue(v, QStringLiteral("--from"))),
                          DateToThaiText(ReportCommand::dateValue(v, QStringLiteral("--to"))));
             return QString();
         },
         {},
         [](Connection &c, const Values &v) {
             // Only "date" orders by date; the default, code, orders by code.
             const UseOrder order = v.value(QStringLiteral("--order")) == QLatin1String("date") ? UseOrder::Date : UseOrder::Code;
             return pages(useLayout(layoutOf(v)),
                                   Report::feed(c, useQuery(ReportCommand::dateValue(v, QStringLiteral("--from")),
                                                                   ReportCommand::dateValue(v, QStringLiteral("--to")),
                                                                   order)));
         }},
        {QStringLiteral("accidents"), QStringLiteral("รายงานอุบัติเหตุ, of a vehicle and a driver"),
         {text(QStringLiteral("--vehicle"), QStringLiteral("CODE|") + allText, allText),
          text(QStringLiteral("--driver"), QStringLiteral("CODE|") + allText, allText),
          choice(QStringLiteral("--order"), {code, dateOrder}, code), layoutOption},
         {},
         {},
         [](Connection &c, const Values &v) {
             // The vehicle and driver texts go to the query as given, the text for all rows
             // included.
             const AccidentOrder order = v.value(QStringLiteral("--order")) == QLatin1String("date") ? AccidentOrder::Date
                                                                                         : AccidentOrder::Code;
             return pages(accidentLayout(layoutOf(v)),
                                   Report::feed(c, accidentQuery(v.value(QStringLiteral("--vehicle")),
                                                                        v.value(QStringLiteral("--driver")), order)));
         }},
    };
}

// fuel-stock takes no options, so its build ignores the values.
QVector<ReportCommand::Kind> fuelKinds()
{
    using namespace FuelReports;
    const QString type = QStringLiteral("type");
    return {
        {QStringLiteral("fuel-stock"), QStringLiteral("ทะเบียนเชื้อเพลิง, the litres left in every tank"),
         {},
         {},
         {},
         [](Connection &c, const Values &) { return pages(stockLayout(), Report::feed(c, stockQuery())); }},
        {QStringLiteral("fuel-use"), QStringLiteral("การใช้งานเชื้อเพลิง, of one fuel type or of all"),
         {text(QStringLiteral("--type"), QStringLiteral("NAME|") + AppTexts::allRows, AppTexts::allRows),
          choice(QStringLiteral("--order"), {type, QStringLiteral("date"), QStringLiteral("meter"), QStringLiteral("vehicle")},
                 type),
          layoutOption},
         {},
         {},
         [](Connection &c, const Values &v) {
             const QString ord = v.value(QStringLiteral("--order"));
             // "meter" orders by the beginning meter reading; any value outside the list orders by
             // fuel type.
             const UsageOrder order = ord == QLatin1String("date")      ? UsageOrder::Date
                                      : ord == QLatin1String("meter")   ? UsageOrder::BeginMeter
                                      : ord == QLatin1String("vehicle") ? UsageOrder::Vehicle
                                                                        : UsageOrder::FuelType;
             return pages(usageLayout(layoutOf(v)),
                                   Report::feed(c, usageQuery(v.value(QStringLiteral("--type")), order)));
         }},
    };
}

// A number option: what is wrong with it, or empty.
QString numberProblem(const Values &v, const QString &option, double low, double high)
{
    bool ok = false;
    // The whole value must read as a number: "20%" fails, and so does 95 against a top of 90.
    const double n = v.value(option).toDouble(&ok);
    // "nan" and "inf" read as numbers but are none: refused with the rest.
    if (!ok || !std::isfinite(n) || n < low || n > high)
        return QStringLiteral("%1 %2 is not a number from %3 to %4").arg(option, v.value(option)).arg(low).arg(high);
    return QString();
}

// Only a start after the end is refused; a one-day range passes.
QString rangeProblem(const Values &v)
{
    if (ReportCommand::dateValue(v, QStringLiteral("--from")) > ReportCommand::dateValue(v, QStringLiteral("--to")))
        return QStringLiteral("--from %1 is after --to %2")
            .arg(DateToThaiText(ReportCommand::dateValue(v, QStringLiteral("--from"))),
                 DateToThaiText(ReportCommand::dateValue(v, QStringLiteral("--to"))));
    return QString();
}

// Fuel economy and the owners' statement: figures across vehicles, fuel and jobs.
QVector<ReportCommand::Kind> statementKinds()
{
    // The defaults are fixed from today when the list is made. first is the first of this month,
    // and the --to default is the day before the first of next month: for 15 March, 1 April less a
    // day gives 31 March.
    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    const Option to = {QStringLiteral("--to"), Type::Date, {}, DateToThaiText(first.addMonths(1).addDays(-1)), QString()};
    return {
        {QStringLiteral("fuel-economy"),
         QStringLiteral("ประสิทธิภาพการใช้เชื้อเพลิง, km per litre of each vehicle month from the month of --from to "
                        "that of --to, flagged more than --below per cent under the vehicle's 12-month median; "
                        "--layout 2: the usage records whose readings do not count"),
         {{QStringLiteral("--from"), Type::Date, {}, DateToThaiText(first.addMonths(-5)), QString()}, to,
          text(QStringLiteral("--below"), QStringLiteral("PERCENT"), QStringLiteral("20")),
          choice(QStringLiteral("--flagged"), {QStringLiteral("all"), QStringLiteral("only")}, QStringLiteral("all")),
          layoutOption},
         [](const Values &v) {
             // The range is checked first; a number problem is told only when the range is right,
             // so one problem is told at a time.
             const QString range = rangeProblem(v);
             return range.isEmpty() ? numberProblem(v, QStringLiteral("--below"), 1, 90) : range;
         },
         {},
         [](Connection &c, const Values &v) {
             // The check has already passed, so --below reads as a number from 1 to 90. --flagged
             // only keeps just the flagged months.
             const auto criteria = FuelEconomyReport::criteria(
                 ReportCommand::dateValue(v, QStringLiteral("--from")), ReportCommand::dateValue(v, QStringLiteral("--to")),
                 v.value(QStringLiteral("--below")).toDouble(), v.value(QStringLiteral("--flagged")) == QLatin1String("only"));
             // Layout 2 lists the usage records whose readings do not count, in place of the
             // economy figures.
             if (layoutOf(v) == 2)
                 return pages(FuelEconomyReport::problemsLayout(criteria), FuelEconomyReport::problems(c, criteria));
             return pages(FuelEconomyReport::economyLayout(criteria), FuelEconomyReport::rows(c, criteria));
         }},
        {QStringLiteral("owner-statement"),
         QStringLiteral("สรุปค่าใช้จ่ายพาหนะ, per owner or department from one day to another: vehicles, uses, "
                        "distance, litres at --price baht, repair jobs, cost per km, with totals"),
         {{QStringLiteral("--from"), Type::Date, {}, DateToThaiText(first), QString()}, to,
          text(QStringLiteral("--price"), QStringLiteral("BAHT"), QStringLiteral("30")),
          text(QStringLiteral("--owner"), QStringLiteral("CODE|") + AppTexts::allRows, AppTexts::allRows)},
         [](const Values &v) {
             // --price must lie from 0 to 999 baht, 0 included.
             const QString range = rangeProblem(v);
             return range.isEmpty() ? numberProblem(v, QStringLiteral("--price"), 0, 999) : range;
         },
         [](Connection &c, const Values &v) {
             OwnerStatement::Criteria cr;
             cr.from = ReportCommand::dateValue(v, QStringLiteral("--from"));
             cr.to = ReportCommand::dateValue(v, QStringLiteral("--to"));
             cr.pricePerLitre = v.value(QStringLiteral("--price")).toDouble();
             // With the text for all rows, the owner is left unset in the criteria.
             if (v.value(QStringLiteral("--owner")) != AppTexts::allRows)
                 cr.owner = v.value(QStringLiteral("--owner"));
             // OwnerStatement::query runs first, and OwnerStatement::report turns its rows into
             // the finished document.
             return OwnerStatement::report(cr, Report::run(c, OwnerStatement::query(c, cr)));
         }},
    };
}

// The job reports read the repair category of the database for their captions; a range
// whose start is after its end prints the headings alone and says why.
QVector<ReportCommand::Kind> jobKinds()
{
    using namespace JobReports;
    const QDate today = QDate::currentDate();
    // Both defaults span the current month.
    const Option from = {QStringLiteral("--from"), Type::Date, {}, DateToThaiText(monthStart(today)), QString()};
    const Option to = {QStringLiteral("--to"), Type::Date, {}, DateToThaiText(monthEnd(today)), QString()};
    // Unlike the other kinds, a reversed range is not refused: the text is printed on the error
    // console and both dates are returned as they are.
    const auto range = [](const Values &v) {
        const QDate b = ReportCommand::dateValue(v, QStringLiteral("--from"));
        const QDate e = ReportCommand::dateValue(v, QStringLiteral("--to"));
        if (isReversed(b, e))
            Console::err() << reversedRangeText << Qt::endl;
        return std::make_pair(b, e);
    };
    // The text for all rows means no filter, given as nullopt; any other name filters on that
    // name.
    const auto oneName = [](const Values &v, const QString &option) -> std::optional<QString> {
        const QString name = v.value(option);
        return name == VehicleReports::allText ? std::nullopt : std::optional<QString>(name);
    };
    const Option match = choice(QStringLiteral("--match"), {QStringLiteral("contains"), QStringLiteral("exact")},
                                QStringLiteral("contains"));
    const Option search = text(QStringLiteral("--search"), QStringLiteral("TEXT"), QString());
    // Makes one prepare per history kind, with h captured by value, so the three history kinds
    // share one body.
    const auto history = [](History h) {
        return [h](Connection &c, const Values &v) {
            const Match m = v.value(QStringLiteral("--match")) == QLatin1String("exact") ? Match::Exact : Match::Contains;
            return pages(historyLayout(h), Report::feed(c, historyQuery(h, m, v.value(QStringLiteral("--search")))));
        };
    };
    const QString all = VehicleReports::allText;
    return {
        {QStringLiteral("job-ops"), QStringLiteral("รายงานการดำเนินการ, jobs received from one day to another by status"),
         {from, to,
          choice(QStringLiteral("--status"), {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("all")},
                 QStringLiteral("all"))},
         {},
         [range](Connection &c, const Values &v) {
             const auto [b, e] = range(v);
             const QString s = v.value(QStringLiteral("--status"));
             // "0", "1" and "2" become a Status from the number; "all" becomes Status::All.
             const Status status = s == QLatin1String("all") ? Status::All : Status(s.toInt());
             // The repair category is read from the database for the captions.
             return operationsReport(Report::run(c, operationsQuery(status, b, e)), readCategory(c));
         }},
        {QStringLiteral("jobs-open"), QStringLiteral("jobs finished and not yet returned"),
         {},
         {},
         [](Connection &c, const Values &) { return openJobsReport(Report::run(c, openJobsQuery()), readCategory(c)); }},
        {QStringLiteral("owners"), QStringLiteral("owners who brought jobs from one day to another"),
         {from, to, text(QStringLiteral("--owner"), QStringLiteral("NAME|") + all, all)},
         {},
         [range, oneName](Connection &c, const Values &v) {
             const auto [b, e] = range(v);
             // The category is read once and used for both the query and the captions.
             const QString cat = readCategory(c);
             return ownersReport(Report::run(c, ownersQuery(b, e, oneName(v, QStringLiteral("--owner")), cat)), cat);
         }},
        {QStringLiteral("mechanics"), QStringLiteral("รายงานผลงานช่าง, jobs finished from one day to another"),
         {from, to, text(QStringLiteral("--mechanic"), QStringLiteral("NAME|") + all, all)},
         {},
         [range, oneName](Connection &c, const Values &v) {
             const auto [b, e] = range(v);
             return mechanicsReport(Report::run(c, mechanicsQuery(b, e, oneName(v, QStringLiteral("--mechanic")))));
         }},
        {QStringLiteral("history-vehicle"), QStringLiteral("ประวัติการซ่อม, the jobs of a registration or SN"),
         {search, match}, {}, {}, history(History::Vehicle)},
        {QStringLiteral("history-owner"), QStringLiteral("ประวัติการนำพาหนะมาซ่อม, the jobs of an owner"),
         {search, match}, {}, {}, history(History::Owner)},
        {QStringLiteral("history-part"), QStringLiteral("ประวัติการใช้อะไหล่, the job lines of a part code"),
         {search, match}, {}, {}, history(History::Part)},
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
             // Only "name" orders by name; code is the default.
             return StockReports::reorderReport(c, v.value(QStringLiteral("--order")) == name
                                                       ? StockReports::ReorderOrder::Name
                                                       : StockReports::ReorderOrder::Code);
         }},
        {QStringLiteral("parts"), QStringLiteral("ทะเบียนสินค้า, every part"),
         {choice(QStringLiteral("--order"), {name, code}, name)},
         {},
         {},
         [name](Connection &c, const Values &v) {
             // All parts with no search text; the last argument is true when ordering by name.
             return pages(StockReports::partsListLayout(),
                          Report::feed(c, StockReports::partSearchQuery(StockReports::PartSearch::All, QString(),
                                                                        v.value(QStringLiteral("--order")) == name)));
         }},
    };
    kinds += vehicleKinds(); // vehicles, vehicle-use, accidents
    kinds += fuelKinds();    // fuel-stock, fuel-use
    kinds += jobKinds();     // job-ops, jobs-open, owners, mechanics, history-vehicle, -owner, -part
    kinds += statementKinds(); // fuel-economy, owner-statement
    // A kind with only a prepare gets a build that lays out all its pages and takes the document;
    // a kind that already has a build keeps it.
    for (ReportCommand::Kind &k : kinds) {
        if (!k.build && k.prepare) {
            // prepare is copied into the lambda, so the build stays valid once the list is copied
            // elsewhere.
            k.build = [prepare = k.prepare](Connection &c, const Values &v) { return prepare(c, v)->take(); };
        }
    }
    return kinds;
}

void registerBuiltIns()
{
    // The list is made anew here, so the date defaults are those of the day this runs, and the
    // kinds are registered in list order.
    for (const ReportCommand::Kind &k : builtInKinds())
        ReportCommand::registerKind(k);
    // The help pages and the about text beside the database are the program's too.
    OutputFile::addOwnedNames(SideFiles::names());
}

} // namespace ReportCatalog
