/*
 * Thin wrappers that pass report numbers and dates on to the core formatting helpers.
 */
#include "report/ReportFormat.h"

#include "core/NumberFormat.h"
#include "core/ThaiDate.h"

namespace Report {

QString formatMasked(double value, const QString &mask)
{
    return formatNumber(value, mask);
}

QString printDateText(const QDate &d)
{
    return DateToThaiText(d);
}

} // namespace Report
