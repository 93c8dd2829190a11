#include "report/ReportFormat.h"

#include "common/NumberFormat.h"
#include "common/ThaiDate.h"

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
