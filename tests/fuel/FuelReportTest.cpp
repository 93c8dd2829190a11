/*
 * Checks the fuel stock and fuel usage reports end to end, each test on a fresh TempDatabase
 * filled through FuelFixture. It covers the queries from usageQuery and stockQuery, run through
 * Report::run or a chunked Report::feed, the layouts rendered by Report::layout, the two report
 * windows and the report command line. Printing never opens a preview here: ReportPreview::setHook
 * routes each finished ReportDocument into a local vector, and the hook is set back to nullptr
 * before that vector goes out of scope. Data-driven tests take their expectations from the
 * matching _data table.
 */
#include "FuelFixture.h"
#include "ScriptedPrompts.h"
#include "TempDatabase.h"
#include "TestMain.h"

#include "core/NumberFormat.h"
#include "data/Schema.h"
#include "data/FuelQuantity.h"
#include "fuel/FuelReports.h"
#include "fuel/TRef_Fuel.h"
#include "fuel/Trep_fuel.h"
#include "fuel/Trep_stock_fuel.h"
#include "report/ReportCommand.h"
#include "report/ReportEngine.h"
#include "report/ReportPreview.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace FuelReports;

namespace {
// Reads the named column as text from each row, in the rows' order, so a whole ordering can be
// compared in one QCOMPARE.
QStringList column(const Report::ReportRows &rows, const QString &name)
{
    QStringList out;
    for (const auto &r : rows)
        out << r.text(name);
    return out;
}

// Dispensing of four kinds of fuel type: "ดีเซล", "ดีเซล B10", "เบนซิน", empty text and none.
void usageRows(Connection &c)
{
    // The arguments read as vehicle, tank, date, litres, fuel type, begin and end meter; in each
    // row end minus begin equals the litres (310 - 300 = 10). The begin meters 300, 100, 200, 50,
    // 400 and the dates are all distinct, so the date and begin-meter orders are fully fixed.
    FuelFixture::dispensing(c, "V2", "101", "03/01/2569", 10, QStringLiteral("ดีเซล"), 300, 310);
    FuelFixture::dispensing(c, "V1", "101", "01/01/2569", 20, QStringLiteral("ดีเซล B10"), 100, 120);
    FuelFixture::dispensing(c, "V3", "102", "02/01/2569", 30.25, QStringLiteral("เบนซิน"), 200, 230.25);
    // No tank and an empty-text type; the next row has a NULL type, so both kinds of missing type
    // are present.
    FuelFixture::dispensing(c, "V1", "", "05/01/2569", 5, QString(""), 50, 55);
    FuelFixture::dispensing(c, "V4", "101", "04/01/2569", 1, QVariant(), 400, 401);
}
} // namespace

class FuelReportTest : public QObject
{
    Q_OBJECT
private slots:
    void stockWindowRunsAtOnceAndPrints();
    void usageCriteria_data();
    void usageCriteria();
    void usageOrders_data();
    void usageOrders();
    void usageReadInChunksLetsSavesThrough_data();
    void usageReadInChunksLetsSavesThrough();
    void usageWindowProcessSortAndPrint();
    void emptyReportsPrintTheirHeaders_data();
    void emptyReportsPrintTheirHeaders();
    void commandWritesBothReports();
};

