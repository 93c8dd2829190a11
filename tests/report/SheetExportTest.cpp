/*
 * Lays small reports out through the engine and checks the Sheet it records beside the pages, then
 * types single cells through SheetExport::typed, and finally writes workbooks and CSV and reads
 * them back. vehicleReport builds the shared document that three of the tests start from, and
 * texts flattens one sheet line to its printed strings. readWorkbook gives an array of sheets,
 * each with a name and rows of cells whose keys v, t and f hold the value, its type name and its
 * number format.
 */
#include "TestMain.h"
#include "WorkbookReader.h"

#include "report/ListLayout.h"
#include "report/ReportEngine.h"
#include "report/SheetExport.h"

#include <QBuffer>
#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace Report;

// A report as a table: what the engine records beside the pages, how each cell is typed, and
// the workbook and CSV file as another program reads them.
class SheetExportTest : public QObject
{
    Q_OBJECT
private slots:
    void sheetFollowsThePrintedReport();
    // Data-driven by the QtTest convention: each row added in cellsAreTyped_data is one run of
    // cellsAreTyped.
    void cellsAreTyped_data();
    void cellsAreTyped();
    void workbookReadsBackWithNumbersDatesAndThai();
    void csvIsUtf8WithTheSameRows();
    void figuresDatesAndMonthsAsPrinted();
};

namespace {

// Cells under this mask print with two decimals and grouping, so 1234.5 prints as "1,234.50", and
// they carry the number format "#,##0.00".
const QString amountMask = QStringLiteral("###,###,##0.00");

// Two vehicles of one owner and one of another, a total under the amounts; the second owner's
// amount comes as text, as the embedded engine may give a number column.
ReportDocument vehicleReport()
{
    // The first column has no field, and its sheet cells come out as the running numbers "1", "2",
    // "3". Only the amount column has a mask.
    QVector<ListColumn> cols = {{QStringLiteral("ที่"), QString(), 10, Align::Right},
                                {QStringLiteral("เลขทะเบียน"), QStringLiteral("PRO_NO"), 30},
                                {QStringLiteral("ชื่อพาหนะ"), QStringLiteral("PRO_NAME"), 55},
                                {QStringLiteral("วันที่จดทะเบียน"), QStringLiteral("LICENSE_BEG"), 28, Align::Center},
                                {QStringLiteral("ค่าซ่อม"), QStringLiteral("AMOUNT"), 30, Align::Right, amountMask}};
    ReportLayout l = listLayout(QStringLiteral("ทะเบียนพาหนะ"), cols);
    // Each change of OWNER adds a heading line to the sheet. Its item starts at x 10, the width of
    // the first column, and its text lands under the second caption.
    Group owner;
    owner.key = [](const ReportRow &r) { return r.value(QStringLiteral("OWNER")); };
    owner.header = Band(7);
    owner.header.add(Item::field({10, 0, 100, 7}, QStringLiteral("OWNER")).templated(QStringLiteral("เจ้าของ %1")));
    l.groups << owner;
    // The total sums AMOUNT across all rows, the text "99.2" included: 1234.5 + 0.1 + 99.2 =
    // 1333.8, printed "1,333.80".
    l.summary = totalBand(cols, QStringLiteral("รวม"), QStringLiteral("AMOUNT"));
    // The second row's code "0012" must keep its leading zeros, and its empty date becomes an
    // empty workbook cell. The third name carries a comma and quotes to exercise CSV quoting.
    const ReportRows rows = {
        {{"OWNER", QStringLiteral("กองช่าง")}, {"PRO_NO", QStringLiteral("กข 1234")},
         {"PRO_NAME", QStringLiteral("รถตู้ผู้บริหาร")}, {"LICENSE_BEG", QStringLiteral("05/01/2567")}, {"AMOUNT", 1234.5}},
        {{"OWNER", QStringLiteral("กองช่าง")}, {"PRO_NO", QStringLiteral("0012")},
         {"PRO_NAME", QStringLiteral("รถบรรทุกน้ำ")}, {"LICENSE_BEG", QString()}, {"AMOUNT", 0.1}},
        {{"OWNER", QStringLiteral("สำนักปลัด")}, {"PRO_NO", QStringLiteral("ฮพ 77")},
         {"PRO_NAME", QStringLiteral("จักรยานยนต์, สีแดง \"ใหม่\"")}, {"LICENSE_BEG", QStringLiteral("29/02/2567")},
         {"AMOUNT", QStringLiteral("99.2")}},
    };
    ReportDocument doc = layout(l, rows);
    // Added after the layout, so it appears only in the exports: as row 2 of the workbook and the
    // second CSV line.
    doc.sheet.criteria << QStringLiteral("สถานะ ทั้งหมด");
    return doc;
}

// Only the printed text is kept; value, type and bold are dropped.
QStringList texts(const SheetLine &line)
{
    QStringList out;
    for (const SheetCell &c : line)
        out << c.text;
    return out;
}

} // namespace

