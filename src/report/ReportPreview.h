#pragma once

#include "report/ReportDocument.h"

#include <QDialog>
#include <functional>
#include <memory>

class QPrinter;
class QLabel;
class QTimer;
class ReportPageView;

namespace Report {
class Layouter;
}

// The on-screen preview of a report, with print and save as PDF. Given a layouter, it opens
// with the first pages and lays out the rest between events, the page count growing.
class ReportPreview : public QDialog
{
    Q_OBJECT
public:
    explicit ReportPreview(Report::ReportDocument doc, QWidget *parent = nullptr);
    explicit ReportPreview(std::unique_ptr<Report::Layouter> layouter, QWidget *parent = nullptr);
    ~ReportPreview() override;

    // The pages laid out so far: all of them once isLaidOut().
    const Report::ReportDocument &document() const;
    bool isLaidOut() const { return !m_layouter; }
    int pagesShown() const;
    int currentPage() const;
    // Lays out what is left before print or PDF, with a box that can cancel the wait when it
    // lasts; false when cancelled or the preview was closed meanwhile.
    bool finishLayout();

    // Shows the preview and returns when the user closes it. Tests install a hook that
    // receives the whole document instead of a window.
    static void showModal(const Report::ReportDocument &doc, QWidget *parent = nullptr);
    static void showModal(std::unique_ptr<Report::Layouter> layouter, QWidget *parent = nullptr);
    using Hook = std::function<void(const Report::ReportDocument &)>;
    static void setHook(Hook hook);

    // How long a slice of layout may keep the window from its events.
    static constexpr int sliceMs = 25;

    // Prints on a printer as the print dialog left it. Printing to a PDF file writes the same
    // file as saving as PDF, so that its text can be copied and searched too.
    void printTo(QPrinter *printer);

public slots:
    void printDocument();
    void saveAsPdf();
    void goToPage(int page);
    void done(int result) override;

signals:
    void pagesGrown();
    void laidOut();

private:
    void setUp();
    void layOutSlice();
    void completeLayout();
    void stopLayout();
    void updatePageLabel();
    void writePdfFile(const QString &name);

    Report::ReportDocument m_doc;
    std::unique_ptr<Report::Layouter> m_layouter;
    QTimer *m_slices = nullptr;
    bool m_waiting = false;   // finishLayout() is running the layout
    bool m_abandoned = false; // closed while finishLayout() waited
    int m_wantedPage = 0;     // a page asked for before it was laid out; -1: the last
    QPrinter *m_printer;
    ReportPageView *m_view;
    QLabel *m_pageLabel;
};