void FuelReportTest::stockWindowRunsAtOnceAndPrints()
{
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    FuelFixture::open(c);
    // Tanks are added as 102, 101, 103, not sorted, so the expected row order shows the window
    // keeps the table's own order.
    FuelFixture::tank(c, "102", QStringLiteral("ถังเบนซิน"));
    FuelFixture::tank(c, "101", QStringLiteral("ถังดีเซล"));
    FuelFixture::tank(c, "103", QStringLiteral("ถังสำรอง"));
    FuelFixture::intake(c, "101", "01/01/2569", 1000);
    FuelFixture::dispensing(c, "V1", "101", "02/01/2569", 250);
    FuelFixture::dispensing(c, "V1", "101", "03/01/2569", 300);
    FuelFixture::intake(c, "102", "01/01/2569", 100.5);
    // Dispensing with no tank is charged to no tank: 101 stays at 1000 - 250 - 300 = 450, and 102
    // keeps its 100.5.
    FuelFixture::dispensing(c, "V1", "", "03/01/2569", 70);

    QVector<Report::ReportDocument> previews;
    // The lambda holds previews by reference, which is why the hook is cleared before the test
    // ends.
    ReportPreview::setHook([&](const Report::ReportDocument &d) { previews << d; });
    auto *w = new Trep_stock_fuel;
    w->show();
    QCOMPARE(w->windowTitle(), QStringLiteral(" ทะเบียนเชื้อเพลิง"));
    QCOMPARE(w->fixedPosition(), std::optional<QPoint>(QPoint(15, 5)));
    // The stock is worked out as soon as the window shows, in the tank table's own order.
    QCOMPARE(w->rowCount(), 3);
    QCOMPARE(w->cell(0, "TANK_FUEL_NO"), QStringLiteral("102"));
    QCOMPARE(w->cell(1, FuelQuantity::litresColumn).toDouble(), 450.0);
    // Tank 103 has no intake and no dispensing; it reads 0 rather than being left out.
    QCOMPARE(w->cell(2, FuelQuantity::litresColumn).toDouble(), 0.0);
    QHeaderView *h = w->grid()->horizontalHeader();
    // logicalIndex maps the third shown column back to the model, so the header is checked where
    // the user sees it.
    QCOMPARE(w->grid()->model()->headerData(h->logicalIndex(2), Qt::Horizontal).toString(),
             QStringLiteral("จำนวนคงเหลือ / ลิตร"));
    // The bar: print, its Excel export, run again, close.
    const auto buttons = w->findChildren<QPushButton *>();
    QCOMPARE(buttons.size(), 4);
    QCOMPARE(buttons[0]->text(), QStringLiteral("พิมพ์"));
    QCOMPARE(buttons[1]->text(), QStringLiteral("Excel"));

    // A dispensing record deleted elsewhere shows on the next run.
    c.execWrite(QStringLiteral("delete from fuel where fuel_count = 300"));
    // process reruns the stock query: with the 300-litre row gone, tank 101 becomes 1000 - 250 =
    // 750.
    w->process();
    QCOMPARE(w->cell(1, FuelQuantity::litresColumn).toDouble(), 750.0);

    w->printReport(1);
    QCOMPARE(previews.size(), 1);
    const Report::ReportDocument &doc = previews[0];
    QCOMPARE(doc.texts(0, "title"), QStringList{QStringLiteral("ทะเบียนสินค้า")});
    // Row numbers start at 1 and follow the grid's order, as the tank numbers in the next check
    // do.
    QCOMPARE(doc.allTexts("no"), QStringList({"1", "2", "3"}));
    QCOMPARE(doc.allTexts("tank_fuel_no"), QStringList({"102", "101", "103"}));
    QCOMPARE(doc.allTexts("litres_left"), QStringList({"100.50", "750.00", "0.00"}));
    QCOMPARE(doc.texts(0, "page"), QStringList{QStringLiteral("หน้า 1")});
    ReportPreview::setHook(nullptr);
    w->close();
}

void FuelReportTest::usageCriteria_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("vehicles");
    // Every record, those without a fuel type too.
    QTest::newRow("ทั้งหมด") << QStringLiteral("ทั้งหมด") << QStringList{"V2", "V1", "V3", "V1", "V4"};
    // An exact name leaves out "ดีเซล B10", so only the V2 row matches.
    QTest::newRow("one type, exactly") << QStringLiteral("ดีเซล") << QStringList{"V2"};
    // With % the text works as a pattern, so V2 and the B10 row match, while the empty and NULL
    // types do not.
    QTest::newRow("a pattern") << QStringLiteral("ดีเซล%") << QStringList{"V2", "V1"};
    QTest::newRow("typed, no such type") << QStringLiteral("แก๊ส") << QStringList{};
}

