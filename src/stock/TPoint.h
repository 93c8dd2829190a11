#pragma once

#include "ui/ReportWindow.h"

// The re-order report: the parts whose quantity on hand is below their re-order point. It has
// no grid: "&รายงาน" runs the report in the chosen order and previews it.
class TPoint : public ReportWindow
{
    Q_OBJECT
public:
    explicit TPoint(QWidget *parent = nullptr);

protected:
    void firstShow() override;
    ReportQuery composeQuery() override;
    Report::ReportLayout printLayout(int which) const override;
};
