#pragma once

#include "core/AppTexts.h"
#include "data/Connection.h"
#include "report/ReportCommand.h"
#include "report/ReportDocument.h"
#include "report/ReportLayout.h"
#include "report/ReportQuery.h"
#include "report/ReportRow.h"

#include <QDate>
#include <QVector>

// The vehicle reports: the register by status, the uses by date range and the accidents by
// vehicle and driver. The report windows and the command line compose their statements and
// lay out their printed pages here.
namespace VehicleReports {

inline const QString &allText = AppTexts::allRows;

using Query = ReportQuery;
using Report::run;

// Vehicle register. NotChosen: the status list has no entry selected (no criteria line).
enum class Status { NotChosen, All, Working, Damaged };
enum class ProjectOrder { Code, Type, Year, Owner };
Query projectQuery(Status status, ProjectOrder order);

// Uses between two days, both included, on the date twin.
enum class UseOrder { Code, Date };
Query useQuery(const QDate &begin, const QDate &end, UseOrder order);

// Accidents of a vehicle and a driver, each either a code (as chosen or typed) or "ทั้งหมด".
enum class AccidentOrder { Code, Date };
Query accidentQuery(const QString &vehicle, const QString &driver, AccidentOrder order);

// The two printed layouts of each report.
Report::ReportLayout projectLayout(int which);
Report::ReportLayout useLayout(int which);
Report::ReportLayout accidentLayout(int which);

} // namespace VehicleReports
