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
// Sorts v in place: it is the caller's scratch.
double median(QVector<double> &v)
{
    std::sort(v.begin(), v.end());
    const int n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}
} // namespace

bool hasRate(const VehicleMonth &m)
{
    return m.distance >= minimumDistance && m.litres > 0;
}

QVector<Assessed> assess(const QVector<VehicleMonth> &months, double thresholdPercent, int firstShown)
{
    QVector<Assessed> out;
    out.reserve(months.size());
    int vehicleStart = 0; // first entry of the current vehicle
    QVector<double> window;
    for (int i = 0; i < months.size(); ++i) {
        const VehicleMonth &m = months[i];
        if (i == 0 || months[i - 1].vehicle != m.vehicle)
            vehicleStart = i;
        if (m.month < firstShown)
            continue;
        Assessed a;
        static_cast<VehicleMonth &>(a) = m;
        a.hasRate = hasRate(m);
        if (a.hasRate)
            a.kmPerLitre = m.distance / m.litres;
        // The vehicle's months with a rate within the twelve ending with this one; a vehicle
        // has at most twelve entries in that span, so the walk back is short.
        window.clear();
        for (int j = i; j >= vehicleStart && months[j].month > m.month - windowMonths; --j)
            if (hasRate(months[j]))
                window << months[j].distance / months[j].litres;
        if (window.size() >= minimumMonths) {
            a.hasMedian = true;
            a.median = median(window);
            if (a.hasRate && a.median > 0) {
                a.belowPercent = (a.median - a.kmPerLitre) / a.median * 100;
                a.flagged = a.belowPercent > thresholdPercent;
            }
        }
        out << a;
    }
    return out;
}

} // namespace FuelEconomy
