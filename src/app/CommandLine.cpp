#include "app/CommandLine.h"

#include "app/TPservice.h"

#include <QApplication>
#include <QDir>
#include <QTextStream>
#include <QTimer>
#include <cstring>

namespace {

QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}

QTextStream &err()
{
    static QTextStream s(stderr);
    return s;
}

QString optionValue(const QStringList &args, const QString &name)
{
    const int i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args.at(i + 1) : QString();
}

int runGui(const QStringList &args)
{
    const QString screenshot = optionValue(args, QStringLiteral("--screenshot"));
    TPservice w;
    if (!screenshot.isEmpty()) {
        w.resize(1280, 800);
        w.show();
        QApplication::processEvents();
        if (!w.grab().save(screenshot)) {
            err() << "cannot write " << screenshot << Qt::endl;
            return 1;
        }
        out() << "saved " << screenshot << Qt::endl;
        return 0;
    }
    w.showMaximized();
    return QApplication::exec();
}

} // namespace

namespace CommandLine {

bool isHeadlessCommand(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--create-database") == 0 || std::strcmp(argv[i], "--demo") == 0
            || std::strcmp(argv[i], "report") == 0)
            return true;
    }
    return false;
}

int run(const QStringList &args)
{
    return runGui(args);
}

} // namespace CommandLine
