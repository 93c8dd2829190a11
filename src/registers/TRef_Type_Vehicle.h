#pragma once

#include "ui/RegisterWindow.h"

// Vehicle types: a compact register of code and name.
class TRef_Type_Vehicle : public RegisterWindow
{
    Q_OBJECT
public:
    explicit TRef_Type_Vehicle(QWidget *parent = nullptr);
};
