/*
 * Opens the worker register with the texts for mechanics over table maker, with an empty seventh
 * text where the staff register passes its digit-limit note.
 */
#include "registers/TRef_Maker_Sql.h"

TRef_Maker_Sql::TRef_Maker_Sql(QWidget *parent)
    : WorkerRegister({QStringLiteral("TRef_Maker_Sql"), QStringLiteral("d_maker"), QStringLiteral(" ทะเบียนช่าง"),
                      QStringLiteral("maker"), QStringLiteral("mak"), QStringLiteral("รหัสช่าง"), QString(),
                      QStringLiteral("ชื่อช่าง")},
                     parent)
{
}
