#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <vector>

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

// The vehicle months of a range as the reports read them: a fleet over years is hundreds of
// thousands of months, so each vehicle's code is kept once and the months name it by number.
struct MonthTable
{
    struct Month
    {
        int vehicle = 0; // index into vehicles
        int month = 0;   // monthIndex()
        double distance = 0;
        double litres = 0;
    };
    QStringList vehicles;
    std::vector<Month> months; // by vehicle, then month, one entry per vehicle month
};

// The figures of one month of a MonthTable (Assessed without the month's own fields).
struct Figures
{
    int entry = 0; // index into MonthTable::months
    bool hasRate = false;
    bool hasMedian = false;
    bool flagged = false;
    double kmPerLitre = 0;
    double median = 0;
    double belowPercent = 0;
};

// A median needs at least this many months with a rate in the window.
constexpr int minimumMonths = 3;
// A month with less driving than this gives no rate: a few km against one fill says nothing.
constexpr double minimumDistance = 100;
bool hasRate(const VehicleMonth &m);
bool hasRate(double distance, double litres);
constexpr int windowMonths = 12;

// Months before firstShown only serve as the earlier part of a window and are not returned.
std::vector<Figures> assess(const MonthTable &table, double thresholdPercent, int firstShown);
// months: sorted by vehicle, then month, one entry per vehicle month. The same figures for a
// list of months.
QVector<Assessed> assess(const QVector<VehicleMonth> &months, double thresholdPercent, int firstShown);

} // namespace FuelEconomy
