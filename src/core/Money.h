#pragma once

#include <QString>
#include <QtGlobal>

// An amount of money (or a quantity or a percentage that takes part in one) in fixed point with
// four decimals, kept as a whole number of ten-thousandths. Sums of many lines come out to the
// satang, where binary floating point would drift; every product is rounded once to four
// decimals, half away from zero, as a clerk rounds.
class Money
{
public:
    static constexpr qint64 scale = 10000;

    constexpr Money() = default;
    static constexpr Money fromUnits(qint64 tenThousandths) { return Money(tenThousandths); }
    static constexpr Money fromInt(qint64 whole) { return Money(whole * scale); }
    // The nearest ten-thousandth of the value as it is written in shortest decimal form, so
    // that 1.00005 read back from a database column is 1.0001, not its binary 1.000049999...
    // Throws std::range_error for NaN, infinity or a value beyond about 9 × 10^14.
    static Money fromDouble(double v);

    constexpr qint64 units() const { return m_units; }
    double toDouble() const { return double(m_units) / scale; }
    // Plain decimal text with the decimals it needs: "1234.5", "-0.0125", "0".
    QString toString() const;

    // this × factor, the factor itself taken to four decimals first.
    Money times(double factor) const;
    // percent % of this: this × percent / 100.
    Money percent(double percent) const;

    constexpr Money operator+(Money o) const { return Money(m_units + o.m_units); }
    constexpr Money operator-(Money o) const { return Money(m_units - o.m_units); }
    constexpr Money operator-() const { return Money(-m_units); }
    Money &operator+=(Money o) { m_units += o.m_units; return *this; }
    Money &operator-=(Money o) { m_units -= o.m_units; return *this; }
    constexpr bool operator==(Money o) const { return m_units == o.m_units; }
    constexpr bool operator!=(Money o) const { return m_units != o.m_units; }
    constexpr bool operator<(Money o) const { return m_units < o.m_units; }
    constexpr bool operator<=(Money o) const { return m_units <= o.m_units; }
    constexpr bool operator>(Money o) const { return m_units > o.m_units; }
    constexpr bool operator>=(Money o) const { return m_units >= o.m_units; }

private:
    constexpr explicit Money(qint64 units) : m_units(units) {}
    qint64 m_units = 0;
};
