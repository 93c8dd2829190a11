/*
 * Paints a report's pages stacked top to bottom in a scroll area, drawing only the pages that meet
 * the exposed rectangle. A page's size in pixels comes from the document's page size, the screen
 * DPI and the zoom. The scroll ranges are that size times the page count, so setPageCount can
 * lengthen the document while it is on screen. While a fit mode is set, every scroll bar update
 * recomputes the zoom, and scale changes and resizes scroll back to the page that was current.
 */
#include "report/ReportPageView.h"

#include "report/ReportEngine.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace {
constexpr int gap = 12; // pixels around and between pages
}

ReportPageView::ReportPageView(QWidget *parent) : QAbstractScrollArea(parent)
{
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
}

// Only the pointer is kept, so the document must stay alive at the same address, or be set again,
// for as long as the view may paint.
void ReportPageView::setDocument(const Report::ReportDocument *doc, int count)
{
    m_doc = doc;
    m_count = count;
    updateScrollBars();
    viewport()->update();
}

void ReportPageView::setPageCount(int count)
{
    if (count == m_count)
        return;
    // The old count is the index of the first new page, so a repaint is needed only when that
    // index lies within the visible slots or the view sat past the old end. With 1068 px steps,
    // scroll 0 and an 800 px view, only slot 0 shows, so growing from 3 pages repaints nothing.
    const int before = m_count;
    m_count = count;
    updateScrollBars();
    // Only pages that come into sight need drawing.
    const double pageStep = pagePixels().height() + gap;
    const int firstShown = int(verticalScrollBar()->value() / pageStep);
    const int lastShown = int((verticalScrollBar()->value() + viewport()->height()) / pageStep);
    if (before <= lastShown || firstShown >= count)
        viewport()->update();
    emit currentPageChanged();
}

QSizeF ReportPageView::pagePixels() const
{
    const QSizeF mm = m_doc ? m_doc->page.sizeMm() : QSizeF(215.9, 279.4);
    const double k = logicalDpiX() / 25.4 * m_zoom;
    return QSizeF(mm.width() * k, mm.height() * (logicalDpiY() / 25.4 * m_zoom));
}

void ReportPageView::updateScrollBars()
{
    // A fit keeps fitting as the window is resized.
    if (m_fit != Fit::None && m_doc) {
        const QSizeF mm = m_doc->page.sizeMm();
        // Each ratio is the room inside the gaps over the page at zoom 1. An 840 px wide view and
        // an 816 px Letter page at 96 dpi give (840 - 24) / 816 = 1.0. A page fit takes the
        // smaller ratio, and the zoom never drops below 0.05.
        const double wide = (viewport()->width() - 2.0 * gap) / (mm.width() * logicalDpiX() / 25.4);
        const double high = (viewport()->height() - 2.0 * gap) / (mm.height() * logicalDpiY() / 25.4);
        m_zoom = std::max(0.05, m_fit == Fit::Width ? wide : std::min(wide, high));
    }
    const QSizeF page = pagePixels();
    // A gap follows every page and one more leads, so three Letter pages at 96 dpi and zoom 1 need
    // 3 × 1068 + 12 = 3216 px.
    const int contentHeight = int(std::ceil(m_count * (page.height() + gap) + gap));
    const int contentWidth = int(std::ceil(page.width() + 2 * gap));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setRange(0, std::max(0, contentHeight - viewport()->height()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setRange(0, std::max(0, contentWidth - viewport()->width()));
}

int ReportPageView::currentPage() const
{
    if (m_count == 0)
        return 0;
    const QScrollBar *bar = verticalScrollBar();
    // Scrolled to the end, the last page shows whole however tall the view.
    if (bar->maximum() > 0 && bar->value() >= bar->maximum())
        return m_count;
    // The page whose top part is at the top of the view.
    const double step = pagePixels().height() + gap;
    // Rounding at half a step makes the next page current once the view has scrolled past half of
    // the current one. With 1068 px steps, a value of 533 gives page 1 and 534 gives page 2.
    const int at = int((bar->value() + step / 2) / step);
    return std::clamp(at + 1, 1, m_count);
}

void ReportPageView::setCurrentPage(int page)
{
    if (m_count == 0)
        return;
    page = std::clamp(page, 1, m_count);
    const double step = pagePixels().height() + gap;
    verticalScrollBar()->setValue(int((page - 1) * step));
    emit currentPageChanged();
}

// A zoom step drops any fit, so a later resize keeps this zoom; it stays between 0.1 and 8.
void ReportPageView::zoomIn() { setScale(Fit::None, std::min(8.0, m_zoom * 1.25)); }

void ReportPageView::zoomOut() { setScale(Fit::None, std::max(0.1, m_zoom / 1.25)); }

void ReportPageView::fitInView() { setScale(Fit::Page, m_zoom); }

void ReportPageView::fitToWidth() { setScale(Fit::Width, m_zoom); }

// A new scale keeps the page in sight.
void ReportPageView::setScale(Fit fit, double zoom)
{
    // Read before the zoom changes, because the page under the view depends on the step at the old
    // scale.
    const int page = currentPage();
    m_fit = fit;
    m_zoom = zoom;
    updateScrollBars();
    setCurrentPage(page);
    viewport()->update();
}

void ReportPageView::resizeEvent(QResizeEvent *event)
{
    // Taken before the base class resizes, while the scroll value still matches the old size. Only
    // a fit changes the zoom, so only then is the view scrolled back to that page.
    const int page = currentPage();
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
    if (m_fit != Fit::None && page > 0)
        setCurrentPage(page);
    emit currentPageChanged();
}

void ReportPageView::scrollContentsBy(int, int)
{
    viewport()->update();
    emit currentPageChanged();
}

void ReportPageView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), QColor(0x80, 0x80, 0x80));
    if (!m_doc || m_count == 0)
        return;
    const QSizeF page = pagePixels();
    const double step = page.height() + gap;
    const int top = verticalScrollBar()->value();
    const QRect area = event->rect();
    const int first = std::max(0, int((top + area.top() - gap) / step));
    const int last = std::min(m_count - 1, int((top + area.bottom()) / step));
    // Centred when the page is narrower than the view.
    const double x = std::max<double>(gap, (viewport()->width() - page.width()) / 2) - horizontalScrollBar()->value();
    for (int i = first; i <= last; ++i) {
        const QRectF sheet(x, gap + i * step - top, page.width(), page.height());
        painter.fillRect(sheet.translated(3, 3), QColor(0x50, 0x50, 0x50));
        painter.fillRect(sheet, Qt::white);
        painter.save();
        painter.setClipRect(sheet);
        painter.translate(sheet.topLeft());
        painter.scale(m_zoom, m_zoom);
        const Report::ReportPage &p = m_doc->pages.at(i);
        // A copy with the page-count mark replaced by the pending text is made only when some
        // item's text holds the mark; other pages are painted straight from the document.
        bool pending = false;
        for (const Report::DrawnItem &d : p.items)
            pending = pending || d.text.contains(Report::pageCountMark);
        if (!pending) {
            m_doc->paintPage(painter, i);
        } else {
            Report::ReportPage shown = p;
            for (Report::DrawnItem &d : shown.items) {
                d.text.replace(Report::pageCountMark, m_pendingText);
                for (QString &line : d.lines)
                    line.replace(Report::pageCountMark, m_pendingText);
            }
            m_doc->paintPage(painter, shown);
        }
        painter.restore();
    }
}
