#include "TestMain.h"

#include "report/ReportEngine.h"
#include "report/ReportPageView.h"
#include "report/ReportPreview.h"

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QPrinter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>
#include <memory>

using namespace Report;

namespace {

// A report of many pages whose rows take a while each, so that the layout outlasts the
// preview's first slice by far. calls counts the rows laid out; token lives as long as the
// layout does.
struct SlowReport
{
    std::shared_ptr<std::atomic<int>> calls = std::make_shared<std::atomic<int>>(0);
    ReportLayout layout;
    ReportRows rows;

    explicit SlowReport(int count = 1500)
    {
        layout.title = QStringLiteral("รายงานยาว");
        layout.pageHeader = Band(10);
        layout.pageHeader.add(Item::label({0, 0, 100, 8}, QStringLiteral("รายงานการใช้เชื้อเพลิง")).sized(16).bold());
        layout.detail = Band(8);
        auto calls = this->calls;
        layout.detail.add(Item::field({0, 0, 100, 8}, [calls](const ReportRow &r) {
                              ++*calls;
                              QThread::usleep(150);
                              return r.value("name");
                          }).named("name"));
        layout.pageFooter = Band(8);
        layout.pageFooter.add(Item::system({100, 0, 90, 8}, SystemField::PageNumber).templated(QStringLiteral("หน้า %1")));
        layout.pageFooter.add(Item::system({150, 0, 40, 8}, SystemField::PageCount).templated(QStringLiteral("จาก %1")));
        for (int i = 0; i < count; ++i)
            rows << ReportRow{{"name", QStringLiteral("แถวที่ %1 น้ำมันดีเซล").arg(i + 1)}};
    }

    std::unique_ptr<Layouter> layouter() const { return std::make_unique<Layouter>(layout, rows); }
};

QString label(const ReportPreview &p)
{
    return p.findChild<QLabel *>("pageLabel")->text();
}

void shoot(QWidget &w, const QString &name)
{
    if (qEnvironmentVariableIsSet("RODANZA_SHOTS"))
        w.grab().save(qEnvironmentVariable("RODANZA_SHOTS") + "/" + name);
}

int pdfPages(const QString &file)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {file});
    if (!info.waitForFinished(30000))
        return -1;
    for (const QString &line : QString::fromUtf8(info.readAllStandardOutput()).split('\n'))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

} // namespace

class ReportPreviewTest : public QObject
{
    Q_OBJECT
private slots:
    void previewShowsEveryPage();
    void printingToAFileWritesOurPdf();
    void longReportOpensOnItsFirstPageAndGrows();
    void closingMidLayoutStopsIt();
    void printingDuringTheLayoutGivesTheWholeDocument();
};

void ReportPreviewTest::previewShowsEveryPage()
{
    ReportLayout l;
    l.title = QStringLiteral("ทดสอบ");
    l.pageHeader = Band(10);
    l.pageHeader.add(Item::label({0, 0, 100, 8}, QStringLiteral("รายงานทดสอบภาษาไทย")).sized(16).bold());
    l.detail = Band(8);
    l.detail.add(Item::field({0, 0, 100, 8}, "name"));
    ReportRows rows;
    for (int i = 0; i < 60; ++i)
        rows << ReportRow{{"name", QStringLiteral("แถวที่ %1 สินค้าคงคลัง").arg(i + 1)}};
    const ReportDocument doc = layout(l, rows);
    QCOMPARE(doc.pageCount(), 2);

    // A short report given to be laid out comes out whole before the window shows, as it did;
    // on a machine busy with other work its first slice may end early, and the rest follows.
    ReportPreview preview(std::make_unique<Layouter>(l, rows));
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    QTRY_VERIFY(preview.isLaidOut());
    auto *view = preview.findChild<ReportPageView *>("previewView");
    QVERIFY(view);
    QTRY_COMPARE(view->pageCount(), 2);
    QTRY_COMPARE(label(preview), QStringLiteral(" หน้า 1 / 2 "));
    QVERIFY(preview.findChild<QAction *>("printAction"));
    QVERIFY(preview.findChild<QAction *>("pdfAction"));
    preview.findChild<QAction *>("lastAction")->trigger();
    QCOMPARE(preview.currentPage(), 2);
    shoot(preview, "preview.png");
    preview.close();
}

