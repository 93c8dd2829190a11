/*
 * Checks the stock reports against small databases seeded through StockFixture. It covers the
 * re-order list with its on-hand arithmetic, sort order and row spacing, each part search mode,
 * the numbered parts list with its total, and the barcode label sheet. Each test builds its own
 * TempDatabase, so no data carries from one test to the next. When RODANZA_SHOTS names a folder,
 * shot saves page images there for a visual check.
 */
#include "StockFixture.h"
#include "TempDatabase.h"
#include "TestMain.h"

#include "report/ReportEngine.h"
#include "stock/StockReports.h"

#include <QTest>

using namespace StockReports;

class StockReportsTest : public QObject
{
    Q_OBJECT
private slots:
    void reorderListsPartsBelowTheirPoint();
    void reorderOrderByName();
    void searches_data();
    void searches();
    void printedListNumbersAndTotalsThePartsFound();
    void labelSheetHasThirtySymbolsOnOnePage();

public:
    // Renders page 0 twice: the whole page at 110, and at 300 a crop of the top 2550 by 700
    // pixels.
    static void shot(const Report::ReportDocument &doc, const QString &name)
    {
        if (qEnvironmentVariableIsSet("RODANZA_SHOTS"))
        {
            doc.renderPage(0, 110).save(qEnvironmentVariable("RODANZA_SHOTS") + "/" + name + ".png");
            // A close look at the top of the page.
            doc.renderPage(0, 300).copy(0, 0, 2550, 700).save(qEnvironmentVariable("RODANZA_SHOTS") + "/" + name + "-top.png");
        }
    }
};

void StockReportsTest::reorderListsPartsBelowTheirPoint()
{
    TempDatabase db;
    StockFixture f(db.path());
    // On hand is opening plus bought minus used. A part is listed only when that falls strictly
    // below its point, so 5 against 5 stays out.
    f.part("A-AT", QStringLiteral("กรองน้ำมันเครื่อง"), 5.0, 5.0);      // at the point: not listed
    f.part("B-BELOW", QStringLiteral("ผ้าเบรกหน้า"), 2.0, 5.0);        // 2 + 4 - 2 = 4: listed
    f.bought("B-BELOW", 4);
    f.bought("B-BELOW", 100, 0);                                    // outside the register: no count
    f.used("B-BELOW", 2);
    f.used("B-BELOW", 50, 0);                                       // a service charge line: no count
    f.part("C-ABOVE", QStringLiteral("หลอดไฟหน้า"), 6.0, 5.0);
    // A null opening counts as 0, so 0 - 3 = -3 lies below a point of 0.
    f.part("D-NEG", QStringLiteral("น้ำมันเกียร์"), QVariant(), 0.0);   // 0 - 3 below a point of 0
    f.used("D-NEG", 3);
    f.part("E-NULL", QStringLiteral("ยางใน"), QVariant(), QVariant()); // nothing on hand, no point
    // Codes beginning with 0 are service charges and are expected to stay off the list even with a
    // point of 10.
    f.part("0SV1", QStringLiteral("ค่าแรงเปลี่ยนยาง"), QVariant(), 10.0); // service charge: never
    f.used("0SV1", 4);
    f.part("b-low", QStringLiteral("สายพาน"), 0.0, 1.0);
    // 1 + 4 - 2 = 3 against a point of 5; the bought and used lines reach F-CASE whatever the case
    // of their letters.
    f.part("F-CASE", QStringLiteral("ไส้กรองอากาศ"), 1.0, 5.0);     // lines typed in small letters count
    f.bought("f-case", 4);
    f.used("F-case", 2);

    // In code order the upper-case codes come before b-low in the expected list.
    const Report::ReportDocument doc = reorderReport(f.conn, ReorderOrder::Code);
    QCOMPARE(doc.pageCount(), 1);
    QCOMPARE(doc.texts(0, "code"), (QStringList{"B-BELOW", "D-NEG", "F-CASE", "b-low"}));
    QCOMPARE(doc.texts(0, "onHand"), (QStringList{"4.00", "-3.00", "3.00", "0.00"}));
    QCOMPARE(doc.texts(0, "reorder"), (QStringList{"5.00", "0.00", "5.00", "1.00"}));
    QVERIFY(doc.pageText(0).startsWith(QStringLiteral(
        "รายงานสินค้าถึงจุดสั่งซื้อ\nรหัสสินค้า\tชื่อสินค้า\tจำนวนต่ำสุด\tจำนวนที่มี\nB-BELOW\tผ้าเบรกหน้า\t5.00\t4.00\n")));
    // Lines of parts not listed take no room.
    const auto &items = doc.pages.at(0).items;
    // -1 marks a code not found, so the gap check below only holds if both rows are drawn.
    double first = -1, second = -1;
    for (const auto &d : items) {
        if (d.text == QLatin1String("B-BELOW"))
            first = d.rect.top();
        if (d.text == QLatin1String("D-NEG"))
            second = d.rect.top();
    }
    // Listed rows sit 7.5 apart, so C-ABOVE and the other parts left out open no gap between
    // B-BELOW and D-NEG.
    QCOMPARE(second - first, 7.5);
    shot(doc, "reorder");
}

