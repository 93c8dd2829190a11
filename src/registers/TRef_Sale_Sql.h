/*
 * Declares the office staff register, a WorkerRegister with fixed texts.
 */
#pragma once

#include "registers/WorkerRegister.h"

// Office staff.
class TRef_Sale_Sql : public WorkerRegister
{
    Q_OBJECT
public:
    explicit TRef_Sale_Sql(QWidget *parent = nullptr);
};
