#pragma once

#include "vehicles/VehicleReportWindow.h"

class ThaiDatePicker;

// The vehicle uses between two days.
class Trep_project_use : public VehicleReportWindow
{
    Q_OBJECT
public:
    explicit Trep_project_use(QWidget *parent = nullptr);
    ThaiDatePicker *beginPicker() const { return m_begin; }
    ThaiDatePicker *endPicker() const { return m_end; }

protected:
    void firstShow() override {}
    VehicleReports::Query composeQuery() override;
    Report::ReportLayout printLayout(int which) const override;

private:
    ThaiDatePicker *m_begin;
    ThaiDatePicker *m_end;
};
