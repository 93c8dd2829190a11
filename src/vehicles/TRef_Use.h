#pragma once

#include "vehicles/VehicleLogWindow.h"

// The usage log: every use of the chosen vehicle, with its driver picked by name.
class TRef_Use : public VehicleLogWindow
{
    Q_OBJECT
public:
    explicit TRef_Use(QWidget *parent = nullptr);

protected:
    void showRecord(const QSqlRecord &r) override;
    SqlParams recordParams() override;
    void driverChosen(const QString &perNo, const QString &perName) override;
};
