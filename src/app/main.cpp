#include "app/AppSetup.h"
#include "app/CommandLine.h"
#include "app/PrintedDocuments.h"
#include "app/ReportCatalog.h"
#include "data/AppSettings.h"
#include "ui/Application.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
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
    return CommandLine::run(request);
}