void FuelReportTest::usageCriteria()
{
    QFETCH(QString, type);
    QFETCH(QStringList, vehicles);
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    FuelFixture::open(c);
    usageRows(c);
    // Written in this order, equal keys (two empty types) keep it.
    const Report::ReportRows rows = run(c, usageQuery(type, UsageOrder::Vehicle));
    // Vehicle order returns the rows sorted by PRO_NO, so the expected list is sorted before
    // comparing; for "ทั้งหมด" that is V1, V1, V2, V3, V4.
    QStringList got = column(rows, "PRO_NO");
    QStringList want = vehicles;
    std::sort(want.begin(), want.end());
    QCOMPARE(got, want);
    // The total adds the listed rows only.
    const Report::ReportDocument doc = Report::layout(usageLayout(1), rows);
    // The expected total is the sum of FUEL_COUNT over the returned rows: for the pattern row 10 +
    // 20 = 30, printed "30.00", and 0 when nothing matched.
    double sum = 0;
    for (const auto &r : rows)
        sum += r.number("FUEL_COUNT");
    QCOMPARE(doc.allTexts("total"), QStringList{formatNumber(sum, QStringLiteral("###,###,##0.00"))});
}

void FuelReportTest::usageOrders_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("vehicles");
    // Dates put the B10 row of V1 first and the V1 row with no tank last.
    QTest::newRow("date") << int(UsageOrder::Date) << QStringList{"V1", "V3", "V2", "V4", "V1"};
    // Begin meters 50, 100, 200, 300, 400.
    QTest::newRow("begin reading") << int(UsageOrder::BeginMeter) << QStringList{"V1", "V1", "V3", "V2", "V4"};
    QTest::newRow("vehicle") << int(UsageOrder::Vehicle) << QStringList{"V1", "V1", "V2", "V3", "V4"};
}

void FuelReportTest::usageOrders()
{
    QFETCH(int, order);
    QFETCH(QStringList, vehicles);
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    FuelFixture::open(c);
    usageRows(c);
    // The order travels through the data table as an int and is cast back to UsageOrder here.
    QCOMPARE(column(run(c, usageQuery(QStringLiteral("ทั้งหมด"), UsageOrder(order))), "PRO_NO"), vehicles);
}

void FuelReportTest::usageReadInChunksLetsSavesThrough_data()
{
    QTest::addColumn<int>("order");
    QTest::newRow("fuel type") << int(UsageOrder::FuelType);
    QTest::newRow("date") << int(UsageOrder::Date);
    QTest::newRow("begin reading") << int(UsageOrder::BeginMeter);
    QTest::newRow("vehicle") << int(UsageOrder::Vehicle);
}

// The usage report read a few rows at a time: the same rows in the same order as one statement
// gives, ties, empty texts and NULLs across the chunks' edges; and another station's save made
// while the report is half read goes through at once.
void FuelReportTest::usageReadInChunksLetsSavesThrough()
{
    QFETCH(int, order);
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    FuelFixture::open(c);
    // Each pass adds the five usageRows plus one more row, giving 12 × 6 = 72 rows. The extra row
    // cycles V0 to V2, alternates a date with an empty date, and has a NULL type when i is a
    // multiple of 4. Its litres (0.1 + 0.2 × i) and begin meter (0.1 + 0.2) are not exact in
    // binary, so every order meets many ties and awkward keys.
    for (int i = 0; i < 12; ++i) {
        usageRows(c);
        FuelFixture::dispensing(c, QStringLiteral("V%1").arg(i % 3), "101", i % 2 ? "07/01/2569" : "",
                                0.1 + 0.2 * i, i % 4 ? QVariant(QStringLiteral("ดีเซล")) : QVariant(), 0.1 + 0.2, 1);
    }
    const ReportQuery chunked = usageQuery(QStringLiteral("ทั้งหมด"), UsageOrder(order));
    // Without order keys the chunked and single-statement queries would be the same, and the
    // comparison would prove nothing.
    QVERIFY(!chunked.orderKeys.isEmpty());
    ReportQuery whole = chunked;
    whole.orderKeys.clear();
    // Joins each column's text with '|' per row, so two results match only with the same values in
    // the same order.
    const auto texts = [](const Report::ReportRows &rows) {
        QStringList out;
        for (const auto &r : rows) {
            QStringList values;
            for (const QString &name : r.columns().names())
                values << r.text(name);
            out << values.join(QLatin1Char('|'));
        }
        return out;
    };
    const QStringList expected = texts(Report::run(c, whole));
    QCOMPARE(expected.size(), 72);

    // This first read, taken before the other connection writes, leaves the feed part way through
    // its rows.
    const std::unique_ptr<Report::RowFeed> feed = Report::feed(c, chunked, 7);
    Report::ReportRows rows;
    QVERIFY(feed->read(rows, 10));
    {
        // A second named connection on the same database file stands for another station. Its
        // insert and commit must finish within a second while the feed is still open, and the
        // elapsed milliseconds are printed on failure.
        Connection station(QStringLiteral("t_station"));
        station.open(db.path());
        QElapsedTimer waited;
        waited.start();
        Transaction t(station);
        station.execWrite(QStringLiteral("insert into type (type_no, type_name) values ('T9', 'รถบรรทุก')"));
        t.commit();
        QVERIFY2(waited.elapsed() < 1000, qPrintable(QString::number(waited.elapsed())));
    }
    // Each read appends to rows, and the loop stops when read returns false; rows must then hold
    // all 72 in the single-statement order.
    while (feed->read(rows, 10)) {
    }
    QCOMPARE(texts(rows), expected);
    // Report::run over the chunked query gives the same list again.
    QCOMPARE(texts(Report::run(c, chunked, 5)), expected);
}

