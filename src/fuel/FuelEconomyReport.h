#pragma once

#include "core/FuelEconomy.h"
#include "report/ReportDocument.h"
#include "report/ReportLayout.h"
#include "report/ReportRow.h"

#include <QString>

class Connection;

// Fuel economy of every vehicle month in a range of months: the distance from the usage log's
// readings, the litres dispensed, km per litre against the vehicle's own 12-month median, and
// the usage records whose readings could not be counted. The window and the command line share
// it.
namespace FuelEconomyReport {

struct Criteria
{
    int firstMonth = 0; // FuelEconomy::monthIndex()
    int lastMonth = 0;
    double thresholdPercent = 20;
    bool flaggedOnly = false;
};

// The range's months: from the month of from to the month of to.
Criteria criteria(const QDate &from, const QDate &to, double thresholdPercent, bool flaggedOnly);
// The first and last day the statements read for the shown months; the first lies eleven months
// earlier, for the medians of the first months shown.
QDate readFrom(const Criteria &c);
QDate readTo(const Criteria &c);

// Distance and litres of each vehicle month in one statement, ordered by vehicle and month.
FuelEconomy::MonthTable readMonths(Connection &c, const Criteria &criteria);

// One row per shown vehicle month: PRO_NO, PRO_NAME, MONTH_TEXT, DISTANCE, LITRES,
// KM_PER_LITRE, MEDIAN, BELOW_PERCENT (empty where there is no figure) and FLAG
// ("ผิดปกติ" on a month flagged).
Report::ReportRows rows(Connection &c, const Criteria &criteria);
inline const QString flagText = QStringLiteral("ผิดปกติ");

// The usage records of the shown months whose readings do not count: PRO_NO, USE_DATE,
// METER_BEG, METER_END, PROBLEM (why, in words), USE_AUTO.
Report::ReportRows problems(Connection &c, const Criteria &criteria);
inline const QString notNumberText = QStringLiteral("เลขไมล์ไม่ใช่ตัวเลข");
inline const QString backwardsText = QStringLiteral("เลขไมล์สิ้นสุดน้อยกว่าเลขไมล์เริ่มต้น");

// "เดือน 01/2569 ถึง 03/2569  ต่ำกว่าค่ามัธยฐาน 12 เดือนเกิน 20 %"
QString criteriaText(const Criteria &criteria);
// Report 1: the vehicle months; report 2: the data problems.
Report::ReportLayout economyLayout(const Criteria &criteria);
Report::ReportLayout problemsLayout(const Criteria &criteria);
Report::ReportDocument report(Connection &c, const Criteria &criteria, int which);

} // namespace FuelEconomyReport
