// Laying out a plain list report of 1,000 and of 4,000 pages, with a page total, a running
// number and the page count, and writing it to PDF at 100 and 400 pages: the time per page must
// stay the same at both sizes (no step may grow with the pages already done).
#include "report/ListLayout.h"
#include "report/ReportEngine.h"

#include <QApplication>
#include <QBuffer>
#include <benchmark/benchmark.h>

namespace {

using namespace Report;

QVector<ListColumn> columns()
{
    return {{QStringLiteral("ลำดับ"), QString(), 15, Align::Right},
            {QStringLiteral("รหัส"), QStringLiteral("CODE"), 30},
            {QStringLiteral("ชื่อ"), QStringLiteral("NAME"), 90},
            {QStringLiteral("จำนวน"), QStringLiteral("QTY"), 30, Align::Right, QStringLiteral("###,###,##0.00")}};
}

ReportLayout listWithCount()
{
    ReportLayout l = listLayout(QStringLiteral("รายการทดสอบ"), columns());
    l.pageFooter.add(Item::system({150, 2, 45, 6}, SystemField::PageCount).named("pages"));
    l.pageFooter.add(Item::computed({100, 2, 45, 6}, Aggregate::Sum, QStringLiteral("QTY"), Scope::Page)
                         .masked(QStringLiteral("###,###,##0.00"))
                         .named("pageTotal"));
    l.summary = totalBand(columns(), QStringLiteral("รวม"), QStringLiteral("QTY"));
    return l;
}

ReportRows rows(int count)
{
    auto names = std::make_shared<ReportColumns>();
    names->add(QStringLiteral("CODE"));
    names->add(QStringLiteral("NAME"));
    names->add(QStringLiteral("QTY"));
    ReportRows out;
    out.reserve(count);
    for (int i = 0; i < count; ++i)
        out.push_back(ReportRow(names, {QStringLiteral("P%1").arg(i, 8, 10, QLatin1Char('0')),
                                        QStringLiteral("อะไหล่ทดสอบ ชิ้นที่ %1").arg(i), double(i % 17)}));
    return out;
}

int rowsPerPage()
{
    static const int n = [] {
        const ReportDocument doc = layout(listWithCount(), rows(1000));
        return 1000 / std::max(1, doc.pageCount() - 1);
    }();
    return n;
}

void BM_ListLayout(benchmark::State &state)
{
    const int pages = int(state.range(0));
    const ReportRows data = rows(pages * rowsPerPage());
    const ReportLayout l = listWithCount();
    int laidOut = 0;
    for (auto _ : state) {
        const ReportDocument doc = layout(l, data);
        laidOut = doc.pageCount();
        benchmark::DoNotOptimize(laidOut);
    }
    state.counters["pages"] = laidOut;
    // Seconds per page, shown in microseconds by the counter's unit.
    state.counters["per_page"] = benchmark::Counter(double(laidOut) * state.iterations(),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ListLayout)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

// The same report written to PDF (painting, and the Thai text maps mended), at two sizes.
void BM_ListPdf(benchmark::State &state)
{
    const int pages = int(state.range(0));
    const ReportDocument doc = layout(listWithCount(), rows(pages * rowsPerPage()));
    for (auto _ : state) {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        benchmark::DoNotOptimize(doc.writePdf(&out));
    }
    state.counters["pages"] = doc.pageCount();
    state.counters["per_page"] = benchmark::Counter(double(doc.pageCount()) * state.iterations(),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ListPdf)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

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
