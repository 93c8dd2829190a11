/*
 * Checks that every report and grid exports to Excel and CSV. initTestCase fills a temporary
 * database with the demo, and each test opens its own named Connection on the process database.
 * The report tests walk the command catalogue, starting each option at its fallback, and compare
 * sheets flattened by allCellTexts or sheetTexts. The window tests swap the SaveFileChooser hook
 * for one that returns a path in m_out and put the previous hook back right after the click. The
 * files written are read back through readWorkbook (sheets whose rows hold cells with "v" and "t")
 * or csvLines.
 */
#include "ScriptedPrompts.h"
#include "TempDatabase.h"
#include "TestMain.h"
#include "WorkbookReader.h"

#include "data/AppSettings.h"
#include "data/Connection.h"
#include "data/DemoData.h"
#include "platform/SaveFileChooser.h"
#include "registers/TRef_Type_Vehicle.h"
#include "report/ReportCommand.h"
#include "report/ReportQuery.h"
#include "report/SheetExport.h"
#include "ui/ListGrid.h"
#include "vehicles/Trep_project.h"

#include <QAction>
#include <QElapsedTimer>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QJsonObject>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

// Excel and CSV from every report and grid: the reports through the engine's general path (so
// that a report added later exports too), the report command, the "Excel" button and the grids'
// "ส่งออก Excel".
class ReportExportTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyReportKeepsWhatItPrints();
    void everyReportReadInChunksLetsSavesThrough();
    void commandWritesWorkbookAndCsv();
    void csvDatesIsoOnRequest();
    void excelButtonSavesEveryPrintedLayout();
    void criteriaSayTheOrderOfAHeaderSort();
    void gridContextMenuExportsWhatTheGridShows();

private:
    // Owns the temporary database for the whole case; cleanupTestCase resets it.
    std::unique_ptr<TempDatabase> m_db;
    // Receives every exported file; being a QTemporaryDir, it is removed with the test object.
    QTemporaryDir m_out;
    // The hook in place before a test set its own, so that the test can restore it once the click
    // has saved.
    SaveFileChooser::Hook m_previousHook;
};

namespace {

// Every cell's text in sheet order, with title, criteria and captions left out; the detail texts
// of the pages are looked up in it.
QStringList allCellTexts(const Report::Sheet &s)
{
    QStringList out;
    for (const Report::SheetLine &line : s.lines)
        for (const Report::SheetCell &c : line)
            out << c.text;
    return out;
}

QStringList csvLines(const QString &path)
{
    QFile f(path);
    // An unreadable file gives an empty list, and a missing UTF-8 byte-order mark gives one marker
    // line, so a failed comparison shows why. The split is on CRLF, so a file ending in a line
    // break yields a trailing empty entry, which is why the counts below add one.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    if (!bytes.startsWith("\xEF\xBB\xBF"))
        return {QStringLiteral("(no byte-order mark)")};
    return QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
}

// A sheet's lines as texts, with the value each cell holds.
QStringList sheetTexts(const Report::Sheet &s)
{
    // The first three entries are title, criteria and captions;
    // everyReportReadInChunksLetsSavesThrough subtracts 3 to count data lines.
    QStringList out{s.title, s.criteria.join('|'), s.captions.join('|')};
    for (const Report::SheetLine &line : s.lines) {
        QStringList cells;
        for (const Report::SheetCell &c : line)
            cells << c.text + QLatin1Char('=') + c.value.toString();
        out << cells.join('|');
    }
    return out;
}

} // namespace

void ReportExportTest::initTestCase()
{
    m_db = std::make_unique<TempDatabase>();
    Connection c(QStringLiteral("t_demo"));
    c.openProcessDatabase();
    DemoData::fillDemo(c, m_db->folder(), 1);
}

void ReportExportTest::cleanupTestCase()
{
    m_db.reset();
}

