#pragma once

#include "ui/RegisterWindow.h"

// The owner and the supplier registers: one window over a table with the columns of
// `customer`, which also checks the credit term before it saves.
class CustomerTableRegister : public RegisterWindow
{
    Q_OBJECT
public:
    struct Texts
    {
        QString className, logicalName, caption, table, codeLabel, nameLabel;
        bool gridClickEnds = false;
    };
    explicit CustomerTableRegister(const Texts &t, QWidget *parent = nullptr);

protected:
    bool checkBeforeWrite() override;

private:
    static RegisterDescription describe(const Texts &t);
};
