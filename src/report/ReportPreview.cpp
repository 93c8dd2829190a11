/*
 * Shows a report in a modal dialog around a ReportPageView, built either from a finished
 * ReportDocument or from a Layouter advanced in slices of sliceMs. With a layouter, the
 * constructor lays out the first page. A zero-interval timer then runs layOutSlice between events,
 * growing the view's page count until completeLayout moves the document into m_doc and releases
 * the layouter. While layout runs, the view points into the layouter's document, so completeLayout
 * and stopLayout both re-point it at m_doc before releasing the layouter. Print and PDF first call
 * finishLayout, which lays out the rest under a progress box that processes events, with m_waiting
 * and m_abandoned keeping reentrant calls off the layouter.
 */
#include "report/ReportPreview.h"

#include "data/AppSettings.h"
#include "data/DbError.h"
#include "platform/Prompts.h"
#include "platform/SaveFileChooser.h"
#include "report/OutputFile.h"
#include "report/ReportEngine.h"
#include "report/ReportPageView.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// One function-local hook shared by every preview; when it is set, both showModal overloads hand
// it the document and open no window.
ReportPreview::Hook &hook()
{
    static ReportPreview::Hook h;
    return h;
}

// A failure while laid out between events (a row that cannot be read): said as the windows say
// it, and the preview closes.
void tell(const std::exception &e)
{
    // A database error shows its own text rather than what().
    if (const auto *db = dynamic_cast<const DbError *>(&e))
        Prompts::get().error(db->text());
    else
        Prompts::get().error(QString::fromUtf8(e.what()));
}

// What the pages say for the page count, and the label beside it, while it is not known yet.
const QString growingMark = QStringLiteral("…");
} // namespace

ReportPreview::ReportPreview(Report::ReportDocument doc, QWidget *parent)
    : QDialog(parent), m_doc(std::move(doc)), m_printer(new QPrinter(QPrinter::HighResolution))
{
    setUp();
}

ReportPreview::ReportPreview(std::unique_ptr<Report::Layouter> layouter, QWidget *parent)
    : QDialog(parent), m_layouter(std::move(layouter)), m_printer(new QPrinter(QPrinter::HighResolution))
{
    // The first page before the window shows; a report that takes no longer than that comes
    // out whole, as it always did.
    if (m_layouter->advance(sliceMs, 1)) {
        // The document is moved out before the layouter is released, since take() needs the
        // layouter alive.
        m_doc = m_layouter->take();
        m_layouter.reset();
    }
    setUp();
    // The timer exists only when layout is unfinished; an interval of 0 makes it fire whenever the
    // event loop is otherwise idle.
    if (m_layouter) {
        m_slices = new QTimer(this);
        m_slices->setInterval(0);
        connect(m_slices, &QTimer::timeout, this, &ReportPreview::layOutSlice);
        m_slices->start();
    }
}

ReportPreview::~ReportPreview()
{
    // stopLayout runs first so that the timer stops and the view no longer points into the
    // layouter's document; the printer is a raw pointer owned here.
    stopLayout();
    delete m_printer;
}

