#pragma once

#include <QString>
#include <QVector>

// Kilometres per litre of each vehicle month, set against the vehicle's own usual figure: the
// median of its months within the twelve that end with that month. A month far below it is the
// usual sign of a leak, a fault or fuel going elsewhere. Pure arithmetic; the figures come from
// one statement (FuelEconomyReport).
namespace FuelEconomy {

// A month counted from year 0: Buddhist-era year * 12 + month - 1, so that months subtract.
int monthIndex(int beYear, int month);
int yearOf(int monthIndex);
int monthOf(int monthIndex); // 1-12
// "01/2569"
QString monthText(int monthIndex);

struct VehicleMonth
{
    QString vehicle;
    int month = 0; // monthIndex()
    double distance = 0; // km from the usage log's readings that count
    double litres = 0;   // dispensed
};

struct Assessed : VehicleMonth
{
    bool hasRate = false;   // litres above 0 and distance enough to judge by
    double kmPerLitre = 0;
    bool hasMedian = false; // enough months with a rate to compare with
    double median = 0;
    double belowPercent = 0; // how far the rate is under the median, in per cent (< 0: above)
    bool flagged = false;    // more than the chosen percentage below
};

// A median needs at least this many months with a rate in the window.
constexpr int minimumMonths = 3;
// A month with less driving than this gives no rate: a few km against one fill says nothing.
constexpr double minimumDistance = 100;
bool hasRate(const VehicleMonth &m);
constexpr int windowMonths = 12;

// months: sorted by vehicle, then month, one entry per vehicle month. Months before
// firstShown only serve as the earlier part of a window and are not returned.
QVector<Assessed> assess(const QVector<VehicleMonth> &months, double thresholdPercent, int firstShown);

} // namespace FuelEconomy
