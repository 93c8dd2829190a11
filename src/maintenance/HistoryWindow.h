#pragma once

#include "maintenance/JobReports.h"
#include "ui/DataWindow.h"
#include "ui/ListGrid.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSqlQueryModel;
class QStackedWidget;
class QTableView;
class RecordNavigator;

// What sets one history window apart.
struct HistoryDescription
{
    QString className;
    QString caption;
    JobReports::History history;
    QString searchCaption;
    ListGrid::Columns matchColumns;
    ListGrid::Columns listColumns;
    bool showsJob = true;       // the job's condition, fault and remark under the matches
    bool hasNavigator = false;  // first, prior, next, last on the toolbar
};

// The repair and part histories: a search page (a search box, Enter for every row that contains
// the text, "ดูทั้งหมด" for the list of every row, "พิมพ์" for the matches' report) and a list
// page from which a row is taken back into an exact search. They only read.
class HistoryWindow : public DataWindow
{
    Q_OBJECT
public:
    ~HistoryWindow() override;

    // Enter in the search box: every row whose column contains the box text.
    void search();
    // "ดูทั้งหมด": the list page over every row.
    void showAll();
    // A double-click on row of the list page, or "กลับ" (row -1: the list's current row):
    // back to the search page with an exact search for that row's column.
    void takeFromList(int row = -1);
    // "พิมพ์": the report of the rows matched now.
    void print();
    // "Excel": the printed history as a workbook or CSV file.
    void exportExcel();
    Report::ReportDocument document();
    // The matched rows as the report lays them out.
    Report::ReportRows matchedRows() const;

    QLineEdit *searchBox() const { return m_box; }
    QTableView *matchGrid() const { return m_matchGrid; }
    QTableView *listGrid() const { return m_listGrid; }
    QSqlQueryModel *matches() const { return m_matches; }
    QSqlQueryModel *list() const { return m_list; }
    bool onListPage() const;
    QString lastSql() const { return m_lastSql; }
    // The condition, fault and remark shown for the current match.
    QStringList jobDetails() const;
    QPushButton *button(const QString &text) const;

protected:
    HistoryWindow(HistoryDescription desc, QWidget *parent);
    void firstShow() override;
    void closeData() override;
    void showEvent(QShowEvent *e) override;

private:
    void run(const ReportQuery &q);
    void currentMatchChanged();
    void moveTo(int where);

    HistoryDescription m_desc;
    QStackedWidget *m_pages;
    QLineEdit *m_box;
    QTableView *m_matchGrid;
    QTableView *m_listGrid;
    QSqlQueryModel *m_matches;
    QSqlQueryModel *m_list;
    ReportQuery m_matchQuery; // the statement of the matches shown, for a header's order
    QLineEdit *m_status = nullptr;
    QLineEdit *m_damage = nullptr;
    QLineEdit *m_remark = nullptr;
    RecordNavigator *m_navigator = nullptr;
    QString m_lastSql;
    bool m_placed = false;
};
