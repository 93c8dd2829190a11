/*
 * Declares the vehicle-use report window. It keeps its two date pickers, exposed through
 * beginPicker and endPicker, and its firstShow is empty because it has no lists to load.
 */
#pragma once

#include "ui/ReportWindow.h"

class ThaiDatePicker;

// The vehicle uses between two days.
class Trep_project_use : public ReportWindow
{
    Q_OBJECT
public:
    explicit Trep_project_use(QWidget *parent = nullptr);
    ThaiDatePicker *beginPicker() const { return m_begin; }
    ThaiDatePicker *endPicker() const { return m_end; }

protected:
    void firstShow() override {}
    ReportQuery composeQuery() override;
    Report::ReportLayout printLayout(int which) const override;

private:
    ThaiDatePicker *m_begin;
    ThaiDatePicker *m_end;
};
