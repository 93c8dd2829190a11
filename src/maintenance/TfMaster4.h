#pragma once

#include "maintenance/JobReportWindow.h"

// The jobs finished and not yet handed back.
class TfMaster4 : public JobReportWindow
{
    Q_OBJECT
public:
    explicit TfMaster4(QWidget *parent = nullptr);

protected:
    ReportQuery composeQuery() override;
    Report::ReportLayout printLayout(int which) const override;
};