// Printing to a file from the print dialog gives the PDF that saving as PDF gives, text mended.
void ReportPreviewTest::printingToAFileWritesOurPdf()
{
    ReportLayout l;
    l.detail = Band(8);
    l.detail.add(Item::field({0, 0, 100, 8}, "name"));
    const ReportDocument doc = layout(l, {ReportRow{{"name", QStringLiteral("น้ำมันเครื่อง จำนวน 2 หน้า")}}});
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("printed.pdf"));
    ReportPreview preview(doc);
    preview.printTo(&printer);
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), printer.outputFileName(),
                                             QStringLiteral("-")});
    QVERIFY(text.waitForFinished(30000));
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY2(out.contains(QStringLiteral("น้ำมันเครื่อง จำนวน 2 หน้า")), qPrintable(out));
}

// The window opens with its first page before the layout ends, the count growing, and ends
// with the pages of a whole layout of the same rows; a page asked for early is shown once laid out.
void ReportPreviewTest::longReportOpensOnItsFirstPageAndGrows()
{
    const SlowReport report;
    const ReportDocument whole = layout(report.layout, report.rows);
    QVERIFY(whole.pageCount() > 40);

    ReportPreview preview(report.layouter());
    QVERIFY(!preview.isLaidOut());
    QVERIFY(preview.pagesShown() >= 1);
    QVERIFY(preview.pagesShown() < whole.pageCount());
    QCOMPARE(preview.document().pageText(0).section('\n', 0, 1), whole.pageText(0).section('\n', 0, 1));
    QSignalSpy grown(&preview, &ReportPreview::pagesGrown);
    QSignalSpy done(&preview, &ReportPreview::laidOut);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    QVERIFY(grown.wait(5000));
    QVERIFY(!preview.isLaidOut());
    QVERIFY2(label(preview).startsWith(QStringLiteral(" หน้า 1 / ")) && label(preview).contains(QStringLiteral("…")),
             qPrintable(label(preview)));
    // A whole page: the footer's page count waits for the end.
    preview.findChild<ReportPageView *>("previewView")->fitInView();
    shoot(preview, "preview-growing.png");

    // The last page is not there yet: the view goes there when it is.
    preview.findChild<QAction *>("lastAction")->trigger();
    QVERIFY(done.wait(30000));
    QVERIFY(preview.isLaidOut());
    QCOMPARE(preview.currentPage(), whole.pageCount());
    QCOMPARE(label(preview), QStringLiteral(" หน้า %1 / %1 ").arg(whole.pageCount()));
    QCOMPARE(preview.findChild<ReportPageView *>("previewView")->pageCount(), whole.pageCount());
    QCOMPARE(preview.document().pageCount(), whole.pageCount());
    for (int p = 0; p < whole.pageCount(); ++p)
        QCOMPARE(preview.document().pageText(p), whole.pageText(p));
    preview.findChild<QAction *>("firstAction")->trigger();
    shoot(preview, "preview-done.png");
    preview.close();
}

// Closing the preview ends the layout at once and lets go of the layout and its rows.
void ReportPreviewTest::closingMidLayoutStopsIt()
{
    int atClose = 0;
    std::shared_ptr<std::atomic<int>> calls;
    {
        SlowReport report;
        calls = report.calls;
        QPointer<ReportPreview> preview = new ReportPreview(report.layouter());
        preview->setAttribute(Qt::WA_DeleteOnClose);
        QSignalSpy grown(preview.data(), &ReportPreview::pagesGrown);
        preview->show();
        QVERIFY(grown.wait(5000));
        preview->close();
        atClose = *calls;
        QTest::qWait(200);
        QVERIFY(!preview);
    }
    QCOMPARE(int(*calls), atClose);
    QVERIFY(atClose < 1500);
    // Only this test holds the counter now: the layout, its layout and rows are gone.
    QCOMPARE(calls.use_count(), 1L);
}

// Print and PDF wait for the rest of the layout and put out every page.
void ReportPreviewTest::printingDuringTheLayoutGivesTheWholeDocument()
{
    const SlowReport report(600);
    const ReportDocument whole = layout(report.layout, report.rows);
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("whole.pdf"));
    ReportPreview preview(report.layouter());
    preview.show();
    QVERIFY(!preview.isLaidOut());
    preview.printTo(&printer);
    QVERIFY(preview.isLaidOut());
    QCOMPARE(preview.document().pageCount(), whole.pageCount());
    QCOMPARE(pdfPages(printer.outputFileName()), whole.pageCount());
    QCOMPARE(preview.document().pageText(0), whole.pageText(0));
    preview.close();
}

RODANZA_TEST(ReportPreviewTest)
#include "ReportPreviewTest.moc"
