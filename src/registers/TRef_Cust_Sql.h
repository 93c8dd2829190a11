/*
 * Declares the owners register, a customer-table register with fixed texts.
 */
#pragma once

#include "registers/CustomerTableRegister.h"

// Owners and departments.
class TRef_Cust_Sql : public CustomerTableRegister
{
    Q_OBJECT
public:
    explicit TRef_Cust_Sql(QWidget *parent = nullptr);
};
