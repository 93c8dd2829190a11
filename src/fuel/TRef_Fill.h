#pragma once

#include "ui/LogWindow.h"

// Fuel intake: the deliveries into one tank, chosen by code or name, listed in a grid in date
// order; a record is added or changed on an entry page of its own.
class TRef_Fill : public LogWindow
{
    Q_OBJECT
public:
    explicit TRef_Fill(QWidget *parent = nullptr);
    // What the window is made from: its statements among them.
    static LogDescription log();
};
