/*
 * Implements the "report" command line. parse turns the arguments into a Request, checking each
 * against the common options and the chosen Kind's own options, filling in the fallbacks of
 * options left out, and running the kind's own check. run then prints help or the list of reports,
 * or writes the report. The kinds live in one static list that registerKind fills and that find,
 * names, usage and parse all read. Writing goes one of two ways: writeStreamed lays out and paints
 * pages in steps, while write builds the whole document first. Both check the database folder and
 * refuse unwritable files before any work, and hand every output to OutputFile.
 */
#include "report/ReportCommand.h"

#include "core/ThaiDate.h"
#include "data/AppSettings.h"
#include "data/Connection.h"
#include "data/DatabaseCheck.h"
#include "report/OutputFile.h"
#include "report/SheetExport.h"

#include "platform/Console.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>

namespace ReportCommand {

namespace {

QVector<Kind> &kinds()
{
    // A function-local static, so the list exists before the first registerKind call. Registration
    // order is the order that --list and usage show.
    static QVector<Kind> k; // filled by the application at start (app/ReportCatalog)
    return k;
}

QTextStream &out()
{
    return Console::out();
}

QTextStream &err()
{
    return Console::err();
}

// The command's own options, shared by every report.
struct CommonOption
{
    QString name;
    QString value; // empty: a switch
    QString help;
};

const QVector<CommonOption> &commonOptions()
{
    // Of these options only --force has an empty value. parse relies on that to set r.force for
    // any switch it meets.
    static const QVector<CommonOption> o = {
        {QStringLiteral("--pdf"), QStringLiteral("FILE"), QStringLiteral("the PDF to write")},
        {QStringLiteral("--xlsx"), QStringLiteral("FILE"),
         QStringLiteral("the Excel workbook to write: the report's rows with their numbers and dates")},
        {QStringLiteral("--csv"), QStringLiteral("FILE"),
         QStringLiteral("the same rows as CSV (UTF-8 with a byte-order mark)")},
        {QStringLiteral("--csv-dates"), QStringLiteral("be|iso"),
         QStringLiteral("dates in the CSV: be as printed, dd/mm/yyyy with the Buddhist-era year (a month mm/yyyy), "
                        "or iso, yyyy-mm-dd with the Christian-era year (a month yyyy-mm), which other programs "
                        "take as dates whatever their language (be)")},
        {QStringLiteral("--png"), QStringLiteral("PREFIX"),
         QStringLiteral("also every page as a picture: PREFIX-1.png, PREFIX-2.png, ...")},
        {QStringLiteral("--folder"), QStringLiteral("DIR"),
         QStringLiteral("the database folder; when left out, the one app_path.txt in the working folder names")},
        {QStringLiteral("--force"), QString(),
         QStringLiteral("replace files that exist (the program's own files are never replaced)")},
    };
    return o;
}

const CommonOption *findCommon(const QString &name)
{
    // A pointer into the static list, valid for the whole run; nullptr when the name is not a
    // common option.
    for (const CommonOption &o : commonOptions())
        if (o.name == name)
            return &o;
    return nullptr;
}

const Option *findOption(const Kind &kind, const QString &name)
{
    // Points into kind.options; nullptr when the kind has no such option.
    for (const Option &o : kind.options)
        if (o.name == name)
            return &o;
    return nullptr;
}

QString valueText(const Option &o)
{
    switch (o.type) {
    // For example, the choices "a" and "b" give "a|b", which both usage and error messages show.
    case Option::Type::Choice: return o.choices.join(QLatin1Char('|'));
    case Option::Type::Date: return QStringLiteral("dd/mm/yyyy");
    case Option::Type::Text: return o.valueName.isEmpty() ? QStringLiteral("TEXT") : o.valueName;
    }
    return QString();
}

const QRegularExpression &dateShape()
{
    // Checks the shape only. Whether the day exists is left to parseThaiDate in checkValue.
    static const QRegularExpression re(QStringLiteral("^\\d{2}/\\d{2}/\\d{4}$"));
    return re;
}

// Buddhist-era years of this program's dates begin well above any Christian-era year typed by
// mistake (2400 BE is 1857).
constexpr int firstBuddhistEraYear = 2400;

// Returns an empty string when the value is accepted, otherwise a message. For a date, the shape
// is checked first, then the year, then the calendar: "01/01/2024" fails on its year, and the
// message suggests 2024 + 543 = 2567.
QString checkValue(const Option &o, const QString &value)
{
    switch (o.type) {
    case Option::Type::Choice:
        if (!o.choices.contains(value))
            return QStringLiteral("%1: \"%2\" is not one of %3").arg(o.name, value, valueText(o));
        break;
    case Option::Type::Date: {
        const QString example = DateToThaiText(QDate::currentDate());
        if (!dateShape().match(value).hasMatch())
            return QStringLiteral("%1: \"%2\" is not a date; write dd/mm/yyyy with the Buddhist-era year (ปี พ.ศ.), "
                                  "for example %3")
                .arg(o.name, value, example);
        // mid(6) is the four year digits after "dd/mm/", which the shape check has guaranteed.
        const int year = value.mid(6).toInt();
        if (year < firstBuddhistEraYear)
            return QStringLiteral("%1: %2 has a Christian-era year; write the Buddhist-era year (%3 + 543 = %4)")
                .arg(o.name, value)
                .arg(year)
                .arg(year + 543);
        if (!thaidate::parseThaiDate(value))
            return QStringLiteral("%1: %2 is no day of the calendar").arg(o.name, value);
        break;
    }
    case Option::Type::Text:
        break;
    }
    return QString();
}

// The folder named by app_path.txt in the working folder, as the program reads it at start.
QString folderFromAppPath()
{
    QFile f(AppSettings::appPathFileName);
    // A missing or unreadable file gives an empty folder, and openFolder reports that.
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return AppSettings::normaliseFolder(QString::fromUtf8(f.readAll()));
}

QString shown(const QString &path)
{
    // Paths in messages are absolute and use the platform's separators, whatever was typed.
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

} // namespace

void registerKind(const Kind &kind)
{
    // A kind whose name is already registered is replaced where it stands, keeping its place in
    // the list; a new name is added at the end.
    for (Kind &k : kinds()) {
        if (k.name == kind.name) {
            k = kind;
            return;
        }
    }
    kinds().push_back(kind);
}

QStringList names()
{
    QStringList n;
    for (const Kind &k : kinds())
        n << k.name;
    return n;
}

const Kind *find(const QString &name)
{
    for (const Kind &k : kinds())
        if (k.name == name)
            return &k;
    return nullptr;
}

QDate dateValue(const Values &values, const QString &option)
{
    // An empty value means today, which matches the "(today)" that usage prints for a date with no
    // fallback.
    const QString text = values.value(option);
    if (text.isEmpty())
        return QDate::currentDate();
    const auto d = thaidate::parseThaiDate(text);
    // parse has already run checkValue on every date it stored, so a failure here means the value
    // never went through parse.
    if (!d)
        throw std::logic_error("a date option that was not checked");
    return *d;
}

// Returns an empty string on success, otherwise the message to print. r is reset first so that
// nothing from an earlier request remains. A leading word "report" is dropped, and --help or -h
// anywhere in the arguments wins over everything else.
QString parse(const QStringList &argsIn, Request &r)
{
    r = Request();
    QStringList args = argsIn;
    if (!args.isEmpty() && args.first() == QLatin1String("report"))
        args.removeFirst();
    if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"))) {
        r.what = Request::What::Help;
        return QString();
    }
    if (args.isEmpty())
        return QStringLiteral("report: give the report's NAME (\"rodanza report --list\" names them)");
    if (args.first() == QLatin1String("--list")) {
        if (args.size() > 1)
            return QStringLiteral("report --list: nothing may follow it (\"%1\")").arg(args.at(1));
        r.what = Request::What::List;
        return QString();
    }
    // The name must be the first argument; an option before it is refused rather than searched for
    // a name.
    if (args.first().startsWith(QLatin1Char('-')))
        return QStringLiteral("report: the report's NAME comes first, before %1").arg(args.first());
    const Kind *kind = find(args.first());
    if (!kind)
        return QStringLiteral("report: no report is called \"%1\" (\"rodanza report --list\" names them)")
            .arg(args.first());
    r.kind = kind->name;

