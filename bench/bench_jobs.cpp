// The job reports and the repair and part histories over ten years of a large shop: 200,000
// jobs with 1,000,000 lines on the embedded file. Each benchmark times one statement read to
// its last row, as the window's grid or the printed report reads it.
#include "data/Connection.h"
#include "data/RowInserter.h"
#include "data/Schema.h"
#include "core/ThaiDate.h"
#include "maintenance/JobReports.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace JobReports;

namespace {

// 200,000 jobs of five lines each make the 1,000,000 lines.
constexpr int jobs = 200000;
constexpr int linesPerJob = 5;
constexpr int vehicles = 2000;
constexpr int owners = 200;
constexpr int mechanics = 40;
constexpr int parts = 5000;

// Fixed bounds, unlike a range taken from today, so the month and year queries below always fall
// inside the file.
const QDate firstDay(2016, 1, 1); // 01/01/2559
const QDate lastDay(2025, 12, 31); // 31/12/2568

// Cycles through five prefixes and adds 1000 + i: vehicleCode(7) takes the third prefix and "
// 1007". With 2,000 vehicles the numbers run from 1000 to 2999.
QString vehicleCode(int i)
{
    static const QStringList letters = {QStringLiteral("กข"), QStringLiteral("ขง"), QStringLiteral("ผก"),
                                        QStringLiteral("ศฮ"), QStringLiteral("2ขฉ")};
    return letters.at(i % letters.size()) + QStringLiteral(" %1").arg(1000 + i, 4, 10, QLatin1Char('0'));
}

QString ownerName(int i) { return QStringLiteral("หน่วยงานทดสอบ ที่ %1").arg(i); }
QString mechanicName(int i) { return QStringLiteral("ช่างทดสอบ คนที่ %1").arg(i); }
// partCode(4321) gives "P004321"; six digits cover all 5,000 parts.
QString partCode(int i) { return QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0')); }

// Either reopens a kept file or writes a new one, then keeps the connection open for every
// benchmark.
struct Shop
{
    QTemporaryDir dir;
    Connection conn{QStringLiteral("b_jobs")};

    Shop()
    {
        // RODANZA_BENCH_FILE keeps the file for the next run, which then only reads it.
        const QString kept = qEnvironmentVariable("RODANZA_BENCH_FILE");
        // A kept file is only opened and brought up to the current schema. Nothing is rebuilt or
        // timed.
        if (!kept.isEmpty() && QFile::exists(kept)) {
            conn.open(kept);
            Schema::upgrade(conn);
            return;
        }
        QElapsedTimer timer;
        timer.start();
        // When the variable names a file that does not exist yet, the file is built at that path
        // so that later runs can reuse it; otherwise it goes in the temporary directory.
        conn.create(kept.isEmpty() ? dir.filePath(QStringLiteral("dat_serv50.abs")) : kept);
        Schema::create(conn);
        QRandomGenerator rnd(16);
        // The +1 makes the range inclusive, so the last job falls on or before the last day.
        const qint64 days = firstDay.daysTo(lastDay) + 1;
        Transaction t(conn);
        RowInserter job(conn, QStringLiteral("service"));
        RowInserter line(conn, QStringLiteral("service1"));
        for (int i = 0; i < jobs; ++i) {
            // Jobs come in date order, so their numbers do too.
            const QDate d = firstDay.addDays(qint64(i) * days / jobs);
            // Six padded digits keep the string order the same as the number order: i = 0 gives
            // "SERV1000001".
            const QString number = QStringLiteral("SERV1%1").arg(i + 1, 6, 10, QLatin1Char('0'));
            const int v = rnd.bounded(vehicles);
            const bool recent = d.daysTo(lastDay) < 10;
            // Only jobs in the last ten days can have process 0; older jobs have 1 about once in a
            // hundred and 2 otherwise.
            const int process = recent ? rnd.bounded(3) : (rnd.bounded(100) == 0 ? 1 : 2);
            double total = 0;
            for (int l = 0; l < linesPerJob; ++l) {
                const double qty = rnd.bounded(1, 4);
                // Prices run from 50 to 4,999 plus 0, 0.25, 0.5 or 0.75.
                const double price = rnd.bounded(50, 5000) + 0.25 * rnd.bounded(4);
                // The job's SUM and TOTAL are the sum of its line sums, so job totals and line
                // totals agree.
                total += qty * price;
                line.set("SERV_NO", number).set("QTY", qty).set("SPR_NO", partCode(rnd.bounded(parts)));
                line.set("DESCRIP", QStringLiteral("อะไหล่ทดสอบ")).set("U_NAME", QStringLiteral("ชิ้น"));
                line.set("P_PERU", price).set("SUM", qty * price).set("STK_POST", 1.0);
                line.insert();
            }
            // Five, ten or fifteen percent.
            const double perc = 5 + rnd.bounded(3) * 5;
            job.set("SERV_NO", number).set("SERV_DATE", DateToThaiText(d));
            job.set("CUST_NO", QStringLiteral("C%1").arg(v % owners)).set("CUST_NAME", ownerName(v % owners));
            job.set("BRAND", QStringLiteral("ยี่ห้อ")).set("MODEL", QStringLiteral("รุ่น")).set("SER_NO1", vehicleCode(v));
            job.set("STATUS", QStringLiteral("สภาพปกติ")).set("DAMAGE", QStringLiteral("ตรวจเช็คระยะ"));
            job.set("MAKER_NAME", mechanicName(rnd.bounded(mechanics))).set("MAKER_PERC", perc);
            // FOR_MAKER is that share of the total: a total of 1,000 at 10 gives 100.
            job.set("FOR_MAKER", total * perc / 100).set("SUM", total).set("TOTAL", total).set("PROCESS", process);
            job.set("EVAL_DATE", DateToThaiText(d.addDays(3)));
            // Only process 2 gets a receive date, four days after the job; other jobs get the
            // blank date mask.
            job.set("RECV_DATE", process == 2 ? DateToThaiText(d.addDays(4)) : QStringLiteral("  /  /    "));
            job.insert();
        }
        t.commit();
        conn.exec(QStringLiteral("analyze")).finish();
        std::fprintf(stderr, "built %d jobs and %d lines in %.1f s\n", jobs, jobs * linesPerJob,
                     timer.elapsed() / 1000.0);
    }
};

Shop &shop()
{
    static Shop s;
    return s;
}

// A month in the last year of the file.
const QDate monthBegin(2025, 6, 1);
const QDate monthEndDay(2025, 6, 30);

// The shop is fetched before the timed loop, so the first benchmark builds it without that time
// being counted. Each iteration reads the statement to its last row, and the counter keeps the row
// count of the last iteration.
void runQuery(benchmark::State &state, const ReportQuery &q)
{
    Shop &s = shop();
    qsizetype rows = 0;
    for (auto _ : state) {
        rows = Report::run(s.conn, q).size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}

void BM_Operations(benchmark::State &state) { runQuery(state, operationsQuery(Status::All, monthBegin, monthEndDay)); }
void BM_OperationsFinished(benchmark::State &state) { runQuery(state, operationsQuery(Status::Finished, monthBegin, monthEndDay)); }
void BM_OpenJobs(benchmark::State &state) { runQuery(state, openJobsQuery()); }
// std::nullopt means every owner; BM_OneOwner passes one owner's name with the same other
// arguments.
void BM_Owners(benchmark::State &state) { runQuery(state, ownersQuery(monthBegin, monthEndDay, std::nullopt, QStringLiteral("0"))); }
void BM_OwnerNames(benchmark::State &state) { runQuery(state, ownerNamesQuery(monthBegin, monthEndDay)); }
void BM_OneOwner(benchmark::State &state) { runQuery(state, ownersQuery(monthBegin, monthEndDay, ownerName(7), QStringLiteral("0"))); }
void BM_Mechanics(benchmark::State &state) { runQuery(state, mechanicsQuery(monthBegin, monthEndDay, std::nullopt)); }
void BM_MechanicNames(benchmark::State &state) { runQuery(state, mechanicNamesQuery(monthBegin, monthEndDay)); }
void BM_OneMechanic(benchmark::State &state) { runQuery(state, mechanicsQuery(monthBegin, monthEndDay, mechanicName(3))); }
// A whole year at once.
void BM_MechanicsYear(benchmark::State &state)
{
    runQuery(state, mechanicsQuery(QDate(2025, 1, 1), QDate(2025, 12, 31), std::nullopt));
}

// Vehicle numbers run from 1000 to 2999, so "1234" occurs only in vehicle 234, and the contains
// search returns the same rows as the exact search below.
void BM_VehicleContains(benchmark::State &state) { runQuery(state, historyQuery(History::Vehicle, Match::Contains, QStringLiteral("1234"))); }
void BM_VehicleExact(benchmark::State &state) { runQuery(state, historyQuery(History::Vehicle, Match::Exact, vehicleCode(234))); }
// With fewer than 200 owners, "ที่ 171" matches owner 171 alone.
void BM_OwnerContains(benchmark::State &state) { runQuery(state, historyQuery(History::Owner, Match::Contains, QStringLiteral("ที่ 171"))); }
// Part of a name that eleven owners share: eleven times the rows.
void BM_OwnerContainsWide(benchmark::State &state) { runQuery(state, historyQuery(History::Owner, Match::Contains, QStringLiteral("ที่ 17"))); }
void BM_OwnerExact(benchmark::State &state) { runQuery(state, historyQuery(History::Owner, Match::Exact, ownerName(17))); }
// Six-digit padding makes "004321" occur only in part 4321's code.
void BM_PartContains(benchmark::State &state) { runQuery(state, historyQuery(History::Part, Match::Contains, QStringLiteral("004321"))); }
void BM_PartExact(benchmark::State &state) { runQuery(state, historyQuery(History::Part, Match::Exact, partCode(4321))); }
// "ดูทั้งหมด": every job, every line; not bound by the 100 ms of the searches.
void BM_ListAllJobs(benchmark::State &state) { runQuery(state, historyListQuery(History::Vehicle)); }
void BM_ListAllLines(benchmark::State &state) { runQuery(state, historyListQuery(History::Part)); }

BENCHMARK(BM_Operations)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OperationsFinished)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenJobs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Owners)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OwnerNames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneOwner)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mechanics)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MechanicNames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneMechanic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MechanicsYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VehicleContains)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VehicleExact)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OwnerContains)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OwnerContainsWide)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OwnerExact)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PartContains)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PartExact)->Unit(benchmark::kMillisecond);
// Fixed at three iterations, since each one reads every job or every line.
BENCHMARK(BM_ListAllJobs)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ListAllLines)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
