// Start-up to the shown main window on the demo database.
#include "app/AppSetup.h"
#include "app/TPservice.h"
#include "data/Connection.h"
#include "data/DatabaseFiles.h"
#include "data/DemoData.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
QTemporaryDir *g_dir = nullptr;

// Kept on the heap so the temporary folder lives through every run, until main deletes it.
// QApplication must already exist when this runs.
void makeDemo()
{
    g_dir = new QTemporaryDir;
    const QString folder = g_dir->path() + QLatin1Char('/');
    DatabaseFiles::createDatabaseFolder(folder);
    Connection c(QStringLiteral("bench"));
    c.open(folder + QStringLiteral("dat_serv50.abs"));
    DemoData::fillDemo(c, folder, 1);
}

void BM_StartupToShownMainWindow(benchmark::State &state)
{
    for (auto _ : state) {
        // Each iteration builds and then destroys a whole main window on the demo folder. The hide
        // on the next lines is inside the timed part.
        TPservice w(g_dir->path());
        w.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(w.isVisible());
        w.hide();
    }
}
BENCHMARK(BM_StartupToShownMainWindow)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform lets the benchmark run without a display, unless the caller has
    // chosen a platform.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AppSetup::applyFontsAndStyle(app);
    makeDemo();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete g_dir;
    return 0;
}
