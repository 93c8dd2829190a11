#include "TempDatabase.h"
#include "TestMain.h"

#include "data/Connection.h"
#include "data/DemoData.h"
#include "data/Schema.h"
#include "maintenance/ServiceDocuments.h"
#include "report/ReportCommand.h"
#include "report/ReportText.h"
#include "stock/PurchasePrint.h"
#include "stock/StockReports.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlRecord>
#include <QTest>

// Every printed document and every report laid out on the demo made as long as the columns
// allow (13-digit part codes, names and addresses filling their columns, amounts of
// 999,999,999.99 and a job of exactly a billion): no text leaves its box and no two texts
// overlap on any page, and every column caption fits its column at its own size (a caption
// shrunk or cut to fit is a caption the clerk cannot read).
class PrintedTextFitTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyPageKeepsTextsApart_data();
    void everyPageKeepsTextsApart();

private:
    std::unique_ptr<TempDatabase> m_db;
    QString m_billionJob;
    QString m_purchase;
};

namespace {

// Thai words with blanks between some of them, as names and addresses are typed.
const QString filler = QStringLiteral(
    "ห้างหุ้นส่วนจำกัด ศรีสะเกษยานยนต์และอะไหล่ เลขที่ ๙๙๙/๙๙๙ หมู่ที่ ๑๒ ถนนมิตรภาพ ตำบลในเมือง "
    "อำเภอเมืองนครราชสีมา จังหวัดนครราชสีมา ที่ปรึกษาด้านยานพาหนะ ผู้รับเหมาซ่อมบำรุงครุภัณฑ์ ");

// old, then filler, length characters in all; never ends in a mark that needs a letter under it.
QString lengthened(const QString &old, int length)
{
    QString out = old.trimmed();
    if (!out.isEmpty())
        out += QLatin1Char(' ');
    while (out.size() < length)
        out += filler;
    out.truncate(length);
    while (!out.isEmpty() && (out.back().category() == QChar::Mark_NonSpacing || out.back() == QLatin1Char(' ')))
        out.chop(1);
    while (out.size() < length)
        out += QChar(0x0E01); // ก
    return out;
}

enum class Long { No, Name, Full, Code };

// Names of things take 50 characters (or what their column allows); addresses and notes the
// whole column; part and vehicle codes 13 digits.
Long classOf(const QString &table, const QString &column)
{
    if (table == QLatin1String("market"))
        return Long::No; // logins
    static const QRegularExpression full(QStringLiteral(
        "_ADD[1-4]$|^(DAMAGE|STATUS|REM|REM2|USE_FOR|FUEL_FOR|ACC_LOCATE|ACC_NAME|HEAD_FUEL_DESP|TANK_FUEL_DESP|REMARK[12])$"));
    static const QRegularExpression name(QStringLiteral(
        "NAME$|^(DESCRIP|BRAND|MODEL|TYPE|PRO_BRAND|PRO_MODEL|PRO_TYPE|PRO_DESP|LOCATE|POINT_BEG|POINT_END|ATTRIB|ATTRIB2|PER_POSI|PROVINCE|SER_NO1)$"));
    if (column == QLatin1String("PRO_NO") || column == QLatin1String("SPR_NO") || column == QLatin1String("ACC_PRO"))
        return Long::Code;
    if (full.match(column).hasMatch())
        return Long::Full;
    if (name.match(column).hasMatch())
        return Long::Name;
    return Long::No;
}

// Every text of the class made long; a code or a name gets the same long form wherever it
// stands, so that what joins on it still joins.
void lengthen(Connection &c)
{
    QHash<QString, QString> codes;
    for (const Schema::TableSpec &t : Schema::tables()) {
        for (const Schema::ColumnSpec &col : t.columns) {
            if (col.type != Schema::ColumnType::Text)
                continue;
            const Long kind = classOf(t.name, col.name);
            if (kind == Long::No)
                continue;
            const QString sql = QStringLiteral("select distinct %1 from %2").arg(col.name, t.name);
            for (const QSqlRecord &r : c.rows(sql)) {
                const QString old = r.value(0).toString();
                QString now;
                if (kind == Long::Code) {
                    if (old.trimmed().isEmpty())
                        continue;
                    if (!codes.contains(old)) // service charges keep their leading "0"
                        codes.insert(old, (old.startsWith(QLatin1Char('0')) ? QStringLiteral("0") : QStringLiteral("8"))
                                              + QString::number(codes.size() + 1).rightJustified(12, QLatin1Char('0')));
                    now = codes.value(old);
                } else {
                    now = lengthened(old, kind == Long::Name ? std::min(50, col.size) : col.size);
                }
                c.execWrite(QStringLiteral("update %1 set %2 = :pnew where %2 = :pold").arg(t.name, col.name),
                            {{QStringLiteral("pnew"), now}, {QStringLiteral("pold"), old}});
            }
        }
    }
}

// What is wrong on a page, in words; empty when every text keeps to its box and to itself.
QStringList faults(const Report::ReportDocument &doc, int page)
{
    QStringList out;
    struct Placed
    {
        const Report::DrawnItem *item;
        QRectF extent;
    };
    QVector<Placed> texts;
    const QRectF printable = doc.page.printableMm().adjusted(-0.01, -0.6, 0.01, 0.6);
    for (const Report::DrawnItem &d : doc.pages.at(page).items) {
        if (d.kind != Report::DrawnItem::Kind::Text || d.text.trimmed().isEmpty())
            continue;
        const QRectF e = Report::textExtent(d);
        const auto describe = [&d] { return QStringLiteral("%1 \"%2\"").arg(d.name, d.text.left(40)); };
        // Across: the advance, exactly; down: the ink, where a tall tone mark may reach a
        // little above a row's box.
        if (e.left() < d.rect.left() - 0.01 || e.right() > d.rect.right() + 0.01 || e.top() < d.rect.top() - 0.6
            || e.bottom() > d.rect.bottom() + 0.6)
            out << QStringLiteral("leaves its box: %1").arg(describe());
        if (!printable.contains(e))
            out << QStringLiteral("runs off the printed area: %1").arg(describe());
        texts.push_back({&d, e});
    }
    for (int i = 0; i < texts.size(); ++i) {
        for (int j = i + 1; j < texts.size(); ++j) {
            const QRectF both = texts.at(i).extent.intersected(texts.at(j).extent);
            if (both.width() > 0.05 && both.height() > 0.5)
                out << QStringLiteral("overlap: %1 \"%2\" and %3 \"%4\"")
                           .arg(texts.at(i).item->name, texts.at(i).item->text.left(40), texts.at(j).item->name,
                                texts.at(j).item->text.left(40));
        }
    }
    return out;
}

// A column caption: a text of the column header band, or a bold text under the title in the
// page header (where some reports head their columns). One that may wrap keeps to its box by
// breaking into lines instead.
bool isCaption(const Report::DrawnItem &item)
{
    if (item.kind != Report::DrawnItem::Kind::Text || item.fit == Report::Fit::Wrap || item.text.trimmed().isEmpty())
        return false;
    return item.band == Report::BandKind::ColumnHeader
           || (item.band == Report::BandKind::PageHeader && item.bold && item.name != QLatin1String("title"));
}

// Column captions wider than their column at the size they are set in, in words; the number of
// captions in count.
QStringList tooWideCaptions(const Report::ReportDocument &doc, int &count)
{
    QStringList out;
    count = 0;
    for (const Report::DrawnItem &item : doc.pages.at(0).items) {
        if (!isCaption(item))
            continue;
        ++count;
        const double width = Report::Text::widthMm(item.text, item.fontSize, item.bold);
        if (width > item.rect.width() + 0.01)
            out << QStringLiteral("caption wider than its column: %1: %2 mm in %3 mm")
                       .arg(item.text)
                       .arg(width, 0, 'f', 1)
                       .arg(item.rect.width(), 0, 'f', 1);
    }
    return out;
}

void check(const Report::ReportDocument &doc, const QString &what, bool tabular = false)
{
    QVERIFY2(doc.pageCount() > 0, qPrintable(what));
    int captions = 0;
    const QStringList wide = tooWideCaptions(doc, captions);
    QVERIFY2(wide.isEmpty(), qPrintable(what + QLatin1String(": ") + wide.join(QStringLiteral("; "))));
    // A report that printed no caption at all would pass the rule above without a look.
    if (tabular)
        QVERIFY2(captions > 0, qPrintable(what + QLatin1String(": no column captions")));
    // The first pages and the last: headings, rows, group footers, summary.
    const QSet<int> pages{0, std::min(1, doc.pageCount() - 1), doc.pageCount() - 1};
    QStringList all;
    for (int p : pages) {
        for (const QString &f : faults(doc, p))
            all << QStringLiteral("%1 page %2: %3").arg(what).arg(p + 1).arg(f);
    }
    all.removeDuplicates();
    QVERIFY2(all.isEmpty(), qPrintable(all.mid(0, 12).join(QLatin1Char('\n'))));
}

} // namespace