void FuelReportTest::usageWindowProcessSortAndPrint()
{
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    FuelFixture::open(c);
    usageRows(c);
    // The fuel types are inserted out of name order, with เบนซิน first.
    for (const char *name : {"เบนซิน", "ดีเซล"})
        Schema::insertRow(c, QStringLiteral("type_fuel"), {{"TYPE_FUEL_NAME", QString::fromUtf8(name)}});

    QVector<Report::ReportDocument> previews;
    ReportPreview::setHook([&](const Report::ReportDocument &d) { previews << d; });
    auto *w = new Trep_fuel;
    w->show();
    QCOMPARE(w->windowTitle(), QStringLiteral(" การใช้เชื้อเพลิง"));
    QCOMPARE(w->fixedPosition(), std::optional<QPoint>(QPoint(2, 2)));
    // "ทั้งหมด" first, then the fuel types by name; nothing runs until asked.
    QCOMPARE(w->fuelTypeList()->currentText(), QStringLiteral("ทั้งหมด"));
    // Index 1 holds "ดีเซล" although it was inserted second, so the list is sorted by name after
    // "ทั้งหมด".
    QCOMPARE(w->fuelTypeList()->itemText(1), QStringLiteral("ดีเซล"));
    QCOMPARE(w->fuelTypeList()->count(), 3);
    QCOMPARE(w->rowCount(), 0);
    w->process();
    QCOMPARE(w->rowCount(), 5);
    // Changing the sort choice reruns at once: the earliest-dated row, V1 with the B10 type, comes
    // first, and the statement carries the date order.
    w->setSortChoice(1); // date, at once
    QCOMPARE(w->cell(0, "PRO_NO"), QStringLiteral("V1"));
    QCOMPARE(w->cell(0, "FUEL_DATE"), QStringLiteral("01/01/2569"));
    QVERIFY(w->lastSql().contains(QStringLiteral(" order by  efuel_date ")));
    QHeaderView *h = w->grid()->horizontalHeader();
    QCOMPARE(w->grid()->model()->headerData(h->logicalIndex(0), Qt::Horizontal).toString(), QStringLiteral("ชื่อหัวจ่าย"));
    // Visual positions 0 and 7 hold the dispenser name and the litres.
    QCOMPARE(w->grid()->model()->headerData(h->logicalIndex(7), Qt::Horizontal).toString(), QStringLiteral("จำนวน / ลิตร"));

    // Index 1 is "ดีเซล", an exact match, so only the V2 row is left; layout 2 prints its begin
    // meter of 300 and a total of 10.
    w->fuelTypeList()->setCurrentIndex(1);
    w->process();
    QCOMPARE(w->rowCount(), 1);
    w->printReport(2);
    QCOMPARE(previews.size(), 1);
    QCOMPARE(previews[0].allTexts("fuel_beg"), QStringList{"300.00"});
    QCOMPARE(previews[0].allTexts("total"), QStringList{"10.00"});
    QCOMPARE(previews[0].allTexts("sumLabel"), QStringList{QStringLiteral("รวม")});
    // A typed pattern; the print is of the list as it was last run.
    w->fuelTypeList()->setEditText(QStringLiteral("%ซิน"));
    // Typing a pattern without calling process changes nothing printed, and the document still
    // shows the "ดีเซล" row.
    w->printReport(1);
    QCOMPARE(previews.last().allTexts("fuel_type"), QStringList{QStringLiteral("ดีเซล")});
    // After process the pattern "%ซิน" matches only the V3 row, 30.25 litres.
    w->process();
    w->printReport(1);
    QCOMPARE(previews.last().allTexts("fuel_type"), QStringList{QStringLiteral("เบนซิน")});
    QCOMPARE(previews.last().allTexts("total"), QStringList{"30.25"});
    ReportPreview::setHook(nullptr);
    w->close();
}

