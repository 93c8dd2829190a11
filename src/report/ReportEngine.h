#pragma once

#include "report/ReportDocument.h"
#include "report/ReportLayout.h"
#include "report/ReportRow.h"

#include <QChar>
#include <memory>

namespace Report {

// Lays the rows out on pages: page header and column header at the top of every page, the
// title on the first, group bands where the group key changes, one detail band per printed
// row (or cell, when the detail runs in columns), the summary after the last row and the page
// footer at the bottom of every page. A band that does not fit goes to the next page.
ReportDocument layout(const ReportLayout &layout, const ReportRows &rows);

// Stands for the page count in a page's texts until the last page is laid out.
constexpr QChar pageCountMark = QChar(0xFFFC);

// Rows that arrive while the report is laid out, read from a statement as the pages need them.
class RowFeed
{
public:
    virtual ~RowFeed() = default;
    // Appends up to count rows; false once there are no more.
    virtual bool read(ReportRows &into, int count) = 0;
};

// The same layout a few pages at a time, so that a preview can show the first pages of a long
// report while the rest are laid out between its events. The pages come out as layout() makes
// them.
class Layouter
{
public:
    Layouter(ReportLayout layout, ReportRows rows);
    Layouter(ReportLayout layout, std::unique_ptr<RowFeed> feed);
    ~Layouter();
    Layouter(const Layouter &) = delete;
    Layouter &operator=(const Layouter &) = delete;

    // Lays out rows for about budgetMs, and on until minPages more pages are complete; true
    // once the whole report is laid out.
    bool advance(int budgetMs, int minPages = 0);
    // Reads every row now, before any is laid out (what a bare read of the report costs).
    void readAll();
    // Makes only the sheet from the rows not yet laid out, no page (Excel and CSV).
    void sheetOnly();
    void finish();
    bool isFinished() const { return m_finished; }

    // The pages that are complete: every page but the one being filled, all of them at the end.
    // Until then their page count texts hold pageCountMark.
    int pagesDone() const;
    int rowsDone() const;  // rows taken by the layout, printed or not
    int rowsRead() const;  // rows read, printed or not
    bool allRead() const;
    // The pages held (all of them unless pages were taken), with the title, page setup and sheet.
    const ReportDocument &document() const;

    // For output written page by page: rows are let go once laid out, the sheet keeps the
    // rows only when keepSheet, and takePages() hands the pages out.
    void setStreaming(bool keepSheet);
    // The complete pages not handed out yet, in order; the layouter keeps none of them. A report
    // that prints its page count gives its pages only once the last one is laid out.
    QVector<ReportPage> takePages();
    // Pages handed out by takePages().
    int pagesGone() const;
    // The whole document (laid out to the end first); the layouter is spent.
    ReportDocument take();

private:
    struct State;
    std::unique_ptr<State> m_state;
    bool m_finished = false;
};

} // namespace Report