void SheetExportTest::sheetFollowsThePrintedReport()
{
    const Sheet s = vehicleReport().sheet;
    QCOMPARE(s.title, QStringLiteral("ทะเบียนพาหนะ"));
    QCOMPARE(s.captions, (QStringList{"ที่", "เลขทะเบียน", "ชื่อพาหนะ", "วันที่จดทะเบียน", "ค่าซ่อม"}));
    // The lines run heading, row, row, heading, row, total, which is the order of indexes 0 to 5
    // used below.
    QCOMPARE(s.lines.size(), 6); // two group headings, three rows, the total
    QCOMPARE(texts(s.lines.at(0)), (QStringList{"", "เจ้าของ กองช่าง", "", "", ""}));
    QCOMPARE(texts(s.lines.at(1)), (QStringList{"1", "กข 1234", "รถตู้ผู้บริหาร", "05/01/2567", "1,234.50"}));
    // The text is formatted, but the value under it keeps the raw double.
    QCOMPARE(s.lines.at(1).at(4).value.toDouble(), 1234.5);
    QCOMPARE(texts(s.lines.at(3)), (QStringList{"", "เจ้าของ สำนักปลัด", "", "", ""}));
    QCOMPARE(texts(s.lines.at(5)), (QStringList{"", "", "", "รวม", "1,333.80"}));
    QVERIFY(s.lines.at(5).at(4).bold);

    // A total printed as a fixed text (summed before the layout) is a number too.
    ReportLayout l = listLayout(QStringLiteral("t"), {{QStringLiteral("จำนวนเงิน"), QStringLiteral("A"), 40, Align::Right}});
    l.summary = Band(7);
    l.summary.add(Item::label({0, 0, 38.5, 7}, QStringLiteral("602,082.35")).right());
    const Sheet t = layout(l, {{{"A", 1.0}}}).sheet;
    QCOMPARE(t.lines.last().at(0).value.toDouble(), 602082.35);
    // No mask was given, yet the two decimals in "602,082.35" still yield the two-decimal format.
    QCOMPARE(SheetExport::typed(t.lines.last().at(0)).numberFormat, QStringLiteral("#,##0.00"));
}

