#pragma once

#include "maintenance/JobReportWindow.h"

// The mechanics' shares of the jobs finished in a range, every mechanic or one.
class TfMaster6 : public JobReportWindow
{
    Q_OBJECT
public:
    explicit TfMaster6(QWidget *parent = nullptr);

protected:
    ReportQuery composeQuery() override;
    Report::ReportLayout printLayout(int which) const override;
    ReportQuery namesQuery() const override;
};
