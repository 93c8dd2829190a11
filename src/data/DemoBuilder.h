#pragma once

// The demo's generator, shared by DemoData.cpp (the two years of records) and DemoRegisters.cpp
// (the registers, vehicles and parts). Not for use elsewhere.

#include "core/DocumentNumber.h"
#include "core/DocumentTotals.h"
#include "core/ThaiDate.h"
#include "data/Connection.h"
#include "data/DemoCatalog.h"
#include "data/DemoData.h"
#include "data/RowInserter.h"

#include <QDate>
#include <QHash>
#include <QMap>
#include <QVector>
#include <cmath>
#include <random>

namespace DemoData
{
namespace detail
{

using namespace DemoCatalog;

inline QString padded(const QString &prefix, int n, int width)
{
    return prefix + QString::number(n).rightJustified(width, QLatin1Char('0'));
}

inline QString dateText(const QDate &d)
{
    return DateToThaiText(d);
}

inline QString timeText(int minutes)
{
    return QStringLiteral("%1.%2")
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

inline double round2(double v)
{
    return std::round(v * 100.0) / 100.0;
}

// Check digit of an EAN-13 code: the barcode labels print part codes of 13 digits.
inline QString withEanCheckDigit(const QString &twelve)
{
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += (twelve.at(i).digitValue()) * (i % 2 ? 3 : 1);
    return twelve + QString::number((10 - sum % 10) % 10);
}

class Random
{
public:
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_gen); }
    double real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(m_gen); }
    bool chance(double p) { return real(0.0, 1.0) < p; }
    template <class List> const auto &pick(const List &list)
    {
        return list.at(between(0, int(list.size()) - 1));
    }
    QString digits(int n)
    {
        QString s;
        for (int i = 0; i < n; ++i)
            s += QChar(u'0' + between(0, 9));
        return s;
    }
    QString alnum(int n)
    {
        static const QString chars = QStringLiteral("ABCDEFGHJKLMNPRSTUVWXYZ0123456789");
        QString s;
        for (int i = 0; i < n; ++i)
            s += chars.at(between(0, int(chars.size()) - 1));
        return s;
    }

private:
    std::mt19937 m_gen{20240613u}; // fixed: the demo is the same every time
};

struct Dept {
    QString code, name, term;
};
struct Person {
    QString code, name;
};
struct Mechanic {
    QString code, name;
    double com;
};
struct Supplier {
    QString code, name, term;
    double disc;
};
struct Tank {
    QString code, name, fuel;
    double capacity;
    double balance = 0;
    QVector<int> heads;
};
struct Head {
    QString code, name, fuel;
    int tank;
    double meter;
};
struct Vehicle {
    QString code, name, dept, colour;
    int model;
    int tank;
    double odometer;
    bool working;
    // A few vehicles log every trip and every fill (the fuel-economy report has real months to
    // show): their place among them, -1 for the others, and their usual km per litre.
    int logged = -1;
    double kmPerLitre = 0;
};
struct Part {
    QString code, name, unit, group, warranty;
    double buy, sell, onHand, reorder;
    int supplier;
    bool charge; // service charge: code begins with "0", never moves stock
    bool used = false;
    int model = -1; // vehicle model it fits, -1 for any
    QString kind{}; // PartKind or ServiceCharge name it was made from
};
struct Line {
    int part;
    double qty;
};
// The parts and service charges a fault may take on one vehicle model, by kind.
struct JobCandidates {
    QMap<QString, QVector<int>> parts, charges;
};

// Rounds of the day's work per scale step: one up to 20, past it the office grows busier, up to
// four rounds a step at 100.
inline int demoRounds(int scale)
{
    return scale <= 20 ? scale : int(std::lround(scale * (1.0 + 3.0 * (scale - 20) / 80.0)));
}

class Builder
{
public:
    Builder(Connection &c, const QString &folder, int scale)
        : m_c(c), m_folder(folder), m_scale(scale), m_today(QDate::currentDate())
    {
    }

    Summary run();

private:
    QString personName(bool *female = nullptr);
    QString phone(bool mobile);
    void settings();
    void registers();
    void fuelPlaces();
    void vehicles();
    void parts();
    void day(const QDate &d);
    void refill(int tank, const QDate &d, int minutes);
    void dispense(const QDate &d, int minutes);
    void dispenseTo(const Vehicle &v, const QDate &d, int minutes, double litres, Random &rnd);
    void use(const QDate &d);
    // One use of v; the readings as typed may be given (a slip of the user's).
    void trip(Vehicle &v, const QDate &d, int km, Random &rnd, const QString &begText = QString(),
              const QString &endText = QString());
    void logVehicles();
    void loggedTrips(const QDate &d);
    void accident(const QDate &d);
    // process: the status the job must end in (0 in repair, 1 finished); -1 as its dates fall.
    void job(const QDate &d, int process = -1);
    void restock(const QDate &d);
    const JobCandidates &candidates(int fault, int model);
    void purchase(const QDate &d, int supplier, const QVector<Line> &lines);
    QString nextNumber(const QString &prefix, int kind);

    Connection &m_c;
    QString m_folder;
    int m_scale;
    QDate m_today;
    Random m_rnd;
    Random m_logRnd; // the logged vehicles' own, so the rest of the demo stays as it was
    bool m_shortEnd = false;
    bool m_thaiDigits = false;
    QString m_prefix1, m_prefix3, m_prefix4;
    QMap<QString, QString> m_lastNumber; // head -> the last document number given

    int m_requestNo = 0;

    QVector<Dept> m_depts;
    QVector<Person> m_drivers;
    QVector<Mechanic> m_mechanics;
    QVector<Person> m_staff;
    QVector<Supplier> m_suppliers;
    QVector<Tank> m_tanks;
    QVector<Head> m_heads;
    QVector<Vehicle> m_vehicles;
    QVector<Part> m_parts;
    QStringList m_pictures;
    QHash<QString, int> m_deptIndex;            // code -> place in m_depts
    QHash<int, JobCandidates> m_jobCandidates; // fault * 1000 + model -> its lines to choose from

    RowInserter m_use{m_c, QStringLiteral("use")};
    RowInserter m_accident{m_c, QStringLiteral("accident")};
    RowInserter m_fill{m_c, QStringLiteral("fill")};
    RowInserter m_fuel{m_c, QStringLiteral("fuel")};
    RowInserter m_service{m_c, QStringLiteral("service")};
    RowInserter m_service1{m_c, QStringLiteral("service1")};
    RowInserter m_order0{m_c, QStringLiteral("order0")};
    RowInserter m_order1{m_c, QStringLiteral("order1")};
};

} // namespace detail
} // namespace DemoData
