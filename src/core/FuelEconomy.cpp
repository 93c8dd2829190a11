#include "core/FuelEconomy.h"

#include <algorithm>

namespace FuelEconomy {

int monthIndex(int beYear, int month) { return beYear * 12 + month - 1; }
int yearOf(int index) { return index / 12; }
int monthOf(int index) { return index % 12 + 1; }

QString monthText(int index)
{
    return QStringLiteral("%1/%2").arg(monthOf(index), 2, 10, QLatin1Char('0')).arg(yearOf(index));
}

namespace {
// Reorders v: it is the caller's scratch. The middle one, or the mean of the middle two.
double median(std::vector<double> &v)
{
    const auto n = v.size();
    const auto upper = v.begin() + std::ptrdiff_t(n / 2);
    std::nth_element(v.begin(), upper, v.end());
    if (n % 2)
        return *upper;
    return (*std::max_element(v.begin(), upper) + *upper) / 2;
}
} // namespace

bool hasRate(double distance, double litres)
{
    return distance >= minimumDistance && litres > 0;
}

bool hasRate(const VehicleMonth &m)
{
    return hasRate(m.distance, m.litres);
}

std::vector<Figures> assess(const MonthTable &table, double thresholdPercent, int firstShown)
{
    const std::vector<MonthTable::Month> &months = table.months;
    // Each month's rate once: a month serves in the windows of up to twelve.
    std::vector<double> rates(months.size());
    std::vector<char> rated(months.size());
    for (size_t i = 0; i < months.size(); ++i) {
        rated[i] = hasRate(months[i].distance, months[i].litres);
        if (rated[i])
            rates[i] = months[i].distance / months[i].litres;
    }
    std::vector<Figures> out;
    out.reserve(months.size());
    std::vector<double> window;
    size_t vehicleStart = 0; // first entry of the current vehicle
    for (size_t i = 0; i < months.size(); ++i) {
        const MonthTable::Month &m = months[i];
        if (i == 0 || months[i - 1].vehicle != m.vehicle)
            vehicleStart = i;
        if (m.month < firstShown)
            continue;
        Figures f;
        f.entry = int(i);
        f.hasRate = rated[i];
        f.kmPerLitre = rates[i];
        // The vehicle's months with a rate within the twelve ending with this one; a vehicle
        // has at most twelve entries in that span, so the walk back is short.
        window.clear();
        for (size_t j = i + 1; j-- > vehicleStart && months[j].month > m.month - windowMonths;)
            if (rated[j])
                window.push_back(rates[j]);
        if (int(window.size()) >= minimumMonths) {
            f.hasMedian = true;
            f.median = median(window);
            if (f.hasRate && f.median > 0) {
                f.belowPercent = (f.median - f.kmPerLitre) / f.median * 100;
                f.flagged = f.belowPercent > thresholdPercent;
            }
        }
        out.push_back(f);
    }
    return out;
}

QVector<Assessed> assess(const QVector<VehicleMonth> &months, double thresholdPercent, int firstShown)
{
    MonthTable table;
    table.months.reserve(size_t(months.size()));
    for (const VehicleMonth &m : months) {
        if (table.vehicles.isEmpty() || table.vehicles.last() != m.vehicle)
            table.vehicles << m.vehicle;
        table.months.push_back({int(table.vehicles.size()) - 1, m.month, m.distance, m.litres});
    }
    QVector<Assessed> out;
    for (const Figures &f : assess(table, thresholdPercent, firstShown)) {
        Assessed a;
        static_cast<VehicleMonth &>(a) = months[f.entry];
        a.hasRate = f.hasRate;
        a.kmPerLitre = f.kmPerLitre;
        a.hasMedian = f.hasMedian;
        a.median = f.median;
        a.belowPercent = f.belowPercent;
        a.flagged = f.flagged;
        out << a;
    }
    return out;
}

} // namespace FuelEconomy
