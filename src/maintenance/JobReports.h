#pragma once

#include "core/Money.h"
#include "data/Connection.h"
#include "report/ReportDocument.h"
#include "report/ReportLayout.h"
#include "report/ReportQuery.h"
#include "report/ReportRow.h"

#include <QDate>
#include <QString>
#include <optional>

// The job reports and the repair and part histories: their statements, totals and printed
// layouts, shared by the windows and the command line. Everything here only reads the job
// tables `service` and `service1`.
namespace JobReports {

// ---- Repair category ---------------------------------------------------------------------

// CATAGORY of the settings row: "0" vehicles, "1" air conditioning, "2" other equipment.
// Anything else reads as "0".
QString readCategory(Connection &c);
// The start-date caption of the range windows.
QString startDateCaption(const QString &category);

// ---- Date range --------------------------------------------------------------------------

// Job dates are dd/mm/yyyy texts with Buddhist-era years; a range compares them as yyyymmdd.
// The statement's side (an index on the same expression serves it) and the picker's side.
QString serviceDateKeySql();
QString dateKey(const QDate &d);
// A start after the end finds nothing; the windows and the command line say so with this.
inline const QString reversedRangeText
    = QStringLiteral("วันที่เริ่มต้นอยู่หลังวันที่สิ้นสุด จึงไม่มีรายการในช่วงนี้");
bool isReversed(const QDate &begin, const QDate &end);
// The pickers' start: the first and last day of the month of today.
QDate monthStart(const QDate &today = QDate::currentDate());
QDate monthEnd(const QDate &day);

// ---- Job reports -------------------------------------------------------------------------

// Repair operations received in a range, by status; newest job first.
enum class Status { InRepair, Finished, Returned, All };
ReportQuery operationsQuery(Status status, const QDate &begin, const QDate &end);
// Every job finished and not yet returned, whatever its dates; newest first.
ReportQuery openJobsQuery();
// Jobs received in a range, of every owner or of one (exact name).
ReportQuery ownersQuery(const QDate &begin, const QDate &end, const std::optional<QString> &owner,
                        const QString &category);
// The owners' names of the range for the drop-down: distinct, not empty, in order.
ReportQuery ownerNamesQuery(const QDate &begin, const QDate &end);
// Jobs finished or returned in a range, of every mechanic or of one (exact name).
ReportQuery mechanicsQuery(const QDate &begin, const QDate &end, const std::optional<QString> &mechanic);
ReportQuery mechanicNamesQuery(const QDate &begin, const QDate &end);
QStringList names(Connection &c, const ReportQuery &namesQuery);

// Sum of an amount column, each value taken as an exact four-decimal amount.
Money sum(const Report::ReportRows &rows, const QString &column);

Report::ReportLayout operationsLayout(const QString &category, Money total);
Report::ReportLayout openJobsLayout(const QString &category, Money total);
Report::ReportLayout ownersLayout(const QString &category, Money total);
Report::ReportLayout mechanicsLayout(Money total, Money forMaker);
// The layouts with their totals worked out from the rows.
Report::ReportDocument operationsReport(const Report::ReportRows &rows, const QString &category);
Report::ReportDocument openJobsReport(const Report::ReportRows &rows, const QString &category);
Report::ReportDocument ownersReport(const Report::ReportRows &rows, const QString &category);
Report::ReportDocument mechanicsReport(const Report::ReportRows &rows);

// ---- Histories ---------------------------------------------------------------------------

enum class History { Vehicle, Owner, Part };
// Contains: the text anywhere in the searched column (the empty text matches every row);
// the pattern is the text between two "%", so a "%" or "_" typed is a wildcard too.
// Exact: the column equals the text, every character as typed.
enum class Match { Contains, Exact };
// The searched column: SER_NO1, CUST_NAME, or the line's SPR_NO.
QString searchedColumn(History h);
ReportQuery historyQuery(History h, Match match, const QString &text);
// Every job, or every job line with its job's date.
ReportQuery historyListQuery(History h);
Report::ReportLayout historyLayout(History h);

} // namespace JobReports
