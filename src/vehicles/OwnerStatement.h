#pragma once

#include "report/ReportDocument.h"
#include "report/ReportLayout.h"
#include "report/ReportQuery.h"
#include "report/ReportRow.h"

#include <QDate>
#include <QString>
#include <optional>

// The statement of each owner or department for a month or a range of days: its vehicles, their
// uses and distance (UsageDistance), the litres dispensed into them and what they cost at the
// price given, the repair jobs received for the owner and their amounts, and the cost per km.
// One statement of grouped sums joined to the owners; the window and the command line share it.
namespace OwnerStatement {

struct Criteria
{
    QDate from;
    QDate to;
    double pricePerLitre = 0;
    std::optional<QString> owner; // one owner's code; none: every owner with something to show
};

// Columns: CUST_NO, CUST_NAME, VEHICLES, USES, DISTANCE, LITRES, FUEL_COST, JOBS, JOB_AMOUNT,
// COST_PER_KM (fuel and repairs over the distance; empty without a distance).
ReportQuery query(const Connection &c, const Criteria &criteria);

// The totals row worked out from the detail rows: the sums, and the cost per km of the sums.
struct Totals
{
    double vehicles = 0, uses = 0, distance = 0, litres = 0, fuelCost = 0, jobs = 0, jobAmount = 0;
    std::optional<double> costPerKm;
};
Totals totals(const Report::ReportRows &rows);

QString criteriaText(const Criteria &criteria);
Report::ReportLayout layout(const Criteria &criteria, const Totals &totals);
Report::ReportDocument report(const Criteria &criteria, const Report::ReportRows &rows);

} // namespace OwnerStatement
