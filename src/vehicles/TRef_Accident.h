#pragma once

#include "ui/LogWindow.h"

// The accident log: the usage log's pattern with the accident's boxes; the driver's code is
// stored as typed or picked.
class TRef_Accident : public LogWindow
{
    Q_OBJECT
public:
    explicit TRef_Accident(QWidget *parent = nullptr);
    // What the window is made from: its statements among them.
    static LogDescription log();

protected:
    void showRecord(const QSqlRecord &r) override;
    void picked(const QSqlRecord &row) override;
};
