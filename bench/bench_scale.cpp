// The program over a demo folder as a user meets it: the main window, every window opened on
// its first and its last record, a save in each kind of window, every report built, and the
// worked-out quantities against the forms they replace. RODANZA_BENCH_FOLDER names the demo
// folder (made by --demo, on the file or moved to a server by --copy-to-server);
// scripts/benchmarks.sh makes it and runs this on both engines.
#include "app/AppSetup.h"
#include "app/SubsystemLinks.h"
#include "app/ReportCatalog.h"
#include "app/TPservice.h"
#include "core/ThaiDate.h"
#include "data/AppSettings.h"
#include "data/Connection.h"
#include "data/DatabaseServer.h"
#include "data/FuelQuantity.h"
#include "data/StockQuantity.h"
#include "platform/Prompts.h"
#include "report/ReportCommand.h"
#include "report/ReportPreview.h"
#include "ui/DocumentWindow.h"
#include "ui/EntryLifecycle.h"
#include "ui/LogWindow.h"
#include "ui/RecordNavigator.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSqlRecord>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

namespace {

QString g_folder;

// Nobody answers: a box is counted and answered No, so that no window waits.
class QuietPrompts : public Prompts
{
public:
    int shown = 0;
    void info(const QString &t) override { note(t); }
    void error(const QString &t) override { note(t); }
    void message(const QString &t) override { note(t); }
    bool askYesNo(const QString &t) override
    {
        note(t);
        return false;
    }
    std::optional<QString> askText(const QString &, const QString &t, const QString &) override
    {
        note(t);
        return std::nullopt;
    }

private:
    void note(const QString &t)
    {
        ++shown;
        std::fprintf(stderr, "box: %s\n", qPrintable(t));
    }
};
QuietPrompts g_prompts;

// The database the folder names: its server when it has database-server.txt, else its file.
QString databasePath()
{
    const QString server = QDir(g_folder).filePath(DatabaseServer::connectionFileName);
    return QFile::exists(server) ? server : QDir(g_folder).filePath(AppSettings::databaseFileName);
}

Connection &conn()
{
    static Connection *c = [] {
        auto *made = new Connection(QStringLiteral("b_scale"));
        made->open(databasePath());
        return made;
    }();
    return *c;
}

TPservice &mainWindow()
{
    static TPservice *w = [] {
        auto *made = new TPservice(g_folder);
        made->resize(1280, 800);
        made->show();
        made->applyLevel(1);
        QApplication::processEvents();
        // The first window of a process loads what every window shares (fonts, styles): not
        // the first window measured.
        made->command(QStringLiteral("N44"))->trigger();
        QApplication::processEvents();
        made->area()->closeAllSubWindows();
        QApplication::processEvents();
        // The damage check and the day's first backup start a moment after the window shows
        // and read the whole file; a save meanwhile waits for their read locks. Measured
        // after them, as a user works once they are done.
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 1000 || made->damageCheckRunning() || made->startupBackupRunning())
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        return made;
    }();
    return *w;
}

QWidget *open(const QString &command)
{
    TPservice &w = mainWindow();
    w.command(command)->trigger();
    QApplication::processEvents();
    const QList<QMdiSubWindow *> subs = w.area()->subWindowList();
    return subs.isEmpty() ? nullptr : subs.last()->widget();
}

void closeAll()
{
    TPservice &w = mainWindow();
    w.area()->closeAllSubWindows();
    while (!w.area()->subWindowList().isEmpty())
        QApplication::processEvents();
    QApplication::processEvents();
}

void toLast(QWidget *window)
{
    if (!window)
        return;
    // A log shows the records of one subject: the first in its list.
    if (auto *log = dynamic_cast<LogWindow *>(window); log && !log->subjectChosen()) {
        log->openSubjectList();
        log->takeSubject(0);
        log->backFromList();
        log->searchSubject();
        QApplication::processEvents();
    }
    if (RecordNavigator *nav = window->findChild<RecordNavigator *>()) {
        emit nav->moveTo(3);
        QApplication::processEvents();
    }
}

