#include "report/ReportFormat.h"

#include <cmath>

namespace Report {

QString formatMasked(double value, const QString &mask)
{
    const int point = int(mask.indexOf(QLatin1Char('.')));
    const QString intPart = point < 0 ? mask : mask.left(point);
    const QString decPart = point < 0 ? QString() : mask.mid(point + 1);
    const int fixedDecimals = int(decPart.count(QLatin1Char('0')));
    const int decimals = fixedDecimals + int(decPart.count(QLatin1Char('#')));
    const int minInt = int(intPart.count(QLatin1Char('0')));
    const bool thousands = intPart.contains(QLatin1Char(','));

    QString digits = QString::number(std::fabs(value), 'f', decimals);
    QString whole = digits;
    QString frac;
    if (decimals > 0) {
        const int p = int(digits.indexOf(QLatin1Char('.')));
        whole = digits.left(p);
        frac = digits.mid(p + 1);
        while (frac.size() > fixedDecimals && frac.endsWith(QLatin1Char('0')))
            frac.chop(1);
    }
    if (whole == QLatin1String("0") && minInt == 0)
        whole.clear();
    while (whole.size() < minInt)
        whole.prepend(QLatin1Char('0'));
    if (thousands) {
        for (int i = int(whole.size()) - 3; i > 0; i -= 3)
            whole.insert(i, QLatin1Char(','));
    }
    QString out = whole;
    if (!frac.isEmpty())
        out += QLatin1Char('.') + frac;
    const bool isZero = (whole.isEmpty() || whole.count(QLatin1Char('0')) + whole.count(QLatin1Char(',')) == whole.size())
                        && frac.count(QLatin1Char('0')) == frac.size();
    if (value < 0 && !isZero)
        out.prepend(QLatin1Char('-'));
    return out;
}

QString printDateText(const QDate &d)
{
    if (!d.isValid())
        return QStringLiteral("  /  /    ");
    return QStringLiteral("%1/%2/%3")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.year() + 543, 4, 10, QLatin1Char('0'));
}

} // namespace Report
