/*
 * Writes every report layout and printed document built from the demo data to PDF, extracts its
 * text with the external pdftotext tool, and counts how many drawn Thai pieces appear verbatim in
 * that text; at least 99% must. For printed documents the engine's own PDF and Qt's PDF of the
 * same document are both rasterised with pdftoppm and must give identical pages. The demo database
 * is built once in initTestCase, and the test reads it again through a connection of its own. A
 * fixed list of words with stacked marks must also be found both drawn and extracted.
 */
#include "TempDatabase.h"
#include "TestMain.h"

#include "data/Connection.h"
#include "data/DemoData.h"
#include "maintenance/ServiceDocuments.h"
#include "report/ReportCommand.h"
#include "stock/PurchasePrint.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// The text a PDF reader copies out of every report and printed document of the demo: each Thai
// text the engine draws comes out as it was typed, so that a search or a paste finds it.
class PdfTextOrderTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void drawnThaiReadsAsTyped();

private:
    std::unique_ptr<TempDatabase> m_db;
};

namespace {

// The name labels failure messages; printedDocument selects the documents that also get the
// rendering comparison.
struct Named
{
    QString name;
    Report::ReportDocument doc;
    bool printedDocument = false;
};

// True if any character lies in U+0E01..U+0E5B, the assigned part of the Unicode Thai block;
// "SERV1000001" gives false, any piece with one Thai letter gives true.
bool hasThai(const QString &s)
{
    for (const QChar c : s)
        if (c.unicode() >= 0x0E01 && c.unicode() <= 0x0E5B)
            return true;
    return false;
}

// pdftotext's plain output (its reading order, as a copy of the whole page gives).
QString extracted(const QByteArray &pdf)
{
    // pdftotext reads from a path, so the bytes go to a temporary file first; "-" sends the text
    // to standard output. A failed write returns empty text, which the caller rejects unless the
    // document has no pages.
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("t.pdf")));
    if (!f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size())
        return QString();
    f.close();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), f.fileName(), QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The pages as poppler draws them.
QVector<QImage> rendered(const QByteArray &pdf)
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("t.pdf")));
    if (!f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size())
        return {};
    f.close();
    // Pages are drawn at 60 dpi as PNG files with prefix p and read back in name order, so both
    // renderings are compared page by page.
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                                   f.fileName(), dir.filePath(QStringLiteral("p"))});
    QVector<QImage> pages;
    for (const QString &png : QDir(dir.path()).entryList({QStringLiteral("p*.png")}, QDir::Files, QDir::Name))
        pages << QImage(dir.filePath(png));
    return pages;
}

// Every report in each of its layouts over the demo's whole range, and every printed document of
// a returned demo job in every style, and a purchase document.
QVector<Named> documents(Connection &c)
{
    QVector<Named> out;
    for (const QString &name : ReportCommand::names()) {
        const ReportCommand::Kind *kind = ReportCommand::find(name);
        // A single empty layout means a report without a --layout option is still built once.
        QStringList layouts{QString()};
        for (const ReportCommand::Option &o : kind->options)
            if (o.name == QLatin1String("--layout"))
                layouts = o.choices;
        for (const QString &layout : layouts) {
            ReportCommand::Values values;
            // Each option starts at its fallback before the start date and the layout are
            // overridden.
            for (const ReportCommand::Option &o : kind->options)
                values.insert(o.name, o.fallback);
            if (values.contains(QStringLiteral("--from")))
                values.insert(QStringLiteral("--from"), QStringLiteral("01/01/2500"));
            if (!layout.isEmpty())
                values.insert(QStringLiteral("--layout"), layout);
            out.push_back({name + QLatin1Char(' ') + layout, kind->build(c, values), false});
        }
    }
    // The newest job with process 2 that has at least one line in service1; if none exists or it
    // cannot be read, no job documents are added.
    const QString job = c.scalar(QStringLiteral("select serv_no from service s where process = 2 and exists "
                                                "(select 1 from service1 l where l.serv_no = s.serv_no) "
                                                "order by serv_no desc"))
                            .toString();
    ServiceDocuments::Job j;
    if (!job.isEmpty() && ServiceDocuments::read(c, job, j)) {
        using K = ServiceDocuments::Kind;
        // Receipts are built in styles 1 to 4 and return notes in styles 1 to 6.
        for (int style = 1; style <= 4; ++style)
            out.push_back({QStringLiteral("receipt %1").arg(style), ServiceDocuments::document(j, K::Receipt, style), true});
        for (int style = 1; style <= 6; ++style)
            out.push_back(
                {QStringLiteral("return note %1").arg(style), ServiceDocuments::document(j, K::ReturnNote, style), true});
        out.push_back({QStringLiteral("parts list"), ServiceDocuments::document(j, K::PartsList), true});
    }
    // The newest purchase, added last so the test can check that it was built.
    const QString purchase = c.scalar(QStringLiteral("select inv_no from order0 order by inv_no desc")).toString();
    PurchasePrint::Purchase p;
    if (!purchase.isEmpty() && PurchasePrint::read(c, purchase, p))
        out.push_back({QStringLiteral("purchase"), PurchasePrint::document(p), true});
    return out;
}

} // namespace

