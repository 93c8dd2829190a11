/*
 * Implements Money's non-constexpr operations: reading a double through its decimal text,
 * formatting, and multiplying in 128-bit intermediates that are rounded once and then
 * range-checked back into 64 bits.
 */
#include "core/Money.h"

#include <QLocale>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

using Wide = __int128;

// a / b rounded half away from zero; b > 0.
Wide roundedDiv(Wide a, Wide b)
{
    const Wide half = b / 2;
    // Half away from zero: 15000 / 10000 gives 2, and −15000 gives −2.
    return a >= 0 ? (a + half) / b : -((-a + half) / b);
}

qint64 narrowed(Wide v)
{
    if (v > std::numeric_limits<qint64>::max() || v < std::numeric_limits<qint64>::min())
        throw std::range_error("Money: amount out of range");
    return qint64(v);
}

// A double to ten-thousandths through its shortest decimal text.
qint64 unitsOf(double v)
{
    // 9 × 10^14 × 10000 stays below the qint64 maximum of about 9.22 × 10^18.
    if (!std::isfinite(v) || std::fabs(v) > 9.0e14)
        throw std::range_error("Money: not an amount");
    const QString text = QString::number(std::fabs(v), 'f', QLocale::FloatingPointShortest);
    const int point = text.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? text : text.left(point);
    QString decimals = point < 0 ? QString() : text.mid(point + 1);
    // For 2.34567 the decimals are "34567"; the fifth digit '7' rounds up, giving 23456 + 1 =
    // 23457.
    const bool up = decimals.size() > 4 && decimals.at(4) >= QLatin1Char('5');
    // Short decimals are padded on the right: "5" becomes "5000".
    decimals = decimals.left(4).leftJustified(4, QLatin1Char('0'));
    qint64 units = whole.toLongLong() * Money::scale + decimals.toLongLong();
    if (up)
        ++units;
    return std::signbit(v) ? -units : units;
}

} // namespace

Money Money::fromDouble(double v)
{
    return Money(unitsOf(v));
}

QString Money::toString() const
{
    const qint64 a = m_units < 0 ? -m_units : m_units;
    QString out = QString::number(a / scale);
    QString decimals = QString::number(a % scale).rightJustified(4, QLatin1Char('0'));
    while (decimals.endsWith(QLatin1Char('0')))
        decimals.chop(1);
    if (!decimals.isEmpty())
        out += QLatin1Char('.') + decimals;
    return m_units < 0 ? QLatin1Char('-') + out : out;
}

Money Money::times(double factor) const
{
    // The factor is also taken to units: 2.0 (20000) × 1.5 (15000) / 10000 = 30000, that is 3.
    return Money(narrowed(roundedDiv(Wide(m_units) * unitsOf(factor), scale)));
}

Money Money::percent(double percent) const
{
    // Dividing by scale × 100 both removes the factor's units and applies the percentage.
    return Money(narrowed(roundedDiv(Wide(m_units) * unitsOf(percent), Wide(scale) * 100)));
}