void ReportExportTest::everyReportKeepsWhatItPrints()
{
    Connection c(QStringLiteral("t_reports"));
    c.openProcessDatabase();
    for (const QString &name : ReportCommand::names()) {
        const ReportCommand::Kind *kind = ReportCommand::find(name);
        ReportCommand::Values values;
        // Each option starts at its fallback, as the command would use it with nothing typed.
        for (const ReportCommand::Option &o : kind->options)
            values.insert(o.name, o.fallback);
        // The widest range, so that the demo's records are in it.
        if (values.contains(QStringLiteral("--from")))
            values.insert(QStringLiteral("--from"), QStringLiteral("01/01/2500"));
        const Report::ReportDocument doc = kind->build(c, values);
        const Report::Sheet &s = doc.sheet;
        QVERIFY2(s.columnCount() > 0, qPrintable(name));
        QVERIFY2(!s.title.isEmpty(), qPrintable(name));
        int captioned = 0;
        for (const QString &caption : s.captions)
            captioned += caption.isEmpty() ? 0 : 1;
        // At least half the columns must be captioned; with 5 columns, 3 captions pass (6 >= 5)
        // and 2 fail (4 < 5).
        QVERIFY2(captioned * 2 >= s.columnCount(), qPrintable(name + ": " + s.captions.join('|')));
        // Every text a row prints is in the sheet, in a line as wide as the captions.
        const QStringList cells = allCellTexts(s);
        for (const Report::SheetLine &line : s.lines)
            QCOMPARE(line.size(), s.columnCount());
        for (int p = 0; p < doc.pageCount(); ++p) {
            for (const Report::DrawnItem &item : doc.pages.at(p).items) {
                // Only named texts of the detail band are checked; headings, footers and summaries
                // may print texts that have no cell.
                if (item.band != Report::BandKind::Detail || item.kind != Report::DrawnItem::Kind::Text
                    || item.text.trimmed().isEmpty() || item.name.isEmpty())
                    continue;
                // contains matches a whole cell's text, so a printed text that is only part of a
                // cell fails.
                QVERIFY2(cells.contains(item.text), qPrintable(QStringLiteral("%1: %2 \"%3\"").arg(name, item.name, item.text)));
            }
        }
    }
}

// Every report, in each of its orders, read a few rows at a time gives the rows that one
// statement gives (ties, NULLs and descending orders across the chunks' edges); its sheet made
// without pages (Excel, CSV) is the sheet of its laid-out pages; and another station's save
// made while a long report is half read goes through at once.
void ReportExportTest::everyReportReadInChunksLetsSavesThrough()
{
    Connection c(QStringLiteral("t_chunks"));
    c.openProcessDatabase();
    const int lockWait = AppSettings::lockWaitMs();
    // A blocked save would wait up to 3 s here rather than fail at once, so the 1000 ms check
    // below tells a held lock from a free one. The guard puts back the chunk size and the old wait
    // even when a QVERIFY leaves early.
    AppSettings::setLockWaitMs(3000);
    const auto restore = qScopeGuard([lockWait] {
        Report::setDefaultChunkRows(0);
        AppSettings::setLockWaitMs(lockWait);
    });
    int saves = 0;
    int lines = 0;
    for (const QString &name : ReportCommand::names()) {
        const ReportCommand::Kind *kind = ReportCommand::find(name);
        ReportCommand::Values values;
        // A report with no --order option runs once, with an empty order that leaves the fallback
        // in place.
        QStringList orders{QString()};
        for (const ReportCommand::Option &o : kind->options) {
            values.insert(o.name, o.fallback);
            if (o.name == QLatin1String("--order"))
                orders = o.choices;
        }
        if (values.contains(QStringLiteral("--from")))
            values.insert(QStringLiteral("--from"), QStringLiteral("01/01/2500"));
        for (const QString &order : orders) {
            if (!order.isEmpty())
                values.insert(QStringLiteral("--order"), order);
            const QString what = name + QLatin1Char(' ') + order;
            // A million rows a chunk reads everything in one go and gives the reference; 3 rows a
            // chunk then puts many chunk edges inside the same data.
            Report::setDefaultChunkRows(1000000);
            const QStringList whole = sheetTexts(kind->build(c, values).sheet);
            lines += int(whole.size()) - 3;
            Report::setDefaultChunkRows(3);
            QCOMPARE(sheetTexts(kind->build(c, values).sheet), whole);
            // A report that has only build has no layouter to read in parts, so the checks below
            // do not apply to it.
            if (!kind->prepare)
                continue;
            {
                const std::unique_ptr<Report::Layouter> sheet = kind->prepare(c, values);
                // Asked for its sheet alone, the layouter must give the same sheet as the paged
                // build.
                sheet->sheetOnly();
                const Report::ReportDocument doc = sheet->take();
                QCOMPARE(sheetTexts(doc.sheet), whole);
            }
            const std::unique_ptr<Report::Layouter> pages = kind->prepare(c, values);
            pages->advance(0, 1);
            // A report already read to its end after this first step holds nothing open during the
            // save, so it proves nothing and is skipped.
            if (pages->allRead())
                continue;
            // A second connection under its own name stands in for another station writing while
            // the report is half read.
            Connection station(QStringLiteral("t_station"));
            station.openProcessDatabase();
            QElapsedTimer waited;
            waited.start();
            try {
                Transaction t(station);
                // Writes each row's name back unchanged, so the statement needs a write lock on
                // the type table without altering data.
                station.execWrite(QStringLiteral("update type set type_name = type_name where type_no = type_no"));
                t.commit();
            } catch (const DbError &e) {
                QFAIL(qPrintable(what + QStringLiteral(": ") + e.text()));
            }
            // Under a second, when the wait allowed is three, means the save did not queue behind
            // the open report.
            QVERIFY2(waited.elapsed() < 1000, qPrintable(what + QStringLiteral(": %1 ms").arg(waited.elapsed())));
            ++saves;
            // Reads the rest of the report after the save has gone through.
            pages->finish();
        }
    }
    // Guards against a run that checked too little: more than 5 saves tried and more than 1000
    // data lines compared.
    QVERIFY(saves > 5);
    QVERIFY(lines > 1000);
}

