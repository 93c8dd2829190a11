#pragma once

#include "report/ReportCommand.h"
#include "report/ReportDocument.h"
#include "report/ReportLayout.h"
#include "report/ReportQuery.h"
#include "report/ReportRow.h"

#include <QString>

// The fuel reports: the litres left in every tank, and the dispensing records of one fuel type
// or of all, in a chosen order, with their total. The report windows and the command line
// compose their statements and lay out their printed pages here.
namespace FuelReports {

using Report::run;

// Every tank with its litres left (FuelQuantity) as LITRES_LEFT, in the table's own order.
ReportQuery stockQuery();
Report::ReportLayout stockLayout();

// The fuel-type names the usage criterion offers after "ทั้งหมด".
QString fuelTypesSql();

// Dispensing records. A fuel type is matched with like, as chosen or typed ("%" selects by
// pattern); "ทั้งหมด" lists every record, those without a fuel type too.
enum class UsageOrder { FuelType, Date, BeginMeter, Vehicle };
ReportQuery usageQuery(const QString &fuelType, UsageOrder order);
// Report 1 with the fuel type, report 2 with the meter readings; both total the litres.
Report::ReportLayout usageLayout(int which);

} // namespace FuelReports
