#pragma once

#include "vehicles/VehicleReportWindow.h"

class QDateEdit;

// The vehicle uses between two days.
class Trep_project_use : public VehicleReportWindow
{
    Q_OBJECT
public:
    explicit Trep_project_use(QWidget *parent = nullptr);
    QDateEdit *beginPicker() const { return m_begin; }
    QDateEdit *endPicker() const { return m_end; }

protected:
    void firstShow() override {}
    VehicleReports::Query composeQuery() override;
    Report::ReportLayout printLayout(int which) const override;

private:
    QDateEdit *m_begin;
    QDateEdit *m_end;
};
