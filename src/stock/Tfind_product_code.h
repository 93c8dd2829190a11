#pragma once

#include "ui/ReportWindow.h"
#include "stock/StockReports.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QModelIndex;

// The parts listing: six searches over the parts register, each part with its quantity on
// hand, and the printed list of the parts found. The searches are its criteria: Enter in the
// box or a click on a search runs it, as "ประมวลผล" does elsewhere.
class Tfind_product_code : public ReportWindow
{
    Q_OBJECT
public:
    explicit Tfind_product_code(QWidget *parent = nullptr);

    QSqlQueryModel *model() const { return resultModel(); }

protected:
    void firstShow() override;
    ReportQuery composeQuery() override;
    Report::ReportLayout printLayout(int which) const override;
    void processed() override;

private:
    void searchChosen(int id);
    void cellClicked(const QModelIndex &index);
    void rowDoubleClicked(const QModelIndex &index);
    StockReports::PartSearch currentSearch() const;

    QButtonGroup *m_searches;
    QLabel *m_boxLabel;
    QLineEdit *m_box;
};
