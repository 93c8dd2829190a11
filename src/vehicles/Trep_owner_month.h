#pragma once

#include "ui/ReportWindow.h"
#include "vehicles/OwnerStatement.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class ThaiDatePicker;

// The monthly statement of each owner or department: vehicles, uses, distance, litres and their
// cost, repair jobs and their amounts, cost per km, with the totals under the grid.
class Trep_owner_month : public ReportWindow
{
    Q_OBJECT
public:
    explicit Trep_owner_month(QWidget *parent = nullptr);

    ThaiDatePicker *fromPicker() const { return m_from; }
    ThaiDatePicker *toPicker() const { return m_to; }
    QDoubleSpinBox *priceBox() const { return m_price; }
    QComboBox *ownerList() const { return m_owner; }
    QLabel *totalLabel() const { return m_total; }
    OwnerStatement::Criteria currentCriteria() const;
    Report::ReportDocument document(int which) override;

protected:
    void firstShow() override;
    ReportQuery composeQuery() override;
    Report::ReportLayout printLayout(int which) const override;
    void processed() override;

private:
    ThaiDatePicker *m_from;
    ThaiDatePicker *m_to;
    QDoubleSpinBox *m_price;
    QComboBox *m_owner;
    QLabel *m_total;
    OwnerStatement::Criteria m_ranWith;
};