void ReportExportTest::commandWritesWorkbookAndCsv()
{
    const QString xlsx = m_out.filePath(QStringLiteral("vehicles.xlsx"));
    const QString csv = m_out.filePath(QStringLiteral("vehicles.csv"));
    ReportCommand::Request r;
    // parse returns an empty message on success, and run returns 0.
    QCOMPARE(ReportCommand::parse({"report", "vehicles", "--xlsx", xlsx, "--csv", csv, "--status", "ทั้งหมด", "--folder",
                                   m_db->folder()},
                                  r),
             QString());
    QCOMPARE(ReportCommand::run(r), 0);

    Connection c(QStringLiteral("t_count"));
    c.openProcessDatabase();
    // The count of vehicles in the table is the number of data rows both files must carry.
    const int vehicles = c.scalar(QStringLiteral("select count(*) from project")).toInt();
    QVERIFY(vehicles > 0);

    const QJsonArray book = readWorkbook(xlsx);
    QCOMPARE(book.size(), 1);
    const QJsonArray rows = book.at(0).toObject().value("rows").toArray();
    // Rows are counted from 1 as in a spreadsheet, and columns from 0.
    const auto cell = [&rows](int row, int col) { return rows.at(row - 1).toArray().at(col).toObject(); };
    QCOMPARE(cell(1, 0).value("v").toString(), QStringLiteral("ทะเบียนพาหนะ"));
    // The first criteria line echoes the option and its value as given on the command line.
    QCOMPARE(cell(2, 0).value("v").toString(), QStringLiteral("--status ทั้งหมด"));
    // Title, criteria lines, a blank row, the captions, then one row a vehicle.
    const int first = 2 + int(ReportCommand::find("vehicles")->options.size()) + 2;
    // With 5 options, first is 2 + 5 + 2 = 9: title in row 1, criteria in rows 2 to 6, blank row
    // 7, captions row 8, first vehicle row 9. Column 0 holds the running number, so the first
    // caption checked is in column 1.
    QCOMPARE(cell(first - 1, 1).value("v").toString(), QStringLiteral("เลขทะเบียน"));
    QCOMPARE(rows.size(), first - 1 + vehicles);
    // The running number is stored as a number in the workbook, not as text.
    QCOMPARE(cell(first, 0).value("t").toString(), QStringLiteral("int"));
    QCOMPARE(cell(first + vehicles - 1, 0).value("v").toInt(), vehicles);

    // The CSV: the same rows, cell for cell as Excel shows them.
    const QStringList lines = csvLines(csv);
    QCOMPARE(lines.size(), first - 1 + vehicles + 1); // and the last line break
    // CSV lines are indexed from 0, so the caption line, row first - 1, is at first - 2.
    QCOMPARE(lines.at(first - 2).split(',').at(1), QStringLiteral("เลขทะเบียน"));
    for (int i = 0; i < vehicles; ++i) {
        const QJsonArray row = rows.at(first - 1 + i).toArray();
        QCOMPARE(lines.at(first - 1 + i).section(',', 1, 1), row.at(1).toObject().value("v").toString());
    }
}

