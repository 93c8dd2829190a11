#include "TestMain.h"

#include "app/AppSetup.h"
#include "app/AutoBackup.h"
#include "app/ReportCatalog.h"
#include "platform/Prompts.h"
#include "platform/SaveFileChooser.h"
#include "ui/Application.h"
#include "ui/WindowPlaces.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>

namespace {
std::vector<std::pair<const char *, TestMain::Factory>> &registry()
{
    static std::vector<std::pair<const char *, TestMain::Factory>> r;
    return r;
}
std::vector<std::pair<const char *, TestMain::Helper>> &helpers()
{
    static std::vector<std::pair<const char *, TestMain::Helper>> h;
    return h;
}
} // namespace

namespace {
// Outside a ScriptedPrompts, any box is a fault of the test: fail at once instead of waiting
// for a click that never comes.
class FailingPrompts : public Prompts
{
    void fail(const QString &text)
    {
        QTest::qFail(qPrintable(QStringLiteral("unscripted box: ") + text), __FILE__, __LINE__);
    }

public:
    void info(const QString &text) override { fail(text); }
    void error(const QString &text) override { fail(text); }
    void message(const QString &text) override { fail(text); }
    bool askYesNo(const QString &text) override
    {
        fail(text);
        return false;
    }
    std::optional<QString> askText(const QString &, const QString &label, const QString &) override
    {
        fail(label);
        return std::nullopt;
    }
};
} // namespace

int TestMain::add(const char *name, Factory f)
{
    registry().emplace_back(name, std::move(f));
    return int(registry().size());
}

int TestMain::addHelper(const char *name, Helper h)
{
    helpers().emplace_back(name, std::move(h));
    return int(helpers().size());
}

QStringList TestMain::helperCommand(const char *name, const QStringList &args)
{
    return QStringList{QCoreApplication::applicationFilePath(), QStringLiteral("--helper"),
                       QString::fromLatin1(name)}
           + args;
}

// Runs every registered class; "-class Name" runs only that one, other arguments go to QtTest.
int main(int argc, char **argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "--helper") == 0) {
        QCoreApplication app(argc, argv);
        for (auto &[name, run] : helpers())
            if (std::strcmp(name, argv[2]) == 0)
                return run(app.arguments().mid(3));
        return 127;
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    AppSetup::applyFontsAndStyle(app);
    AppSetup::applyKeys(app);
    ReportCatalog::registerBuiltIns();
    static FailingPrompts failing;
    Prompts::install(&failing);
    // A save box nobody answers would wait for ever.
    SaveFileChooser::setHook([](const QString &suggested) -> std::optional<QString> {
        QTest::qFail(qPrintable(QStringLiteral("unscripted save box: ") + suggested), __FILE__, __LINE__);
        return std::nullopt;
    });
    // The main window's backups at start and close are tested where they are meant; elsewhere
    // they would only add folders and time to every test that opens it.
    AutoBackup::setEnabled(false);
    // Windows open at their own places, whatever the user running the tests did with them.
    QTemporaryDir places;
    WindowPlaces::setFile(places.filePath(QStringLiteral("windows.ini")));

    const char *only = nullptr;
    std::vector<char *> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "-class") == 0 && i + 1 < argc) {
            only = argv[++i];
            continue;
        }
        args.push_back(argv[i]);
    }
    int failed = 0;
    for (auto &[name, make] : registry()) {
        if (only && std::strcmp(only, name) != 0)
            continue;
        std::unique_ptr<QObject> test = make();
        failed += QTest::qExec(test.get(), int(args.size()), args.data()) != 0 ? 1 : 0;
    }
    return failed == 0 ? 0 : 1;
}
