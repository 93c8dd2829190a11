/*
 * Opens the worker register with the texts for office staff over table sale, using sale also as
 * its fifth text, with a five-digit note.
 */
#include "registers/TRef_Sale_Sql.h"

TRef_Sale_Sql::TRef_Sale_Sql(QWidget *parent)
    : WorkerRegister({QStringLiteral("TRef_Sale_Sql"), QStringLiteral("d_sale"), QStringLiteral(" ทะเบียนพนักงาน"),
                      QStringLiteral("sale"), QStringLiteral("sale"), QStringLiteral("รหัสพนักงาน"),
                      QStringLiteral("( ไม่เกิน 5 หลัก )"), QStringLiteral("ชื่อพนักงาน")},
                     parent)
{
}
