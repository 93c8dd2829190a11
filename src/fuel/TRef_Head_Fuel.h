#pragma once

#include "ui/RegisterWindow.h"

// Fuel dispensers: a compact register without a grid. A dispenser names its fuel type and,
// through the tank's name, the code of the tank it draws from.
class TRef_Head_Fuel : public RegisterWindow
{
    Q_OBJECT
public:
    explicit TRef_Head_Fuel(QWidget *parent = nullptr);

protected:
    void firstShow() override;
    void fillBoxes(const QSqlRecord &r) override;
    void completeParams(QHash<QString, QVariant> &values) override;
};