void ReportPreview::setUp()
{
    // While layout runs this is the layouter's partial document, and the view is given a pointer
    // into it.
    const Report::ReportDocument &doc = document();
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(doc.title);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    // A full-page printer with the layout from pageLayout, whose margins are zero, puts the
    // painter's origin at the paper's corner.
    m_printer->setFullPage(true);
    m_printer->setPageLayout(doc.page.pageLayout());
    m_printer->setDocName(doc.title);

    m_view = new ReportPageView(this);
    m_view->setObjectName(QStringLiteral("previewView"));
    m_view->setPendingCountText(growingMark);
    m_view->setDocument(&doc, pagesShown());
    connect(m_view, &ReportPageView::currentPageChanged, this, &ReportPreview::updatePageLabel);

    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction *print = bar->addAction(QStringLiteral("พิมพ์"), this, &ReportPreview::printDocument);
    print->setObjectName(QStringLiteral("printAction"));
    QAction *pdf = bar->addAction(QStringLiteral("บันทึกเป็น PDF"), this, &ReportPreview::saveAsPdf);
    pdf->setObjectName(QStringLiteral("pdfAction"));
    bar->addSeparator();
    bar->addAction(QStringLiteral("|<"), this, [this] { goToPage(1); })->setObjectName(QStringLiteral("firstAction"));
    bar->addAction(QStringLiteral("<"), this, [this] { goToPage(currentPage() - 1); })
        ->setObjectName(QStringLiteral("previousAction"));
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("pageLabel"));
    bar->addWidget(m_pageLabel);
    bar->addAction(QStringLiteral(">"), this, [this] { goToPage(currentPage() + 1); })
        ->setObjectName(QStringLiteral("nextAction"));
    bar->addAction(QStringLiteral(">|"), this, [this] { goToPage(-1); })->setObjectName(QStringLiteral("lastAction"));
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
    updatePageLabel();
}

const Report::ReportDocument &ReportPreview::document() const
{
    return m_layouter ? m_layouter->document() : m_doc;
}

int ReportPreview::pagesShown() const
{
    return m_layouter ? m_layouter->pagesDone() : m_doc.pageCount();
}

int ReportPreview::currentPage() const
{
    return m_view->currentPage();
}

// While layout runs, a page past those laid out, or -1 for the last, is remembered and the view
// goes as far as it can. Asked for page 10 with 3 pages done, the view clamps to page 3, and a
// later slice calls this again once 10 pages exist, which clears the wish. A -1 is kept until
// completeLayout.
void ReportPreview::goToPage(int page)
{
    // A page not laid out yet is shown when it is; the last one when the layout ends.
    if (m_layouter && (page < 0 || page > pagesShown())) {
        m_wantedPage = page;
        m_view->setCurrentPage(page < 0 ? pagesShown() : page);
        updatePageLabel();
        return;
    }
    m_wantedPage = 0;
    m_view->setCurrentPage(page < 0 ? pagesShown() : page);
}

void ReportPreview::layOutSlice()
{
    // The timer can fire inside finishLayout's processEvents; that loop is already advancing the
    // layouter, so this slice does nothing.
    if (!m_layouter || m_waiting)
        return;
    try {
        if (m_layouter->advance(sliceMs)) {
            completeLayout();
            return;
        }
    } catch (const std::exception &e) {
        stopLayout();
        tell(e);
        reject();
        return;
    }
    m_view->setPageCount(pagesShown());
    // Only a positive page is retried here; -1 waits for completeLayout, since the last page is
    // known only at the end.
    if (m_wantedPage > 0 && m_wantedPage <= pagesShown())
        goToPage(m_wantedPage);
    updatePageLabel();
    emit pagesGrown();
}

void ReportPreview::completeLayout()
{
    if (m_slices)
        m_slices->stop();
    // The view is re-pointed at m_doc before the layouter is reset, because until then it holds a
    // pointer into the layouter's document.
    m_doc = m_layouter->take();
    m_view->setDocument(&m_doc, m_doc.pageCount());
    m_layouter.reset();
    if (m_wantedPage != 0)
        goToPage(m_wantedPage);
    m_wantedPage = 0;
    updatePageLabel();
    emit laidOut();
}

void ReportPreview::stopLayout()
{
    if (m_slices)
        m_slices->stop();
    if (!m_layouter)
        return;
    // Zero pages are shown, so nothing is painted from the layouter's document after it is
    // released.
    m_view->setDocument(&m_doc, 0);
    m_layouter.reset();
}

// When finishLayout's loop is running, the layouter cannot be released here under it; the flag
// makes that loop stop and release it once control returns.
void ReportPreview::done(int result)
{
    // Closing ends the layout at once: nobody will see the rest.
    if (m_waiting)
        m_abandoned = true;
    else
        stopLayout();
    QDialog::done(result);
}

