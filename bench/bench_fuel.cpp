// The fuel reports of a large fleet over ten years: 2,000 vehicles, 100 tanks with three
// dispensers each, 1,000,000 dispensing records and the intake that keeps the tanks going.
// Measures the tank-stock list in one statement against the per-tank form that reads each
// tank's intake and dispensing rows with two queries, and the usage report of one fuel type.
// Prints the ratio of the two stock forms at the end. Not run by ctest: it takes a minute.
#include "data/Connection.h"
#include "data/DateTwin.h"
#include "data/FuelQuantity.h"
#include "data/RowInserter.h"
#include "data/Schema.h"
#include "core/ThaiDate.h"
#include "fuel/FuelReports.h"
#include "report/ReportEngine.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <atomic>
#include <map>
#include <thread>

namespace {

constexpr int vehicles = 2000;
constexpr int tanks = 100;
constexpr int headsPerTank = 3;
constexpr int dispensings = 1000000;
constexpr int years = 10;

const QStringList fuelTypes = {QStringLiteral("ดีเซล"), QStringLiteral("แก๊สโซฮอล์ 95"), QStringLiteral("เบนซิน")};

struct Fleet
{
    QTemporaryDir dir;
    Connection conn{QStringLiteral("b_fuel")};
    double seconds = 0;
    int intakes = 0;

