/*
 * Declares the mechanics register, a WorkerRegister with fixed texts.
 */
#pragma once

#include "registers/WorkerRegister.h"

// Mechanics.
class TRef_Maker_Sql : public WorkerRegister
{
    Q_OBJECT
public:
    explicit TRef_Maker_Sql(QWidget *parent = nullptr);
};
