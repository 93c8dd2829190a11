#pragma once

#include "ui/RegisterWindow.h"

// The mechanic and the staff registers: the same window over `maker` (prefix mak) and `sale`
// (prefix sale).
class WorkerRegister : public RegisterWindow
{
    Q_OBJECT
public:
    struct Texts
    {
        QString className, logicalName, caption, table, prefix, codeLabel, codeHint, nameLabel;
    };
    explicit WorkerRegister(const Texts &t, QWidget *parent = nullptr);

private:
    static RegisterDescription describe(const Texts &t);
};