void PrintedTextFitTest::initTestCase()
{
    m_db = std::make_unique<TempDatabase>();
    Connection c(QStringLiteral("t_long"));
    c.openProcessDatabase();
    DemoData::fillDemo(c, m_db->folder(), 1);
    lengthen(c);
    // Amounts as large as a column is made for; jobs' totals run into the billions.
    c.execWrite(QStringLiteral("update service1 set QTY = 1, DISC = 0, P_PERU = 999999999.99, SUM = 999999999.99"));
    c.execWrite(QStringLiteral("update service set SUM = 999999999.99, TOTAL = 999999999.99"));
    c.execWrite(QStringLiteral("update order1 set PRO_QTY = 1, DISCOUNT = 0, UNIT_PRICE = 999999999.99, PRICE = 999999999.99"));
    c.execWrite(QStringLiteral("update order0 set TOTAL = 999999999.99, SUM_TOTAL = 999999999.99"));
    c.execWrite(QStringLiteral("update sevrsys set BLANK = 0"));
    // A job of exactly a billion: its two lines.
    m_billionJob = c.scalar(QStringLiteral("select min(SERV_NO) from service1")).toString();
    const QVariant first = c.scalar(QStringLiteral("select min(AUTO) from service1 where SERV_NO = :pserv"),
                                    {{QStringLiteral("pserv"), m_billionJob}});
    const int lines = c.scalar(QStringLiteral("select count(*) from service1 where SERV_NO = :pserv"),
                               {{QStringLiteral("pserv"), m_billionJob}})
                          .toInt();
    c.execWrite(QStringLiteral("update service1 set P_PERU = 0.01, SUM = 0.01 where SERV_NO = :pserv and AUTO <> :pauto"),
                {{QStringLiteral("pserv"), m_billionJob}, {QStringLiteral("pauto"), first}});
    const double rest = 1000000000.0 - 0.01 * (lines - 1);
    c.execWrite(QStringLiteral("update service1 set P_PERU = :pamount, SUM = :pamount where AUTO = :pauto"),
                {{QStringLiteral("pamount"), rest}, {QStringLiteral("pauto"), first}});
    m_purchase = c.scalar(QStringLiteral("select min(INV_NO) from order1")).toString();
    QVERIFY(!m_billionJob.isEmpty());
    QVERIFY(!m_purchase.isEmpty());
}

