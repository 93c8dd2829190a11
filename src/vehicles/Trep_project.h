#pragma once

#include "vehicles/VehicleReportWindow.h"

class QComboBox;

// The vehicle register report, by status.
class Trep_project : public VehicleReportWindow
{
    Q_OBJECT
public:
    explicit Trep_project(QWidget *parent = nullptr);
    QComboBox *statusList() const { return m_status; }

protected:
    void firstShow() override;
    VehicleReports::Query composeQuery() override;
    Report::ReportLayout printLayout(int which) const override;

private:
    QComboBox *m_status;
};
