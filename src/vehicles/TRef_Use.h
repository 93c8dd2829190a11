#pragma once

#include "ui/LogWindow.h"

// The usage log: every use of the chosen vehicle, with its driver picked by name.
class TRef_Use : public LogWindow
{
    Q_OBJECT
public:
    explicit TRef_Use(QWidget *parent = nullptr);
    // What the window is made from: its statements among them.
    static LogDescription log();

protected:
    void showRecord(const QSqlRecord &r) override;
    void completeParams(SqlParams &params) override;
    void picked(const QSqlRecord &row) override;
};
