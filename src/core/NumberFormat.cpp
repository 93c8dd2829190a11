#include "core/NumberFormat.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {

struct Mask
{
    QString prefix;
    QString suffix;
    int minInt = 0;     // digits always shown before the point
    bool thousands = false;
    int minDec = 0;     // decimals always shown
    int maxDec = 0;     // decimals shown at most
};

bool isMaskChar(QChar c)
{
    return c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char(',')
           || c == QLatin1Char('.');
}

Mask readMask(const QString &mask)
{
    Mask m;
    int first = 0;
    while (first < mask.size() && !isMaskChar(mask.at(first)))
        ++first;
    int last = mask.size() - 1;
    while (last >= first && !isMaskChar(mask.at(last)))
        --last;
    m.prefix = mask.left(first);
    m.suffix = mask.mid(last + 1);
    const QString body = mask.mid(first, last - first + 1);

    const int point = body.indexOf(QLatin1Char('.'));
    const QString intPart = point < 0 ? body : body.left(point);
    const QString decPart = point < 0 ? QString() : body.mid(point + 1);

    m.thousands = intPart.contains(QLatin1Char(','));
    // Every digit place from the first 0 to the point is shown.
    const int firstZero = intPart.indexOf(QLatin1Char('0'));
    if (firstZero >= 0) {
        for (int i = firstZero; i < intPart.size(); ++i)
            if (intPart.at(i) == QLatin1Char('0') || intPart.at(i) == QLatin1Char('#'))
                ++m.minInt;
    }
    // Decimals up to the last 0 are shown; those after it only when not zero.
    for (const QChar c : decPart) {
        if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            ++m.maxDec;
            if (c == QLatin1Char('0'))
                m.minDec = m.maxDec;
        }
    }
    return m;
}

// Adds one to the last digit of a decimal digit string; a carry out of the front adds a digit.
QString incremented(QString digits)
{
    int i = digits.size() - 1;
    for (; i >= 0; --i) {
        if (digits.at(i) == QLatin1Char('9')) {
            digits[i] = QLatin1Char('0');
        } else {
            digits[i] = QChar(digits.at(i).unicode() + 1);
            break;
        }
    }
    if (i < 0)
        digits.prepend(QLatin1Char('1'));
    return digits;
}

QString grouped(const QString &digits)
{
    QString out;
    const int n = digits.size();
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits.at(i);
    }
    return out;
}

} // namespace

QString formatNumber(double value, const QString &mask)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");

    const Mask m = readMask(mask);
    const bool negative = std::signbit(value);
    const QString plain = QString::number(std::fabs(value), 'f', QLocale::FloatingPointShortest);
    const int point = plain.indexOf(QLatin1Char('.'));
    QString intDigits = point < 0 ? plain : plain.left(point);
    QString decDigits = point < 0 ? QString() : plain.mid(point + 1);

    if (decDigits.size() > m.maxDec) {
        const bool up = decDigits.at(m.maxDec) >= QLatin1Char('5');
        decDigits.truncate(m.maxDec);
        if (up) {
            const QString all = incremented(intDigits + decDigits);
            intDigits = all.left(all.size() - m.maxDec);
            decDigits = all.right(m.maxDec);
        }
    }
    while (decDigits.size() > m.minDec && decDigits.endsWith(QLatin1Char('0')))
        decDigits.chop(1);
    while (decDigits.size() < m.minDec)
        decDigits += QLatin1Char('0');

    int lead = 0;
    while (lead < intDigits.size() && intDigits.at(lead) == QLatin1Char('0'))
        ++lead;
    intDigits = intDigits.mid(lead);
    if (intDigits.size() < m.minInt)
        intDigits = intDigits.rightJustified(m.minInt, QLatin1Char('0'));

    // A plain scan: a report formats every number it prints through here, and building a
    // regular expression each time was most of the time of laying out a long report.
    const auto nonZero = [](const QString &digits) {
        return std::any_of(digits.begin(), digits.end(), [](QChar ch) { return ch >= QLatin1Char('1') && ch <= QLatin1Char('9'); });
    };
    const bool isZero = !nonZero(intDigits) && !nonZero(decDigits);
    QString out = m.thousands ? grouped(intDigits) : intDigits;
    if (!decDigits.isEmpty())
        out += QLatin1Char('.') + decDigits;
    if (negative && !isZero)
        out.prepend(QLatin1Char('-'));
    return m.prefix + out + m.suffix;
}

double parseNumber(const QString &text, bool *ok)
{
    static const QRegularExpression re(QStringLiteral(
        "^[+-]?([0-9]{1,3}(,[0-9]{3})+|[0-9]*)(\\.[0-9]*)?$"));
    const QString t = text.trimmed();
    // Read for every figure of an export: no expression is built per call.
    bool good = std::any_of(t.begin(), t.end(), [](QChar ch) { return ch >= QLatin1Char('0') && ch <= QLatin1Char('9'); })
                && re.match(t).hasMatch();
    double v = 0;
    if (good) {
        QString plain = t;
        plain.remove(QLatin1Char(','));
        v = plain.toDouble(&good);
        if (!good)
            v = 0;
    }
    if (ok)
        *ok = good;
    return v;
}
