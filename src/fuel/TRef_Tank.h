#pragma once

#include "ui/RegisterWindow.h"

// Fuel tanks: a compact register of code and name, keyed by its auto number.
class TRef_Tank : public RegisterWindow
{
    Q_OBJECT
public:
    explicit TRef_Tank(QWidget *parent = nullptr);
};