void FuelReportTest::emptyReportsPrintTheirHeaders_data()
{
    QTest::addColumn<int>("report"); // 0 stock, 1 and 2 the usage layouts
    QTest::addColumn<QString>("caption");
    QTest::newRow("stock") << 0 << QStringLiteral("จำนวนคงเหลือ / ลิตร");
    QTest::newRow("usage 1") << 1 << QStringLiteral("เชื้อเพลิง");
    QTest::newRow("usage 2") << 2 << QStringLiteral("เลขหัวจ่ายสิ้นสุด");
}

// On an empty database each layout still gives exactly one page carrying its column caption, the
// "ที่" heading and the page label; the usage layouts also print a zero total.
void FuelReportTest::emptyReportsPrintTheirHeaders()
{
    QFETCH(int, report);
    QFETCH(QString, caption);
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    FuelFixture::open(c);
    // Report 0 pairs stockLayout with stockQuery, while 1 and 2 pick usageLayout(report) over
    // every record in date order.
    const Report::ReportDocument doc =
        report == 0 ? Report::layout(stockLayout(), run(c, stockQuery()))
                    : Report::layout(usageLayout(report), run(c, usageQuery(QStringLiteral("ทั้งหมด"), UsageOrder::Date)));
    QCOMPARE(doc.pageCount(), 1);
    const QString page = doc.pageText(0);
    QVERIFY2(page.contains(caption), qPrintable(page));
    QVERIFY(page.contains(QStringLiteral("ที่")));
    QCOMPARE(doc.texts(0, "page"), QStringList{QStringLiteral("หน้า 1")});
    if (report > 0)
        QCOMPARE(doc.allTexts("total"), QStringList{"0.00"});
}

void FuelReportTest::commandWritesBothReports()
{
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    FuelFixture::open(c);
    FuelFixture::tank(c, "101", QStringLiteral("ถังดีเซล"));
    FuelFixture::intake(c, "101", "01/01/2569", 1000);
    usageRows(c);
    QVERIFY(ReportCommand::names().contains("fuel-stock"));
    QVERIFY(ReportCommand::names().contains("fuel-use"));
    const QString pdf = db.folder() + "out.pdf";
    const QStringList cases[] = {
        {"fuel-stock"},
        {"fuel-use"},
        {"fuel-use", "--type", QStringLiteral("ดีเซล%"), "--order", "date", "--layout", "2"},
        {"fuel-use", "--type", QStringLiteral("ทั้งหมด"), "--order", "vehicle"},
    };
    for (const QStringList &args : cases) {
        // The old file is removed first, so a non-empty file proves this run wrote it.
        QFile::remove(pdf);
        // Each case gets the database folder and the output path appended, and 0 means the command
        // succeeded.
        QCOMPARE(runReportCommand(QStringList{"report"} + args + QStringList{"--folder", db.folder(), "--pdf", pdf}), 0);
        QVERIFY(QFileInfo(pdf).size() > 0);
    }
    // An order the report does not have is refused with the arguments.
    QCOMPARE(runReportCommand({"report", "fuel-use", "--order", "price", "--folder", db.folder(), "--pdf", pdf}), 2);
}

RODANZA_TEST(FuelReportTest)
#include "FuelReportTest.moc"
