#pragma once

#include "maintenance/JobReportWindow.h"

// The repair operations received in a range, by status.
class TfMaster3 : public JobReportWindow
{
    Q_OBJECT
public:
    explicit TfMaster3(QWidget *parent = nullptr);

protected:
    ReportQuery composeQuery() override;
    Report::ReportLayout printLayout(int which) const override;
};
