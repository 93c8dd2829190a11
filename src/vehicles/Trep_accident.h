#pragma once

#include "vehicles/VehicleReportWindow.h"

class QComboBox;

// The accidents by vehicle and driver.
class Trep_accident : public VehicleReportWindow
{
    Q_OBJECT
public:
    explicit Trep_accident(QWidget *parent = nullptr);
    QComboBox *vehicleList() const { return m_vehicle; }
    QComboBox *driverList() const { return m_driver; }

protected:
    void firstShow() override;
    VehicleReports::Query composeQuery() override;
    Report::ReportLayout printLayout(int which) const override;

private:
    QComboBox *m_vehicle;
    QComboBox *m_driver;
};
