// Fuel economy of a large fleet over ten years: 2,000 vehicles, 1,000,000 usage records with
// their odometer readings (one in a thousand mistyped or running backwards) and 1,000,000
// dispensing records. Measures the report of every vehicle month of the ten years (the
// grouped statement, the medians and the rows), and the data problems of the last year. The
// report must take under a second on the embedded file. Not run by ctest: the fixture takes a
// minute to write.
#include "core/ThaiDate.h"
#include "data/Connection.h"
#include "data/RowInserter.h"
#include "data/Schema.h"
#include "fuel/FuelEconomyReport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// The codes below pad to five digits, so every vehicle index up to this count gets a code of the
// same length.
constexpr int vehicles = 2000;
constexpr int records = 1000000; // of each kind
constexpr int years = 10;

// Zero-pads to width 5: code(7) gives "V00007" and code(1999) gives "V01999", so the codes sort in
// the same order as their numbers.
QString code(int i) { return QStringLiteral("V%1").arg(i, 5, 10, QLatin1Char('0')); }

// Builds the whole fixture in its constructor, inside a temporary directory that is removed when
// the object is destroyed at exit; first and last bound the ten years every report reads.
struct Fleet
{
    QTemporaryDir dir;
    Connection conn{QStringLiteral("b_economy")};
    QDate first;
    QDate last = QDate::currentDate();
    double seconds = 0;

    Fleet()
    {
        QElapsedTimer timer;
        timer.start();
        conn.create(dir.filePath(QStringLiteral("dat_serv50.abs")));
        Schema::create(conn);
        // The fixed seed repeats the same vehicles, distances and broken readings on every run,
        // but the dates still follow today's date.
        QRandomGenerator rnd(17);
        first = last.addYears(-years);
        const int days = int(first.daysTo(last));

        // One transaction covers every insert and is committed only after the last record.
        Transaction t(conn);
        RowInserter vehicle(conn, QStringLiteral("project"));
        for (int i = 0; i < vehicles; ++i)
            vehicle.set("PRO_NO", code(i)).set("PRO_NAME", QStringLiteral("พาหนะ %1").arg(i)).insert();
        // Each vehicle starts with a running reading between 1,000 and 89,999, since the upper
        // bound is exclusive.
        QVector<qint64> odometer(vehicles);
        for (qint64 &o : odometer)
            o = rnd.bounded(1000, 90000);
        RowInserter use(conn, QStringLiteral("use"));
        RowInserter fuel(conn, QStringLiteral("fuel"));
        for (int i = 0; i < records; ++i) {
            // Spreads the records evenly in date order; the product needs 64 bits because 999,999
            // times about 3,650 days overflows an int.
            const QDate d = first.addDays(qint64(i) * days / records);
            const QString date = DateToThaiText(d);
            const int v = int(rnd.bounded(vehicles));
            const int km = int(rnd.bounded(10, 200));
            QString beg = QString::number(odometer[v]);
            QString end = QString::number(odometer[v] + km);
            // Chopping the last digit makes the end smaller than the start: 12345 plus 50 gives
            // "1239". The second draw happens only when the first misses, so about one record in a
            // thousand is broken.
            if (rnd.bounded(2000) == 0)
                end = end.chopped(1); // backwards
            else if (rnd.bounded(2000) == 0)
                beg = QStringLiteral("๑") + beg; // no number
            use.set("PRO_NO", code(v)).set("USE_DATE", date).set("EUSE_DATE", d)
                .set("USE_FOR", QStringLiteral("ราชการ")).set("METER_BEG", beg).set("METER_END", end)
                .insert();
            // The reading advances even for a broken row, so the vehicle's next record carries on
            // from the true figure.
            odometer[v] += km;
            // The dispensing vehicle is drawn separately from the usage vehicle, so each vehicle's
            // fuel and distance match only as monthly totals.
            fuel.set("PRO_NO", code(int(rnd.bounded(vehicles)))).set("FUEL_DATE", date).set("EFUEL_DATE", d)
                .set("FUEL_NAME", QStringLiteral("หัวจ่าย 1")).set("FUEL_TYPE", QStringLiteral("ดีเซล"))
                .set("FUEL_COUNT", double(rnd.bounded(5, 60)))
                .insert();
        }
        t.commit();
        // Runs after the commit so that it sees every inserted row.
        conn.exec(QStringLiteral("analyze")).finish();
        // Covers creating the file, the schema, the inserts and the analyze.
        seconds = timer.elapsed() / 1000.0;
    }
};

// Function-local static: built on the first call only. main calls it before the benchmarks run, so
// none of them times the build.
Fleet &fleet()
{
    static Fleet f;
    return f;
}

// Slowest single ten-year run, in seconds, which main compares with the one-second limit.
double slowest = 0;

void BM_EconomyTenYears(benchmark::State &state)
{
    Fleet &f = fleet();
    const auto criteria = FuelEconomyReport::criteria(f.first, f.last, 20, false);
    qsizetype rows = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        rows = FuelEconomyReport::rows(f.conn, criteria).size();
        // Each iteration is timed on its own, so the limit is checked against the worst run rather
        // than the mean.
        slowest = qMax(slowest, timer.elapsed() / 1000.0);
    }
    state.counters["vehicle_months"] = double(rows);
}
BENCHMARK(BM_EconomyTenYears)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_EconomyFlaggedOnlyTenYears(benchmark::State &state)
{
    Fleet &f = fleet();
    // Same range as above, with the last argument true instead of false; the counter records how
    // many rows come back.
    const auto criteria = FuelEconomyReport::criteria(f.first, f.last, 20, true);
    qsizetype rows = 0;
    for (auto _ : state)
        rows = FuelEconomyReport::rows(f.conn, criteria).size();
    state.counters["flagged"] = double(rows);
}
BENCHMARK(BM_EconomyFlaggedOnlyTenYears)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DataProblemsLastYear(benchmark::State &state)
{
    Fleet &f = fleet();
    // Only the last year, ending on the fixture's last day.
    const auto criteria = FuelEconomyReport::criteria(f.last.addYears(-1), f.last, 20, false);
    qsizetype rows = 0;
    for (auto _ : state)
        rows = FuelEconomyReport::problems(f.conn, criteria).size();
    state.counters["problems"] = double(rows);
}
BENCHMARK(BM_DataProblemsLastYear)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    // Uses the offscreen platform unless one is already set, so the QApplication starts without a
    // display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::printf("fleet: %d vehicles, %d usage and %d dispensing records over %d years\n", vehicles, records,
                records, years);
    fleet();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // If no ten-year iteration ran, slowest stays 0 and the line still prints "within".
    std::printf("fixture written in %.1f s; the ten-year report took at most %.3f s (limit 1 s): %s\n",
                fleet().seconds, slowest, slowest < 1.0 ? "within" : "OVER");
    return 0;
}
