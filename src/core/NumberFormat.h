#pragma once

#include <QString>

// Number masks of the grids, screens and reports: "###,###,##0.00", "#######0.00", "#,##0",
// "##,###,###.##", "0.00".
//   0  a digit that is always shown (leading or trailing zero if need be)
//   #  a digit shown only when it is significant
//   ,  anywhere before the point: thousands separators every three digits
//   .  the decimal point (left out when no decimals are shown)
// Text before the first and after the last of these characters is kept as it is.
// Rounding is half away from zero on the number's shortest decimal form, so 1.005 with "0.00"
// gives "1.01" as a clerk expects, not "1.00" from its binary value. A result that rounds to zero
// has no minus sign.
QString formatNumber(double value, const QString &mask);

// Reads a number typed or shown with such a mask: blanks around it, a sign, thousands
// separators in groups of three, a decimal point. *ok (when given) is false and the result 0
// for anything else, the empty text included.
double parseNumber(const QString &text, bool *ok = nullptr);