// Opens the window of a menu command; last: and moves to its last record.
void windowOpening(benchmark::State &state, const QString &command, bool last)
{
    mainWindow(); // made, warmed and waited for once, outside the measured openings
    for (auto _ : state) {
        QWidget *window = open(command);
        if (last)
            toLast(window);
        state.PauseTiming();
        closeAll();
        state.ResumeTiming();
    }
}

// One save without a change, as a user who presses edit and save: the write, the commit and the
// reload that lands on the record. which: the lifecycle (0 the window's, 1 a document's lines).
void saving(benchmark::State &state, const QString &command, int which)
{
    QWidget *window = open(command);
    toLast(window);
    const QList<EntryLifecycle *> entries = window ? window->findChildren<EntryLifecycle *>() : QList<EntryLifecycle *>();
    if (entries.size() <= which) {
        state.SkipWithError("no such entry");
        closeAll();
        return;
    }
    EntryLifecycle *entry = entries.at(which);
    if (which == 1) {
        // The document's last line.
        if (auto *doc = dynamic_cast<DocumentWindow *>(window)) {
            QTableView *lines = doc->linesGrid();
            if (lines->model() && lines->model()->rowCount() > 0)
                lines->setCurrentIndex(lines->model()->index(lines->model()->rowCount() - 1, 0));
        }
    }
    bool saved = true;
    for (auto _ : state) {
        state.PauseTiming();
        if (!entry->beginEdit()) {
            state.ResumeTiming();
            saved = false;
            break;
        }
        QApplication::processEvents();
        state.ResumeTiming();
        saved = entry->save() && saved;
        QApplication::processEvents();
    }
    if (!saved)
        state.SkipWithError("not saved");
    closeAll();
}

struct WindowCase
{
    const char *command;
    const char *name;
    bool navigates; // it shows one record at a time
};

const WindowCase windows[] = {
    {"mref_vihicle", "vehicles", true},   {"muse_vehicle", "vehicle use", true},
    {"muse_accident", "accidents", true}, {"mref_headfuel", "dispensers", true},
    {"minstock_fuel", "fuel intake", true}, {"muse_fuel", "dispensing", true},
    {"mCustomer", "owners", true},        {"N44", "vehicle types", true},
    {"N19", "fuel types", true},          {"N4", "tanks", true},
    {"N43", "drivers", true},             {"mPart", "parts", true},
    {"N22", "suppliers", true},           {"mm_maker", "mechanics", true},
    {"N14", "staff", true},               {"mRecieve", "jobs", true},
    {"mInstock", "purchases", true},      {"N5", "fuel stock list", false},
    {"N1", "parts list", false},          {"mRep7", "re-order list", false},
    {"N35", "vehicle report window", false}, {"N7", "vehicle use report window", false},
    {"N34", "fuel use report window", false}, {"mRepEconomy", "fuel economy window", false},
    {"SN1", "repair history window", false}, {"N27", "owner history window", false},
    {"N24", "part history window", false},  {"mRep1", "job operations window", false},
    {"mRep5", "open jobs window", false},   {"mRep2", "owners window", false},
    {"mRep6", "mechanics window", false},
};

struct SaveCase
{
    const char *command;
    const char *kind;
    int entry;
};

const SaveCase saves[] = {
    {"mCustomer", "register", 0},
    {"muse_vehicle", "log", 0},
    {"mRecieve", "document header (job)", 0},
    {"mInstock", "document header (purchase)", 0},
    {"mInstock", "document line (purchase)", 1},
};

