#pragma once

#include "ui/ReportWindow.h"

// The litres left in every tank, worked out afresh each time it runs.
class Trep_stock_fuel : public ReportWindow
{
    Q_OBJECT
public:
    explicit Trep_stock_fuel(QWidget *parent = nullptr);

protected:
    void firstShow() override;
    ReportQuery composeQuery() override;
    Report::ReportLayout printLayout(int which) const override;
};