    Fleet()
    {
        QElapsedTimer timer;
        timer.start();
        conn.create(dir.filePath(QStringLiteral("dat_serv50.abs")));
        Schema::create(conn);
        QRandomGenerator rnd(12);
        const QDate first = QDate::currentDate().addYears(-years);
        const int days = int(first.daysTo(QDate::currentDate()));

        Transaction t(conn);
        RowInserter tank(conn, QStringLiteral("tank_fuel"));
        RowInserter head(conn, QStringLiteral("head_fuel"));
        for (int i = 0; i < tanks; ++i) {
            const QString code = QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0'));
            tank.set("TANK_FUEL_NO", code).set("TANK_FUEL_NAME", QStringLiteral("ถังที่ %1").arg(i + 1)).insert();
            for (int h = 0; h < headsPerTank; ++h)
                head.set("HEAD_FUEL_NO", QString::number(i * headsPerTank + h + 1))
                    .set("HEAD_FUEL_NAME", QStringLiteral("หัวจ่าย %1-%2").arg(i + 1).arg(h + 1))
                    .set("HEAD_FUEL_TYPE", fuelTypes.at(i % fuelTypes.size()))
                    .set("TANK_FUEL_NO", code)
                    .insert();
        }
        RowInserter vehicle(conn, QStringLiteral("project"));
        for (int i = 0; i < vehicles; ++i)
            vehicle.set("PRO_NO", QStringLiteral("V%1").arg(i, 5, 10, QLatin1Char('0')))
                .set("PRO_NAME", QStringLiteral("พาหนะ %1").arg(i))
                .insert();

        // Dispensing in date order, a tank's meters running on; a delivery whenever a tank runs low.
        RowInserter fuel(conn, QStringLiteral("fuel"));
        RowInserter fill(conn, QStringLiteral("fill"));
        // Deliveries of 3,000 litres: about fifteen thousand intake records.
        constexpr double delivery = 3000.0;
        QVector<double> left(tanks, delivery), meter(tanks * headsPerTank, 0.0);
        for (int i = 0; i < dispensings; ++i) {
            const QDate d = first.addDays(qint64(i) * days / dispensings);
            const QString date = DateToThaiText(d);
            const int tk = int(rnd.bounded(tanks));
            const int hd = tk * headsPerTank + int(rnd.bounded(headsPerTank));
            const double litres = double(rnd.bounded(10, 80));
            if (left[tk] < litres) {
                fill.set("USE_DATE", date).set("EUSE_DATE", dateTwin(date))
                    .set("PRO_NO", QStringLiteral("%1").arg(tk + 1, 3, 10, QLatin1Char('0')))
                    .set("PRO_NAME", QStringLiteral("ถังที่ %1").arg(tk + 1))
                    .set("TIME_BEG", QStringLiteral("07:00"))
                    .set("FUEL_COUNT", delivery)
                    .insert();
                left[tk] += delivery;
                ++intakes;
            }
            fuel.set("FUEL_NAME", QStringLiteral("หัวจ่าย %1-%2").arg(tk + 1).arg(hd % headsPerTank + 1))
                .set("FUEL_TYPE", fuelTypes.at(tk % fuelTypes.size()))
                .set("FUEL_DATE", date)
                .set("EFUEL_DATE", d)
                .set("FUEL_FOR", QStringLiteral("ราชการ"))
                .set("FUEL_BEG", meter[hd])
                .set("FUEL_END", meter[hd] + litres)
                .set("FUEL_COUNT", litres)
                .set("PRO_NO", QStringLiteral("V%1").arg(int(rnd.bounded(vehicles)), 5, 10, QLatin1Char('0')))
                .set("TANK_NO", QStringLiteral("%1").arg(tk + 1, 3, 10, QLatin1Char('0')))
                .set("FUEL_TIME", QStringLiteral("08:30"))
                .insert();
            meter[hd] += litres;
            left[tk] -= litres;
        }
        t.commit();
        conn.exec(QStringLiteral("analyze")).finish();
        seconds = timer.elapsed() / 1000.0;
    }
};

Fleet &fleet()
{
    static Fleet f;
    return f;
}

// The per-tank form: the tank list, then for every tank its intake rows and its dispensing rows,
// each read whole and added up by the program.
QHash<QString, double> stockPerTank(Connection &c)
{
    QHash<QString, double> out;
    const auto list = c.rows(QStringLiteral(" select * from Tank_Fuel "));
    for (const QSqlRecord &tank : list) {
        const QString code = tank.value(QStringLiteral("TANK_FUEL_NO")).toString();
        double in = 0, outLitres = 0;
        QSqlQuery q = c.exec(QStringLiteral(" select Pro_No , fuel_count from fill where pro_No = :mPro_No "),
                             {{QStringLiteral("mPro_No"), code}});
        while (q.next())
            in += q.value(1).toDouble();
        q.finish();
        q = c.exec(QStringLiteral(" select Fuel_No , Fuel_Count from Fuel where Tank_No = :mPro_No "),
                   {{QStringLiteral("mPro_No"), code}});
        while (q.next())
            outLitres += q.value(1).toDouble();
        q.finish();
        out.insert(code, in - outLitres);
    }
    return out;
}

void BM_StockOneStatement(benchmark::State &state)
{
    Fleet &f = fleet();
    for (auto _ : state) {
        const Report::ReportRows rows = Report::run(f.conn, FuelReports::stockQuery());
        benchmark::DoNotOptimize(rows.size());
    }
    state.counters["tanks"] = tanks;
}
BENCHMARK(BM_StockOneStatement)->Unit(benchmark::kMillisecond);

void BM_StockPerTankTwoQueries(benchmark::State &state)
{
    Fleet &f = fleet();
    for (auto _ : state) {
        const auto stock = stockPerTank(f.conn);
        benchmark::DoNotOptimize(stock.size());
    }
}
BENCHMARK(BM_StockPerTankTwoQueries)->Unit(benchmark::kMillisecond);

void BM_StockReport(benchmark::State &state)
{
    Fleet &f = fleet();
    int pages = 0;
    for (auto _ : state) {
        const Report::ReportDocument doc =
            Report::layout(FuelReports::stockLayout(), Report::run(f.conn, FuelReports::stockQuery()));
        pages = doc.pageCount();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_StockReport)->Unit(benchmark::kMillisecond);

// The usage list of one fuel type in date order: a third of ten years.
void BM_UsageQueryOneType(benchmark::State &state)
{
    Fleet &f = fleet();
    qsizetype n = 0;
    for (auto _ : state) {
        const Report::ReportRows rows =
            Report::run(f.conn, FuelReports::usageQuery(fuelTypes.first(), FuelReports::UsageOrder::Date));
        n = rows.size();
    }
    state.counters["rows"] = double(n);
}
BENCHMARK(BM_UsageQueryOneType)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_UsageReportOneType(benchmark::State &state)
{
    Fleet &f = fleet();
    const Report::ReportRows rows =
        Report::run(f.conn, FuelReports::usageQuery(fuelTypes.first(), FuelReports::UsageOrder::Date));
    int pages = 0;
    for (auto _ : state) {
        const Report::ReportDocument doc = Report::layout(FuelReports::usageLayout(1), rows);
        pages = doc.pageCount();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_UsageReportOneType)->Unit(benchmark::kMillisecond)->Iterations(2);

// The whole usage list read as the printed report reads it (a few rows at a time, in chunks),
// in two orders: one an index serves (date), one the engine sorts (fuel type); meanwhile
// another station saves a dispensing record again and again. Counts the longest wait of a
// save: one chunk at most, not the whole report.
void BM_SaveDuringUsageReport(benchmark::State &state)
{
    Fleet &f = fleet();
    const auto order = FuelReports::UsageOrder(state.range(0));
    const QString path = f.conn.path();
    qint64 longestWait = 0;
    int saves = 0;
    qsizetype n = 0;
    for (auto _ : state) {
        std::atomic<bool> reading{true};
        std::thread reader([&] {
            Connection c(QStringLiteral("b_reader"));
            c.open(path);
            const std::unique_ptr<Report::RowFeed> feed = Report::feed(c, FuelReports::usageQuery(QStringLiteral("ทั้งหมด"), order));
            Report::ReportRows rows;
            n = 0;
            while (feed->read(rows, 200)) {
                n += rows.size();
                rows.clear();
            }
            n += rows.size();
            reading = false;
        });
        Connection station(QStringLiteral("b_station"));
        station.open(path);
        while (reading) {
            QElapsedTimer wait;
            wait.start();
            try {
                Transaction t(station);
                station.execWrite(QStringLiteral("update fuel set fuel_count = fuel_count where fuel_auto = 1"));
                t.commit();
                ++saves;
            } catch (const DbError &) {
                longestWait = std::max<qint64>(longestWait, 999999); // refused after the lock wait
            }
            longestWait = std::max(longestWait, wait.elapsed());
            QThread::msleep(20);
        }
        reader.join();
    }
    state.counters["rows"] = double(n);
    state.counters["saves"] = saves;
    state.counters["longest save wait ms"] = double(longestWait);
}
BENCHMARK(BM_SaveDuringUsageReport)
    ->Arg(int(FuelReports::UsageOrder::Date))
    ->Arg(int(FuelReports::UsageOrder::FuelType))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Keeps each run's mean time so that main can set the two stock forms side by side.
class Recorder : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> ms;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs)
            if (r.run_type == Run::RT_Iteration)
                ms[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Fleet &f = fleet();
    std::printf("fleet: %d vehicles, %d tanks, %d dispensing and %d intake records, made in %.1f s\n",
                vehicles, tanks, dispensings, f.intakes, f.seconds);

    // Both forms give the same figures.
    const auto one = FuelQuantity::allTanks(f.conn);
    const auto per = stockPerTank(f.conn);
    double worst = 0;
    for (auto it = one.constBegin(); it != one.constEnd(); ++it)
        worst = std::max(worst, std::abs(it.value() - per.value(it.key())));
    std::printf("largest difference between the two forms: %g litres\n", worst);

    Recorder rec;
    benchmark::RunSpecifiedBenchmarks(&rec);
    const double a = rec.ms["BM_StockOneStatement"], b = rec.ms["BM_StockPerTankTwoQueries"];
    if (a > 0 && b > 0)
        std::printf("\ntank stock: one statement %.1f ms, per tank with two queries %.1f ms: %.1f times as fast\n",
                    a, b, b / a);
    benchmark::Shutdown();
    return 0;
}
