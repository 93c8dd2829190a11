#pragma once

#include "ui/DataWindow.h"
#include "stock/StockReports.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QRadioButton;
class QSqlQueryModel;
class QTableView;

// The parts listing: six searches over the parts register, each part with its quantity on
// hand, and the printed list of the parts found.
class Tfind_product_code : public DataWindow
{
    Q_OBJECT
public:
    explicit Tfind_product_code(QWidget *parent = nullptr);

    QSqlQueryModel *model() const { return m_model; }

public slots:
    void runSearch();
    void printList();

protected:
    void firstShow() override;

private:
    void searchChosen(int id);
    void cellClicked(const QModelIndex &index);
    void rowDoubleClicked(const QModelIndex &index);
    StockReports::PartSearch currentSearch() const;

    QButtonGroup *m_searches;
    QLabel *m_boxLabel;
    QLineEdit *m_box;
    QRadioButton *m_byName;
    QRadioButton *m_byCode;
    QPushButton *m_printButton;
    QPushButton *m_closeButton;
    QTableView *m_grid;
    QSqlQueryModel *m_model;
};
