/*
 * Builds the two fuel-economy reports: km per litre for each vehicle month, and the usage records
 * whose meter readings could not be counted. criteria() turns two dates into FuelEconomy month
 * indices, and readFrom()/readTo() widen the read backwards so the first shown months still have a
 * full median window. rows() reads the month table, runs FuelEconomy::assess, drops months after
 * lastMonth (and unflagged ones when flaggedOnly is set), then wraps what is left in an
 * EconomyRows source that works out each cell only when it is read. problems() lists only the
 * shown months, and report() pairs either row set with its layout.
 */
#include "fuel/FuelEconomyReport.h"

#include "core/ThaiDate.h"
#include "data/Connection.h"
#include "data/UsageDistance.h"
#include "report/ListLayout.h"
#include "report/ReportEngine.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>

using namespace Report;

namespace FuelEconomyReport {

namespace {
// Display masks for the economy columns: whole kilometres, litres to two decimals, and rates and
// percentages to two and one decimals.
const QString distanceMask = QStringLiteral("###,###,##0");
const QString litresMask = QStringLiteral("###,###,##0.00");
const QString rateMask = QStringLiteral("##0.00");
const QString percentMask = QStringLiteral("##0.0");

// Inverse of the +543 in criteria(), so firstDay(criteria(from, ...).firstMonth) is the first day
// of from's month.
QDate firstDay(int monthIndex)
{
    return QDate(FuelEconomy::yearOf(monthIndex) - 543, FuelEconomy::monthOf(monthIndex), 1);
}

// Binds the :mbegin and :mend placeholders of the problems statement.
SqlParams range(const QDate &from, const QDate &to)
{
    return {{QStringLiteral("mbegin"), from}, {QStringLiteral("mend"), to}};
}

// A missing figure becomes an empty string, not 0, so the cell prints blank instead of a false
// zero.
QVariant figure(bool has, double value)
{
    return has ? QVariant(value) : QVariant(QString());
}
} // namespace

Criteria criteria(const QDate &from, const QDate &to, double thresholdPercent, bool flaggedOnly)
{
    Criteria c;
    c.firstMonth = FuelEconomy::monthIndex(from.year() + 543, from.month());
    c.lastMonth = FuelEconomy::monthIndex(to.year() + 543, to.month());
    c.thresholdPercent = thresholdPercent;
    c.flaggedOnly = flaggedOnly;
    return c;
}

// Steps back windowMonths - 1 months. For example, with a window of 12 and a first shown month
// index of 100, reading starts on the first day of month 89.
QDate readFrom(const Criteria &c)
{
    return firstDay(c.firstMonth - (FuelEconomy::windowMonths - 1));
}

// The day before the first of the month after lastMonth, so the read ends on that month's true
// last day, 28, 29, 30 or 31.
QDate readTo(const Criteria &c)
{
    return firstDay(c.lastMonth + 1).addDays(-1);
}

FuelEconomy::MonthTable readMonths(Connection &c, const Criteria &criteria)
{
    return UsageDistance::vehicleMonths(c, readFrom(criteria), readTo(criteria));
}

namespace {
// The shown months' figures, each cell's value made when it is read: ten years of a large
// fleet are a quarter of a million rows.
class EconomyRows : public RowSource
{
public:
    // The columns in the order rows() names them.
    enum Column { Vehicle, Name, Month, Distance, Litres, Rate, Median, Below, Flag };

    // Every month read, including the earlier window months that feed the medians; shown points
    // into months.months through each Figures::entry.
    FuelEconomy::MonthTable months;
    std::vector<FuelEconomy::Figures> shown; // of the months shown, in order
    // Indexed by vehicle, parallel to months.vehicles; a vehicle missing from project gets an
    // empty name.
    QStringList names;                       // per vehicle
    int firstMonth = 0;
    // monthTexts[0] is firstMonth, so a month's text sits at m.month - firstMonth.
    QStringList monthTexts; // from firstMonth on

