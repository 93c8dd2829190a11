#include "app/AppSetup.h"
#include "app/CommandLine.h"

#include <QApplication>

int main(int argc, char **argv)
{
    // Commands that write files run without a screen.
    const bool headless = CommandLine::isHeadlessCommand(argc, argv);
    if (headless && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AppSetup::applyFontsAndStyle(app);
    return CommandLine::run(app.arguments());
}
