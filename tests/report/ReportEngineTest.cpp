/*
 * Tests for the report layout engine. They build layouts from the `listing()` template or from
 * scratch, feed them rows that hold their values, rows read through a `RowSource`, or a `RowFeed`
 * that hands rows over three at a time, and check the drawn document: page breaks, summaries,
 * suppressed rows, groups, cells across, wrapping and shrinking text, page setup, and PDF and PNG
 * output. The last two tests drive a `Layouter` by calling `advance` until it returns true, then
 * `take` or `takePages`. They check that this slice-by-slice layout gives the same pages as a
 * single `layout` call.
 */
#include "TestMain.h"

#include "core/NumberFormat.h"
#include "core/ThaiDate.h"
#include "report/ReportEngine.h"
#include "report/ReportText.h"

#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Report;

namespace {

// Builds n rows numbered from 1 under the upper-case columns CODE, QTY and GRP, while the layouts
// read them as "code" and "qty". GRP changes every four rows, so rows 1-4 are in G0 and rows 5-8
// in G1.
ReportRows numberedRows(int n)
{
    ReportRows rows;
    for (int i = 1; i <= n; ++i)
        rows.push_back(ReportRow{{"CODE", QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0'))},
                                 {"QTY", double(i)},
                                 {"GRP", QStringLiteral("G%1").arg((i - 1) / 4)}});
    return rows;
}

// A listing: title, column header between rules, a detail line per row, a summary with the
// total and a page footer with the page number.
ReportLayout listing()
{
    // Letter is 279.4 mm tall, so 10 mm margins leave a 259.4 mm body. The bands below take 10 + 8
    // + 8 mm of it every page, which leaves 233.4 mm, or 38 whole detail lines of 6 mm.
    ReportLayout l;
    l.page.size = PageSize::Letter;
    l.page.marginsMm = QMarginsF(10, 10, 10, 10);
    l.title = QStringLiteral("ทะเบียนสินค้า");
    l.pageHeader = Band(10);
    l.pageHeader.add(Item::label({0, 0, 100, 8}, QStringLiteral("ทะเบียนสินค้า")).named("title").sized(14).bold());
    l.columnHeader = Band(8);
    // Rules draw no text, so a page's text shows only the three captions on this band's line.
    l.columnHeader.add(Item::line(0, 0.5, 195, 0.5));
    l.columnHeader.add(Item::label({0, 1, 15, 6}, QStringLiteral("ที่")).named("h"));
    l.columnHeader.add(Item::label({20, 1, 40, 6}, QStringLiteral("รหัสสินค้า")).named("h"));
    l.columnHeader.add(Item::label({150, 1, 40, 6}, QStringLiteral("จำนวนคงเหลือ")).right().named("h"));
    l.columnHeader.add(Item::line(0, 7.5, 195, 7.5));
    l.detail = Band(6);
    // The row number counts printed rows and runs on across pages: the first line of page 2 shows
    // 39.
    l.detail.add(Item::system({0, 0, 15, 6}, SystemField::RowNumber).named("no"));
    l.detail.add(Item::field({20, 0, 40, 6}, "code").named("code"));
    l.detail.add(Item::field({150, 0, 40, 6}, "qty").masked("###,###,##0.00").right().named("qty"));
    l.summary = Band(8);
    l.summary.add(Item::label({100, 1, 30, 6}, QStringLiteral("รวม")).named("sumLabel"));
    // Sums the qty of every printed row over the whole report.
    l.summary.add(Item::computed({150, 1, 40, 6}, Aggregate::Sum, "qty").masked("###,###,##0.00").right().named("total"));
    l.pageFooter = Band(8);
    l.pageFooter.add(Item::line(0, 0.5, 195, 0.5));
    l.pageFooter.add(Item::system({150, 1, 40, 6}, SystemField::PageNumber).templated(QStringLiteral("หน้า %1")).named("page"));
    // The page count is printed left of the page number, at x 100 against x 150, so a page's text
    // reads "จาก n" before "หน้า n".
    l.pageFooter.add(Item::system({100, 1, 40, 6}, SystemField::PageCount).templated(QStringLiteral("จาก %1")).named("pages"));
    return l;
}

// Returns the top of the first drawn item on the page with both this name and this text, or -1
// when there is none. Tests compare these tops with positions they work out in millimetres.
double topOf(const ReportDocument &doc, int page, const QString &name, const QString &text)
{
    for (const DrawnItem &d : doc.pages.at(page).items) {
        if (d.name == name && d.text == text)
            return d.rect.top();
    }
    return -1;
}

// numberedRows(n) again, each value made when it is read.
class NumberedSource : public RowSource
{
public:
    // Makes the value anew on each read from the row index alone, with column numbers in the order
    // the columns are added in numberedRowsFromSource. Row 6 gives "P0007", 7.0 and "G1", the same
    // as numberedRows.
    QVariant value(int row, int column) const override
    {
        const int i = row + 1;
        switch (column) {
        case 0: return QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0'));
        case 1: return double(i);
        default: return QStringLiteral("G%1").arg((i - 1) / 4);
        }
    }
};

ReportRows numberedRowsFromSource(int n)
{
    // Every row shares this one column list and one source and differs only in its index.
    auto cols = std::make_shared<ReportColumns>();
    for (const char *name : {"CODE", "QTY", "GRP"})
        cols->add(QString::fromLatin1(name));
    const auto source = std::make_shared<NumberedSource>();
    ReportRows rows;
    for (int i = 0; i < n; ++i)
        rows.push_back(ReportRow(cols, source, i));
    return rows;
}

// Rows handed over a few at a time, as a statement's rows are read.
class TrickleRows : public RowFeed
{
public:
    explicit TrickleRows(ReportRows rows) : m_rows(std::move(rows)) {}
    // Appends at most three more rows per call and returns true while any are left. With 7 rows
    // the calls add 3, 3 and 1 and return true, true, false. The second argument is not used.
    bool read(ReportRows &into, int) override
    {
        for (int i = 0; i < 3 && m_next < m_rows.size(); ++i)
            into << m_rows.at(m_next++);
        return m_next < m_rows.size();
    }

private:
    ReportRows m_rows;
    // Index of the next row to hand over. It only grows, so each row is handed over once.
    qsizetype m_next = 0;
};

} // namespace

class ReportEngineTest : public QObject
{
    Q_OBJECT
private slots:
    void longListBreaksIntoPages();
    void summaryThatDoesNotFitGoesOnANewPage();
    void suppressedRowsTakeNoRoomAndAreNotCounted();
    void rowsReadThroughASourceAreTheirValues();
    void emptyListStillPrintsHeadersAndSummary();
    void groupBandsFollowTheKey();
    void groupsOnNewPagesAndRepeatedHeaders();
    void pageFooterTotalsThePage();
    void detailInColumnsAcross();
    void thaiTextWrapsAtWordsAndGrowsTheBand();
    void textKeepsToItsBox();
    void pageSetupFromSettings();
    void receiptOfOneRecordWithLinesAndWords();
    void pdfAndPngComeOut();
    void laidOutAFewRowsAtATimeAsWhole_data();
    void laidOutAFewRowsAtATimeAsWhole();
    void pagesHandedOutAsTheyComeAsWhole_data();
    void pagesHandedOutAsTheyComeAsWhole();
};

// 100 rows at 38 lines a page give pages of 38, 38 and 24 lines. The 8 mm summary still fits under
// the 24 lines on page 3.
void ReportEngineTest::longListBreaksIntoPages()
{
    const ReportLayout l = listing();
    const ReportDocument doc = layout(l, numberedRows(100));
    // Body 259.4 mm less header 10, column header 8 and footer 8 leaves 233.4 mm: 38 lines.
    QCOMPARE(doc.pageCount(), 3);
    QStringList codes;
    QStringList numbers;
    for (int p = 0; p < doc.pageCount(); ++p) {
        QCOMPARE(doc.texts(p, "title"), QStringList{QStringLiteral("ทะเบียนสินค้า")});
        QCOMPARE(doc.texts(p, "h").size(), 3);
        QCOMPARE(doc.texts(p, "page"), QStringList{QStringLiteral("หน้า %1").arg(p + 1)});
        QCOMPARE(doc.texts(p, "pages"), QStringList{QStringLiteral("จาก 3")});
        codes << doc.texts(p, "code");
        numbers << doc.texts(p, "no");
        // The summary is on the last page only.
        QCOMPARE(doc.texts(p, "total").size(), p == 2 ? 1 : 0);
        // Nothing of the body runs into the footer.
        for (const DrawnItem &d : doc.pages.at(p).items) {
            if (d.band != BandKind::PageFooter)
                QVERIFY2(d.rect.bottom() <= 279.4 - 10 - 8 + 1e-6, qPrintable(d.text));
        }
    }
    QCOMPARE(doc.texts(0, "code").size(), 38);
    QCOMPARE(codes.size(), 100);
    QCOMPARE(codes.first(), QStringLiteral("P0001"));
    QCOMPARE(codes.last(), QStringLiteral("P0100"));
    // Index 38 is the first line of page 2. It shows 39, so the row number carries on from page 1.
    QCOMPARE(numbers.at(38), QStringLiteral("39"));
    // 1 + 2 + ... + 100 = 5050, shown through the mask with a thousands separator and two
    // decimals.
    QCOMPARE(doc.texts(2, "total"), QStringList{QStringLiteral("5,050.00")});
    // Headers at the same place on every page; the page footer at the bottom margin.
    QCOMPARE(topOf(doc, 1, "title", QStringLiteral("ทะเบียนสินค้า")), 10.0);
    // The footer band top is 261.4 mm and the page item sits 1 mm into it, at 262.4 mm.
    QCOMPARE(topOf(doc, 2, "page", QStringLiteral("หน้า 3")), 279.4 - 10 - 8 + 1);
    // Within one visual line texts are joined by tabs, and lines are joined by newlines. The
    // header, the column captions and the first detail line come in that order.
    QVERIFY(doc.pageText(0).startsWith(QStringLiteral("ทะเบียนสินค้า\nที่\tรหัสสินค้า\tจำนวนคงเหลือ\n1\tP0001\t1.00\n")));
}

// 38 lines take 228 mm of the 233.4 mm body, leaving 5.4 mm. The 8 mm summary does not fit, so it
// moves to a second page with the headers and footer repeated.
void ReportEngineTest::summaryThatDoesNotFitGoesOnANewPage()
{
    // 38 lines fill the first page to the footer.
    const ReportDocument doc = layout(listing(), numberedRows(38));
    QCOMPARE(doc.pageCount(), 2);
    QCOMPARE(doc.texts(0, "code").size(), 38);
    QCOMPARE(doc.texts(0, "total").size(), 0);
    // 741 is 1 + ... + 38. Page 2 has no detail lines, only headers, the summary and the footer.
    QCOMPARE(doc.pageText(1), QStringLiteral("ทะเบียนสินค้า\nที่\tรหัสสินค้า\tจำนวนคงเหลือ\nรวม\t741.00\nจาก 2\tหน้า 2"));
}

void ReportEngineTest::suppressedRowsTakeNoRoomAndAreNotCounted()
{
    ReportLayout l = listing();
    // Only every third row prints.
    l.detail.printIf = [](const ReportRow &r) { return int(r.number("qty")) % 3 == 0; };
    // Rows 3, 6, ..., 120 print: 40 lines, 38 on page 1 and 2 on page 2.
    const ReportDocument doc = layout(l, numberedRows(120));
    QCOMPARE(doc.allTexts("code").size(), 40);
    QCOMPARE(doc.pageCount(), 2);
    QCOMPARE(doc.texts(0, "code").at(0), QStringLiteral("P0003"));
    QCOMPARE(doc.texts(0, "code").at(1), QStringLiteral("P0006"));
    // Consecutive printed lines sit one detail height apart.
    QCOMPARE(topOf(doc, 0, "code", "P0006") - topOf(doc, 0, "code", "P0003"), 6.0);
    // Row numbers count only printed rows, so the last one is 40, not 120.
    QCOMPARE(doc.allTexts("no").last(), QStringLiteral("40"));
    // 3 + 6 + ... + 120
    QCOMPARE(doc.allTexts("total"), QStringList{QStringLiteral("2,460.00")});
}

// The same 120 rows, held as values and read through a source, must give the same pages, text for
// text.
void ReportEngineTest::rowsReadThroughASourceAreTheirValues()
{
    const ReportRows held = numberedRows(120), read = numberedRowsFromSource(120);
    const ReportDocument a = layout(listing(), held), b = layout(listing(), read);
    QCOMPARE(b.pageCount(), a.pageCount());
    for (int p = 0; p < a.pageCount(); ++p)
        QCOMPARE(b.pageText(p), a.pageText(p));
    // A column the row does not have gives an invalid QVariant, not an error.
    QVERIFY(!read[0].value("NOPE").isValid());
    // A value set on one row leaves its other values and the other rows as they were.
    ReportRow changed = read[4];
    changed.set("QTY", 50.0);
    changed.set("NOTE", QStringLiteral("x"));
    QCOMPARE(changed.text("CODE"), QStringLiteral("P0005"));
    QCOMPARE(changed.number("QTY"), 50.0);
    QCOMPARE(changed.text("NOTE"), QStringLiteral("x"));
    QCOMPARE(read[4].number("QTY"), 5.0);
    QVERIFY(!read[4].has("NOTE"));
}

// With no rows at all there is still one page, with headers, a summary totalling 0.00 and a footer
// counting 1 page.
void ReportEngineTest::emptyListStillPrintsHeadersAndSummary()
{
    const ReportDocument doc = layout(listing(), ReportRows());
    QCOMPARE(doc.pageCount(), 1);
    QCOMPARE(doc.pageText(0), QStringLiteral("ทะเบียนสินค้า\nที่\tรหัสสินค้า\tจำนวนคงเหลือ\nรวม\t0.00\nจาก 1\tหน้า 1"));
}

// The group key is GRP, so a group ends each time four rows pass. Row 6 is suppressed inside group
// G1.
void ReportEngineTest::groupBandsFollowTheKey()
{
    ReportLayout l = listing();
    Group g;
    g.key = [](const ReportRow &r) { return r.value("GRP"); };
    g.header = Band(6);
    g.header.add(Item::field({0, 0, 40, 6}, "grp").templated(QStringLiteral("กลุ่ม %1")).named("gh"));
    g.footer = Band(6);
    g.footer.add(Item::computed({150, 0, 40, 6}, Aggregate::Sum, "qty", Scope::Group).masked("0.00").named("gsum"));
    g.footer.add(Item::computed({100, 0, 40, 6}, Aggregate::Count, QString(), Scope::Group).named("gcount"));
    l.groups << g;
    l.detail.printIf = [](const ReportRow &r) { return r.number("qty") != 6; };
    const ReportDocument doc = layout(l, numberedRows(10));
    QCOMPARE(doc.allTexts("gh"), (QStringList{"กลุ่ม G0", "กลุ่ม G1", "กลุ่ม G2"}));
    // Groups of 1-4, 5-8 less the suppressed 6, and 9-10.
    QCOMPARE(doc.allTexts("gsum"), (QStringList{"10.00", "20.00", "19.00"}));
    QCOMPARE(doc.allTexts("gcount"), (QStringList{"4", "3", "2"}));
    QCOMPARE(doc.allTexts("total"), QStringList{"49.00"});
    const QString text = doc.pageText(0);
    // After row 4 comes G0's footer, count 4 then sum 10.00, left to right. Then G1's header
    // follows, and row 7 is numbered 6 because row 6 was not counted.
    QVERIFY(text.contains(QStringLiteral("4\tP0004\t4.00\n4\t10.00\nกลุ่ม G1\n5\tP0005\t5.00\n6\tP0007")));
}

// The key (qty - 1) / 50 puts rows 1-50 in group 0 and rows 51-100 in group 1. Each group starts a
// page, and its header is repeated on the pages it runs on to.
void ReportEngineTest::groupsOnNewPagesAndRepeatedHeaders()
{
    ReportLayout l = listing();
    Group g;
    g.key = [](const ReportRow &r) { return int(r.number("qty") - 1) / 50; };
    g.header = Band(6);
    // This field takes its value from a function of the row rather than from a column.
    g.header.add(Item::field({0, 0, 40, 6}, [](const ReportRow &r) { return int(r.number("qty") - 1) / 50; })
                     .templated(QStringLiteral("ชุด %1")).named("gh"));
    g.startNewPage = true;
    g.repeatHeader = true;
    l.groups << g;
    const ReportDocument doc = layout(l, numberedRows(100));
    // Each group of 50 takes a page of 37 lines under its header and goes on to a second page.
    QCOMPARE(doc.pageCount(), 4);
    QCOMPARE(doc.texts(0, "gh"), QStringList{"ชุด 0"});
    QCOMPARE(doc.texts(1, "gh"), QStringList{"ชุด 0"});
    QCOMPARE(doc.texts(2, "gh"), QStringList{"ชุด 1"});
    QCOMPARE(doc.texts(3, "gh"), QStringList{"ชุด 1"});
    QCOMPARE(doc.texts(2, "code").first(), QStringLiteral("P0051"));
    QCOMPARE(doc.texts(0, "code").size(), 37);
    QCOMPARE(doc.allTexts("code").size(), 100);
}

// A page-scope sum starts again on each page: 1..38 = 741 on page 1, and 39 + 40 = 79 on page 2.
void ReportEngineTest::pageFooterTotalsThePage()
{
    ReportLayout l = listing();
    l.pageFooter.add(Item::computed({60, 1, 40, 6}, Aggregate::Sum, "qty", Scope::Page).masked("0").named("pageSum"));
    const ReportDocument doc = layout(l, numberedRows(40));
    QCOMPARE(doc.pageCount(), 2);
    // 1..38 on the first page, 39 and 40 on the second.
    QCOMPARE(doc.allTexts("pageSum"), (QStringList{"741", "79"}));
}

// No page size is set here. The expected numbers are those of a Letter sheet with 10 mm margins: a
// body 195.9 mm wide and 259.4 mm tall.
void ReportEngineTest::detailInColumnsAcross()
{
    ReportLayout l;
    l.page.marginsMm = QMarginsF(10, 10, 10, 10);
    l.detail = Band(25);
    // Three cells share each 25 mm detail line, each a third of 195.9 mm wide. Rows fill a line
    // left to right before the next line starts.
    l.detail.columns = 3;
    l.detail.add(Item::field({2, 2, 50, 6}, "code").named("cell"));
    l.detail.add(Item::line(0, 24.5, 65, 24.5).dotted());
    ReportRows rows;
    for (int i = 0; i < 31; ++i)
        rows << ReportRow{{"code", QString::number(i)}};
    const ReportDocument doc = layout(l, rows);
    // 259.4 mm holds 10 lines of 25 mm: the 31st cell goes over.
    QCOMPARE(doc.pageCount(), 2);
    QCOMPARE(doc.texts(0, "cell").size(), 30);
    const double cell = 195.9 / 3;
    // Cell 0 sits at the top margin, 10 mm, plus its item's 2 mm offset, giving 12 mm. Cell 2 is
    // on the same line. Cell 3 starts the next line, 25 mm lower, at 37 mm.
    QCOMPARE(topOf(doc, 0, "cell", "0"), 12.0);
    QCOMPARE(topOf(doc, 0, "cell", "2"), 12.0);
    QCOMPARE(topOf(doc, 0, "cell", "3"), 37.0);
    // Cell 29 is the last of the 10th line, 9 lines of 25 mm below the first.
    QCOMPARE(topOf(doc, 0, "cell", "29"), 12.0 + 9 * 25);
    for (const DrawnItem &d : doc.pages.at(0).items) {
        // Cell 4 is the middle cell of the second line, so it is shifted one cell width right of
        // the 10 mm margin, plus its 2 mm offset.
        if (d.text == QLatin1String("4"))
            QCOMPARE(d.rect.left(), 10 + cell + 2);
    }
}

void ReportEngineTest::thaiTextWrapsAtWordsAndGrowsTheBand()
{
    // Thai writes no spaces between words, so the wrap has to find the breaks between these words
    // inside the joined text.
    const QStringList words{"รายงาน", "สินค้า", "ถึง", "จุด", "สั่งซื้อ", "ประจำ", "เดือน", "มกราคม"};
    const QString text = words.join(QString());
    ReportLayout l;
    l.detail = Band(6);
    // Only the name box wraps. The code box beside it keeps its 6 mm height.
    l.detail.add(Item::field({0, 0, 30, 6}, "name").wrapped().named("name"));
    l.detail.add(Item::field({40, 0, 20, 6}, "code").named("code"));
    const ReportDocument doc = layout(l, {ReportRow{{"name", text}, {"code", "A"}}, ReportRow{{"name", "x"}, {"code", "B"}}});

    const DrawnItem *name = nullptr;
    for (const DrawnItem &d : doc.pages.at(0).items) {
        if (d.name == QLatin1String("name") && d.text == text)
            name = &d;
    }
    QVERIFY(name);
    // A 30 mm box cannot hold the whole text on one line, so it must wrap at least once. Joined
    // back together, the lines must equal the text exactly.
    QVERIFY2(name->lines.size() >= 2, qPrintable(name->lines.join('|')));
    QCOMPARE(name->lines.join(QString()), text);
    // Each line ends where a word ends, and fits the width.
    int at = 0;
    QSet<int> ends;
    // Collects where each word ends in the joined text, as a running sum of word lengths. Each
    // line's running end must be one of these.
    for (const QString &w : words)
        ends.insert(at += int(w.size()));
    at = 0;
    for (const QString &line : name->lines) {
        at += int(line.size());
        QVERIFY2(ends.contains(at), qPrintable(name->lines.join('|')));
        QVERIFY(Text::widthMm(line, name->fontSize, false) <= 30.01);
    }
    // The next row starts under the grown band.
    QCOMPARE(topOf(doc, 0, "code", "B"), 10 + name->lineHeight * name->lines.size());
}

// Each text keeps to its box by its rule: a code or an amount is drawn smaller, whole, even
// in a wrapping box; a long name wraps and moves the rows under it in the band down, stretching
// the frame around it; nothing runs into its neighbour.
void ReportEngineTest::textKeepsToItsBox()
{
    // Three fits are checked at once here. The code in a plain box and the amount in a wrapping
    // box are both drawn smaller but whole. The address wraps and pushes the row below it down.
    const QString code = QStringLiteral("8850000000017");
    const QString amount = QStringLiteral("1,000,000,000.00");
    const QString address = QStringLiteral("เลขที่ ๙๙๙/๙๙๙ หมู่ที่ ๑๒ ถนนมิตรภาพ ตำบลในเมือง อำเภอเมืองนครราชสีมา จังหวัดนครราชสีมา");
    ReportLayout l;
    l.titleBand = Band(20);
    l.titleBand.add(Item::frame({0, 0, 100, 20}).named("frame"));
    l.titleBand.add(Item::label({2, 1, 50, 6}, address).wrapped().named("address"));
    l.titleBand.add(Item::label({60, 1, 20, 6}, code).named("code"));
    l.titleBand.add(Item::label({80, 1, 18, 6}, amount).wrapped().right().named("amount"));
    l.titleBand.add(Item::label({2, 8, 50, 6}, QStringLiteral("ใต้ที่อยู่")).named("under"));
    l.titleBand.add(Item::label({60, 8, 20, 6}, QStringLiteral("แถวถัดไป")).named("nextRow"));
    // There are no rows, but the title band is still laid out, so everything checked sits on page
    // 1.
    const ReportDocument doc = layout(l, {});

    // Keyed by item name. Each name in this band is drawn once, so each key holds its own item.
    QHash<QString, DrawnItem> item;
    for (const DrawnItem &d : doc.pages.at(0).items)
        item.insert(d.name, d);
    const DrawnItem &a = item.value("address");
    QVERIFY2(a.lines.size() >= 2, qPrintable(a.lines.join('|')));
    // The address keeps 12 pt while wrapping. The code and amount are compared against that size
    // below.
    QCOMPARE(a.fontSize, 12.0);
    QCOMPARE(a.fit, Fit::Wrap);
    // How much the address box grew beyond its 6 mm design height.
    const double grew = a.rect.height() - 6;
    QCOMPARE(a.rect.height(), a.lineHeight * a.lines.size());
    // The rows under it move down as a whole, the row beside it stays.
    QCOMPARE(item.value("under").rect.top(), 10 + 8 + grew);
    QCOMPARE(item.value("nextRow").rect.top(), 10 + 8 + grew);
    QCOMPARE(item.value("code").rect.top(), 10 + 1.0);
    // The frame is stretched by the same growth, so it still encloses the grown band.
    QCOMPARE(item.value("frame").rect.height(), 20 + grew);
    for (const char *name : {"code", "amount"}) {
        const DrawnItem &d = item.value(name);
        QCOMPARE(d.lines, QStringList{d.text});
        // The 13-digit code and the 16-character amount are each drawn on a single line in a font
        // below 12 pt, with a width no greater than their boxes.
        QVERIFY2(d.fontSize < 12, name);
        QVERIFY(Text::widthMm(d.text, d.fontSize, false) <= d.rect.width());
    }
    // Every text's letters lie in its box, apart from each other.
    QVector<QRectF> extents;
    for (const DrawnItem &d : doc.pages.at(0).items) {
        if (d.kind != DrawnItem::Kind::Text)
            continue;
        // The glyphs may stray 0.01 mm sideways and 0.6 mm up or down from their boxes. Each
        // extent must also be clear of every text drawn before it.
        const QRectF e = textExtent(d);
        QVERIFY2(e.left() >= d.rect.left() - 0.01 && e.right() <= d.rect.right() + 0.01, qPrintable(d.name));
        QVERIFY2(e.top() >= d.rect.top() - 0.6 && e.bottom() <= d.rect.bottom() + 0.6, qPrintable(d.name));
        for (const QRectF &other : extents)
            QVERIFY2(!e.intersects(other), qPrintable(d.name));
        extents << e;
    }
}

// From the settings, the top margin is 5 and the left margin 8. The right margin is the same as
// the left. The bottom margin is the sheet's allowance less the top margin: 12.5 - 5 = 7.5 mm on
// Letter and 22 - 5 = 17 mm on half Letter.
void ReportEngineTest::pageSetupFromSettings()
{
    const PageSetup full = PageSetup::fromSettings(PageSize::Letter, 5, 8);
    QCOMPARE(full.sizeMm(), QSizeF(215.9, 279.4));
    QCOMPARE(full.marginsMm, QMarginsF(8, 5, 8, 7.5));
    const PageSetup half = PageSetup::fromSettings(PageSize::HalfLetter, 5, 8);
    QCOMPARE(half.sizeMm(), QSizeF(215.9, 139.7));
    QCOMPARE(half.marginsMm.bottom(), 17.0);
    QCOMPARE(half.pageLayout().fullRect(QPageLayout::Millimeter).size(), QSizeF(215.9, 139.7));
    // A top margin past the sheet's allowance leaves no bottom margin rather than a negative one.
    QCOMPARE(PageSetup::fromSettings(PageSize::Letter, 20, 0).marginsMm.bottom(), 0.0);
    PageSetup land;
    land.size = PageSize::A4;
    land.landscape = true;
    // Landscape swaps the A4 sides to 297 by 210 mm, both in the setup and in the QPageLayout it
    // makes.
    QCOMPARE(land.sizeMm(), QSizeF(297, 210));
    QCOMPARE(land.pageLayout().fullRect(QPageLayout::Millimeter).size(), QSizeF(297, 210));
}

void ReportEngineTest::receiptOfOneRecordWithLinesAndWords()
{
    // A document of one record, the way the printed service documents are built: the heading
    // from the settings rows and a logo, the job's fields, its lines, totals and the amount
    // payable in words.
    const ReportRow establishment{{"OF_NAME", QStringLiteral("  อู่ซ่อมบำรุงเทศบาล  ")}, {"OF_TEL", "02-123-4567"}};
    // The LOGO setting decides whether the logo is drawn and whether the heading texts start 32 mm
    // in to clear it.
    const ReportRow settings{{"LOGO", 1}, {"PRN_TOP", 5.0}, {"PRN_LEFT", 8.0}};
    const ReportRow job{{"SERV_NO", "SV011000123"}, {"CUST_NAME", QStringLiteral("กองช่าง")}, {"DISCOUNT", 10.0}};
    const bool logo = settings.number("LOGO") != 0;
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    // A discount of 10 becomes the factor 0.1.
    const double discount = job.number("DISCOUNT") / 100;

    ReportLayout l;
    l.page = PageSetup::fromSettings(PageSize::HalfLetter, settings.number("PRN_TOP"), settings.number("PRN_LEFT"));
    l.pageHeader = Band(16);
    l.pageHeader.add(Item::picture({0, 0, 30, 15}, picture).named("logo").printIf([logo](const ReportRow &) { return logo; }));
    // The name is trimmed of its surrounding spaces before it goes in the label.
    l.pageHeader.add(Item::label({logo ? 32.0 : 0.0, 0, 120, 8}, establishment.text("OF_NAME").trimmed()).sized(14).named("name"));
    // These fields ignore the row they are given and read the record captured by the lambda, so
    // the same values print whatever detail row is current.
    l.pageHeader.add(Item::field({logo ? 32.0 : 0.0, 8, 120, 6}, [establishment](const ReportRow &) {
                         return establishment.value("OF_TEL");
                     }).templated(QStringLiteral(" Tel. %1")).named("contact"));
    l.titleBand = Band(8);
    l.titleBand.add(Item::field({0, 0, 80, 8}, [job](const ReportRow &) { return job.value("SERV_NO"); })
                        .templated(QStringLiteral("เลขที่ %1")).named("no"));
    l.titleBand.add(Item::field({80, 0, 100, 8}, [job](const ReportRow &) { return job.value("CUST_NAME"); }).named("owner"));
    l.detail = Band(6);
    l.detail.add(Item::system({0, 0, 10, 6}, SystemField::RowNumber).right().named("line"));
    l.detail.add(Item::field({12, 0, 100, 6}, "DESCRIP").wrapped().named("descrip"));
    l.detail.add(Item::field({150, 0, 40, 6}, "SUM").masked("##,###,##0.00").right().named("sum"));
    l.summary = Band(26);
    // Each line's amount after the discount. The payable total and the amount in words both sum
    // this.
    const auto net = [discount](const ReportRow &r) { return r.number("SUM") * (1 - discount); };
    l.summary.add(Item::computed({150, 0, 40, 6}, Aggregate::Sum, "SUM").masked("##,###,##0.00").right().named("total"));
    // Sums 10% of each line: 1.0 + 1.333 = 2.333, shown as 2.33.
    l.summary.add(Item::computed({150, 6, 40, 6}, Aggregate::Sum, [discount](const ReportRow &r) {
                      return r.number("SUM") * discount;
                  }).masked("##,###,##0.00").right().named("discount"));
    l.summary.add(Item::computed({150, 12, 40, 6}, Aggregate::Sum, net).masked("##,###,##0.00").right().named("payable"));
    // The words are made from the sum formatted to two decimals, so 20.997 becomes "21.00" before
    // BahtText reads it.
    l.summary.add(Item::computed({0, 18, 190, 6}, Aggregate::Sum, net).formatted([](const QVariant &v) {
                      return QStringLiteral("<") + BahtText(formatNumber(v.toDouble(), "########0.00")) + QStringLiteral(">");
                  }).named("words"));
    l.pageFooter = Band(8);
    l.pageFooter.add(Item::label({0, 0, 60, 6}, QStringLiteral("ผู้รับเงิน")).named("sign"));

    const ReportRows lines{ReportRow{{"DESCRIP", QStringLiteral("เปลี่ยนผ้าเบรกหน้า")}, {"SUM", 10.0}},
                           ReportRow{{"DESCRIP", QStringLiteral("ค่าแรง")}, {"SUM", 13.33}}};
    const ReportDocument doc = layout(l, lines);
    QCOMPARE(doc.pageCount(), 1);
    QCOMPARE(doc.page.sizeMm(), QSizeF(215.9, 139.7));
    QCOMPARE(doc.texts(0, "name"), QStringList{QStringLiteral("อู่ซ่อมบำรุงเทศบาล")});
    QCOMPARE(doc.texts(0, "contact"), QStringList{QStringLiteral(" Tel. 02-123-4567")});
    QCOMPARE(doc.texts(0, "no"), QStringList{QStringLiteral("เลขที่ SV011000123")});
    QCOMPARE(doc.texts(0, "owner"), QStringList{QStringLiteral("กองช่าง")});
    QCOMPARE(doc.texts(0, "sum"), (QStringList{"10.00", "13.33"}));
    QCOMPARE(doc.texts(0, "total"), QStringList{"23.33"});
    QCOMPARE(doc.texts(0, "discount"), QStringList{"2.33"});
    // 23.33 × 0.9 = 20.997, rounded by the mask to 21.00.
    QCOMPARE(doc.texts(0, "payable"), QStringList{"21.00"});
    // 20.997 payable: the words follow the amount as printed.
    QCOMPARE(doc.texts(0, "words"), QStringList{QStringLiteral("< ยี่สิบเอ็ดบาทถ้วน>")});
    QCOMPARE(doc.texts(0, "sign"), QStringList{QStringLiteral("ผู้รับเงิน")});
    int pictures = 0;
    for (const DrawnItem &d : doc.pages.at(0).items) {
        if (d.kind == DrawnItem::Kind::Picture) {
            ++pictures;
            // The logo sits at the page's left and top margins, 8 and 5 mm.
            QCOMPARE(d.rect.topLeft(), QPointF(8, 5));
            QVERIFY(!d.image.isNull());
        }
    }
    QCOMPARE(pictures, 1);
    // The footer sits on the half page's bottom margin: 22 mm less the top one.
    QCOMPARE(topOf(doc, 0, "sign", QStringLiteral("ผู้รับเงิน")), 139.7 - 17 - 8);

    // Printed before the job has lines, the document is still whole and shows no amounts.
    const ReportDocument empty = layout(l, ReportRows());
    QCOMPARE(empty.texts(0, "no"), QStringList{QStringLiteral("เลขที่ SV011000123")});
    QCOMPARE(empty.texts(0, "sum"), QStringList{});
    QCOMPARE(empty.texts(0, "total"), QStringList{"0.00"});
    // When the variable is set, page 1 is also saved as a PNG at 110 dpi into the folder it names.
    if (qEnvironmentVariableIsSet("RODANZA_SHOTS"))
        doc.renderPage(0, 110).save(qEnvironmentVariable("RODANZA_SHOTS") + "/engine-receipt.png");
}

void ReportEngineTest::pdfAndPngComeOut()
{
    // 50 rows at 38 a page give 2 pages.
    const ReportDocument doc = layout(listing(), numberedRows(50));
    QTemporaryDir dir;
    const QString pdf = dir.filePath("list.pdf");
    QVERIFY(doc.writePdf(pdf));
    QFile f(pdf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QVERIFY(bytes.startsWith("%PDF"));
    // Counts page objects by "/Type /Page" followed by a line end, which leaves out "/Type
    // /Pages". There must be one per page.
    QCOMPARE(int(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r")), 2);
    // Writing into a folder that does not exist must report failure.
    QVERIFY(!doc.writePdf(dir.filePath("no/such/folder/x.pdf")));
    const QImage png = doc.renderPage(0, 96);
    // At 96 dpi a Letter sheet of 8.5 by 11 inches is 816 by 1056 pixels.
    QCOMPARE(png.size(), QSize(816, 1056));
    if (qEnvironmentVariableIsSet("RODANZA_SHOTS"))
        png.save(qEnvironmentVariable("RODANZA_SHOTS") + "/engine-listing.png");
}

// The preview's layout, a slice at a time from rows still being read, gives the pages, page
// counts, totals and sheet of the whole layout.
void ReportEngineTest::laidOutAFewRowsAtATimeAsWhole_data()
{
    // One row each for a plain listing, no rows, groups on new pages, suppression that drops the
    // first row, and three cells across.
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("grouped");
    QTest::addColumn<bool>("suppressing");
    QTest::addColumn<int>("columns");
    QTest::newRow("listing of 100") << 100 << false << false << 1;
    QTest::newRow("no rows") << 0 << false << false << 1;
    QTest::newRow("groups on new pages, headers repeated") << 90 << true << false << 1;
    QTest::newRow("rows left out, the first among them") << 120 << false << true << 1;
    QTest::newRow("cells across") << 130 << false << false << 3;
}

void ReportEngineTest::laidOutAFewRowsAtATimeAsWhole()
{
    QFETCH(int, rows);
    QFETCH(bool, grouped);
    QFETCH(bool, suppressing);
    QFETCH(int, columns);
    ReportLayout l = listing();
    if (grouped) {
        Group g;
        // Two characters of GRP make "G10" to "G19" all key "G1", and "G20" onward key "G2". Rows
        // 41-80 therefore share a key, while rows 1-40 change key every four rows.
        g.key = [](const ReportRow &r) { return r.value("GRP").toString().left(2); };
        g.header = Band(8);
        g.header.add(Item::field({0, 0, 60, 8}, "GRP").named("gh"));
        g.footer = Band(8);
        g.footer.add(Item::computed({150, 0, 40, 8}, Aggregate::Sum, "qty", Scope::Group).right().named("gt"));
        g.startNewPage = true;
        g.repeatHeader = true;
        l.groups << g;
    }
    if (suppressing)
        l.detail.printIf = [](const ReportRow &r) { return int(r.number("QTY")) % 3 != 1; };
    l.detail.columns = columns;
    const ReportDocument whole = layout(l, numberedRows(rows));

    // The same rows, fed three at a time, so each call to advance sees only part of them.
    Layouter layouter(l, std::make_unique<TrickleRows>(numberedRows(rows)));
    int slices = 0;
    int shown = 0;
    // advance returns true once every row is read and laid out. Until then the pages counted as
    // done must never shrink and must match the whole layout, line for line of codes.
    while (!layouter.advance(0)) {
        ++slices;
        // Pages once complete stay as they are.
        QVERIFY(layouter.pagesDone() >= shown);
        shown = layouter.pagesDone();
        for (int p = 0; p < shown; ++p)
            QCOMPARE(layouter.document().texts(p, "code"), whole.texts(p, "code"));
    }
    // With 50 rows or more the work has to take more than three slices, so the layout really is
    // spread over calls.
    QVERIFY(rows < 50 || slices > 3);
    QCOMPARE(layouter.pagesDone(), whole.pageCount());
    const ReportDocument doc = layouter.take();
    QCOMPARE(doc.pageCount(), whole.pageCount());
    for (int p = 0; p < whole.pageCount(); ++p)
        QCOMPARE(doc.pageText(p), whole.pageText(p));
    // The sheet kept alongside the pages must have as many lines and the same captions as in the
    // whole layout.
    QCOMPARE(doc.sheet.lines.size(), whole.sheet.lines.size());
    QCOMPARE(doc.sheet.captions, whole.sheet.captions);
}

// Written page by page, the layouter hands each page out once it is complete and keeps none:
// the pages handed out are those of the whole layout, the page count waits for the last page.
void ReportEngineTest::pagesHandedOutAsTheyComeAsWhole_data()
{
    // The pageCount column decides whether the footer keeps the "จาก %1" item. With it, a page
    // cannot be finished until the last page is known.
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("grouped");
    QTest::addColumn<bool>("pageCount");
    QTest::newRow("listing of 300") << 300 << false << false;
    QTest::newRow("no rows") << 0 << false << false;
    QTest::newRow("groups on new pages, headers repeated") << 200 << true << false;
    QTest::newRow("page count printed") << 300 << false << true;
}

void ReportEngineTest::pagesHandedOutAsTheyComeAsWhole()
{
    QFETCH(int, rows);
    QFETCH(bool, grouped);
    QFETCH(bool, pageCount);
    ReportLayout l = listing();
    // The page-count item was added last in listing(), so this takes it out.
    if (!pageCount)
        l.pageFooter.items.removeLast(); // "จาก %1"
    if (grouped) {
        Group g;
        g.key = [](const ReportRow &r) { return r.value("GRP").toString().left(3); };
        g.header = Band(8);
        g.header.add(Item::field({0, 0, 60, 8}, "GRP").named("gh"));
        g.footer = Band(8);
        g.footer.add(Item::computed({150, 0, 40, 8}, Aggregate::Sum, "qty", Scope::Group).right().named("gt"));
        g.startNewPage = true;
        g.repeatHeader = true;
        l.groups << g;
    }
    const ReportDocument whole = layout(l, numberedRows(rows));

    Layouter layouter(l, std::make_unique<TrickleRows>(numberedRows(rows)));
    layouter.setStreaming(false);
    ReportDocument handed;
    int beforeTheEnd = 0;
    int mostHeld = 0;
    bool done = false;
    while (!done) {
        done = layouter.advance(0);
        // Records the most pages the layouter held at once before they were taken away.
        mostHeld = std::max(mostHeld, int(layouter.document().pages.size()));
        // Takes the finished pages out of the layouter. pagesGone must then equal the number of
        // pages handed out so far.
        const QVector<ReportPage> pages = layouter.takePages();
        if (!done)
            beforeTheEnd += int(pages.size());
        handed.pages += pages;
        QCOMPARE(layouter.pagesGone(), handed.pageCount());
    }
    QCOMPARE(handed.pageCount(), whole.pageCount());
    for (int p = 0; p < whole.pageCount(); ++p)
        QCOMPARE(handed.pageText(p), whole.pageText(p));
    if (pageCount) {
        // With the page count printed, no page is handed out before the end, and the first page
        // shows the final count.
        QCOMPARE(beforeTheEnd, 0);
        QVERIFY(handed.pageText(0).contains(QStringLiteral("จาก %1").arg(whole.pageCount())));
    } else if (whole.pageCount() > 3) {
        // Without the count, 300 rows make about 8 pages. Some must leave before the end, and no
        // more than 3 may be held at any time.
        QVERIFY(beforeTheEnd > 0);
        QVERIFY2(mostHeld <= 3, qPrintable(QString::number(mostHeld)));
    }
    // Without a workbook to write, the sheet keeps its title and captions but no rows.
    const ReportDocument rest = layouter.take();
    QCOMPARE(rest.pageCount(), 0);
    QCOMPARE(rest.sheet.lines.size(), 0);
    QCOMPARE(rest.sheet.title, whole.sheet.title);
    QCOMPARE(rest.sheet.captions, whole.sheet.captions);
}

RODANZA_TEST(ReportEngineTest)
#include "ReportEngineTest.moc"
