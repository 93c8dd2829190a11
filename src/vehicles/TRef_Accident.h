#pragma once

#include "vehicles/VehicleLogWindow.h"

// The accident log: the usage log's pattern with the accident's boxes; the driver's code is
// stored as typed or picked.
class TRef_Accident : public VehicleLogWindow
{
    Q_OBJECT
public:
    explicit TRef_Accident(QWidget *parent = nullptr);

protected:
    void showRecord(const QSqlRecord &r) override;
    SqlParams recordParams() override;
    void driverChosen(const QString &perNo, const QString &perName) override;
};