void ReportExportTest::csvDatesIsoOnRequest()
{
    // The same uses with their dates as printed (the default) and as ISO dates: line for line the
    // same but for the dates of the rows.
    QStringList files;
    // Three runs: no option, "be" and "iso". The first two must give the same file.
    for (const QString &dates : {QString(), QStringLiteral("be"), QStringLiteral("iso")}) {
        files << m_out.filePath(QStringLiteral("uses-%1.csv").arg(dates.isEmpty() ? QStringLiteral("default") : dates));
        QStringList args{"report", "vehicle-use", "--csv", files.last(), "--from", "01/01/2500", "--folder", m_db->folder()};
        if (!dates.isEmpty())
            args << "--csv-dates" << dates;
        ReportCommand::Request r;
        QCOMPARE(ReportCommand::parse(args, r), QString());
        QCOMPARE(ReportCommand::run(r), 0);
    }
    const QStringList printed = csvLines(files.at(0)), iso = csvLines(files.at(2));
    QCOMPARE(csvLines(files.at(1)), printed);
    QCOMPARE(iso.size(), printed.size());
    // The caption line is the first one that starts with the running number's caption; everything
    // up to it is title and criteria.
    const int captions = int(printed.indexOf(QRegularExpression(QStringLiteral("ที่,.*"))));
    QVERIFY(captions > 0);
    QCOMPARE(iso.mid(0, captions + 1), printed.mid(0, captions + 1)); // the criteria stay as typed
    const QRegularExpression thaiDate(QStringLiteral("(\\d{2})/(\\d{2})/(\\d{4})"));
    int dates = 0;
    for (int i = captions + 1; i < printed.size(); ++i) {
        QString expected = printed.at(i);
        QRegularExpressionMatch m;
        // Each dd/mm/yyyy Buddhist-era date becomes yyyy-mm-dd with 543 taken off the year; for
        // example 15/03/2567 becomes 2024-03-15. The match restarts from the start of the line
        // each time, since a replaced date no longer matches the pattern.
        while ((m = thaiDate.match(expected)).hasMatch()) {
            expected.replace(m.capturedStart(), m.capturedLength(),
                             QStringLiteral("%1-%2-%3").arg(m.captured(3).toInt() - 543).arg(m.captured(2), m.captured(1)));
            ++dates;
        }
        QCOMPARE(iso.at(i), expected);
    }
    // More than 10 dates converted, so the comparison could not pass on rows that hold no dates.
    QVERIFY(dates > 10);
}

void ReportExportTest::excelButtonSavesEveryPrintedLayout()
{
    const QString path = m_out.filePath(QStringLiteral("window.xlsx"));
    // Stands in for the save dialog; any other suggested name gets nullopt, as if the clerk had
    // cancelled.
    m_previousHook = SaveFileChooser::setHook([&](const QString &suggested) -> std::optional<QString> {
        // The suggested name is the report's title.
        if (!suggested.endsWith(QStringLiteral("ทะเบียนพาหนะ.xlsx")))
            return std::nullopt;
        return path.chopped(5); // without its suffix: a workbook is meant
    });
    // Records any message box the window raises; none may appear during the export.
    ScriptedPrompts prompts;
    auto *w = new Trep_project;
    w->show();
    // Picks the first status, which the criteria line reports as all vehicles, before the grid is
    // filled.
    w->statusList()->setCurrentIndex(0);
    w->process();
    const int rowCount = w->rowCount();
    QVERIFY(rowCount > 0);
    QPushButton *excel = w->button(QStringLiteral("excelButton"));
    QVERIFY(excel);
    QCOMPARE(excel->text(), QStringLiteral("Excel"));
    excel->click();
    SaveFileChooser::setHook(m_previousHook);
    w->close();
    QVERIFY(prompts.shown().isEmpty());

    const QJsonArray book = readWorkbook(path);
    QCOMPARE(book.size(), 2); // one tab per print button
    QCOMPARE(book.at(0).toObject().value("name").toString(), QStringLiteral("พิมพ์รายงาน 1"));
    for (const QJsonValue &sheet : book) {
        const QJsonArray rows = sheet.toObject().value("rows").toArray();
        QStringList firstColumn;
        for (const QJsonValue &r : rows)
            firstColumn << r.toArray().at(0).toObject().value("v").toVariant().toString();
        // The title, then the criteria as chosen on screen: each box by its caption, the sort.
        QCOMPARE(firstColumn.mid(0, 5), (QStringList{"ทะเบียนพาหนะ", "สภาพพาหนะ ทั้งหมด", "เรียงลำดับโดย เลขทะเบียน", "", "ที่"}));
        // The last row's running number equals the number of rows the window showed.
        QCOMPARE(firstColumn.last(), QString::number(rowCount));
    }
}

