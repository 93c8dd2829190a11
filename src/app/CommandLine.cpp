#include "app/CommandLine.h"

#include "app/TPservice.h"
#include "platform/Prompts.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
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

// Without anyone to answer, boxes are written to the error stream instead of waiting.
class StreamPrompts : public Prompts
{
public:
    void info(const QString &text) override { err() << text << Qt::endl; }
    void error(const QString &text) override { err() << text << Qt::endl; }
    void message(const QString &text) override { err() << text << Qt::endl; }
    bool askYesNo(const QString &text) override
    {
        err() << text << " -> No" << Qt::endl;
        return false;
    }
    std::optional<QString> askText(const QString &, const QString &label, const QString &) override
    {
        err() << label << " -> cancelled" << Qt::endl;
        return std::nullopt;
    }
};

QString optionValue(const QStringList &args, const QString &name)
{
    const int i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args.at(i + 1) : QString();
}

// The main window as a user sees it: its caption, its menu bar with the help menu pulled down.
bool saveScreenshot(TPservice &w, const QString &file)
{
    const QPixmap body = w.grab();
    const int captionHeight = 30;
    QPixmap shot(body.width(), body.height() + captionHeight);
    shot.fill(QColor(0x2b, 0x4f, 0x8a));
    QPainter p(&shot);
    p.setPen(Qt::white);
    p.setFont(w.font());
    p.drawText(QRect(10, 0, shot.width() - 20, captionHeight), Qt::AlignVCenter | Qt::AlignLeft,
               w.windowTitle());
    p.drawPixmap(0, captionHeight, body);
    QAction *help = w.command(QStringLiteral("mmHelp"));
    if (QMenu *menu = help ? help->menu() : nullptr) {
        const QRect item = w.menuBar()->actionGeometry(help);
        menu->popup(w.menuBar()->mapToGlobal(item.bottomLeft()));
        QApplication::processEvents();
        p.drawPixmap(item.left(), captionHeight + w.menuBar()->geometry().top() + item.bottom() + 1,
                     menu->grab());
        menu->hide();
    }
    p.end();
    return shot.save(file);
}

int runGui(const QStringList &args)
{
    const QString screenshot = optionValue(args, QStringLiteral("--screenshot"));
    static StreamPrompts streamPrompts;
    if (!screenshot.isEmpty())
        Prompts::install(&streamPrompts);
    TPservice w;
    if (!screenshot.isEmpty()) {
        w.resize(1280, 800);
        w.show();
        QApplication::processEvents();
        if (!saveScreenshot(w, screenshot)) {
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
