#pragma once

#include "ui/ReportWindow.h"

class QComboBox;

// The dispensing records of one fuel type or of all, in the chosen order, with their total.
class Trep_fuel : public ReportWindow
{
    Q_OBJECT
public:
    explicit Trep_fuel(QWidget *parent = nullptr);
    QComboBox *fuelTypeList() const { return m_type; }

protected:
    void firstShow() override;
    ReportQuery composeQuery() override;
    Report::ReportLayout printLayout(int which) const override;

private:
    QComboBox *m_type;
};
