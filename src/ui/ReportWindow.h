#pragma once

#include "report/ReportDocument.h"
#include "report/ReportEngine.h"
#include "report/ReportLayout.h"
#include "report/ReportQuery.h"
#include "ui/DataWindow.h"
#include "ui/ListGrid.h"

#include <QPoint>
#include <QSize>
#include <QStringList>
#include <QVector>
#include <memory>
#include <optional>

class QBoxLayout;
class QGridLayout;
class QPushButton;
class QRadioButton;
class QSqlQueryModel;
class QTableView;

// A button of a report window: its object name and its text.
struct ReportButton
{
    QString name;
    QString text;
};

// What sets one report window apart: caption, place, sort choices, buttons and grid columns.
// The criteria boxes are the window's own; it places them on criteria().
struct ReportWindowDescription
{
    QString className; // also the window's objectName
    QString logicalName = QStringLiteral("d_find");
    QString caption;
    std::optional<QPoint> position; // left, top inside the main window
    QSize size;                     // fixed size; empty: the window sizes itself

    QString sortTitle = QStringLiteral(" เรียงลำดับโดย  ");
    QStringList sortChoices;        // empty: no sort choice
    bool sortRunsAtOnce = true;     // another sort runs the report again at once

    ReportButton process{QStringLiteral("processButton"), QStringLiteral("ประมวลผล")}; // empty text: none
    QVector<ReportButton> prints{{QStringLiteral("print1Button"), QStringLiteral("พิมพ์รายงาน 1 ")},
                                 {QStringLiteral("print2Button"), QStringLiteral("พิมพ์รายงาน 2")}};
    // Beside the print buttons: every printed layout into one workbook, a tab each.
    ReportButton excel{QStringLiteral("excelButton"), QStringLiteral("Excel")}; // empty text: none
    ReportButton close{QStringLiteral("closeButton"), QStringLiteral("เลิก")};
    bool printsFirst = false;       // the print buttons before "ประมวลผล"
    bool buttonsBelow = false;      // in a row under the choices instead of a column beside them
    bool criteriaStretch = false;   // the criteria take the width the choices and buttons leave

    QString gridName = QStringLiteral("resultGrid");
    QVector<ListGrid::Column> gridColumns; // empty: no grid; the report runs when it is printed
};

// The report window pattern: criteria, a sort choice, "ประมวลผล" that runs the statement into a
// grid, print buttons that each preview one printed layout of the grid's rows, and "เลิก". It
// only reads. A report describes itself, places its criteria, and says its statement and its
// printed layouts; the fuel and job reports are more of the same.
class ReportWindow : public DataWindow
{
    Q_OBJECT
public:
    ~ReportWindow() override;

    const ReportWindowDescription &description() const { return m_desc; }

    // "ประมวลผล": composes the statement for the criteria and the sort choice and fills the grid.
    void process();
    // A print button: the preview of printed layout which (1, 2, ...) of the report's rows.
    void printReport(int which);
    // "Excel": the printed layouts as sheets, saved where the user says.
    void exportExcel();
    // The sheets "Excel" writes: one per print button, with the criteria as chosen on screen.
    QVector<Report::Sheet> sheets();
    // The window's criteria as lines: each box by its caption, each chosen option.
    QStringList criteriaLines() const;
    void setSortChoice(int index);
    int sortChoice() const;

    int rowCount() const;
    // The text of a column at a row of the grid as it shows (sorted by a header or not).
    QString cell(int row, const QString &column) const;
    QString lastSql() const { return m_lastSql; }
    QTableView *grid() const { return m_grid; }
    QSqlQueryModel *resultModel() const { return m_result; }
    QPushButton *button(const QString &name) const;
    QRadioButton *sortButton(int index) const { return m_sort.value(index); }
    // The laid-out pages print button which would show.
    virtual Report::ReportDocument document(int which);

protected:
    ReportWindow(ReportWindowDescription desc, QWidget *parent);

    // The criteria area, for the window's boxes; and a row under the criteria and choices.
    QGridLayout *criteria() const { return m_criteria; }
    QBoxLayout *belowCriteria() const { return m_below; }

    virtual ReportQuery composeQuery() = 0;
    virtual Report::ReportLayout printLayout(int which) const = 0;
    // After each fill of the grid: the window's own column widths, delegates, caption.
    virtual void processed() {}
    // The rows a print lays out: the grid's (run first when it never ran, so that a print
    // before "ประมวลผล" prints the criteria as they stand), or a fresh run without a grid.
    Report::ReportRows reportRows();
    // The rows laid out: at once, or, for the preview of a print button, handed to the preview
    // to lay out page by page (an empty document comes back then). document() overrides that
    // call this preview long reports from their first page.
    Report::ReportDocument laidOut(Report::ReportLayout layout, Report::ReportRows rows);

    void firstShow() override {}
    void closeData() override;

private:
    ReportWindowDescription m_desc;
    QGridLayout *m_criteria;
    QBoxLayout *m_below;
    QVector<QRadioButton *> m_sort;
    QVector<QPushButton *> m_buttons;
    QSqlQueryModel *m_result;
    QTableView *m_grid = nullptr;
    QString m_lastSql;
    bool m_processed = false;
    std::unique_ptr<Report::Layouter> *m_deferred = nullptr; // where laidOut() leaves the work
};