void ReportPreview::updatePageLabel()
{
    if (m_layouter)
        m_pageLabel->setText(QStringLiteral(" หน้า %1 / %2 %3 ").arg(currentPage()).arg(pagesShown()).arg(growingMark));
    else
        m_pageLabel->setText(QStringLiteral(" หน้า %1 / %2 ").arg(currentPage()).arg(m_doc.pageCount()));
}

bool ReportPreview::finishLayout()
{
    if (!m_layouter)
        return true;
    if (m_waiting)
        return false; // a second button while the first waits

    // A bar that runs to and fro until every row is read, then one that fills.
    QProgressDialog progress(QStringLiteral("กำลังจัดหน้ารายงาน ..."), QStringLiteral("ยกเลิก"), 0, 0, this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    // Auto reset stays off, so reaching the maximum does not reset the box while the loop is still
    // running.
    progress.setAutoReset(false);
    m_waiting = true;
    bool done = false;
    bool failed = false;
    while (!progress.wasCanceled() && !m_abandoned) {
        try {
            if (m_layouter->advance(sliceMs)) {
                done = true;
                break;
            }
        } catch (const std::exception &e) {
            progress.close();
            tell(e);
            failed = true;
            break;
        }
        // The range stays 0 to 0, a busy bar, until all rows are read. After that, the maximum is
        // the rows read and the value is the rows done.
        if (m_layouter->allRead() && progress.maximum() != m_layouter->rowsRead())
            progress.setMaximum(m_layouter->rowsRead());
        progress.setValue(progress.maximum() > 0 ? m_layouter->rowsDone() : 0);
        // The box shows itself by a timer, and the window repaints meanwhile.
        QCoreApplication::processEvents();
    }
    m_waiting = false;
    // A close during the wait, or a failure, releases the layouter here; a failure also closes the
    // preview.
    if (m_abandoned || failed) {
        stopLayout();
        if (failed)
            reject();
        return false;
    }
    // Cancelled: the timer was never stopped, so layOutSlice resumes now that m_waiting is false.
    if (!done) {
        // The preview goes on growing as before.
        m_view->setPageCount(pagesShown());
        updatePageLabel();
        return false;
    }
    completeLayout();
    return true;
}

void ReportPreview::printDocument()
{
    // The layout is finished before the dialog opens, so a cancel never shows the print dialog.
    if (!finishLayout())
        return;
    QPrintDialog dlg(m_printer, this);
    if (dlg.exec() != QDialog::Accepted)
        return;
    printTo(m_printer);
}

void ReportPreview::printTo(QPrinter *printer)
{
    // Once laid out, this returns at once, so the call from printDocument costs nothing.
    if (!finishLayout())
        return;
    // Qt's own PDF output would skip the mending of the text that writePdf does.
    if (printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty()) {
        writePdfFile(printer->outputFileName());
        return;
    }
    m_doc.print(printer);
}

void ReportPreview::saveAsPdf()
{
    if (!finishLayout())
        return;
    // The suggested name is the title in the home folder. A chosen name without a .pdf ending in
    // any letter case gets one, so "Stock" becomes "Stock.pdf" while "a.PDF" stays as it is.
    const auto chosen = SaveFileChooser::ask(this, QStringLiteral("บันทึกเป็น PDF"),
                                             QDir::home().filePath(m_doc.title + QStringLiteral(".pdf")),
                                             QStringLiteral("PDF (*.pdf)"));
    if (!chosen)
        return;
    QString name = *chosen;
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
    // Checked after the name passes, so a refused name does not wait for the layout.
    if (!finishLayout())
        return;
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

void ReportPreview::showModal(std::unique_ptr<Report::Layouter> layouter, QWidget *parent)
{
    // The hook receives whatever take() returns, without this call advancing the layouter.
    if (hook()) {
        hook()(layouter->take());
        return;
    }
    ReportPreview dlg(std::move(layouter), parent);
    dlg.exec();
}

void ReportPreview::setHook(Hook h)
{
    hook() = std::move(h);
}