void SheetExportTest::cellsAreTyped_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<bool>("right"); // printed right-aligned
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("expected"); // the number, the ISO date, the text or the format
    using K = SheetExport::Typed::Kind;
    QTest::newRow("a number under a mask") << QVariant(1234.5) << "1,234.50" << amountMask << true << int(K::Number) << "1234.5";
    // A numeric string under a mask parses as a number, as the third vehicle's amount does.
    QTest::newRow("a number held as text") << QVariant("99.2") << "99.20" << amountMask << true << int(K::Number) << "99.2";
    // Rounded as printed, half away from zero on the decimal value (its binary value is under it).
    QTest::newRow("a half cent") << QVariant(161.595) << "161.60" << amountMask << true << int(K::Number) << "161.6";
    // Away from zero: -0.125 becomes -0.13, not -0.12.
    QTest::newRow("a half cent below zero") << QVariant(-0.125) << "-0.13" << amountMask << true << int(K::Number) << "-0.13";
    // The value is an integer, so the cell is a number even though it is not right-aligned.
    QTest::newRow("a count") << QVariant(7) << "7" << "" << false << int(K::Number) << "7";
    // Across these rows a text of digits becomes a number only when it is right-aligned and has no
    // leading zero: "0012" stays text either way, "4711" on the left stays text, and "45210" on
    // the right is a number.
    QTest::newRow("a code of digits stays text") << QVariant("0012") << "0012" << "" << false << int(K::Text) << "0012";
    QTest::newRow("a right-aligned code stays text") << QVariant("0012") << "0012" << "" << true << int(K::Text) << "0012";
    QTest::newRow("digits on the left stay text") << QVariant("4711") << "4711" << "" << false << int(K::Text) << "4711";
    // A meter reading stored as text, a count in a totals row printed as a fixed text.
    QTest::newRow("a meter reading") << QVariant("45210") << "45210" << "" << true << int(K::Number) << "45210";
    // Grouping commas are dropped, so "1,204" becomes 1204.
    QTest::newRow("a total count") << QVariant("1,204") << "1,204" << "" << true << int(K::Number) << "1204";
    // The letter O in place of a zero keeps the whole cell text.
    QTest::newRow("a reading with letters") << QVariant("4521O") << "4521O" << "" << true << int(K::Text) << "4521O";
    // The printed text differs from the value, so the printed text wins and the cell stays text.
    QTest::newRow("a number with words") << QVariant(3) << "หน้า 3" << "" << false << int(K::Text) << "หน้า 3";
    // A zero printed as nothing is empty, not 0: the printed text decides.
    QTest::newRow("a number printed blank") << QVariant(0.0) << "" << amountMask << true << int(K::Empty) << "";
    // Year 2567 minus 543 gives 2024.
    QTest::newRow("a Buddhist-era date") << QVariant("05/01/2567") << "05/01/2567" << "" << false << int(K::Date) << "2024-01-05";
    QTest::newRow("a leap day") << QVariant("29/02/2567") << "29/02/2567" << "" << false << int(K::Date) << "2024-02-29";
    // The fields parse, but 31 February does not exist, so the cell stays text.
    QTest::newRow("no such day") << QVariant("31/02/2567") << "31/02/2567" << "" << false << int(K::Text) << "31/02/2567";
    // 2024 is not read as a Buddhist-era year, so the cell stays text.
    QTest::newRow("a Christian-era year") << QVariant("05/01/2024") << "05/01/2024" << "" << false << int(K::Text) << "05/01/2024";
    // A QDate value is typed as a date, and its printed text is in the Buddhist era.
    QTest::newRow("a date value") << QVariant(QDate(2024, 3, 1)) << "01/03/2567" << "" << false << int(K::Date) << "2024-03-01";
    // A date box with only spaces between the slashes counts as empty.
    QTest::newRow("an empty date box") << QVariant("  /  /    ") << "  /  /    " << "" << false << int(K::Empty) << "";
    // A month is taken as its first day: 01/2568 is 1 January 2025.
    QTest::newRow("a month") << QVariant("01/2568") << "01/2568" << "" << false << int(K::Date) << "2025-01-01";
    QTest::newRow("a month as a date") << QVariant(QDate(2025, 2, 1)) << "02/2568" << "" << false << int(K::Date) << "2025-02-01";
    // Month 13 fails the month parse, so the cell stays text.
    QTest::newRow("no such month") << QVariant("13/2568") << "13/2568" << "" << false << int(K::Text) << "13/2568";
    QTest::newRow("Thai text") << QVariant("ผู้ขับ") << "ผู้ขับ" << "" << false << int(K::Text) << "ผู้ขับ";
    QTest::newRow("nothing") << QVariant() << "" << "" << false << int(K::Empty) << "";
}

