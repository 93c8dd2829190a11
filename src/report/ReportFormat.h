#pragma once

#include <QDate>
#include <QString>

namespace Report {

// A number through a mask such as "###,###,##0.00": "," asks for thousands separators, the
// "0" and "#" after the point give the fixed and the optional decimals, the "0" before it the
// fewest integer digits.
QString formatMasked(double value, const QString &mask);

// The print date as the reports show it: dd/mm/yyyy with the Buddhist-era year.
QString printDateText(const QDate &d);

} // namespace Report
