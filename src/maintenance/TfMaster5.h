#pragma once

#include "maintenance/JobReportWindow.h"

// The owners who brought jobs in a range, every owner or one.
class TfMaster5 : public JobReportWindow
{
    Q_OBJECT
public:
    explicit TfMaster5(QWidget *parent = nullptr);

protected:
    ReportQuery composeQuery() override;
    Report::ReportLayout printLayout(int which) const override;
    ReportQuery namesQuery() const override;
};
