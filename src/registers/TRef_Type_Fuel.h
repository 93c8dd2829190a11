#pragma once

#include "ui/RegisterWindow.h"

// Fuel types: a compact register that shows and takes only the name.
class TRef_Type_Fuel : public RegisterWindow
{
    Q_OBJECT
public:
    explicit TRef_Type_Fuel(QWidget *parent = nullptr);

protected:
    void completeParams(QHash<QString, QVariant> &values) override;
};
