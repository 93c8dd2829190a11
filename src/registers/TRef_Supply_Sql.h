#pragma once

#include "registers/CustomerTableRegister.h"

// Suppliers: the owner window over `supply`; a click in the search grid ends the search.
class TRef_Supply_Sql : public CustomerTableRegister
{
    Q_OBJECT
public:
    explicit TRef_Supply_Sql(QWidget *parent = nullptr);
};
