#include "TempDatabase.h"
#include "TestMain.h"

#include "data/Connection.h"
#include "report/PdfText.h"
#include "report/ReportCommand.h"
#include "report/ReportEngine.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

// A long report from the command line is written page by page: its peak memory does not grow
// with its length, and the file it writes is the one the whole laid-out document gives.
class LongReportTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void memoryDoesNotGrowWithPages();
    void streamedFileEqualsWholeDocument();

private:
    // Writes the fuel log report of rows dispensings to a PDF; its peak memory in MB.
    double writeReport(int rows, const QString &pdf);

    std::unique_ptr<TempDatabase> m_db;
    QTemporaryDir m_out;
};

namespace {

// Runs a program and tells the largest resident size it reached: as the only child of this
// process, its figure is the children's maximum.
const int peakHelper = TestMain::addHelper("peak-memory", [](const QStringList &args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(args.first(), args.mid(1));
    if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return 1;
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    QFile out;
    out.open(stdout, QIODevice::WriteOnly);
    out.write(QByteArray::number(qlonglong(usage.ru_maxrss)) + "\n"); // kilobytes
    return 0;
});

// The text of the file, or of one page.
QString textOf(const QString &pdf, int page = 0)
{
    QStringList args{QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    QProcess p;
    p.start(QStringLiteral("pdftotext"), args << pdf << QStringLiteral("-"));
    p.waitForFinished(300000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pagesOf(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(60000);
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QImage pageImage(const QString &pdf, int page)
{
    const QString prefix = pdf + QStringLiteral("-page");
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"),
                                                   QStringLiteral("-singlefile"), QStringLiteral("-f"), QString::number(page),
                                                   QStringLiteral("-l"), QString::number(page), pdf, prefix});
    return QImage(prefix + QStringLiteral(".png"));
}

// Replaces the dispensing log with rows rows: one fuel type, dispensers, vehicles and times
// written out in Thai, litres that vary.
void fillLog(int rows)
{
    Connection c(QStringLiteral("t_log"));
    c.openProcessDatabase();
    c.execWrite(QStringLiteral("delete from fuel"));
    c.execWrite(QStringLiteral(
                    "insert into fuel (fuel_no, fuel_name, fuel_type, fuel_date, fuel_for, fuel_count, pro_no, tank_no, "
                    "fuel_time) "
                    "with recursive n(i) as (select 1 union all select i + 1 from n where i < :rows) "
                    "select '01', 'หัวจ่ายน้ำมันที่ ' || (i % 7), 'ดีเซลหมุนเร็ว', '15/03/2567', 'ใช้ในราชการ', "
                    "(i % 40) + 0.25, 'กข-' || (1000 + i % 350), '01', '08:30' from n"),
                {{QStringLiteral("rows"), rows}});
}

} // namespace

void LongReportTest::initTestCase()
{
    m_db = std::make_unique<TempDatabase>();
    QVERIFY(m_out.isValid());
}

double LongReportTest::writeReport(int rows, const QString &pdf)
{
    fillLog(rows);
    QProcess p;
    const QStringList command = TestMain::helperCommand(
        "peak-memory", {QStringLiteral(RODANZA_PROGRAM), QStringLiteral("report"), QStringLiteral("fuel-use"),
                        QStringLiteral("--pdf"), pdf, QStringLiteral("--folder"), m_db->folder(), QStringLiteral("--force")});
    p.start(command.first(), command.mid(1));
    if (!p.waitForFinished(900000) || p.exitCode() != 0) {
        qWarning() << p.readAllStandardError();
        return -1;
    }
    const QList<QByteArray> lines = p.readAllStandardOutput().trimmed().split('\n');
    return lines.last().toDouble() / 1024;
}

void LongReportTest::memoryDoesNotGrowWithPages()
{
    // 32 rows a page: some 400 pages, then more than five times as many.
    const QString small = m_out.filePath(QStringLiteral("small.pdf"));
    const QString large = m_out.filePath(QStringLiteral("large.pdf"));
    const double smallMb = writeReport(12000, small);
    const double largeMb = writeReport(70000, large);
    const int smallPages = pagesOf(small), largePages = pagesOf(large);
    qInfo("%d pages: %.0f MB; %d pages: %.0f MB", smallPages, smallMb, largePages, largeMb);
    QVERIFY(smallMb > 0 && largeMb > 0);
    QVERIFY2(largePages > 3 * smallPages && largePages > 2000, qPrintable(QString::number(largePages)));
    // Kept pages would take some 0.2 MB each: thousands of pages would show as hundreds of MB.
    QVERIFY2(largeMb < smallMb + 40, qPrintable(QStringLiteral("%1 MB, then %2 MB").arg(smallMb).arg(largeMb)));
    QVERIFY2(largeMb < 250, qPrintable(QString::number(largeMb)));
    // The last page ends with the last row: nothing was dropped on the way.
    const QString last = textOf(large, largePages);
    QVERIFY2(last.contains(QStringLiteral("70000")) && last.contains(QStringLiteral("ดีเซลหมุนเร็ว")), qPrintable(last));
}

void LongReportTest::streamedFileEqualsWholeDocument()
{
    const QString streamed = m_out.filePath(QStringLiteral("streamed.pdf"));
    QVERIFY(writeReport(6000, streamed) > 0);

    // The whole document laid out at once, painted by Qt's writer and mended in memory, as the
    // report was written before it went page by page.
    ReportCommand::Request request;
    QVERIFY(ReportCommand::parse({QStringLiteral("fuel-use"), QStringLiteral("--pdf"), QStringLiteral("x.pdf")}, request)
                .isEmpty());
    Connection c(QStringLiteral("t_whole"));
    c.openProcessDatabase();
    const Report::ReportDocument doc = ReportCommand::find(QStringLiteral("fuel-use"))->build(c, request.values);
    QBuffer asQt;
    asQt.open(QIODevice::WriteOnly);
    QVERIFY(doc.writePdfAsQt(&asQt));
    QVector<QStringList> texts;
    for (int i = 0; i < doc.pageCount(); ++i)
        texts << doc.paintedTexts(i);
    const QString whole = m_out.filePath(QStringLiteral("whole.pdf"));
    QFile f(whole);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(PdfText::mend(asQt.data(), texts));
    f.close();

    QCOMPARE(pagesOf(streamed), doc.pageCount());
    const QString text = textOf(streamed);
    QVERIFY(text.contains(QStringLiteral("ดีเซลหมุนเร็ว")));
    QVERIFY(text.contains(QStringLiteral("หัวจ่ายน้ำมันที่ 6")));
    QCOMPARE(text, textOf(whole));
    for (const int page : {1, doc.pageCount()})
        QCOMPARE(pageImage(streamed, page), pageImage(whole, page));
}

#include "LongReportTest.moc"
RODANZA_TEST(LongReportTest)
