/*
 * Checks that statements run on large, growing tables use the indexes meant for them. The data
 * function builds each statement by calling the same functions the program uses. It adds each one
 * as a row with its bound values and the index names expected. The test function then gets the
 * statement's plan from a fresh temporary database and looks for each name in the plan text. Rows
 * carry parameters as a QVariantMap: mapOf turns the program's SqlParams into a map, and paramsOf
 * turns it back before planning.
 */
#include "QueryPlan.h"
#include "TempDatabase.h"
#include "TestMain.h"

#include "core/AppTexts.h"
#include "data/DocumentNumbers.h"
#include "data/DocumentStore.h"
#include "data/FuelQuantity.h"
#include "data/StockQuantity.h"
#include "fuel/FuelReports.h"
#include "fuel/TRef_Fill.h"
#include "fuel/TRef_Fuel.h"
#include "maintenance/JobDocument.h"
#include "maintenance/TRecieve_Rent.h"
#include "registers/TRef_Part_Sql.h"
#include "stock/PurchaseDocument.h"
#include "stock/StockReports.h"
#include "stock/Tmobile_service.h"
#include "vehicles/OwnerStatement.h"
#include "vehicles/TRef_Accident.h"
#include "vehicles/TRef_Use.h"
#include "vehicles/VehicleReports.h"

#include <QTest>
#include <algorithm>

// The statements a user waits on, or that run once per record or keystroke, over the tables
// that grow for years (uses, dispensing, intake, jobs and their lines, purchases and their
// lines): each reads the index it was made for, on either engine. The statements come from the
// functions the program runs them from, so a change there that loses the index fails here.
namespace {

// Copies each name/value pair into a map; a repeated name keeps the last value, and the map sorts
// by name, so the original pair order is lost.
QVariantMap mapOf(const SqlParams &params)
{
    QVariantMap out;
    for (const auto &[name, value] : params)
        out.insert(name, value);
    return out;
}

// Rebuilds the pair list in the map's key order, which is sorted by name and not the order the
// statement builder produced.
SqlParams paramsOf(const QVariantMap &map)
{
    SqlParams out;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        out.push_back({it.key(), it.value()});
    return out;
}

// Appends one test row; the values must follow the addColumn order of sql, params, indexes, or
// QFETCH reads the wrong column.
void addRow(const char *name, const QString &sql, const QVariantMap &params, const QStringList &indexes)
{
    QTest::newRow(name) << sql << params << indexes;
}

} // namespace

class HotStatementPlansTest : public QObject
{
    Q_OBJECT
private slots:
    void readsItsIndex_data();
    void readsItsIndex();
};

