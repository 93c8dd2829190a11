/*
 * Declares the accident report window. It holds its vehicle and driver lists, which the
 * constructor creates and which vehicleList and driverList expose to other code.
 */
#pragma once

#include "ui/ReportWindow.h"

class QComboBox;

// The accidents by vehicle and driver.
class Trep_accident : public ReportWindow
{
    Q_OBJECT
public:
    explicit Trep_accident(QWidget *parent = nullptr);
    QComboBox *vehicleList() const { return m_vehicle; }
    QComboBox *driverList() const { return m_driver; }

protected:
    void firstShow() override;
    ReportQuery composeQuery() override;
    Report::ReportLayout printLayout(int which) const override;

private:
    QComboBox *m_vehicle;
    QComboBox *m_driver;
};