// A report's options: the fallbacks, with a month of data where the fallback is one day, and
// a search that finds something.
ReportCommand::Values reportValues(const ReportCommand::Kind &k)
{
    ReportCommand::Values v;
    const QDate today = QDate::currentDate();
    const QDate monthStart(today.year(), today.month(), 1);
    for (const ReportCommand::Option &o : k.options)
        v.insert(o.name, o.fallback);
    if (k.name == QLatin1String("vehicle-use")) {
        v.insert(QStringLiteral("--from"), DateToThaiText(monthStart.addMonths(-1)));
        v.insert(QStringLiteral("--to"), DateToThaiText(monthStart.addDays(-1)));
    }
    // Every dispensing record of ten years is 30,000 pages: the smallest fuel type still makes
    // thousands.
    if (k.name == QLatin1String("fuel-use"))
        v.insert(QStringLiteral("--type"), QStringLiteral("แก๊สโซฮอล์ 91"));
    if (v.contains(QStringLiteral("--search")) && v.value(QStringLiteral("--search")).isEmpty())
        v.insert(QStringLiteral("--search"), k.name == QLatin1String("history-owner") ? QStringLiteral("เขต 2")
                                             : k.name == QLatin1String("history-part") ? QStringLiteral("8854100001")
                                                                                       : QStringLiteral("12"));
    return v;
}

