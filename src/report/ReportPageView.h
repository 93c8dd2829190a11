#pragma once

#include "report/ReportDocument.h"

#include <QAbstractScrollArea>

// The pages of a report one under the other, drawn only where they show, so that a report of
// thousands of pages opens as fast as one of a single page and can grow while it is shown.
class ReportPageView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit ReportPageView(QWidget *parent = nullptr);

    // The document stays the caller's; pages from count on are not shown yet.
    void setDocument(const Report::ReportDocument *doc, int count);
    void setPageCount(int count);
    int pageCount() const { return m_count; }
    // The page count texts of the pages shown while the count is not known yet.
    void setPendingCountText(const QString &text) { m_pendingText = text; }

    int currentPage() const; // 1-based, the page at the top of the view
    void setCurrentPage(int page);
    void zoomIn();
    void zoomOut();
    void fitInView();
    void fitToWidth();
    double zoom() const { return m_zoom; }

signals:
    void currentPageChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    QSizeF pagePixels() const; // one page at the zoom
    void updateScrollBars();

    const Report::ReportDocument *m_doc = nullptr;
    int m_count = 0;
    double m_zoom = 1.0;
    enum class Fit { None, Width, Page } m_fit = Fit::Width;
    void setScale(Fit fit, double zoom);
    QString m_pendingText;
};
