#include "app/CommandLine.h"

#include "app/AdminSetup.h"
#include "app/SideFiles.h"
#include "app/TPservice.h"
#include "data/AppSettings.h"
#include "data/Connection.h"
#include "data/DatabaseFiles.h"
#include "data/DemoData.h"
#include "platform/Prompts.h"
#include "app/ReportCatalog.h"
#include "report/ReportCommand.h"
#include "stock/Tpbarcode13.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <QTimer>
#include <cstring>
#include <iostream>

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
    Tpbarcode13::installInPartsRegister();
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

// --create-database FOLDER, or --demo FOLDER [--scale N]: a new database folder, with the help
// pages and the about text beside it.
int createDatabase(const QStringList &args, bool demo)
{
    const QString folderArg = optionValue(args, demo ? QStringLiteral("--demo")
                                                     : QStringLiteral("--create-database"));
    if (folderArg.isEmpty()) {
        err() << "usage: rodanza " << (demo ? "--demo FOLDER [--scale N]" : "--create-database FOLDER")
              << Qt::endl;
        return 2;
    }
    int scale = 1;
    if (demo && args.contains(QStringLiteral("--scale"))) {
        bool ok = false;
        scale = optionValue(args, QStringLiteral("--scale")).toInt(&ok);
        if (!ok || scale < 1 || scale > 100) {
            err() << "--scale takes a whole number from 1 to 100" << Qt::endl;
            return 2;
        }
    }
    const QString folder = DatabaseFiles::folderText(folderArg);
    // The first administrator is asked before anything is written, so that a database is never
    // left without one.
    std::optional<AdminSetup::Credentials> admin;
    if (!demo) {
        if (QFileInfo::exists(folder + AppSettings::databaseFileName)) {
            err() << "a database already exists in " << QDir::toNativeSeparators(folder) << Qt::endl;
            return 1;
        }
        admin = AdminSetup::askFirstAdmin(args, std::cin, err(), AdminSetup::stdinIsTerminal());
        if (!admin)
            return 2;
    }
    try {
        const QStringList made = DatabaseFiles::createDatabaseFolder(folder);
        Connection c(QStringLiteral("d_create"));
        c.open(folder + AppSettings::databaseFileName);
        AdminSetup::DemoLogins logins;
        if (demo) {
            const DemoData::Summary summary = DemoData::fillDemo(
                c, folder, scale, [&logins](Connection &conn) { logins = AdminSetup::createDemoUsers(conn); });
            out() << "Demo organisation written:" << Qt::endl;
            for (auto it = summary.rows.cbegin(); it != summary.rows.cend(); ++it)
                out() << "  " << it.key() << ": " << it.value() << " rows" << Qt::endl;
            out() << "  " << summary.pictures.size() << " vehicle photographs" << Qt::endl;
        } else {
            AdminSetup::createFirstAdmin(c, admin->name, admin->password);
        }
        c.close();
        out() << "Made:" << Qt::endl;
        for (const QString &f : made + SideFiles::install(folder))
            out() << "  " << QDir::toNativeSeparators(f) << Qt::endl;
        if (demo)
            out() << AdminSetup::demoLoginsText(logins) << Qt::flush;
        else
            out() << "Administrator (level 1): " << admin->name << Qt::endl;
    } catch (const DbError &e) {
        err() << e.text() << Qt::endl;
        return 1;
    }
    return 0;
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
    if (args.size() > 1 && args.at(1) == QLatin1String("report")) {
        ReportCatalog::registerBuiltIns();
        return runReportCommand(args.mid(2));
    }
    if (args.contains(QStringLiteral("--create-database")))
        return createDatabase(args, false);
    if (args.contains(QStringLiteral("--demo")))
        return createDatabase(args, true);
    return runGui(args);
}

} // namespace CommandLine
