#include "TestMain.h"

#include "report/PdfText.h"
#include "report/ReportEngine.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Every Thai mark: tone marks over short and tall consonants (lowered, moved left), over an
// upper vowel and with a lower vowel; every upper and lower vowel after short, tall and tailed
// consonants; mai han-akat, mai taikhu, thanthakhat, nikhahit, phinthu; ญ and ฐ losing their tail.
const QStringList words = {
    QStringLiteral("หน้า"), QStringLiteral("ไก่"), QStringLiteral("ก๊ก"), QStringLiteral("ก๋วย"), QStringLiteral("การันต์"),
    QStringLiteral("ป่า"), QStringLiteral("ฝ้าย"), QStringLiteral("ฟ้า"), QStringLiteral("ป๊า"), QStringLiteral("ป๋า"),
    QStringLiteral("ศิลป์"), QStringLiteral("ชิ้น"), QStringLiteral("ที่"), QStringLiteral("มื้อ"), QStringLiteral("ปี่"),
    QStringLiteral("ฟื้น"), QStringLiteral("ปั้น"), QStringLiteral("กั้น"), QStringLiteral("ปิ"), QStringLiteral("ปี"),
    QStringLiteral("ปึก"), QStringLiteral("ปืน"), QStringLiteral("ปัด"), QStringLiteral("เป็น"), QStringLiteral("ก็"),
    QStringLiteral("สินค้า"), QStringLiteral("ผู้"), QStringLiteral("ปู่"), QStringLiteral("กุ้ง"), QStringLiteral("ญูญุ"),
    QStringLiteral("ฐุฐู"), QStringLiteral("ฎุฏู"), QStringLiteral("พฺร"), QStringLiteral("ฤๅษี"), QStringLiteral("ฯลฯ"),
    QStringLiteral("ขอบคุณ"), QStringLiteral("ชิ้นส่วน"), QStringLiteral("ปี๊บ"), QStringLiteral("ปั๋ม"), QStringLiteral("อ็อฟ"),
    QStringLiteral("ครั้ง"), QStringLiteral("สิ้นสุด"), QStringLiteral("ยี่ห้อ"), QStringLiteral("รั่ว"), QStringLiteral("ที่อยู่"),
    QStringLiteral("ผู้รับเงิน"), QStringLiteral("ผู้เสียภาษี"), QStringLiteral("ฟื้นฟู"), QStringLiteral("ปู้ป่"),
    QStringLiteral("ชื่อ-สกุล ผู้ขับ"), QStringLiteral("Oil filter 2 ชิ้น"),
};

// Shaping draws ำ as nikhahit and sara aa, the nikhahit before the tone mark: after no tone mark
// and after each of the four, over short and tall consonants.
const QStringList saraAm = {QStringLiteral("จำนวน"), QStringLiteral("น้ำมัน"), QStringLiteral("ค่ำ"), QStringLiteral("ซ้ำ"),
                            QStringLiteral("ทำ"), QStringLiteral("กำลัง"), QStringLiteral("ก๊ำ"), QStringLiteral("ก๋ำ"),
                            QStringLiteral("ป่ำ"), QStringLiteral("ฝ้ำ"), QStringLiteral("ปำ"), QStringLiteral("ประจำ")};

Report::ReportDocument page(const QStringList &texts)
{
    Report::ReportLayout l;
    l.detail = Report::Band(7);
    l.detail.add(Report::Item::field({0, 0, 100, 7}, QStringLiteral("T")).sized(14));
    l.detail.add(Report::Item::field({100, 0, 90, 7}, QStringLiteral("T")).sized(14).bold());
    Report::ReportRows rows;
    for (const QString &t : texts)
        rows << Report::ReportRow{{QStringLiteral("T"), t}};
    return Report::layout(l, rows);
}

