/*
 * Opens the customer-shaped register over table supply as the suppliers window, passing true so
 * that a grid click ends the search.
 */
#include "registers/TRef_Supply_Sql.h"

TRef_Supply_Sql::TRef_Supply_Sql(QWidget *parent)
    : CustomerTableRegister({QStringLiteral("TRef_Supply_Sql"), QStringLiteral("d_supply"),
                             QStringLiteral(" ทะเบียนผู้ขาย"), QStringLiteral("supply"),
                             QStringLiteral("รหัสผู้ขาย"), QStringLiteral("ชื่อผู้ขาย"), true},
                            parent)
{
}