void SheetExportTest::cellsAreTyped()
{
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    QFETCH(QString, mask);
    QFETCH(bool, right);
    QFETCH(int, kind);
    QFETCH(QString, expected);
    // The cell is built from the row's value, its printed text, its mask, not bold, and its
    // alignment.
    const SheetExport::Typed t = SheetExport::typed({value, text, mask, false, right});
    QCOMPARE(int(t.kind), kind);
    // Each kind compares only the field it fills; for Empty there is nothing to compare.
    switch (t.kind) {
    case SheetExport::Typed::Kind::Number: QCOMPARE(t.number, expected.toDouble()); break;
    case SheetExport::Typed::Kind::Date:
        QCOMPARE(t.date.toString(Qt::ISODate), expected);
        // Shown with the Buddhist-era year by Excel and LibreOffice Calc alike.
        QCOMPARE(t.numberFormat, text.count('/') == 1 ? QStringLiteral("[$-107041E]mm/yyyy") : QStringLiteral("[$-107041E]dd/mm/yyyy"));
        break;
    case SheetExport::Typed::Kind::Text: QCOMPARE(t.text, expected); break;
    case SheetExport::Typed::Kind::Empty: break;
    }
    // A mask, whatever the row, gives the plain two-decimal format to any number.
    if (!mask.isEmpty() && t.kind == SheetExport::Typed::Kind::Number)
        QCOMPARE(t.numberFormat, QStringLiteral("#,##0.00"));
}

void SheetExportTest::workbookReadsBackWithNumbersDatesAndThai()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vehicles.xlsx"));
    // Two sheets go in one workbook; the second is renamed so the names can be told apart on
    // reading.
    Sheet second = vehicleReport().sheet;
    second.name = QStringLiteral("พิมพ์รายงาน 2");
    QString problem;
    // On failure write fills problem, which becomes the failure message.
    QVERIFY2(SheetExport::write({vehicleReport().sheet, second}, path, &problem), qPrintable(problem));

    const QJsonArray book = readWorkbook(path);
    QCOMPARE(book.size(), 2);
    QCOMPARE(book.at(1).toObject().value("name").toString(), QStringLiteral("พิมพ์รายงาน 2"));
    const QJsonArray rows = book.at(0).toObject().value("rows").toArray();
    // The row is 1-based like a spreadsheet's, and the column 0-based. Row 1 is the title, row 2
    // the criteria, row 3 blank, row 4 the captions.
    const auto cell = [&rows](int row, int col) { return rows.at(row - 1).toArray().at(col).toObject(); };
    QCOMPARE(cell(1, 0).value("v").toString(), QStringLiteral("ทะเบียนพาหนะ"));
    QCOMPARE(cell(2, 0).value("v").toString(), QStringLiteral("สถานะ ทั้งหมด"));
    QCOMPARE(cell(4, 3).value("v").toString(), QStringLiteral("วันที่จดทะเบียน"));
    // Row 5 is the first group heading; row 6 the first vehicle.
    QCOMPARE(cell(5, 1).value("v").toString(), QStringLiteral("เจ้าของ กองช่าง"));
    // The running number is written as an integer, not as text.
    QCOMPARE(cell(6, 0).value("t").toString(), QStringLiteral("int"));
    QCOMPARE(cell(6, 2).value("v").toString(), QStringLiteral("รถตู้ผู้บริหาร"));
    QCOMPARE(cell(6, 3).value("t").toString(), QStringLiteral("datetime"));
    QCOMPARE(cell(6, 3).value("v").toString(), QStringLiteral("2024-01-05"));
    QCOMPARE(cell(6, 3).value("f").toString(), QStringLiteral("[$-107041E]dd/mm/yyyy"));
    QCOMPARE(cell(6, 4).value("t").toString(), QStringLiteral("float"));
    QCOMPARE(cell(6, 4).value("v").toDouble(), 1234.5);
    QCOMPARE(cell(6, 4).value("f").toString(), QStringLiteral("#,##0.00"));
    QCOMPARE(cell(7, 1).value("v").toString(), QStringLiteral("0012"));
    // The empty registration date is written as no value at all.
    QCOMPARE(cell(7, 3).value("t").toString(), QStringLiteral("NoneType"));
    QCOMPARE(cell(9, 2).value("v").toString(), QStringLiteral("จักรยานยนต์, สีแดง \"ใหม่\""));
    // The amount that came as the text "99.2" is stored as a number.
    QCOMPARE(cell(9, 4).value("v").toDouble(), 99.2);
    QCOMPARE(cell(10, 3).value("v").toString(), QStringLiteral("รวม"));
    QCOMPARE(cell(10, 4).value("t").toString(), QStringLiteral("float"));
    // The total's printed "1,333.80" goes back to the number 1333.8.
    QCOMPARE(cell(10, 4).value("v").toDouble(), 1333.8);
}