void StockReportsTest::reorderOrderByName()
{
    TempDatabase db;
    StockFixture f(db.path());
    f.part("P1", QStringLiteral("ลูกหมาก"), 0.0, 2.0);
    f.part("P2", QStringLiteral("กรองอากาศ"), 0.0, 2.0);
    f.part("P3", QStringLiteral("ไส้กรองแอร์"), 0.0, 2.0);
    // Code order keeps P1, P2, P3, while name order sorts the names and gives P2, P1, P3.
    QCOMPARE(reorderReport(f.conn, ReorderOrder::Code).allTexts("code"), (QStringList{"P1", "P2", "P3"}));
    QCOMPARE(reorderReport(f.conn, ReorderOrder::Name).allTexts("name"),
             (QStringList{QStringLiteral("กรองอากาศ"), QStringLiteral("ลูกหมาก"), QStringLiteral("ไส้กรองแอร์")}));
}

void StockReportsTest::searches_data()
{
    QTest::addColumn<int>("search");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byName");
    QTest::addColumn<QStringList>("codes");
    // search is the PartSearch value as an int, and codes holds the expected PRO_NO values in the
    // order returned.
    QTest::newRow("1 whole name") << 0 << QStringLiteral("ผ้าเบรกหน้า") << true << QStringList{"B1"};
    // A whole-name search matches exactly, so a beginning alone finds nothing unless the % is
    // typed in.
    QTest::newRow("1 beginning finds nothing") << 0 << QStringLiteral("ผ้าเบรก") << true << QStringList{};
    QTest::newRow("1 beginning and %") << 0 << QStringLiteral("ผ้าเบรก%") << true << QStringList{"B1", "B2"};
    QTest::newRow("2 part of name") << 1 << QStringLiteral("เบรก") << false << QStringList{"B1", "B2"};
    // An empty box under search 1 matches every part with a name, leaving out N1, whose name is
    // null.
    QTest::newRow("2 empty box: every named part") << 1 << QString() << false << QStringList{"0SV", "B1", "B2", "C1"};
    QTest::newRow("3 whole code") << 2 << QStringLiteral("C1") << true << QStringList{"C1"};
    QTest::newRow("4 part of code") << 3 << QStringLiteral("B") << false << QStringList{"B1", "B2"};
    // The group search matches inside the group text, so XBRX is found along with BR.
    QTest::newRow("5 group") << 4 << QStringLiteral("BR") << false << QStringList{"B1", "B2"};
    // Search 5 ignores the typed text and returns every part, N1 and 0SV included.
    QTest::newRow("6 every part") << 5 << QStringLiteral("ignored") << false << QStringList{"0SV", "B1", "B2", "C1", "N1"};
    // Quote marks are expected to be searched for as plain characters, so this text finds no part.
    QTest::newRow("quote is only text") << 1 << QStringLiteral("' or '1'='1") << false << QStringList{};
}

