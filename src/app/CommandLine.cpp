/*
 * Turns the program's arguments into a Request by matching them against one static table of
 * commands, then runs it. Argument errors, help, the version and report requests that write
 * nothing are answered on the standard streams before any window exists; every other command goes
 * to its own runner. The same table prints the usage, so a command added there is parsed and
 * documented at once. The report and print commands bypass the table and are parsed by their own
 * modules. The screenshot runner shows the main window offscreen, answers every prompt on the
 * error stream and paints a caption and the open help menu around the grabbed window.
 */
#include "app/CommandLine.h"

#include "app/CommandLineBackup.h"
#include "app/CommandLineNewFolder.h"
#include "app/SubsystemLinks.h"
#include "app/TPservice.h"
#include "core/AppTexts.h"
#include "data/AppSettings.h"
#include "platform/Prompts.h"
#include "report/OutputFile.h"

#include "platform/Console.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QSet>
#include <QTextStream>

namespace CommandLine {

namespace {

// Both streams come from Console, so every message of this file, the prompts' answers included,
// goes where Console sends it.
QTextStream &out()
{
    return Console::out();
}

QTextStream &err()
{
    return Console::err();
}

// One option of a command; an empty value marks a switch, which parse() always records as force,
// since --force is the table's one switch.
struct OptionSpec
{
    QString name;
    QString value; // empty: a switch
    QString help;
};

// One row of the table: parse() reads the name, then operand and operand2 in that order, then any
// options; usage() prints the same fields.
struct CommandSpec
{
    Command command;
    QString name;    // the first argument; empty for the program itself
    QString operand; // what must follow the name; empty: nothing
    QString operand2; // a second one after it; empty: none
    QString help;
    QVector<OptionSpec> options;
};

// Every command but "report", whose options ReportCommand describes, in the order of the usage.
const QVector<CommandSpec> &commands()
{
    // Built once on first call; the Window entry's empty name keeps findCommand() from matching
    // it, so it is reached only with no arguments at all.
    static const QVector<CommandSpec> c = {
        {Command::Window, QString(), QString(), QString(),
         QStringLiteral("the program, on the database folder that app_path.txt in the working folder names"),
         {}},
        {Command::CreateDatabase, QStringLiteral("--create-database"), QStringLiteral("FOLDER"), QString(),
         QStringLiteral("a new database folder; asks the first administrator's name and password"),
         {{QStringLiteral("--admin-name"), QStringLiteral("NAME"),
           QStringLiteral("the administrator's name; the password is then read as one line of standard input "
                          "when that is no terminal")},
          {QStringLiteral("--server"), QStringLiteral("CONNINFO"),
           QStringLiteral("the data goes into this empty PostgreSQL database (a libpq connection string or URI "
                          "without a password: libpq takes it from PGPASSWORD or ~/.pgpass) instead of a file; "
                          "the folder keeps the pictures and names the server in database-server.txt")}}},
        {Command::CopyToServer, QStringLiteral("--copy-to-server"), QStringLiteral("FOLDER"), QStringLiteral("CONNINFO"),
         QStringLiteral("marks the folder's database file as moved (no station saves into it afterwards), copies "
                        "every row of it into the empty PostgreSQL database CONNINFO names, in one transaction "
                        "(nothing is left there and the mark is taken off if it fails), checks the rows of every "
                        "table, and then names the server in the folder's database-server.txt; a copy that was "
                        "killed is finished by running it again"),
         {}},
        {Command::Demo, QStringLiteral("--demo"), QStringLiteral("FOLDER"), QString(),
         QStringLiteral("a new database folder with a demo organisation; prints its logins once"),
         {{QStringLiteral("--scale"), QStringLiteral("N"),
           QStringLiteral("the demo's size, %1 to %2 (the default 1: 36 vehicles and two years of their records; "
                          "100: 3600 vehicles and ten years, about a million dispensing and a million usage records, "
                          "a database of about 1 GB made in a few minutes)")
               .arg(minScale)
               .arg(maxScale)}}},
        {Command::Screenshot, QStringLiteral("--screenshot"), QStringLiteral("FILE"), QString(),
         QStringLiteral("starts offscreen, saves a picture of the main window (PNG) and ends"),
         {{QStringLiteral("--force"), QString(), QStringLiteral("replace FILE when it exists")}}},
        {Command::Backup, QStringLiteral("--backup"), QStringLiteral("FOLDER"), QString(),
         QStringLiteral("after the start-up checks, a backup of the folder's database now, into its backup folder "
                        "(for a scheduled task), checked before it counts; the newest good copy of each of the last "
                        "7 days, 4 weeks and 12 months is kept ([backup] keep_daily, keep_weekly, keep_monthly in "
                        "rodanza.ini)"),
         {}},
        {Command::Restore, QStringLiteral("--restore"), QStringLiteral("FOLDER"), QStringLiteral("BACKUPFILE"),
         QStringLiteral("puts BACKUPFILE back as the folder's database after checking it (a database of this "
                        "program, whole, not of a newer version); the replaced database is kept beside it; "
                        "refused while a window of this program has it open; every other station refuses its "
                        "next save into the replaced content and says why"),
         {}},
        {Command::Help, QStringLiteral("--help"), QString(), QString(), QStringLiteral("this text (also -h)"), {}},
        {Command::Version, QStringLiteral("--version"), QString(), QString(), QStringLiteral("the program's version"), {}},
    };
    return c;
}

// Returns a pointer into the static table, valid for the whole run; names match exactly, so
// "--Backup" finds nothing.
const CommandSpec *findCommand(const QString &name)
{
    for (const CommandSpec &c : commands())
        if (!c.name.isEmpty() && c.name == name)
            return &c;
    return nullptr;
}

// The command stays the default Window, but the non-empty error makes needsNoApplication() true,
// so run() prints it with the usage and exits 2.
Request failed(const QString &error)
{
    Request r;
    r.error = error;
    return r;
}

// A value must exist, be non-empty and not start with two dashes; one dash is allowed, so "--scale
// -5" reads -5 and only the range check refuses it.
bool isValue(const QStringList &args, int i)
{
    return i < args.size() && !args.at(i).isEmpty() && !args.at(i).startsWith(QLatin1String("--"));
}

// The main window as a user sees it: its caption, its menu bar with the help menu pulled down.
QImage screenshotOf(TPservice &w)
{
    const QPixmap body = w.grab();
    // The caption band is painted by hand above the grabbed body, since grab() covers only the
    // widget, not the window frame.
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
    // Only when the mmHelp command exists and has a menu: it pops up under its menu bar item, and
    // events are processed so it is laid out before it is grabbed.
    if (QMenu *menu = help ? help->menu() : nullptr) {
        const QRect item = w.menuBar()->actionGeometry(help);
        menu->popup(w.menuBar()->mapToGlobal(item.bottomLeft()));
        QApplication::processEvents();
        // In the shot's coordinates: caption height plus the menu bar's top plus the item's
        // bottom, plus one to start below it; e.g. 30 + 0 + 21 + 1 = 52 for an item ending at 21.
        p.drawPixmap(item.left(), captionHeight + w.menuBar()->geometry().top() + item.bottom() + 1,
                     menu->grab());
        menu->hide();
    }
    p.end();
    return shot.toImage();
}

// Without anyone to answer, boxes are written to the error stream instead of waiting.
class StreamPrompts : public Prompts
{
public:
    void info(const QString &text) override { err() << text << Qt::endl; }
    void error(const QString &text) override { err() << text << Qt::endl; }
    void message(const QString &text) override { err() << text << Qt::endl; }
    // Every question gets the cautious answer: yes/no is always No and text input is always
    // cancelled, with the choice written beside the question.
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

int runScreenshot(const Request &r)
{
    // Static, so the installed prompts object outlives this function.
    static StreamPrompts streamPrompts;
    Prompts::install(&streamPrompts);
    SubsystemLinks::install();
    TPservice w;
    // The database folder is known once the main window has read app_path.txt.
    const OutputFile::Problem refused = OutputFile::check(r.operand, AppSettings::databaseFolder(), r.force);
    // The output file is checked before the window is shown, so a refused path writes nothing and
    // exits 1.
    if (refused != OutputFile::Problem::None) {
        err() << OutputFile::problemText(refused, r.operand) << Qt::endl;
        return 1;
    }
    // A fixed size, so the picture does not depend on any screen.
    w.resize(1280, 800);
    w.show();
    // Lets the show and layout events run before the window is grabbed.
    QApplication::processEvents();
    const QImage shot = screenshotOf(w);
    // The format follows the file's suffix in lower case; a suffix QImageWriter cannot write, or
    // none, falls back to PNG, e.g. "a.JPG" uses jpg where supported and "a.txt" PNG.
    QByteArray format = QFileInfo(r.operand).suffix().toLower().toLatin1();
    if (!QImageWriter::supportedImageFormats().contains(format))
        format = "png";
    QString problem;
    // OutputFile does the writing and fills problem on failure; the lambda's save() result tells
    // it whether the image was written.
    if (!OutputFile::write(r.operand, [&](QIODevice &d) { return shot.save(&d, format.constData()); }, &problem)) {
        err() << problem << Qt::endl;
        return 1;
    }
    out() << "saved " << QDir::toNativeSeparators(QFileInfo(r.operand).absoluteFilePath()) << Qt::endl;
    return 0;
}

int runWindow()
{
    SubsystemLinks::install();
    TPservice w;
    w.showMaximized();
    // The event loop's return value becomes the exit code.
    return QApplication::exec();
}

} // namespace

Request parse(const QStringList &argsIn)
{
    // The program name is dropped; no further arguments means the default Window request.
    const QStringList args = argsIn.mid(1);
    if (args.isEmpty())
        return Request();
    Request r;
    // Help wins wherever it stands, even after an unknown command: "--bogus -h" prints the usage
    // with exit 0.
    if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"))) {
        r.command = Command::Help;
        return r;
    }
    const QString &first = args.first();
    // report and print get the whole list, their own name first, and their parser's error text
    // becomes the request's.
    if (first == QLatin1String("report")) {
        r.command = Command::Report;
        r.error = ReportCommand::parse(args, r.report);
        return r;
    }
    if (first == QLatin1String("print")) {
        r.command = Command::Print;
        r.error = PrintedDocuments::parse(args, r.print);
        return r;
    }
    const CommandSpec *entry = findCommand(first);
    // A first word starting with a dash is reported as an unknown option, anything else as an
    // unknown command.
    if (!entry)
        return failed(first.startsWith(QLatin1Char('-')) ? QStringLiteral("unknown option %1").arg(first)
                                                         : QStringLiteral("unknown command \"%1\"").arg(first));
    r.command = entry->command;
    // i indexes the argument after the command name.
    int i = 1;
    if (!entry->operand.isEmpty()) {
        // E.g. "--demo --scale 5" fails here with "--demo needs its FOLDER", since "--scale"
        // cannot be a value.
        if (!isValue(args, i))
            return failed(QStringLiteral("%1 needs its %2").arg(first, entry->operand));
        r.operand = args.at(i++);
    }
    if (!entry->operand2.isEmpty()) {
        // Only --copy-to-server and --restore have a second operand; restore's goes to backupFile,
        // the other's to server.
        if (!isValue(args, i))
            return failed(QStringLiteral("%1 needs its %2 after %3").arg(first, entry->operand2, entry->operand));
        (entry->command == Command::Restore ? r.backupFile : r.server) = args.at(i++);
    }
    // Options may come in any order after the operands, each at most once.
    QSet<QString> seen;
    for (; i < args.size(); ++i) {
        const QString &a = args.at(i);
        const OptionSpec *option = nullptr;
        for (const OptionSpec &o : entry->options)
            if (o.name == a)
                option = &o;
        // A dashed word is an unknown option for this command, any other word a stray argument;
        // both fail the request.
        if (!option)
            return failed(a.startsWith(QLatin1Char('-')) ? QStringLiteral("%1 has no option %2").arg(first, a)
                                                         : QStringLiteral("%1: unexpected argument \"%2\"").arg(first, a));
        if (seen.contains(a))
            return failed(QStringLiteral("%1 is given twice").arg(a));
        seen.insert(a);
        if (option->value.isEmpty()) {
            r.force = true; // the only switch
            continue;
        }
        // The value is the next argument, checked like an operand; ++i below consumes it, so the
        // loop resumes after it.
        if (!isValue(args, i + 1))
            return failed(QStringLiteral("%1 needs a value (%2)").arg(a, option->value));
        const QString value = args.at(++i);
        if (a == QLatin1String("--admin-name")) {
            r.adminName = value;
        } else if (a == QLatin1String("--server")) {
            r.server = value;
        } else if (a == QLatin1String("--scale")) {
            // toInt must succeed and the number lie in minScale to maxScale, so "0" or "1.5"
            // fails; the request holding the stored scale is then discarded.
            bool ok = false;
            r.scale = value.toInt(&ok);
            if (!ok || r.scale < minScale || r.scale > maxScale)
                return failed(QStringLiteral("--scale takes a whole number from %1 to %2, not \"%3\"")
                                  .arg(minScale)
                                  .arg(maxScale)
                                  .arg(value));
        }
    }
    return r;
}

QString usage()
{
    // Each command gives a form line at indent 2, e.g. one ending "--demo FOLDER [--scale N]", its
    // help at indent 6 and one line per option at indent 6.
    QString u = QStringLiteral("usage:\n");
    for (const CommandSpec &c : commands()) {
        QString form = QStringLiteral("rodanza");
        if (!c.name.isEmpty())
            form += QLatin1Char(' ') + c.name;
        if (!c.operand.isEmpty())
            form += QLatin1Char(' ') + c.operand;
        if (!c.operand2.isEmpty())
            form += QLatin1Char(' ') + c.operand2;
        for (const OptionSpec &o : c.options)
            form += QStringLiteral(" [%1]").arg(QStringLiteral("%1 %2").arg(o.name, o.value).trimmed());
        u += ReportCommand::usageEntry(2, form, QString());
        u += ReportCommand::usageEntry(6, QString(), c.help);
        for (const OptionSpec &o : c.options)
            u += ReportCommand::usageEntry(6, QStringLiteral("%1 %2").arg(o.name, o.value).trimmed(), o.help);
    }
    // The report and print usages follow, then the exit status and the lock wait notes, whose
    // numbers and names come from the settings' constants.
    u += ReportCommand::usage();
    u += QLatin1Char('\n') + PrintedDocuments::usage();
    u += QLatin1Char('\n')
         + ReportCommand::usageEntry(0, QString(),
                                     QStringLiteral("Exit status: 0 done, 1 failed (a file or the database; no file "
                                                    "is replaced), 2 the arguments were not understood."));
    u += ReportCommand::usageEntry(
        0, QString(),
        QStringLiteral("A command that finds the database busy waits for it %1 ms, or as many as the environment "
                       "variable %2 says, or lock_wait_ms under [database] in %3 beside %4.")
            .arg(AppSettings::defaultLockWaitMs)
            .arg(QString::fromLatin1(AppSettings::lockWaitVariable), AppSettings::settingsFileName,
                 AppSettings::appPathFileName));
    return u;
}

bool needsNoApplication(const Request &r)
{
    // Any report request but a Write counts too, so listing reports or asking their help needs no
    // QApplication.
    return !r.error.isEmpty() || r.command == Command::Help || r.command == Command::Version
           || (r.command == Command::Report && r.report.what != ReportCommand::Request::What::Write);
}

bool needsDisplay(const Request &r)
{
    return r.error.isEmpty() && r.command == Command::Window;
}

int answer(const Request &r)
{
    // An argument error prints the message, a blank line and the whole usage on the error stream,
    // with exit 2.
    if (!r.error.isEmpty()) {
        err() << "rodanza: " << r.error << "\n\n" << usage() << Qt::flush;
        return 2;
    }
    switch (r.command) {
    case Command::Help:
        out() << usage() << Qt::flush;
        return 0;
    case Command::Version:
        out() << AppTexts::programTitle << Qt::endl;
        return 0;
    case Command::Report:
        // A report asking for help prints the full usage; other report requests that reach here
        // run without an application.
        if (r.report.what == ReportCommand::Request::What::Help) {
            out() << usage() << Qt::flush;
            return 0;
        }
        return ReportCommand::run(r.report);
    // Reached only when a caller passes a request needsNoApplication() rejects; run() never does,
    // since it sends those to their runners.
    default:
        throw std::logic_error("a command that needs the application");
    }
}

int run(const Request &r)
{
    if (needsNoApplication(r))
        return answer(r);
    // Each command has a case; Help and Version were already answered above, and their break only
    // leads back to answer().
    switch (r.command) {
    case Command::Window: return runWindow();
    case Command::Screenshot: return runScreenshot(r);
    case Command::CreateDatabase:
    // Creating and demo databases share one runner, which tells them apart by the request's
    // command.
    case Command::Demo: return makeDatabaseFolder(r, out(), err());
    case Command::CopyToServer: return copyToServer(r, out(), err());
    case Command::Report: return ReportCommand::run(r.report);
    case Command::Print: return PrintedDocuments::run(r.print);
    case Command::Backup: return backupNow(r, out(), err());
    case Command::Restore: return restoreBackup(r, out(), err());
    case Command::Help:
    case Command::Version: break;
    }
    return answer(r);
}

int run(const QStringList &args)
{
    return run(parse(args));
}

} // namespace CommandLine