QString pdftotext(const QByteArray &pdf, const QString &mode = QStringLiteral("-raw"))
{
    QTemporaryDir dir;
    QFile f(dir.filePath("t.pdf"));
    if (!f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size())
        return QString();
    f.close();
    QProcess p;
    QStringList args{QStringLiteral("-enc"), QStringLiteral("UTF-8"), f.fileName(), QStringLiteral("-")};
    if (!mode.isEmpty())
        args.prepend(mode);
    p.start(QStringLiteral("pdftotext"), args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The pages as poppler draws them.
QVector<QImage> rendered(const QByteArray &pdf)
{
    QTemporaryDir dir;
    QFile f(dir.filePath("t.pdf"));
    if (!f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size())
        return {};
    f.close();
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"),
                                                   f.fileName(), dir.filePath("p")});
    QVector<QImage> pages;
    for (const QString &png : QDir(dir.path()).entryList({QStringLiteral("p*.png")}, QDir::Files, QDir::Name))
        pages << QImage(dir.filePath(png));
    return pages;
}

QByteArray pdfOf(const Report::ReportDocument &d, bool mended)
{
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    if (mended ? !d.writePdf(&b) : !d.writePdfAsQt(&b))
        return QByteArray();
    return b.data();
}

} // namespace

class PdfTextTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void everyMarkCopiesOut();
    void drawnPageUnchanged();
    void saraAmDrawnAsBefore();
    void mapsOnlyTextDestinations();
};

void PdfTextTest::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QFAIL("pdftotext (poppler-utils, scripts/install-deps.sh) is needed");
}

