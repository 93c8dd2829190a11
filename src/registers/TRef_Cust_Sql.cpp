/*
 * Opens the customer-shaped register over table customer as the owners and departments window,
 * where a grid click does not end the search.
 */
#include "registers/TRef_Cust_Sql.h"

TRef_Cust_Sql::TRef_Cust_Sql(QWidget *parent)
    : CustomerTableRegister({QStringLiteral("TRef_Cust_Sql"), QStringLiteral("d_cust"),
                             QStringLiteral(" ทะบียนผู้ครอบครอง / หน่วยงาน"), QStringLiteral("customer"),
                             QStringLiteral("รหัสผู้ครอบครอง"), QStringLiteral("ชื่อผู้ครอบครอง"), false},
                            parent)
{
}