void ReportExportTest::criteriaSayTheOrderOfAHeaderSort()
{
    const QString path = m_out.filePath(QStringLiteral("sorted.xlsx"));
    m_previousHook = SaveFileChooser::setHook([&](const QString &) -> std::optional<QString> { return path; });
    ScriptedPrompts prompts;
    auto *w = new Trep_project;
    w->show();
    w->statusList()->setCurrentIndex(0);
    w->process();
    auto *grid = w->findChild<QTableView *>(QStringLiteral("resultGrid"));
    QVERIFY(grid);
    // The vehicle names, downwards: two clicks on their header.
    QHeaderView *header = grid->horizontalHeader();
    // A point 5 pixels into section 1, halfway down the header.
    const QPoint onName(header->sectionViewportPosition(1) + 5, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, onName);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, onName);
    QStringList shown;
    // The names in the order the grid shows them after the two clicks, which the workbook must
    // keep.
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        shown << grid->model()->index(r, 1).data().toString();
    w->button(QStringLiteral("excelButton"))->click();
    SaveFileChooser::setHook(m_previousHook);
    w->close();

    const QJsonArray rows = readWorkbook(path).at(0).toObject().value("rows").toArray();
    QStringList firstColumn, names;
    for (const QJsonValue &r : rows) {
        firstColumn << r.toArray().at(0).toObject().value("v").toVariant().toString();
        // The grid's column 1 is the workbook's column 2, because the workbook's first column
        // holds the running number.
        names << r.toArray().at(2).toObject().value("v").toVariant().toString();
    }
    // The order the rows are in, not the one chosen above the grid.
    QCOMPARE(firstColumn.mid(0, 5), (QStringList{"ทะเบียนพาหนะ", "สภาพพาหนะ ทั้งหมด", "เรียงตาม ชื่อพาหนะ จากมากไปน้อย", "", "ที่"}));
    // mid(5) skips title, two criteria lines, the blank row and the captions.
    QCOMPARE(names.mid(5), shown);
}

void ReportExportTest::gridContextMenuExportsWhatTheGridShows()
{
    const QString path = m_out.filePath(QStringLiteral("types.csv"));
    m_previousHook = SaveFileChooser::setHook([&](const QString &) -> std::optional<QString> { return path; });
    ScriptedPrompts prompts;
    auto *w = new TRef_Type_Vehicle;
    w->show();
    // Lets queued events run so that the grid is filled before it is read.
    QTest::qWait(0);
    auto *grid = w->findChild<QTableView *>(QStringLiteral("listGrid"));
    QVERIFY(grid);
    QCOMPARE(grid->contextMenuPolicy(), Qt::ActionsContextMenu);
    QAction *action = grid->findChild<QAction *>(QStringLiteral("exportAction"));
    QVERIFY(action);
    QCOMPARE(action->text(), QStringLiteral("ส่งออก Excel"));
    // The sheet is taken from the grid before the export, so the file is compared with what the
    // grid showed.
    const Report::Sheet shown = ListGrid::sheet(grid);
    action->trigger();
    SaveFileChooser::setHook(m_previousHook);
    w->close();

    QCOMPARE(shown.title, QStringLiteral("ประเภท (พาหนะ)"));
    QCOMPARE(shown.captions, (QStringList{"รหัส", "ชื่อ"}));
    const QStringList lines = csvLines(path);
    QCOMPARE(lines.at(0), shown.title);
    QCOMPARE(lines.at(2), QStringLiteral("รหัส,ชื่อ"));
    // Three leading lines (title, the line after it, captions), one line per grid row, and the
    // trailing empty entry.
    QCOMPARE(lines.size(), 3 + shown.lines.size() + 1);
    Connection c(QStringLiteral("t_types"));
    c.openProcessDatabase();
    // Read in the order of type_no, the table must match the grid line for line.
    const auto types = c.rows(QStringLiteral("select type_no, type_name from type order by type_no"));
    QCOMPARE(int(types.size()), int(shown.lines.size()));
    for (int i = 0; i < types.size(); ++i)
        QCOMPARE(lines.at(3 + i), types.at(i).value(0).toString() + ',' + types.at(i).value(1).toString());
}

RODANZA_TEST(ReportExportTest)
#include "ReportExportTest.moc"