void PdfTextTest::everyMarkCopiesOut()
{
    const Report::ReportDocument d = page(words + saraAm);
    const QString mended = pdftotext(pdfOf(d, true));
    QStringList lines = mended.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString &l : lines)
        l = l.trimmed();
    // Each text, in its regular and its bold column, reads back exactly as typed: in typed order,
    // not merely the same characters (a tone mark over an upper or lower vowel, ำ after a tone
    // mark), as a plain search finds it.
    for (const QString &w : words + saraAm)
        QVERIFY2(lines.contains(w + QLatin1Char(' ') + w), qPrintable(w + QStringLiteral(" in\n") + mended));
    // So do the reading-order mode (the default, where a stacked mark would read as a line of its
    // own) and the layout mode.
    for (const QString &mode : {QString(), QStringLiteral("-layout")}) {
        const QString out = pdftotext(pdfOf(d, true), mode);
        for (const QString &w : words + saraAm)
            QVERIFY2(out.contains(w), qPrintable(mode + QLatin1Char(' ') + w + QStringLiteral(" in\n") + out));
    }
    for (const QChar c : mended) {
        QVERIFY2(c.unicode() < 0xE000 || c.unicode() > 0xF8FF, "a private-use character copied out");
        QVERIFY2(c.unicode() != 0x0E4D, "a nikhahit copied out");
    }

    // The page as a PDF reader draws it, for looking at where the marks sit.
    if (qEnvironmentVariableIsSet("RODANZA_SCREENSHOT_DIR")) {
        QTemporaryDir dir;
        QFile f(dir.filePath("marks.pdf"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(pdfOf(d, true));
        f.close();
        // The marks on the first page, ำ on the last.
        for (const int p : {1, int(d.pageCount())})
            QProcess::execute(QStringLiteral("pdftoppm"),
                              {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("90"), QStringLiteral("-f"),
                               QString::number(p), QStringLiteral("-l"), QString::number(p), QStringLiteral("-singlefile"),
                               f.fileName(),
                               qEnvironmentVariable("RODANZA_SCREENSHOT_DIR")
                                   + (p == 1 ? QStringLiteral("/pdf-thai-marks") : QStringLiteral("/pdf-thai-sara-am"))});
    }

    // As Qt writes it, the lowered and moved marks are lost, marks come out of order and ำ
    // comes apart: the faults mended here.
    const QString plain = pdftotext(pdfOf(d, false));
    for (const char *w : {"หน้า", "จำนวน"})
        QVERIFY2(!plain.contains(QString::fromUtf8(w)), w);
    // Without the drawn texts only the text maps and ำ are mended: in reading order a tone mark
    // over an upper vowel still reads after the next consonant.
    const QString mapsOnly = pdftotext(PdfText::mend(pdfOf(d, false)), QString());
    QVERIFY(mapsOnly.contains(QStringLiteral("หน้า")));
    QVERIFY(mapsOnly.contains(QStringLiteral("ครัง้")));
}

void PdfTextTest::drawnPageUnchanged()
{
    // The text maps are mended byte for byte in place: the drawing and every offset stay.
    const Report::ReportDocument d = page(words);
    QByteArray plain = pdfOf(d, false), mended = PdfText::mendThaiText(pdfOf(d, false));
    QCOMPARE(mended.size(), plain.size());
    // The two files may be written on either side of a second: their creation times may differ.
    const QRegularExpression created(QStringLiteral("/CreationDate \\(D:[0-9Z+'-]*\\)"));
    const auto sameTime = [&](QByteArray &pdf) {
        const QRegularExpressionMatch m = created.match(QString::fromLatin1(pdf));
        if (m.hasMatch())
            pdf.replace(m.capturedStart(), m.capturedLength(), QByteArray(m.capturedLength(), 'x'));
    };
    sameTime(plain);
    sameTime(mended);
    int differing = 0;
    for (int i = 0; i < plain.size(); ++i)
        differing += plain.at(i) != mended.at(i);
    QVERIFY(differing > 0);
    const int mapStart = plain.indexOf("beginbfrange");
    const int mapEnd = plain.lastIndexOf("endbfchar") > 0 ? plain.lastIndexOf("endbfchar") : plain.lastIndexOf("endbfrange");
    QCOMPARE(plain.left(mapStart), mended.left(mapStart));
    QCOMPARE(plain.mid(mapEnd), mended.mid(mapEnd));
}

void PdfTextTest::saraAmDrawnAsBefore()
{
    // The page contents are written again around each ำ: the pages still look exactly the same.
    const Report::ReportDocument d = page(saraAm + words);
    const QByteArray plain = pdfOf(d, false), mended = pdfOf(d, true);
    QVERIFY(mended.size() > plain.size());
    const QVector<QImage> before = rendered(plain), after = rendered(mended);
    QCOMPARE(after.size(), d.pageCount());
    QCOMPARE(before.size(), after.size());
    for (int i = 0; i < before.size(); ++i)
        QVERIFY2(before.at(i) == after.at(i), qPrintable(QStringLiteral("page %1").arg(i + 1)));
    // Marked once only, however often a file goes through.
    QCOMPARE(PdfText::markSaraAm(mended), mended);
    QVector<QStringList> texts;
    for (int i = 0; i < d.pageCount(); ++i)
        texts << d.paintedTexts(i);
    QCOMPARE(PdfText::markTexts(mended, texts), mended);
    // Texts for other pages than the file has are not matched: only ำ is marked.
    const QByteArray saraAmOnly = PdfText::mend(plain);
    QCOMPARE(PdfText::mend(plain, {QStringList{QStringLiteral("จำนวน")}}), saraAmOnly);

    // A PDF that draws no Thai comes back as it was.
    const QByteArray latin = pdfOf(page({QStringLiteral("Oil filter"), QStringLiteral("Brake pads 2 sets")}), false);
    QCOMPARE(PdfText::mend(latin), latin);
    QCOMPARE(PdfText::markSaraAm("not a PDF"), QByteArray("not a PDF"));
}

void PdfTextTest::mapsOnlyTextDestinations()
{
    const QByteArray map = "2 beginbfrange\n<0000> <0000> <0000>\n<0001> <0003> [<0E2B> <F70B> <F710>]\n"
                           "<0010> <001A> <F700>\nendbfrange\n1 beginbfchar\n<F70A> <F719>\nendbfchar\n";
    const QByteArray mended = PdfText::mendThaiText(map);
    QCOMPARE(mended, QByteArray("2 beginbfrange\n<0000> <0000> <0000>\n<0001> <0003> [<0E2B> <0E49> <0E31>]\n"
                                "<0010> <001A> <F700>\nendbfrange\n1 beginbfchar\n<F70A> <0E39>\nendbfchar\n"));
    QCOMPARE(PdfText::mendThaiText("<F70B> outside any map"), QByteArray("<F70B> outside any map"));
    QCOMPARE(PdfText::thaiOfPresentationForm(0xF70F), QChar(0x0E0D));
    QVERIFY(PdfText::thaiOfPresentationForm(0xF71B).isNull());
}

RODANZA_TEST(PdfTextTest)
#include "PdfTextTest.moc"