    // Resolves the row to its Figures, then through entry to the stored month, and picks the
    // column from either.
    QVariant value(int row, int column) const override
    {
        const FuelEconomy::Figures &f = shown[size_t(row)];
        const FuelEconomy::MonthTable::Month &m = months.months[size_t(f.entry)];
        switch (column) {
        case Vehicle: return months.vehicles[m.vehicle];
        case Name: return names[m.vehicle];
        // rows() drops every month after lastMonth, which keeps this index within monthTexts at
        // the upper end.
        case Month: return monthTexts[m.month - firstMonth];
        case Distance: return m.distance;
        case Litres: return m.litres;
        case Rate: return figure(f.hasRate, f.kmPerLitre);
        case Median: return figure(f.hasMedian, f.median);
        // Shown only when both the rate and a positive median exist, so a zero median never yields
        // a percentage.
        case Below: return figure(f.hasRate && f.hasMedian && f.median > 0, f.belowPercent);
        case Flag: return f.flagged ? flagText : QString();
        }
        return QVariant();
    }
};
} // namespace

ReportRows rows(Connection &c, const Criteria &criteria)
{
    // Shared, because every ReportRow below keeps a pointer to this one source rather than copies
    // of its values.
    auto source = std::make_shared<EconomyRows>();
    source->months = readMonths(c, criteria);
    source->shown = FuelEconomy::assess(source->months, criteria.thresholdPercent, criteria.firstMonth);
    const auto &months = source->months.months;
    // Filters after assess, so months past lastMonth were still read and assessed but are never
    // shown.
    source->shown.erase(std::remove_if(source->shown.begin(), source->shown.end(),
                                       [&](const FuelEconomy::Figures &f) {
                                           return months[size_t(f.entry)].month > criteria.lastMonth
                                                  || (criteria.flaggedOnly && !f.flagged);
                                       }),
                        source->shown.end());
    // One query for all names instead of one per vehicle; QHash::value returns an empty string for
    // a code that has none.
    QHash<QString, QString> names;
    for (const QSqlRecord &r : c.rows(QStringLiteral(" select pro_no, pro_name from project ")))
        names.insert(r.value(0).toString(), r.value(1).toString());
    for (const QString &v : source->months.vehicles)
        source->names << names.value(v);
    source->firstMonth = criteria.firstMonth;
    for (int m = criteria.firstMonth; m <= criteria.lastMonth; ++m)
        source->monthTexts << FuelEconomy::monthText(m);

    auto cols = std::make_shared<ReportColumns>();
    for (const char *n : {"PRO_NO", "PRO_NAME", "MONTH_TEXT", "DISTANCE", "LITRES", "KM_PER_LITRE", "MEDIAN",
                          "BELOW_PERCENT", "FLAG"})
        cols->add(QString::fromLatin1(n));
    ReportRows out;
    out.reserve(qsizetype(source->shown.size()));
    // Each row carries only its index i; the values are looked up through EconomyRows::value when
    // printed.
    for (int i = 0; i < int(source->shown.size()); ++i)
        out << ReportRow(cols, source, i);
    return out;
}

ReportRows problems(Connection &c, const Criteria &criteria)
{
    const QString why = UsageDistance::problemSql(c);
    const QString sql = Connection::lines({
        QStringLiteral(" select pro_no, use_date, meter_beg, meter_end, problem, use_auto from ( "),
        QStringLiteral("   select pro_no, use_date, euse_date, meter_beg, meter_end, use_auto, ") + why
            + QStringLiteral(" as problem "),
        QStringLiteral("   from use where euse_date between :mbegin and :mend ) u "),
        QStringLiteral(" where problem <> 0 "),
        QStringLiteral(" order by pro_no, euse_date, use_auto "),
    });
    // Starts at firstDay(firstMonth), not readFrom(), so problems in the earlier median-only
    // months are not listed.
    QSqlQuery q = c.exec(sql, range(firstDay(criteria.firstMonth), readTo(criteria)));
    auto cols = std::make_shared<ReportColumns>();
    for (const char *n : {"PRO_NO", "USE_DATE", "METER_BEG", "METER_END", "PROBLEM", "USE_AUTO"})
        cols->add(QString::fromLatin1(n));
    ReportRows out;
    while (q.next()) {
        QVector<QVariant> v;
        // The vehicle, date and both readings are turned into text, so a reading that is not a
        // number still prints as it was stored.
        for (int i = 0; i < 4; ++i)
            v << Connection::readValue(q.value(i)).toString();
        // Code Backwards gets its own wording; any other nonzero problem code is reported as a
        // non-numeric reading.
        v << (q.value(4).toInt() == UsageDistance::Backwards ? backwardsText : notNumberText) << q.value(5);
        out << ReportRow(cols, v);
    }
    return out;
}

QString criteriaText(const Criteria &c)
{
    // The threshold is printed with 'g' and four significant digits, so 20 prints as "20" and 12.5
    // as "12.5".
    return QStringLiteral("เดือน %1 ถึง %2   ต่ำกว่าค่ามัธยฐาน 12 เดือนของพาหนะเองเกิน %3 %")
        .arg(FuelEconomy::monthText(c.firstMonth), FuelEconomy::monthText(c.lastMonth))
        .arg(c.thresholdPercent, 0, 'g', 4);
}

namespace {
ListColumn col(const QString &caption, const QString &column, double width, Align align = Align::Left,
               const QString &mask = QString())
{
    return {caption, column, width, align, mask};
}

// Replaces the title band with an 8 mm band holding one label, named "criteria", across the full
// list width.
void addCriteriaLine(ReportLayout &l, const Criteria &c)
{
    l.titleBand = Band(8);
    l.titleBand.add(Item::label({0, 0, listWidthMm, 7}, criteriaText(c)).named("criteria"));
}
} // namespace

ReportLayout economyLayout(const Criteria &criteria)
{
    const QVector<ListColumn> cols = {
        col(QStringLiteral("ที่"), QString(), 9, Align::Right),
        col(QStringLiteral("ทะเบียน"), QStringLiteral("PRO_NO"), 24),
        col(QStringLiteral("ชื่อพาหนะ"), QStringLiteral("PRO_NAME"), 36),
        col(QStringLiteral("เดือน"), QStringLiteral("MONTH_TEXT"), 17, Align::Center),
        col(QStringLiteral("ระยะ กม."), QStringLiteral("DISTANCE"), 21, Align::Right, distanceMask),
        col(QStringLiteral("ลิตร"), QStringLiteral("LITRES"), 18, Align::Right, litresMask),
        col(QStringLiteral("กม./ลิตร"), QStringLiteral("KM_PER_LITRE"), 17, Align::Right, rateMask),
        col(QStringLiteral("มัธยฐาน"), QStringLiteral("MEDIAN"), 17, Align::Right, rateMask),
        col(QStringLiteral("ต่ำกว่า %"), QStringLiteral("BELOW_PERCENT"), 18, Align::Right, percentMask),
        col(QString(), QStringLiteral("FLAG"), 18.9, Align::Center),
    };
    ReportLayout l = listLayout(QStringLiteral("ประสิทธิภาพการใช้เชื้อเพลิง"), cols);
    addCriteriaLine(l, criteria);
    // A 3 mm closing band with a single 0.3 pen rule under the last row; the problems layout ends
    // the same way.
    l.summary = Band(3);
    l.summary.add(Item::line(0, 1, listWidthMm, 1).pen(0.3));
    return l;
}

ReportLayout problemsLayout(const Criteria &criteria)
{
    const QVector<ListColumn> cols = {
        col(QStringLiteral("ที่"), QString(), 11, Align::Right),
        col(QStringLiteral("ทะเบียนพาหนะ"), QStringLiteral("PRO_NO"), 30),
        col(QStringLiteral("วันที่ใช้งาน"), QStringLiteral("USE_DATE"), 24, Align::Center),
        col(QStringLiteral("เลขไมล์เริ่มต้น"), QStringLiteral("METER_BEG"), 30, Align::Right),
        col(QStringLiteral("เลขไมล์สิ้นสุด"), QStringLiteral("METER_END"), 30, Align::Right),
        col(QStringLiteral("ปัญหา"), QStringLiteral("PROBLEM"), 70.9),
    };
    ReportLayout l = listLayout(QStringLiteral("ข้อมูลเลขไมล์ที่ไม่นำมาคำนวณ"), cols);
    addCriteriaLine(l, criteria);
    l.summary = Band(3);
    l.summary.add(Item::line(0, 1, listWidthMm, 1).pen(0.3));
    return l;
}

ReportDocument report(Connection &c, const Criteria &criteria, int which)
{
    // Any value of which other than 2 gives the economy report.
    return which == 2 ? layout(problemsLayout(criteria), problems(c, criteria))
                      : layout(economyLayout(criteria), rows(c, criteria));
}

} // namespace FuelEconomyReport