void HotStatementPlansTest::readsItsIndex_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantMap>("params");
    // Every one of them appears in the plan; "a|b": either of two indexes that both lead with
    // what the statement looks up.
    QTest::addColumn<QStringList>("indexes");

    // One map serves all four log statements, each bound with q_pro_no set to the same code.
    const QVariantMap vehicle{{"q_pro_no", "V1"}};
    addRow("usage log of a vehicle", TRef_Use::log().listSql, vehicle, {"use_pro_date"});
    addRow("dispensing log of a vehicle", TRef_Fuel::log().listSql, vehicle, {"fuel_pro_date"});
    addRow("intake log of a tank", TRef_Fill::log().listSql, vehicle, {"fill_tank_date|fill_tank_litres"});
    addRow("accident log of a vehicle", TRef_Accident::log().listSql, vehicle, {"accident_pro_date"});

    addRow("jobs of a head", DocumentStore::documentsSql(JobDocument::description()), {{"p_prefix", "SERV1"}}, {"service_head"});
    addRow("purchases of a head", DocumentStore::documentsSql(PurchaseDocument::description()), {{"mPrefix", "BUYN3"}}, {"order0_head"});
    // The navigator's windows of numbers: the last ones, and those before / after a number.
    using From = DocumentStore::NumbersFrom;
    // Each kind of window adds one job row and one purchase row, both passing 201 to numbersSql
    // and a pnav_key that starts with the prefix bound beside it.
    const struct
    {
        From from;
        const char *jobs;
        const char *purchases;
    } windows[] = {{From::Last, "last jobs", "last purchases"},
                   {From::Before, "jobs before a number", "purchases before a number"},
                   {From::After, "jobs after a number", "purchases after a number"}};
    for (const auto &w : windows) {
        addRow(w.jobs, DocumentStore::numbersSql(JobDocument::description(), w.from, 201),
               {{"p_prefix", "SERV1"}, {"pnav_key", "SERV1000100"}}, {"service_head"});
        addRow(w.purchases, DocumentStore::numbersSql(PurchaseDocument::description(), w.from, 201),
               {{"mPrefix", "BUYN3"}, {"pnav_key", "BUYN3000100"}}, {"order0_head"});
    }
    // The same head_bill and plength values are bound for the job and the purchase statement; only
    // the plan is checked, so the prefix matching no purchase does not matter.
    const QVariantMap numbering{{"head_bill", "SERV1"}, {"plength", DocumentNumber::length}};
    const DocumentDescription &job = JobDocument::description();
    const DocumentDescription &purchase = PurchaseDocument::description();
    addRow("last job number", DocumentNumbers::lastSql(job.table, job.keyColumn), numbering, {"service_head"});
    addRow("last purchase number", DocumentNumbers::lastSql(purchase.table, purchase.keyColumn), numbering,
           {"order0_head"});
    addRow("lines of a job", job.lines.listSql, {{"pdoc_no", "SERV1000001"}}, {"service1_serv_no"});
    addRow("lines of a purchase", purchase.lines.listSql, {{"pdoc_no", "BUYN3000001"}}, {"order1_inv_no"});

    // The three mpro_no values name the same part, and all three listed indexes must show up in
    // the plan, not just one of them.
    addRow("on hand of a part", StockQuantity::partOnHandSql(),
           {{"mpro_no1", "P1"}, {"mpro_no2", "P1"}, {"mpro_no3", "P1"}},
           {"product_no", "order1_pro_no", "service1_spr_no"});
    // An empty map means the statement binds no values.
    addRow("on hand of every part", StockReports::reorderQuery(StockReports::ReorderOrder::Code).sql, {},
           {"order1_pro_no", "service1_spr_no"});
    addRow("litres left in a tank", FuelQuantity::tankLitresSql(), {{"mpro_no1", "T1"}, {"mpro_no2", "T1"}},
           {"fill_tank_litres", "fuel_tank"});
    addRow("litres left in every tank", FuelQuantity::tanksWithLitresSql(), {}, {"fill_tank_litres", "fuel_tank"});

    const RegisterDescription parts = TRef_Part_Sql::description();
    // deleteSql and listSql are lists of strings, joined with newlines into one statement text.
    addRow("part by its stored code", parts.deleteSql.join(QLatin1Char('\n')), {{"ppro_no", "P1"}}, {"product_code"});
    addRow("parts in code order", parts.listSql.join(QLatin1Char('\n')), {}, {"product_code"});

    const QDate from(2024, 3, 1), to(2024, 3, 31);
    const ReportQuery uses = VehicleReports::useQuery(from, to, VehicleReports::UseOrder::Date);
    addRow("uses of a date range", uses.sql, mapOf(uses.params), {"use_date"});

    // The usage report's chunks: the first, and one after a row, each from the index of its order.
    using FuelReports::UsageOrder;
    // An empty last marks the first chunk; otherwise last holds the ordering values of the
    // previous row, the fuel type or start meter followed by 5000.
    const struct
    {
        const char *name;
        QString type;
        UsageOrder order;
        QVector<QVariant> last;
        const char *index;
    } chunks[] = {
        {"usage of a fuel type, first chunk", QStringLiteral("แก๊สโซฮอล์ 91"), UsageOrder::FuelType, {}, "fuel_type_auto"},
        {"usage of a fuel type, next chunk", QStringLiteral("แก๊สโซฮอล์%"), UsageOrder::FuelType,
         {QStringLiteral("แก๊สโซฮอล์ 91"), 5000}, "fuel_type_auto"},
        {"usage of every type, next chunk", AppTexts::allRows, UsageOrder::FuelType, {QStringLiteral("ดีเซล"), 5000},
         "fuel_type_auto"},
        {"usage by start meter, next chunk", AppTexts::allRows, UsageOrder::BeginMeter, {1200.5, 5000}, "fuel_beg_auto"},
    };
    for (const auto &c : chunks) {
        // The second argument to chunk is true only off the server engine, so the chunk text
        // differs by engine, and the plan of that text is what gets checked.
        const ReportQuery q = FuelReports::usageQuery(c.type, c.order).chunk(c.last, !TempDatabase::serverEngine(), Report::chunkRows);
        addRow(c.name, q.sql, mapOf(q.params), {c.index});
    }
}

void HotStatementPlansTest::readsItsIndex()
{
    QFETCH(QString, sql);
    QFETCH(QVariantMap, params);
    QFETCH(QStringList, indexes);
    // Each row plans against its own new database, so no data or state from an earlier row carries
    // over.
    TempDatabase db;
    Connection c(QStringLiteral("t_plans"));
    c.open(db.path());
    const QString plan = QueryPlan::of(c, sql, paramsOf(params));
    // Every entry must match; within one entry, split on '|', any single name is enough, and on
    // failure the message shows the entry and the whole plan.
    for (const QString &either : indexes) {
        const QStringList names = either.split(QLatin1Char('|'));
        QVERIFY2(std::any_of(names.begin(), names.end(), [&](const QString &n) { return QueryPlan::usesIndex(plan, n); }),
                 qPrintable(either + QStringLiteral(" not in:\n") + plan));
    }
}

RODANZA_TEST(HotStatementPlansTest)
#include "HotStatementPlansTest.moc"