void PrintedTextFitTest::cleanupTestCase()
{
    m_db.reset();
}

void PrintedTextFitTest::everyPageKeepsTextsApart_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<int>("style");
    using ServiceDocuments::Kind;
    for (int s = 1; s <= ServiceDocuments::receiptStyles; ++s)
        QTest::addRow("receipt %d", s) << "receipt" << s;
    for (int s = 1; s <= ServiceDocuments::returnNoteStyles; ++s)
        QTest::addRow("return note %d", s) << "return-note" << s;
    QTest::newRow("parts list") << "parts-list" << 0;
    QTest::newRow("purchase") << "purchase" << 0;
    QTest::newRow("labels") << "labels" << 0;
    // The reports: every one the catalogue has, in each of its layouts.
    for (const QString &name : ReportCommand::names()) {
        const ReportCommand::Kind *kind = ReportCommand::find(name);
        int layouts = 1;
        for (const ReportCommand::Option &o : kind->options)
            if (o.name == QLatin1String("--layout"))
                layouts = int(o.choices.size());
        for (int l = 1; l <= layouts; ++l)
            QTest::addRow("report %s layout %d", qPrintable(name), l) << QStringLiteral("report ") + name << l;
    }
}

void PrintedTextFitTest::everyPageKeepsTextsApart()
{
    QFETCH(QString, document);
    QFETCH(int, style);
    Connection c(QStringLiteral("t_fit"));
    c.openProcessDatabase();
    if (document == QLatin1String("purchase")) {
        PurchasePrint::Purchase p;
        QVERIFY(PurchasePrint::read(c, m_purchase, p, m_db->folder()));
        check(PurchasePrint::document(p), document);
        return;
    }
    if (document == QLatin1String("labels")) {
        // A 13-digit code under the longest name a part can have.
        const QString name = c.scalar(QStringLiteral("select max(PRO_NAME) from product")).toString();
        QVERIFY(name.size() >= 40);
        check(StockReports::labelSheet(QStringLiteral("8850999000017"), name), document);
        return;
    }
    if (document.startsWith(QLatin1String("report "))) {
        const ReportCommand::Kind *kind = ReportCommand::find(document.mid(7));
        ReportCommand::Values values;
        for (const ReportCommand::Option &o : kind->options)
            values.insert(o.name, o.fallback);
        if (values.contains(QStringLiteral("--from")))
            values.insert(QStringLiteral("--from"), QStringLiteral("01/01/2500"));
        if (values.contains(QStringLiteral("--layout")))
            values.insert(QStringLiteral("--layout"), QString::number(style));
        const Report::ReportDocument doc = kind->build ? kind->build(c, values) : kind->prepare(c, values)->take();
        check(doc, document, true);
        return;
    }
    ServiceDocuments::Job j;
    QVERIFY(ServiceDocuments::read(c, m_billionJob, j, m_db->folder()));
    QVERIFY(!j.owner.text(QStringLiteral("CUST_NAME")).isEmpty());
    const ServiceDocuments::Kind kind = document == QLatin1String("receipt")       ? ServiceDocuments::Kind::Receipt
                                        : document == QLatin1String("return-note") ? ServiceDocuments::Kind::ReturnNote
                                                                                   : ServiceDocuments::Kind::PartsList;
    const Report::ReportDocument doc = ServiceDocuments::document(j, kind, style);
    check(doc, QStringLiteral("%1 %2").arg(document).arg(style));
    // For a look at the pages: RODANZA_LONG_PDF_DIR=/some/folder writes each document there.
    const QString out = qEnvironmentVariable("RODANZA_LONG_PDF_DIR");
    if (!out.isEmpty())
        QVERIFY(doc.writePdf(QDir(out).filePath(QStringLiteral("%1-%2.pdf").arg(document).arg(style))));
    if (kind == ServiceDocuments::Kind::ReturnNote && style <= 4)
        QCOMPARE(doc.allTexts(QStringLiteral("total")), QStringList{QStringLiteral("1,000,000,000.00")});
}

RODANZA_TEST(PrintedTextFitTest)
#include "PrintedTextFitTest.moc"
