#pragma once

#include "maintenance/HistoryWindow.h"

// The jobs brought in by an owner, found by the name.
class Thistory_na : public HistoryWindow
{
    Q_OBJECT
public:
    explicit Thistory_na(QWidget *parent = nullptr);
};
