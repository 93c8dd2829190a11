/*
 * Declares the drivers register, a plain RegisterWindow.
 */
#pragma once

#include "ui/RegisterWindow.h"

// Drivers.
class TRef_Drive : public RegisterWindow
{
    Q_OBJECT
public:
    explicit TRef_Drive(QWidget *parent = nullptr);
};
