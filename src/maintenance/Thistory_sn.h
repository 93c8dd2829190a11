#pragma once

#include "maintenance/HistoryWindow.h"

// The repair history of a vehicle, found by its registration number or SN.
class Thistory_sn : public HistoryWindow
{
    Q_OBJECT
public:
    explicit Thistory_sn(QWidget *parent = nullptr);
};
