#pragma once

#include <QDate>
#include <QString>

namespace Report {

// A number through a mask such as "###,###,##0.00", as every screen and report shows it.
QString formatMasked(double value, const QString &mask);

// The print date as the reports show it: dd/mm/yyyy with the Buddhist-era year.
QString printDateText(const QDate &d);

} // namespace Report
