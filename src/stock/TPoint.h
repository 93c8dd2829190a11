#pragma once

#include "ui/DataWindow.h"

class QRadioButton;
class QPushButton;

// The re-order report: the parts whose quantity on hand is below their re-order point.
class TPoint : public DataWindow
{
    Q_OBJECT
public:
    explicit TPoint(QWidget *parent = nullptr);

public slots:
    void runReport();

protected:
    void firstShow() override;

private:
    QRadioButton *m_byCode;
    QRadioButton *m_byName;
    QPushButton *m_reportButton;
    QPushButton *m_closeButton;
};
