// The re-order report of a large shop: 20,000 parts, 200,000 job lines and 100,000 purchase
// lines. Measures the statement with the on-hand sums, and the lay-out of the pages.
#include "data/Connection.h"
#include "data/Schema.h"
#include "report/ReportEngine.h"
#include "stock/StockReports.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// 20,000 parts with twice as many job lines as purchase lines.
constexpr int parts = 20000;
constexpr int jobLines = 200000;
constexpr int purchaseLines = 100000;

struct Shop
{
    QTemporaryDir dir;
    Connection conn{QStringLiteral("b_reorder")};

    Shop()
    {
        // The file lives in the temporary directory and is removed when the Shop is destroyed.
        const QString path = dir.filePath(QStringLiteral("dat_serv50.abs"));
        conn.create(path);
        Schema::create(conn);

        // The fixed seed gives the same stock, re-order levels and lines on every run.
        QRandomGenerator rnd(42);
        // i = 20 gives "0S00000020" and i = 21 gives "P00000021". Index 0 is a service code too.
        auto code = [](int i) {
            // One code in twenty is a service charge.
            return (i % 20 == 0 ? QStringLiteral("0S%1") : QStringLiteral("P%1")).arg(i, 8, 10, QLatin1Char('0'));
        };
        Transaction t(conn);
        // Each row is a separate bound statement, but all of them share the one transaction
        // committed below.
        for (int i = 0; i < parts; ++i)
            conn.execWrite(QStringLiteral("insert into product (pro_no, pro_name, pro_unit, pro_group, pro_total, pro_rorder) "
                                          "values (:c, :n, :u, :g, :t, :r)"),
                           {{"c", code(i)}, {"n", QStringLiteral("อะไหล่ทดสอบ ชิ้นที่ %1").arg(i)},
                            {"u", QStringLiteral("ชิ้น")}, {"g", QStringLiteral("G%1").arg(i % 50)},
                            {"t", double(rnd.bounded(30))}, {"r", double(rnd.bounded(20))}});
        // About one purchase line in ten has stk_post 0 and the rest have 2. Job lines below use 0
        // and 1 in the same proportion.
        for (int i = 0; i < purchaseLines; ++i)
            conn.execWrite(QStringLiteral("insert into order1 (pro_no, pro_qty, stk_post) values (:c, :q, :p)"),
                           {{"c", code(rnd.bounded(parts))}, {"q", double(rnd.bounded(1, 10))},
                            {"p", rnd.bounded(10) == 0 ? 0.0 : 2.0}});
        // Job lines draw from the same code range, so service-charge codes get lines too.
        for (int i = 0; i < jobLines; ++i)
            conn.execWrite(QStringLiteral("insert into service1 (spr_no, qty, stk_post) values (:c, :q, :p)"),
                           {{"c", code(rnd.bounded(parts))}, {"q", double(rnd.bounded(1, 5))},
                            {"p", rnd.bounded(10) == 0 ? 0.0 : 1.0}});
        t.commit();
        conn.exec(QStringLiteral("analyze")).finish();
    }
};

// Built on the first call, before each timed loop.
Shop &shop()
{
    static Shop s;
    return s;
}

void BM_ReorderReport(benchmark::State &state)
{
    Shop &s = shop();
    int pages = 0;
    for (auto _ : state) {
        // Times the query and the page layout together; the two benchmarks below time each step on
        // its own.
        const Report::ReportDocument doc = StockReports::reorderReport(s.conn, StockReports::ReorderOrder::Code);
        pages = doc.pageCount();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_ReorderReport)->Unit(benchmark::kMillisecond);

void BM_ReorderQuery(benchmark::State &state)
{
    Shop &s = shop();
    for (auto _ : state) {
        const Report::ReportRows rows = StockReports::reorderRows(s.conn, StockReports::ReorderOrder::Code);
        benchmark::DoNotOptimize(rows.size());
    }
}
BENCHMARK(BM_ReorderQuery)->Unit(benchmark::kMillisecond);

void BM_ReorderLayout(benchmark::State &state)
{
    Shop &s = shop();
    // The rows are read once, outside the loop, so only the layout is timed.
    const Report::ReportRows rows = StockReports::reorderRows(s.conn, StockReports::ReorderOrder::Code);
    const Report::ReportLayout l = StockReports::reorderLayout();
    for (auto _ : state) {
        const Report::ReportDocument doc = Report::layout(l, rows);
        benchmark::DoNotOptimize(doc.pageCount());
    }
}
BENCHMARK(BM_ReorderLayout)->Unit(benchmark::kMillisecond);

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