void SheetExportTest::csvIsUtf8WithTheSameRows()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(SheetExport::writeCsv({vehicleReport().sheet}, buffer));
    const QByteArray bytes = buffer.data();
    // The file starts with the UTF-8 byte order mark, and the split below skips those three bytes.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
    // Amounts keep two decimals but lose grouping ("1234.50", "0.10"), and dates stay as printed.
    // The name with a comma is quoted, with its inner quotes doubled. The final "" is what follows
    // the last CRLF.
    QCOMPARE(lines.mid(0, 11),
             (QStringList{"ทะเบียนพาหนะ", "สถานะ ทั้งหมด", "", "ที่,เลขทะเบียน,ชื่อพาหนะ,วันที่จดทะเบียน,ค่าซ่อม",
                          ",เจ้าของ กองช่าง,,,", "1,กข 1234,รถตู้ผู้บริหาร,05/01/2567,1234.50", "2,0012,รถบรรทุกน้ำ,,0.10",
                          ",เจ้าของ สำนักปลัด,,,", "3,ฮพ 77,\"จักรยานยนต์, สีแดง \"\"ใหม่\"\"\",29/02/2567,99.20",
                          ",,,รวม,1333.80", ""}));
}

void SheetExportTest::figuresDatesAndMonthsAsPrinted()
{
    // A mechanic's month: a date, a month as the fuel report prints it, a reading kept as text,
    // an amount half a satang over (stored 161.595, printed 161.60), an empty date box, and a
    // totals row whose count is a fixed text.
    QVector<ListColumn> cols = {{QStringLiteral("วันที่"), QStringLiteral("DAY"), 25, Align::Center},
                                {QStringLiteral("เดือน"), QStringLiteral("MONTH_TEXT"), 20, Align::Center},
                                {QStringLiteral("เลขไมล์"), QStringLiteral("METER"), 25, Align::Right},
                                {QStringLiteral("ค่าแรง"), QStringLiteral("WAGE"), 30, Align::Right, amountMask},
                                {QStringLiteral("ส่งคืน"), QStringLiteral("BACK"), 25, Align::Center}};
    ReportLayout l = listLayout(QStringLiteral("ค่าแรงช่าง"), cols);
    l.summary = Band(7);
    // x 45 is the sum of the first two widths (25 + 20), so the count falls under the meter
    // column, as the CSV line ",,1204,," shows.
    l.summary.add(Item::label({45, 0, 23.5, 7}, QStringLiteral("1,204")).right().named("count"));
    const ReportRows rows = {
        {{"DAY", QStringLiteral("05/01/2567")}, {"MONTH_TEXT", QStringLiteral("01/2568")}, {"METER", QStringLiteral("45210")},
         {"WAGE", 161.595}, {"BACK", QStringLiteral("  /  /    ")}},
        {{"DAY", QStringLiteral("31/12/2567")}, {"MONTH_TEXT", QStringLiteral("12/2567")}, {"METER", QStringLiteral("ไม่ทราบ")},
         {"WAGE", 0.125}, {"BACK", QStringLiteral("02/01/2568")}},
    };
    const ReportDocument doc = layout(l, rows);
    // The printed texts show the rounding: 161.595 becomes 161.60 and 0.125 becomes 0.13.
    QCOMPARE(doc.allTexts(QStringLiteral("wage")), (QStringList{"161.60", "0.13"}));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("wages.xlsx"));
    QVERIFY(SheetExport::write({doc.sheet}, path));
    const QJsonArray rowsRead = readWorkbook(path).at(0).toObject().value("rows").toArray();
    const auto cell = [&rowsRead](int row, int col) { return rowsRead.at(row - 1).toArray().at(col).toObject(); };
    QCOMPARE(cell(3, 1).value("v").toString(), QStringLiteral("เดือน"));
    // Dates and months are dates in the Thai Buddhist calendar's locale.
    QCOMPARE(cell(4, 0).value("t").toString(), QStringLiteral("datetime"));
    QCOMPARE(cell(4, 0).value("f").toString(), QStringLiteral("[$-107041E]dd/mm/yyyy"));
    QCOMPARE(cell(4, 1).value("t").toString(), QStringLiteral("datetime"));
    QCOMPARE(cell(4, 1).value("v").toString(), QStringLiteral("2025-01-01"));
    QCOMPARE(cell(4, 1).value("f").toString(), QStringLiteral("[$-107041E]mm/yyyy"));
    QCOMPARE(cell(5, 1).value("v").toString(), QStringLiteral("2024-12-01")); // sorts before January 2568
    // The empty date box in the first row is written as no value; the second row's real date gets
    // the date format.
    QCOMPARE(cell(4, 4).value("t").toString(), QStringLiteral("NoneType"));
    QCOMPARE(cell(5, 4).value("f").toString(), QStringLiteral("[$-107041E]dd/mm/yyyy"));
    // Figures are numbers, rounded as the page prints them.
    QCOMPARE(cell(4, 2).value("t").toString(), QStringLiteral("int"));
    QCOMPARE(cell(4, 2).value("v").toInt(), 45210);
    // A right-aligned reading that is not digits stays text.
    QCOMPARE(cell(5, 2).value("v").toString(), QStringLiteral("ไม่ทราบ"));
    QCOMPARE(cell(4, 3).value("v").toDouble(), 161.6);
    // The workbook holds the rounded 0.13 the page printed, not the stored 0.125.
    QCOMPARE(cell(5, 3).value("v").toDouble(), 0.13);
    QCOMPARE(cell(6, 2).value("t").toString(), QStringLiteral("int"));
    // Row 6 is the summary; its fixed text "1,204" becomes the integer 1204.
    QCOMPARE(cell(6, 2).value("v").toInt(), 1204);

    // CSV: dates as printed, or ISO 8601 for another program.
    for (const auto dates : {SheetExport::CsvDates::BuddhistEra, SheetExport::CsvDates::Iso}) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(SheetExport::writeCsv({doc.sheet}, buffer, dates));
        QVERIFY(buffer.data().startsWith("\xEF\xBB\xBF"));
        const QStringList lines = QString::fromUtf8(buffer.data().mid(3)).split(QStringLiteral("\r\n"));
        // The Buddhist-era mode keeps the printed texts, while ISO turns 01/2568 into 2025-01 and
        // 05/01/2567 into 2024-01-05. In both modes the amounts keep two decimals and the empty
        // date box stays empty.
        if (dates == SheetExport::CsvDates::BuddhistEra)
            QCOMPARE(lines.mid(2, 4), (QStringList{"วันที่,เดือน,เลขไมล์,ค่าแรง,ส่งคืน", "05/01/2567,01/2568,45210,161.60,",
                                                   "31/12/2567,12/2567,ไม่ทราบ,0.13,02/01/2568", ",,1204,,"}));
        else
            QCOMPARE(lines.mid(2, 4), (QStringList{"วันที่,เดือน,เลขไมล์,ค่าแรง,ส่งคืน", "2024-01-05,2025-01,45210,161.60,",
                                                   "2024-12-31,2024-12,ไม่ทราบ,0.13,2025-01-02", ",,1204,,"}));
    }
}

RODANZA_TEST(SheetExportTest)
#include "SheetExportTest.moc"