void StockReportsTest::searches()
{
    QFETCH(int, search);
    QFETCH(QString, typed);
    QFETCH(bool, byName);
    QFETCH(QStringList, codes);
    TempDatabase db;
    StockFixture f(db.path());
    f.part("B1", QStringLiteral("ผ้าเบรกหน้า"), 1.0, 0.0, "BR");
    f.part("B2", QStringLiteral("ผ้าเบรกหลัง"), 1.0, 0.0, "XBRX");
    f.part("C1", QStringLiteral("หัวเทียน"), 1.0, 0.0, "EN");
    // N1 has a null name; 0SV is a service-charge code with a null opening and point.
    f.part("N1", QVariant(), 1.0, 0.0);
    f.part("0SV", QStringLiteral("ค่าแรง"), QVariant(), QVariant());
    QStringList found;
    for (const auto &r : searchParts(f.conn, PartSearch(search), typed, byName))
        found << r.text("PRO_NO");
    QCOMPARE(found, codes);
}

void StockReportsTest::printedListNumbersAndTotalsThePartsFound()
{
    TempDatabase db;
    StockFixture f(db.path());
    f.part("A1", QStringLiteral("น้ำมันเครื่องกึ่งสังเคราะห์ 10W-40 ขนาด 4 ลิตร สำหรับเครื่องยนต์ดีเซล"), 10.0, 0.0, "OIL", QStringLiteral("แกลลอน"));
    f.bought("A1", 2.5);
    f.part("A2", QStringLiteral("จารบี"), 1.0, 0.0, "OIL", QStringLiteral("กระป๋อง"));
    f.used("A2", 3);
    // A2 on hand is 1 - 3 - 1 = -3, because the lower-case used line still counts; A1 is 10 + 2.5
    // = 12.5.
    f.used("a2", 1);
    f.part("X9", QStringLiteral("ไม่อยู่ในกลุ่ม"), 100.0, 0.0, "ZZ");
    // The group search for OIL leaves X9 out, so its 100 never reaches the total.
    const auto rows = searchParts(f.conn, PartSearch::Group, "OIL", true);
    Report::ReportLayout l = partsListLayout();
    // A fixed print date keeps the printed date text predictable.
    l.printDate = QDate(2026, 12, 13);
    const Report::ReportDocument doc = Report::layout(l, rows);
    QCOMPARE(doc.texts(0, "no"), (QStringList{"1", "2"}));
    QCOMPARE(doc.texts(0, "onHand"), (QStringList{"-3.00", "12.50"}));
    // The total sums the on-hand column: 12.50 + -3.00 = 9.50.
    QCOMPARE(doc.texts(0, "total"), QStringList{"9.50"});
    QCOMPARE(doc.texts(0, "printDate"), QStringList{QStringLiteral("13/12/2569")});
    QCOMPARE(doc.texts(0, "page"), QStringList{QStringLiteral("หน้า 1")});
    shot(doc, "parts-list");
}

void StockReportsTest::labelSheetHasThirtySymbolsOnOnePage()
{
    const Report::ReportDocument doc = labelSheet("8851234567898", QStringLiteral("ผ้าเบรกหน้า โตโยต้า"));
    QCOMPARE(doc.pageCount(), 1);
    QCOMPARE(doc.texts(0, "name"), QStringList{QStringLiteral("ผ้าเบรกหน้า โตโยต้า")});
    // The symbol repeats in all 30 cells, while the name is drawn only once.
    QCOMPARE(doc.texts(0, "symbol"), QStringList(30, "8851234567898"));
    int dotted = 0;
    QSet<double> rows, columns;
    for (const auto &d : doc.pages.at(0).items) {
        // Dotted lines are the cut rules between label rows.
        if (d.kind == Report::DrawnItem::Kind::Line && d.penStyle == Qt::DotLine)
            ++dotted;
        if (d.kind == Report::DrawnItem::Kind::Barcode) {
            rows.insert(d.rect.top());
            columns.insert(d.rect.left());
            // Each barcode must end more than 10 above the 279.4 page bottom.
            QVERIFY(d.rect.bottom() < 279.4 - 10);
        }
    }
    // Distinct tops and lefts give 10 rows and 3 columns, which makes up the 30 cells.
    QCOMPARE(rows.size(), 10);
    QCOMPARE(columns.size(), 3);
    // Nine rules between ten rows, each drawn as three cell-wide pieces.
    QCOMPARE(dotted, 27);
    shot(doc, "labels");
}

RODANZA_TEST(StockReportsTest)
#include "StockReportsTest.moc"