    // Every option may appear at most once. For example, "--pdf a.pdf --pdf b.pdf" is refused.
    QSet<QString> seen;
    for (int i = 1; i < args.size(); ++i) {
        const QString &a = args.at(i);
        const CommonOption *common = findCommon(a);
        const Option *own = common ? nullptr : findOption(*kind, a);
        if (!common && !own) {
            if (!a.startsWith(QLatin1Char('-')))
                return QStringLiteral("report %1: unexpected argument \"%2\"").arg(kind->name, a);
            return QStringLiteral("report %1: unknown option %2").arg(kind->name, a);
        }
        if (seen.contains(a))
            return QStringLiteral("report %1: %2 is given twice").arg(kind->name, a);
        seen.insert(a);
        if (common && common->value.isEmpty()) {
            r.force = true; // the only switch
            continue;
        }
        // A missing value is not taken from the next option ("--from --to 01/01/2567").
        if (i + 1 >= args.size() || args.at(i + 1).isEmpty() || args.at(i + 1).startsWith(QLatin1String("--")))
            return QStringLiteral("report %1: %2 needs a value (%3)")
                .arg(kind->name, a, common ? common->value : valueText(*own));
        const QString value = args.at(++i);
        // --csv-dates is a common option, but it sets a flag rather than a file, so it is handled
        // before the file targets.
        if (a == QLatin1String("--csv-dates")) {
            if (value != QLatin1String("be") && value != QLatin1String("iso"))
                return QStringLiteral("report %1: --csv-dates takes be or iso, not \"%2\"").arg(kind->name, value);
            r.csvIsoDates = value == QLatin1String("iso");
            continue;
        }
        if (common) {
            // After --csv-dates, --folder is the only other common option that takes a value, so
            // it is the last case.
            QString &target = a == QLatin1String("--pdf")    ? r.pdf
                              : a == QLatin1String("--xlsx") ? r.xlsx
                              : a == QLatin1String("--csv")  ? r.csv
                              : a == QLatin1String("--png")  ? r.png
                                                             : r.folder;
            target = value;
            continue;
        }
        const QString why = checkValue(*own, value);
        if (!why.isEmpty())
            return QStringLiteral("report %1: %2").arg(kind->name, why);
        r.values.insert(a, value);
    }
    // --png alone is not enough: pictures come only alongside one of these three files.
    if (r.pdf.isEmpty() && r.xlsx.isEmpty() && r.csv.isEmpty())
        return QStringLiteral("report %1: one of --xlsx FILE, --csv FILE or --pdf FILE is required").arg(kind->name);
    if (seen.contains(QStringLiteral("--csv-dates")) && r.csv.isEmpty())
        return QStringLiteral("report %1: --csv-dates is for a CSV file (--csv FILE)").arg(kind->name);
    // Every option the kind declares ends up in values. A date whose fallback is empty is stored
    // empty and read as today by dateValue.
    for (const Option &o : kind->options)
        if (!r.values.contains(o.name))
            r.values.insert(o.name, o.fallback);
    if (kind->check) {
        // The kind's own check sees the values with the fallbacks already in place, so it can
        // compare options that were left out.
        const QString why = kind->check(r.values);
        if (!why.isEmpty())
            return QStringLiteral("report %1: %2").arg(kind->name, why);
    }
    return QString();
}

namespace {
// Columns a text takes on a terminal: Thai vowel and tone marks sit on their consonant.
int columns(const QString &text)
{
    int n = 0;
    for (const QChar c : text)
        n += c.category() == QChar::Mark_NonSpacing ? 0 : 1;
    return n;
}
} // namespace

// Pads the term to the help column (indent + 22) and wraps the help at 80 columns, indenting the
// continuation lines to the same column. For indent 6 and "--pdf FILE", the line is 16 columns
// long and gets 12 blanks before its help starts at column 28.
QString usageEntry(int indent, const QString &term, const QString &help)
{
    constexpr int termWidth = 22;
    constexpr int width = 80;
    QString out;
    QString line = QString(indent, QLatin1Char(' ')) + term;
    if (help.isEmpty())
        return line + QLatin1Char('\n');
    const int helpColumn = indent + (term.isEmpty() ? 0 : termWidth);
    // A term that reaches the help column gets a line of its own, and its help starts on the next
    // line.
    if (columns(line) >= helpColumn && !term.isEmpty()) {
        out += line + QLatin1Char('\n');
        line.clear();
    }
    // Never negative: a line that was too wide has just been cleared. With an empty term the line
    // already holds indent blanks and helpColumn equals indent, so no padding is added.
    line += QString(helpColumn - columns(line), QLatin1Char(' '));
    bool fresh = true;
    for (const QString &word : help.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // A word wider than the remaining room still goes on a fresh line, so every line takes at
        // least one word.
        if (!fresh && columns(line) + 1 + columns(word) > width) {
            out += line + QLatin1Char('\n');
            line = QString(helpColumn, QLatin1Char(' '));
            fresh = true;
        }
        if (!fresh)
            line += QLatin1Char(' ');
        line += word;
        fresh = false;
    }
    return out + line + QLatin1Char('\n');
}

QString usage()
{
    QString u = usageEntry(2, QStringLiteral("rodanza report NAME [--pdf FILE] [--xlsx FILE] [--csv FILE] [--csv-dates be|iso] [--png PREFIX] "
                                             "[--folder DIR] [--force] [the report's options]"),
                           QString());
    u += usageEntry(6, QString(), QStringLiteral("writes one report of the database to PDF, Excel or CSV (at least one)"));
    for (const CommonOption &o : commonOptions())
        u += usageEntry(6, QStringLiteral("%1 %2").arg(o.name, o.value).trimmed(), o.help);
    u += usageEntry(2, QStringLiteral("rodanza report --list"), QString());
    u += usageEntry(6, QString(), QStringLiteral("names the reports, one a line"));
    u += QLatin1Char('\n')
         + usageEntry(0, QString(),
                      QStringLiteral("Reports (NAME) and their own options, with the value an option takes when it "
                                     "is left out in brackets; dates are dd/mm/yyyy with the Buddhist-era year "
                                     "(ปี พ.ศ.):"));
    for (const Kind &k : kinds()) {
        u += usageEntry(2, k.name, k.description);
        for (const Option &o : k.options) {
            QString fallback = o.fallback;
            // Shown in brackets after the option.
            if (fallback.isEmpty())
                fallback = o.type == Option::Type::Date ? QStringLiteral("today") : QStringLiteral("not chosen");
            u += usageEntry(6, QStringLiteral("%1 %2").arg(o.name, valueText(o)), QStringLiteral("(%1)").arg(fallback));
        }
    }
    return u;
}

QString busyText(int waitedMs)
{
    // Seconds to at most three significant digits, for example 15000 ms as "15" and 2500 ms as
    // "2.5".
    return QStringLiteral("ขณะนี้ฐานข้อมูลไม่ว่าง USER อื่น หรืองานตรวจซ่อมฐานข้อมูล กำลังใช้ข้อมูลอยู่ (รอแล้ว %1 วินาที)"
                          " รอสักครู่ แล้วลองใหม่อีกครั้ง ... ")
        .arg(QString::number(waitedMs / 1000.0, 'g', 3));
}

int run(const Request &r)
{
    // Help and List never open the database.
    if (r.what == Request::What::Help) {
        out() << "usage:\n" << usage() << Qt::flush;
        return 0;
    }
    if (r.what == Request::What::List) {
        for (const Kind &k : kinds())
            out() << k.name << '\n';
        out().flush();
        return 0;
    }
    const Kind *kind = find(r.kind);
    // parse only sets a kind it found, so a missing kind here means the request did not come from
    // parse.
    if (!kind)
        throw std::logic_error("a report request that was not parsed");
    // The workbook names what was asked for under the title.
    const auto addCriteria = [&](Report::Sheet &sheet) {
        for (const Option &o : kind->options) {
            QString value = r.values.value(o.name);
            // An empty date is shown as today's date, the value the report used. Other empty
            // values are left out of the criteria.
            if (value.isEmpty() && o.type == Option::Type::Date)
                value = DateToThaiText(QDate::currentDate());
            if (!value.isEmpty())
                sheet.criteria << QStringLiteral("%1 %2").arg(o.name, value);
        }
    };
    // A workbook or a CSV file alone needs no page: the rows go straight into the sheet.
    const bool pagesWanted = !r.pdf.isEmpty() || !r.png.isEmpty();
    if (kind->prepare && pagesWanted)
        return writeStreamed(r, [&](Connection &c) { return kind->prepare(c, r.values); }, addCriteria);
    return write(r, [&](Connection &c) {
        Report::ReportDocument doc;
        if (kind->prepare) {
            const std::unique_ptr<Report::Layouter> sheet = kind->prepare(c, r.values);
            // Here only the sheet is wanted from a layouter, since neither a PDF nor pictures were
            // asked for.
            sheet->sheetOnly();
            doc = sheet->take();
        } else {
            doc = kind->build(c, r.values);
        }
        addCriteria(doc.sheet);
        return std::optional<Report::ReportDocument>(std::move(doc));
    });
}

namespace {

// The database folder of the request, checked as the program checks it at start; empty (and
// told on standard error) when there is none to use.
QString openFolder(const Request &r)
{
    // A --folder given on the command line is normalised in the same way as the contents of
    // app_path.txt.
    const QString folder = r.folder.isEmpty() ? folderFromAppPath() : AppSettings::normaliseFolder(r.folder);
    if (folder.isEmpty()) {
        err() << "no database folder: give --folder DIR or write it in " << AppSettings::appPathFileName
              << Qt::endl;
        return QString();
    }
    // Set before the startup check and before any report reads AppSettings::databaseFolder, for
    // example for the logo that PrintedDocument::read loads.
    AppSettings::setDatabaseFolder(folder);
    // The checks the program makes at its start: a missing, foreign or newer file is told in
    // Thai with its path, not with the engine's words at the first statement.
    if (const DatabaseCheck::Result check = DatabaseCheck::atStartup(AppSettings::databasePath()); !check.usable()) {
        err() << check.message << Qt::endl;
        return QString();
    }
    return folder;
}

// Whether a file may not be written (it is told on standard error then).
bool outputRefused(const Request &r, const QString &folder, const QString &file)
{
    // force is passed to OutputFile::check, which decides whether an existing file counts as a
    // problem.
    const OutputFile::Problem p = OutputFile::check(file, folder, r.force);
    if (p == OutputFile::Problem::None)
        return false;
    err() << OutputFile::problemText(p, file) << Qt::endl;
    return true;
}

// The asked-for files, checked before the report is made.
bool anyOutputRefused(const Request &r, const QString &folder)
{
    // Only the three named files are checked here. The picture names depend on the page count,
    // which is known only later.
    for (const QString &file : {r.pdf, r.xlsx, r.csv})
        if (!file.isEmpty() && outputRefused(r, folder, file))
            return true;
    return false;
}

} // namespace

// Returns 0 when done and 1 with the reason on standard error otherwise. A database lock is
// reported with busyText and the configured wait.
int writeStreamed(const Request &r, const std::function<std::unique_ptr<Report::Layouter>(Connection &)> &prepare,
                  const std::function<void(Report::Sheet &)> &finishSheet)
{
    const QString folder = openFolder(r);
    if (folder.isEmpty())
        return 1;
    const auto refused = [&](const QString &file) { return outputRefused(r, folder, file); };
    if (anyOutputRefused(r, folder))
        return 1;

    // Each page is painted into the PDF and its picture as it is laid out, then let go; the
    // files go into place together once the last is written.
    OutputFile::Batch files;
    Report::ReportDocument doc;
    int pages = 0;
    try {
        Connection conn(QStringLiteral("d_report"));
        conn.openProcessDatabase();
        const std::unique_ptr<Report::Layouter> layouter = prepare(conn);
        // The layouter keeps the sheet's rows only when a workbook or CSV file will be written
        // from them.
        const bool sheet = !r.xlsx.isEmpty() || !r.csv.isEmpty();
        layouter->setStreaming(sheet);
        const Report::ReportDocument &laid = layouter->document();
        std::unique_ptr<Report::PdfPages> pdf;
        if (!r.pdf.isEmpty()) {
            // The PDF is set up from the laid-out document's page and title before any page is
            // added.
            pdf = std::make_unique<Report::PdfPages>(laid.page, laid.title);
            if (!pdf->begin()) {
                err() << "cannot write " << shown(r.pdf) << ": no room for a temporary file" << Qt::endl;
                return 1;
            }
        }
        const auto writePages = [&]() {
            for (const Report::ReportPage &page : layouter->takePages()) {
                ++pages;
                if (pdf)
                    pdf->add(page);
                if (r.png.isEmpty())
                    continue;
                // Pages are numbered across all steps, so the PREFIX "out" gives out-1.png,
                // out-2.png, and so on. Each name is checked as it comes, because the count is not
                // known in advance.
                const QString picture = QStringLiteral("%1-%2.png").arg(r.png).arg(pages);
                if (refused(picture))
                    return false;
                if (!files.add(picture, [&](QIODevice &d) {
                        return Report::renderPage(laid.page, page, 110).save(&d, "PNG");
                    })) {
                    err() << files.problem() << Qt::endl;
                    return false;
                }
            }
            return true;
        };
        bool done = false;
        while (!done) {
            // The pages from the step that finished the layout are still written, because
            // writePages runs after advance in every pass.
            done = layouter->advance(100);
            if (!writePages())
                return 1;
        }
        // The PDF is finished and added only after its last page.
        if (pdf && !files.add(r.pdf, [&](QIODevice &d) { return pdf->finish(&d); })) {
            err() << files.problem() << Qt::endl;
            return 1;
        }
        // Taken after all pages, so that the sheet holds every row for the workbook and CSV.
        doc = layouter->take();
    } catch (const DbError &e) {
        err() << (e.isLock() ? busyText(AppSettings::lockWaitMs()) : e.text()) << Qt::endl;
        return 1;
    }
    if (finishSheet)
        finishSheet(doc.sheet);
    if (!r.xlsx.isEmpty() && !files.add(r.xlsx, [&doc](QIODevice &d) { return SheetExport::writeXlsx({doc.sheet}, d); })) {
        err() << files.problem() << Qt::endl;
        return 1;
    }
    if (!r.csv.isEmpty() && !files.add(r.csv, [&doc, &r](QIODevice &d) {
            return SheetExport::writeCsv({doc.sheet}, d,
                                         r.csvIsoDates ? SheetExport::CsvDates::Iso : SheetExport::CsvDates::BuddhistEra);
        })) {
        err() << files.problem() << Qt::endl;
        return 1;
    }
    if (!files.commit()) {
        err() << files.problem() << Qt::endl;
        return 1;
    }
    if (!r.pdf.isEmpty())
        out() << shown(r.pdf) << ": " << pages << " page(s)\n";
    for (const QString &file : {r.xlsx, r.csv})
        if (!file.isEmpty())
            out() << shown(file) << ": " << doc.sheet.lines.size() << " row(s)\n";
    out().flush();
    return 0;
}

// build returns an empty optional after telling why itself, and write then returns 1 without
// another message.
int write(const Request &r, const std::function<std::optional<Report::ReportDocument>(Connection &)> &build)
{
    const QString folder = openFolder(r);
    if (folder.isEmpty())
        return 1;

    const auto refused = [&](const QString &file) { return outputRefused(r, folder, file); };
    // Checked before the report is made, and every page picture before anything is written.
    if (anyOutputRefused(r, folder))
        return 1;

    Report::ReportDocument doc;
    try {
        Connection conn(QStringLiteral("d_report"));
        conn.openProcessDatabase();
        std::optional<Report::ReportDocument> built = build(conn);
        if (!built)
            return 1; // build said why
        doc = std::move(*built);
    } catch (const DbError &e) {
        err() << (e.isLock() ? busyText(AppSettings::lockWaitMs()) : e.text()) << Qt::endl;
        return 1;
    }

    QStringList pictures;
    // The picture names are known only once the document is built, and all of them are checked
    // before any file is written.
    if (!r.png.isEmpty()) {
        for (int i = 0; i < doc.pageCount(); ++i)
            pictures << QStringLiteral("%1-%2.png").arg(r.png).arg(i + 1);
    }
    for (const QString &p : pictures)
        if (refused(p))
            return 1;

    QVector<OutputFile::Piece> pieces;
    if (!r.pdf.isEmpty())
        pieces.push_back({r.pdf, [&doc](QIODevice &d) { return doc.writePdf(&d); }});
    if (!r.xlsx.isEmpty())
        pieces.push_back({r.xlsx, [&doc](QIODevice &d) { return SheetExport::writeXlsx({doc.sheet}, d); }});
    if (!r.csv.isEmpty())
        pieces.push_back({r.csv, [&doc, &r](QIODevice &d) {
                              return SheetExport::writeCsv({doc.sheet}, d,
                                                           r.csvIsoDates ? SheetExport::CsvDates::Iso
                                                                         : SheetExport::CsvDates::BuddhistEra);
                          }});
    for (int i = 0; i < pictures.size(); ++i)
        pieces.push_back({pictures.at(i), [&doc, i](QIODevice &d) { return doc.renderPage(i, 110).save(&d, "PNG"); }});
    QString problem;
    // On failure, OutputFile fills problem and the command returns 1.
    if (!OutputFile::write(pieces, &problem)) {
        err() << problem << Qt::endl;
        return 1;
    }
    if (!r.pdf.isEmpty())
        out() << shown(r.pdf) << ": " << doc.pageCount() << " page(s)\n";
    for (const QString &file : {r.xlsx, r.csv})
        if (!file.isEmpty())
            out() << shown(file) << ": " << doc.sheet.lines.size() << " row(s)\n";
    out().flush();
    return 0;
}

} // namespace ReportCommand

// A parse error prints the reason, a blank line and the usage to standard error, and returns 2.
// Otherwise the command returns what run returns.
int runReportCommand(const QStringList &args)
{
    using namespace ReportCommand;
    Request request;
    const QString why = parse(args, request);
    if (!why.isEmpty()) {
        err() << why << "\n\nusage:\n" << usage() << Qt::flush;
        return 2;
    }
    return run(request);
}
