#pragma once

#include <QString>

class Connection;

// A name shown beside a code is looked up, never stored. One row at a time for a form, and for a
// whole list in the list's own statement (a left join), never one query per row.
namespace Lookups {

// The driver's name for a code; empty when no driver has it.
QString driverName(Connection &c, const QString &perNo);
// The first driver's code whose name is exactly the text; "-----" when there is none.
QString driverCodeByName(Connection &c, const QString &perName);

// For a list statement: the column "mper_name", the name of the driver whose code is the list's
// codeColumn, or "-----" when no driver has it. Put driverNameColumn() in the select list and
// driverNameJoin(codeColumn) after the list's table.
QString driverNameColumn();
QString driverNameJoin(const QString &codeColumn);

} // namespace Lookups
