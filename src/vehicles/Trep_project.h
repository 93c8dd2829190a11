/*
 * Declares the register report window. Its single criterion list is created in the constructor and
 * exposed through statusList.
 */
#pragma once

#include "ui/ReportWindow.h"

class QComboBox;

// The vehicle register report, by status.
class Trep_project : public ReportWindow
{
    Q_OBJECT
public:
    explicit Trep_project(QWidget *parent = nullptr);
    QComboBox *statusList() const { return m_status; }

protected:
    void firstShow() override;
    ReportQuery composeQuery() override;
    Report::ReportLayout printLayout(int which) const override;

private:
    QComboBox *m_status;
};