void PdfTextOrderTest::initTestCase()
{
    // A missing pdftotext fails the case instead of skipping it.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QFAIL("pdftotext (poppler-utils, scripts/install-deps.sh) is needed");
    m_db = std::make_unique<TempDatabase>();
    Connection c(QStringLiteral("t_demo"));
    c.openProcessDatabase();
    DemoData::fillDemo(c, m_db->folder(), 1);
}

void PdfTextOrderTest::cleanupTestCase()
{
    // Frees the database after every test function has run.
    m_db.reset();
}

void PdfTextOrderTest::drawnThaiReadsAsTyped()
{
    Connection c(QStringLiteral("t_pdf_text"));
    c.openProcessDatabase();
    const QVector<Named> docs = documents(c);
    QVERIFY(docs.size() > 20);
    // The purchase is pushed last, so this holds only when the purchase block actually ran.
    QVERIFY2(docs.last().name == QLatin1String("purchase"), "the demo has a returned job and a purchase");

    int pieces = 0, exact = 0;
    QStringList broken;
    QString everything, drawn;
    for (const Named &n : docs) {
        QBuffer b;
        b.open(QIODevice::WriteOnly);
        QVERIFY2(n.doc.writePdf(&b), qPrintable(n.name));
        const QString text = extracted(b.data());
        // The printed documents, where most texts are marked, look exactly as Qt drew them.
        if (n.printedDocument) {
            QBuffer asQt;
            asQt.open(QIODevice::WriteOnly);
            QVERIFY(n.doc.writePdfAsQt(&asQt));
            const QVector<QImage> before = rendered(asQt.data()), after = rendered(b.data());
            // One image per page: pdftoppm must draw exactly the document's page count.
            QCOMPARE(after.size(), n.doc.pageCount());
            QVERIFY2(before == after, qPrintable(n.name));
        }
        // Empty extracted text fails, except for a document with no pages.
        QVERIFY2(!text.isEmpty() || n.doc.pageCount() == 0, qPrintable(n.name));
        everything += text;
        for (int p = 0; p < n.doc.pageCount(); ++p) {
            // Only trimmed pieces with Thai count; the list of misses is capped at 30 so the
            // failure message stays readable.
            for (const QString &t : n.doc.paintedTexts(p)) {
                const QString piece = t.trimmed();
                if (!hasThai(piece))
                    continue;
                drawn += piece + QLatin1Char('\n');
                ++pieces;
                if (text.contains(piece))
                    ++exact;
                else if (broken.size() < 30)
                    broken << QStringLiteral("%1 p.%2: %3").arg(n.name).arg(p + 1).arg(piece);
            }
        }
    }
    QVERIFY(pieces > 1000);
    // For example, 990 exact out of 1000 pieces gives 0.99 and passes; 989 fails.
    const double share = double(exact) / pieces;
    QVERIFY2(share >= 0.99, qPrintable(QStringLiteral("%1 of %2 drawn Thai texts read as typed; not:\n%3")
                                           .arg(exact)
                                           .arg(pieces)
                                           .arg(broken.join(QLatin1Char('\n')))));

    // Words with a tone mark over an upper or a lower vowel, and ำ after a tone mark, found by a
    // plain search of the text copied out.
    for (const char *w : {"ที่อยู่", "ผู้รับเงิน", "ยี่ห้อ", "ครั้ง", "สิ้นสุด", "น้ำมัน"}) {
        // Each word must be drawn somewhere, so a miss in the extracted text cannot come from the
        // word never being printed.
        const QString word = QString::fromUtf8(w);
        QVERIFY2(drawn.contains(word), qPrintable(word + QStringLiteral(" is drawn somewhere")));
        QVERIFY2(everything.contains(word), qPrintable(word));
    }
}

RODANZA_TEST(PdfTextOrderTest)
#include "PdfTextOrderTest.moc"
