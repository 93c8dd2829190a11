#include "app/AppSetup.h"
#include "app/CommandLine.h"
#include "app/PrintedDocuments.h"
#include "app/ReportCatalog.h"
#include "data/AppSettings.h"
#include "ui/Application.h"

#include <QApplication>
#include <QTextStream>

#include <cstdlib>
#include <exception>
#include <new>

#include <unistd.h>

namespace {

const char outOfMemoryText[] = "หน่วยความจำของเครื่องไม่พอสำหรับงานนี้ จึงหยุดไว้ ไม่มีแฟ้มใดถูกเปลี่ยน\n"
                               "ปิดโปรแกรมอื่นแล้วลองใหม่ หรือเลือกช่วงข้อมูลให้น้อยลง\n";

// Memory that runs out where no handler of ours can catch it (a worker thread, a function that
// may not throw) ends the program with the same words and exit code, not an abort.
[[noreturn]] void whenTerminated()
{
    try {
        if (std::exception_ptr e = std::current_exception())
            std::rethrow_exception(e);
    } catch (const std::bad_alloc &) {
        const ssize_t written = ::write(2, outOfMemoryText, sizeof outOfMemoryText - 1);
        Q_UNUSED(written);
        std::_Exit(1);
    } catch (...) {
    }
    std::abort();
}

} // namespace

int main(int argc, char **argv)
{
    std::set_terminate(whenTerminated);
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    ReportCatalog::registerBuiltIns();
    PrintedDocuments::install();
    const CommandLine::Request request = CommandLine::parse(args);
    // The usage, the version and a mistake in the arguments are answered before any window
    // system is set up: they work without a display and never start the program's window.
    if (CommandLine::needsNoApplication(request))
        return CommandLine::answer(request);

    const QString lockWaitProblem = AppSettings::loadLockWait();
    if (!lockWaitProblem.isEmpty())
        QTextStream(stderr) << lockWaitProblem << Qt::endl;
    AppSettings::loadCashDrawerPort();
    // Commands that write files run without a screen.
    if (!CommandLine::needsDisplay(request) && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The arguments are the program's own: Qt is given none of them to interpret.
    int qtArgc = 1;
    Application app(qtArgc, argv);
    AppSetup::applyFontsAndStyle(app);
    AppSetup::applyKeys(app);
    try {
        return CommandLine::run(request);
    } catch (const std::bad_alloc &) {
        // A report or copy larger than the memory there is: said, not an abort. Nothing is
        // left half-written: outputs are written whole or not at all.
        const ssize_t written = ::write(2, outOfMemoryText, sizeof outOfMemoryText - 1);
        Q_UNUSED(written);
        return 1;
    }
}
