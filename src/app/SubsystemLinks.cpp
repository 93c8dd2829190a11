/*
 * Points the parts register's label-sheet hook at stock label printing, parented to whichever
 * window is active.
 */
#include "app/SubsystemLinks.h"

#include "registers/TRef_Part_Sql.h"
#include "stock/Tpbarcode13.h"

#include <QApplication>

namespace SubsystemLinks {

void install()
{
    TRef_Part_Sql::setLabelSheetOpener([](const QString &code, const QString &name) {
        Tpbarcode13::printLabels(code, name, QApplication::activeWindow());
    });
}

} // namespace SubsystemLinks