// overrides: options set differently from reportValues().
void reportBuild(benchmark::State &state, const QString &name, const ReportCommand::Values &overrides = {})
{
    const ReportCommand::Kind *k = ReportCommand::find(name);
    ReportCommand::Values values = reportValues(*k);
    for (auto it = overrides.constBegin(); it != overrides.constEnd(); ++it)
        values.insert(it.key(), it.value());
    if (k->check) {
        if (const QString wrong = k->check(values); !wrong.isEmpty()) {
            state.SkipWithError(qPrintable(wrong));
            return;
        }
    }
    int pages = 0;
    for (auto _ : state) {
        const Report::ReportDocument doc = k->build(conn(), values);
        pages = doc.pageCount();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
}

// The report's rows read and nothing else: the limit its output is measured against.
void reportRead(benchmark::State &state, const QString &name)
{
    const ReportCommand::Kind *k = ReportCommand::find(name);
    const ReportCommand::Values values = reportValues(*k);
    int rows = 0;
    for (auto _ : state) {
        const std::unique_ptr<Report::Layouter> l = k->prepare(conn(), values);
        l->readAll();
        rows = l->rowsRead();
    }
    state.counters["rows"] = rows;
}

// The same report in the preview as a user opens it: the rows read, the first page laid out,
// the window shown and painted; the rest is laid out after that, between events.
void reportFirstPage(benchmark::State &state, const QString &name, const ReportCommand::Values &overrides = {})
{
    const ReportCommand::Kind *k = ReportCommand::find(name);
    ReportCommand::Values values = reportValues(*k);
    for (auto it = overrides.constBegin(); it != overrides.constEnd(); ++it)
        values.insert(it.key(), it.value());
    int shown = 0;
    for (auto _ : state) {
        auto preview = std::make_unique<ReportPreview>(k->prepare(conn(), values));
        preview->show();
        QApplication::processEvents();
        shown = preview->pagesShown();
        state.PauseTiming();
        preview.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["shown"] = shown;
}

// ---- worked-out quantities -------------------------------------------------------------

QStringList codes(const QString &sql)
{
    QStringList out;
    for (const QSqlRecord &r : conn().rows(sql))
        out << r.value(0).toString();
    return out;
}

void BM_OnHandOnePart(benchmark::State &state)
{
    const QString code = conn().scalar(QStringLiteral("select max(spr_no) from service1 where stk_post = 1")).toString();
    for (auto _ : state)
        benchmark::DoNotOptimize(StockQuantity::partOnHand(conn(), code));
}

void BM_OnHandAllParts(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(StockQuantity::allOnHand(conn()).size());
}

// What the one statement replaces: the part list, then each part's intake and use by two queries.
void BM_OnHandPerPartTwoQueries(benchmark::State &state)
{
    for (auto _ : state) {
        QHash<QString, double> out;
        for (const QSqlRecord &p : conn().rows(QStringLiteral("select pro_no, pro_total from product"))) {
            const QString code = p.value(0).toString();
            const SqlParams key{{QStringLiteral("pcode"), code}};
            const double in = conn().scalar(QStringLiteral("select coalesce(sum(pro_qty), 0) from order1 "
                                                           "where upper(pro_no) = upper(:pcode) and stk_post = 2"), key).toDouble();
            const double used = conn().scalar(QStringLiteral("select coalesce(sum(qty), 0) from service1 "
                                                             "where upper(spr_no) = upper(:pcode) and stk_post = 1"), key).toDouble();
            out.insert(code, p.value(1).toDouble() + in - used);
        }
        benchmark::DoNotOptimize(out.size());
    }
}

// The engine's limit: the same lines summed by code, nothing joined.
void BM_OnHandBareGroupedScan(benchmark::State &state)
{
    for (auto _ : state) {
        int n = conn().rows(QStringLiteral("select pro_no, sum(pro_qty) from order1 where stk_post = 2 group by pro_no")).size();
        n += conn().rows(QStringLiteral("select spr_no, sum(qty) from service1 where stk_post = 1 group by spr_no")).size();
        benchmark::DoNotOptimize(n);
    }
}

void BM_LitresAllTanks(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(FuelQuantity::allTanks(conn()).size());
}

void BM_LitresPerTankTwoQueries(benchmark::State &state)
{
    for (auto _ : state) {
        QHash<QString, double> out;
        for (const QString &code : codes(QStringLiteral("select tank_fuel_no from tank_fuel"))) {
            const SqlParams key{{QStringLiteral("pcode"), code}};
            const double in = conn().scalar(QStringLiteral("select coalesce(sum(fuel_count), 0) from fill where pro_no = :pcode"), key).toDouble();
            const double out1 = conn().scalar(QStringLiteral("select coalesce(sum(fuel_count), 0) from fuel where tank_no = :pcode"), key).toDouble();
            out.insert(code, in - out1);
        }
        benchmark::DoNotOptimize(out.size());
    }
}

void BM_LitresBareGroupedScan(benchmark::State &state)
{
    for (auto _ : state) {
        int n = conn().rows(QStringLiteral("select pro_no, sum(fuel_count) from fill group by pro_no")).size();
        n += conn().rows(QStringLiteral("select tank_no, sum(fuel_count) from fuel group by tank_no")).size();
        benchmark::DoNotOptimize(n);
    }
}

// A grid's block of rows (ui/PagedListModel) from the middle of the parts list: by its keys
// bound as parameters, or by the range of its first and last key (the list in key order).
void BM_PagedBlock(benchmark::State &state, bool byRange)
{
    const QString list = QStringLiteral(" select * from product order by pro_no ");
    const QStringList keys = conn().texts(QStringLiteral(" select paged_rows.pro_no from ( ") + list
                                          + QStringLiteral(" ) paged_rows"));
    const int from = int(keys.size()) / 2, rows = 128;
    QString sql = QStringLiteral(" select * from ( ") + list + QStringLiteral(" ) paged_rows where ");
    SqlParams params;
    if (byRange) {
        sql += QStringLiteral("paged_rows.pro_no >= :pfirst and paged_rows.pro_no <= :plast");
        params = {{QStringLiteral("pfirst"), keys.at(from)}, {QStringLiteral("plast"), keys.at(from + rows - 1)}};
    } else {
        sql += QStringLiteral("paged_rows.pro_no in (");
        for (int i = 0; i < rows; ++i) {
            sql += (i ? QStringLiteral(", :k") : QStringLiteral(":k")) + QString::number(i);
            params.push_back({QStringLiteral("k%1").arg(i), keys.at(from + i)});
        }
        sql += QLatin1Char(')');
    }
    int n = 0;
    for (auto _ : state) {
        n = int(conn().rows(sql, params).size());
        benchmark::DoNotOptimize(n);
    }
    state.counters["rows"] = n;
}

void BM_StartupToShownMainWindow(benchmark::State &state)
{
    for (auto _ : state) {
        TPservice w(g_folder);
        w.resize(1280, 800);
        w.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(w.isVisible());
        state.PauseTiming();
        w.hide();
        state.ResumeTiming();
    }
}

void registerAll()
{
    benchmark::RegisterBenchmark("startup/main window", BM_StartupToShownMainWindow)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("paged/parts block by keys", BM_PagedBlock, false)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("paged/parts block by range", BM_PagedBlock, true)->Unit(benchmark::kMillisecond);
    for (const WindowCase &w : windows) {
        const QString command = QString::fromLatin1(w.command);
        benchmark::RegisterBenchmark((std::string("open/") + w.name + "/first").c_str(),
                                     [command](benchmark::State &s) { windowOpening(s, command, false); })
            ->Unit(benchmark::kMillisecond)->Iterations(3);
        if (w.navigates)
            benchmark::RegisterBenchmark((std::string("open/") + w.name + "/last").c_str(),
                                         [command](benchmark::State &s) { windowOpening(s, command, true); })
                ->Unit(benchmark::kMillisecond)->Iterations(3);
    }
    for (const SaveCase &s : saves) {
        const QString command = QString::fromLatin1(s.command);
        const int which = s.entry;
        benchmark::RegisterBenchmark((std::string("save/") + s.kind).c_str(),
                                     [command, which](benchmark::State &st) { saving(st, command, which); })
            ->Unit(benchmark::kMillisecond)->Iterations(5);
    }
    for (const QString &name : ReportCommand::names()) {
        benchmark::RegisterBenchmark(("report/" + name.toStdString()).c_str(),
                                     [name](benchmark::State &s) { reportBuild(s, name); })
            ->Unit(benchmark::kMillisecond)->Iterations(1);
        if (ReportCommand::find(name)->prepare) {
            benchmark::RegisterBenchmark(("report-first/" + name.toStdString()).c_str(),
                                         [name](benchmark::State &s) { reportFirstPage(s, name); })
                ->Unit(benchmark::kMillisecond)->Iterations(3);
            benchmark::RegisterBenchmark(("read/" + name.toStdString()).c_str(),
                                         [name](benchmark::State &s) { reportRead(s, name); })
                ->Unit(benchmark::kMillisecond)->Iterations(3);
        }
    }
    // The same report over half as many rows again: its time per page stays the same when the
    // layout grows linearly with the pages.
    const ReportCommand::Values anotherType{{QStringLiteral("--type"), QStringLiteral("แก๊สโซฮอล์ 95")}};
    benchmark::RegisterBenchmark("report/fuel-use, another type", [anotherType](benchmark::State &s) {
        reportBuild(s, QStringLiteral("fuel-use"), anotherType);
    })->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::RegisterBenchmark("report-first/fuel-use, another type", [anotherType](benchmark::State &s) {
        reportFirstPage(s, QStringLiteral("fuel-use"), anotherType);
    })->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::RegisterBenchmark("quantity/on hand one part", BM_OnHandOnePart)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("quantity/on hand all parts", BM_OnHandAllParts)->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::RegisterBenchmark("quantity/on hand all parts, per part two queries", BM_OnHandPerPartTwoQueries)
        ->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::RegisterBenchmark("quantity/on hand, bare grouped scan", BM_OnHandBareGroupedScan)->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::RegisterBenchmark("quantity/litres left all tanks", BM_LitresAllTanks)->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::RegisterBenchmark("quantity/litres left, per tank two queries", BM_LitresPerTankTwoQueries)
        ->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::RegisterBenchmark("quantity/litres left, bare grouped scan", BM_LitresBareGroupedScan)->Unit(benchmark::kMillisecond)->Iterations(3);
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    g_folder = qEnvironmentVariable("RODANZA_BENCH_FOLDER");
    if (g_folder.isEmpty()) {
        std::fprintf(stderr, "RODANZA_BENCH_FOLDER names the demo folder to measure\n");
        return 2;
    }
    if (!g_folder.endsWith(QLatin1Char('/')))
        g_folder += QLatin1Char('/');
    QApplication app(argc, argv);
    AppSetup::applyFontsAndStyle(app);
    Prompts::install(&g_prompts);
    SubsystemLinks::install();
    ReportCatalog::registerBuiltIns();
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::fprintf(stderr, "boxes shown: %d\n", g_prompts.shown);
    std::_Exit(0); // the windows and connections go with the process
}
