#pragma once

#include "maintenance/HistoryWindow.h"

// The jobs a part was used on, found by its code.
class Thistory_pt : public HistoryWindow
{
    Q_OBJECT
public:
    explicit Thistory_pt(QWidget *parent = nullptr);
};
