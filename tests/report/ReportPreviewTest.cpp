#include "TestMain.h"

#include "report/ReportEngine.h"
#include "report/ReportPreview.h"

#include <QAction>
#include <QProcess>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

using namespace Report;

class ReportPreviewTest : public QObject
{
    Q_OBJECT
private slots:
    void previewShowsEveryPage();
    void printingToAFileWritesOurPdf();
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

    ReportPreview preview(doc);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    auto *view = preview.findChild<QPrintPreviewWidget *>("previewView");
    QVERIFY(view);
    view->updatePreview();
    QCOMPARE(view->pageCount(), 2);
    QVERIFY(preview.findChild<QAction *>("printAction"));
    QVERIFY(preview.findChild<QAction *>("pdfAction"));
    if (qEnvironmentVariableIsSet("RODANZA_SHOTS"))
        preview.grab().save(qEnvironmentVariable("RODANZA_SHOTS") + "/preview.png");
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

RODANZA_TEST(ReportPreviewTest)
#include "ReportPreviewTest.moc"
