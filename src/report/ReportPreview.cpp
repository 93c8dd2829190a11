#include "report/ReportPreview.h"

#include "data/AppSettings.h"
#include "platform/Prompts.h"
#include "report/OutputFile.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
ReportPreview::Hook &hook()
{
    static ReportPreview::Hook h;
    return h;
}
} // namespace

ReportPreview::ReportPreview(Report::ReportDocument doc, QWidget *parent)
    : QDialog(parent), m_doc(std::move(doc)), m_printer(new QPrinter(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(m_doc.title);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    m_printer->setFullPage(true);
    m_printer->setPageLayout(m_doc.page.pageLayout());
    m_printer->setDocName(m_doc.title);

    m_view = new QPrintPreviewWidget(m_printer, this);
    m_view->setObjectName(QStringLiteral("previewView"));
    connect(m_view, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter *p) { m_doc.print(p); });
    connect(m_view, &QPrintPreviewWidget::previewChanged, this, &ReportPreview::updatePageLabel);

    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction *print = bar->addAction(QStringLiteral("พิมพ์"), this, &ReportPreview::printDocument);
    print->setObjectName(QStringLiteral("printAction"));
    QAction *pdf = bar->addAction(QStringLiteral("บันทึกเป็น PDF"), this, &ReportPreview::saveAsPdf);
    pdf->setObjectName(QStringLiteral("pdfAction"));
    bar->addSeparator();
    bar->addAction(QStringLiteral("|<"), m_view, [this] { m_view->setCurrentPage(1); });
    bar->addAction(QStringLiteral("<"), m_view, [this] { m_view->setCurrentPage(m_view->currentPage() - 1); });
    m_pageLabel = new QLabel(this);
    bar->addWidget(m_pageLabel);
    bar->addAction(QStringLiteral(">"), m_view, [this] { m_view->setCurrentPage(m_view->currentPage() + 1); });
    bar->addAction(QStringLiteral(">|"), m_view, [this] { m_view->setCurrentPage(m_view->pageCount()); });
    bar->addSeparator();
    bar->addAction(QStringLiteral("+"), m_view, [this] { m_view->zoomIn(); });
    bar->addAction(QStringLiteral("-"), m_view, [this] { m_view->zoomOut(); });
    bar->addAction(QStringLiteral("เต็มหน้า"), m_view, [this] { m_view->fitInView(); });
    bar->addAction(QStringLiteral("เต็มความกว้าง"), m_view, [this] { m_view->fitToWidth(); });
    bar->addSeparator();
    QAction *close = bar->addAction(QStringLiteral("ปิด"), this, &QDialog::accept);
    close->setObjectName(QStringLiteral("closeAction"));

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(bar);
    lay->addWidget(m_view, 1);
    resize(900, 700);
}

ReportPreview::~ReportPreview()
{
    delete m_printer;
}

void ReportPreview::updatePageLabel()
{
    m_pageLabel->setText(QStringLiteral(" หน้า %1 / %2 ").arg(m_view->currentPage()).arg(m_view->pageCount()));
}

void ReportPreview::printDocument()
{
    QPrintDialog dlg(m_printer, this);
    if (dlg.exec() != QDialog::Accepted)
        return;
    printTo(m_printer);
}

void ReportPreview::printTo(QPrinter *printer)
{
    // Qt's own PDF output would skip the mending of the text that writePdf does.
    if (printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty()) {
        writePdfFile(printer->outputFileName());
        return;
    }
    m_doc.print(printer);
}

void ReportPreview::saveAsPdf()
{
    QString name = QFileDialog::getSaveFileName(this, QStringLiteral("บันทึกเป็น PDF"),
                                                QDir::home().filePath(m_doc.title + QStringLiteral(".pdf")),
                                                QStringLiteral("PDF (*.pdf)"));
    if (name.isEmpty())
        return;
    if (!name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        name += QStringLiteral(".pdf");
    writePdfFile(name);
}

void ReportPreview::writePdfFile(const QString &name)
{
    // The dialog has asked about replacing a file; the program's own files are never replaced.
    if (OutputFile::check(name, AppSettings::databaseFolder(), true) != OutputFile::Problem::None) {
        Prompts::get().error(
            QStringLiteral("แฟ้ม %1 เป็นแฟ้มของโปรแกรม บันทึกรายงานทับไม่ได้ เลือกชื่อแฟ้มอื่น ...").arg(QDir::toNativeSeparators(name)));
        return;
    }
    if (!m_doc.writePdf(name))
        Prompts::get().error(QStringLiteral("บันทึกแฟ้ม %1 ไม่ได้").arg(QDir::toNativeSeparators(name)));
}

void ReportPreview::showModal(const Report::ReportDocument &doc, QWidget *parent)
{
    if (hook()) {
        hook()(doc);
        return;
    }
    ReportPreview dlg(doc, parent);
    dlg.exec();
}

void ReportPreview::setHook(Hook h)
{
    hook() = std::move(h);
}
