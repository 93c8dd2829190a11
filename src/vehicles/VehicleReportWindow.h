#pragma once

#include "ui/DataWindow.h"
#include "report/ReportLayout.h"
#include "ui/ListGrid.h"
#include "vehicles/VehicleReports.h"

class QGridLayout;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QSqlQueryModel;
class QTableView;

// The vehicle report windows: criteria, a sort choice, "ประมวลผล" into a grid, and two print
// buttons that preview the two printed layouts of the same rows. They only read.
class VehicleReportWindow : public DataWindow
{
    Q_OBJECT
public:
    ~VehicleReportWindow() override;

    // "ประมวลผล": composes the statement for the criteria and the sort choice and fills the grid.
    void process();
    // "พิมพ์รายงาน 1 " / "พิมพ์รายงาน 2": the preview of a printed layout of the grid's rows.
    void printReport(int which);
    void setSortChoice(int index);
    int sortChoice() const;

    int rowCount() const;
    QString cell(int row, const QString &column) const;
    QString lastSql() const { return m_lastSql; }
    QTableView *grid() const { return m_grid; }
    // The laid-out pages the print button would show.
    Report::ReportDocument document(int which);

protected:
    VehicleReportWindow(const QString &caption, const QStringList &sortChoices,
                        const ListGrid::Columns &gridColumns, QWidget *parent);

    // The criteria area, for the subclass's boxes.
    QGridLayout *criteria() const { return m_criteria; }
    virtual VehicleReports::Query composeQuery() = 0;
    virtual Report::ReportLayout printLayout(int which) const = 0;
    void closeData() override;

private:
    ListGrid::Columns m_gridColumns;
    QGridLayout *m_criteria;
    QGroupBox *m_sortBox;
    QVector<QRadioButton *> m_sort;
    QSqlQueryModel *m_result;
    QTableView *m_grid;
    QString m_lastSql;
    bool m_processed = false;
};
