/*
 * Builds the owner statement from query to printed page. query() writes one SQL statement in which
 * separate derived tables sum vehicles, uses and distance, litres, and repair jobs, each
 * left-joined to the customers. totals() sums the fetched rows, layout() turns the Criteria and
 * those Totals into a list with a criteria line and a totals band, and report() chains both over
 * the same rows. Use and fuel dates are compared as dates, repair jobs through yyyymmdd keys built
 * from their dd/mm/yyyy text.
 */
#include "vehicles/OwnerStatement.h"

#include "core/NumberFormat.h"
#include "core/ThaiDate.h"
#include "data/Connection.h"
#include "data/UsageDistance.h"
#include "report/ListLayout.h"
#include "report/ReportEngine.h"

using namespace Report;

namespace OwnerStatement {

namespace {
const QString countMask = QStringLiteral("###,##0");
const QString amountMask = QStringLiteral("##,###,##0.00");

// Job dates are dd/mm/yyyy texts; a range compares them as yyyymmdd, written exactly as the
// index on it so that both engines use it.
const QString jobDateKey = QStringLiteral("substr(serv_date, 7, 4) || substr(serv_date, 4, 2) || substr(serv_date, 1, 2)");

// Builds the same yyyymmdd key from the date's dd/mm/yyyy text: 05/12/2569 gives 25691205, whose
// string order is date order.
QString dateKey(const QDate &d)
{
    const QString text = DateToThaiText(d);
    return text.mid(6, 4) + text.mid(3, 2) + text.mid(0, 2);
}
} // namespace

ReportQuery query(const Connection &c, const Criteria &cr)
{
    ReportQuery q;
    // The inner select turns every missing sum into 0 with coalesce, so the outer select divides
    // only when distance is above 0 and leaves cost_per_km null otherwise.
    q.sql = Connection::lines({
        QStringLiteral(" select cust_no, cust_name, vehicles, uses, distance, litres, fuel_cost, jobs, job_amount, "),
        QStringLiteral("   case when distance > 0 then ")
            + Connection::roundedSql(QStringLiteral("(fuel_cost + job_amount) / distance"))
            + QStringLiteral(" end as cost_per_km "),
        QStringLiteral(" from ( "),
        QStringLiteral("   select o.cust_no, o.cust_name, "),
        QStringLiteral("     coalesce(v.vehicles, 0) as vehicles, coalesce(u.uses, 0) as uses, "),
        QStringLiteral("     coalesce(u.distance, 0) as distance, coalesce(f.litres, 0) as litres, "),
        QStringLiteral("     ") + Connection::roundedSql(QStringLiteral("coalesce(f.litres, 0) * :mprice"))
            + QStringLiteral(" as fuel_cost, "),
        QStringLiteral("     coalesce(j.jobs, 0) as jobs, coalesce(j.job_amount, 0) as job_amount "),
        QStringLiteral("   from customer o "),
        QStringLiteral("   left join (select pro_cust, count(*) as vehicles from project group by pro_cust) v "),
        QStringLiteral("     on v.pro_cust = o.cust_no "),
        QStringLiteral("   left join (select p.pro_cust, count(*) as uses, ")
            + Connection::roundedSql(QStringLiteral("sum(") + UsageDistance::distanceSql(c) + QStringLiteral(")"))
            + QStringLiteral(" as distance "),
        QStringLiteral("     from use u join project p on p.pro_no = u.pro_no "),
        QStringLiteral("     where u.euse_date between :mbegin and :mend group by p.pro_cust) u "),
        QStringLiteral("     on u.pro_cust = o.cust_no "),
        QStringLiteral("   left join (select p.pro_cust, ")
            + Connection::roundedSql(QStringLiteral("sum(coalesce(f.fuel_count, 0))")) + QStringLiteral(" as litres "),
        QStringLiteral("     from fuel f join project p on p.pro_no = f.pro_no "),
        QStringLiteral("     where f.efuel_date between :mbegin and :mend group by p.pro_cust) f "),
        QStringLiteral("     on f.pro_cust = o.cust_no "),
        QStringLiteral("   left join (select cust_no, count(*) as jobs, ")
            + Connection::roundedSql(QStringLiteral("sum(coalesce(total, 0))")) + QStringLiteral(" as job_amount "),
        QStringLiteral("     from service where ") + jobDateKey
            + QStringLiteral(" between :kbegin and :kend group by cust_no) j "),
        QStringLiteral("     on j.cust_no = o.cust_no "),
        QStringLiteral("   where (v.vehicles is not null or u.uses is not null or f.litres is not null or j.jobs is not null) "),
    });
    // Use and fuel ranges bind as dates, the job range as key texts; the price multiplies each
    // owner's litres inside the query.
    q.params = {{QStringLiteral("mbegin"), cr.from},
                {QStringLiteral("mend"), cr.to},
                {QStringLiteral("kbegin"), dateKey(cr.from)},
                {QStringLiteral("kend"), dateKey(cr.to)},
                {QStringLiteral("mprice"), cr.pricePerLitre}};
    // The owner condition extends the inner where with and, so it has to be added before the
    // subquery is closed below.
    if (cr.owner) {
        q.sql += QStringLiteral("   and o.cust_no = :mcust_no \n");
        q.params.push_back({QStringLiteral("mcust_no"), *cr.owner});
    }
    // Closes the derived table s opened after from and orders owners by code.
    q.sql += QStringLiteral(" ) s \n order by cust_no \n");
    return q;
}

Totals totals(const ReportRows &rows)
{
    Totals t;
    for (const ReportRow &r : rows) {
        t.vehicles += r.number(QStringLiteral("VEHICLES"));
        t.uses += r.number(QStringLiteral("USES"));
        t.distance += r.number(QStringLiteral("DISTANCE"));
        t.litres += r.number(QStringLiteral("LITRES"));
        t.fuelCost += r.number(QStringLiteral("FUEL_COST"));
        t.jobs += r.number(QStringLiteral("JOBS"));
        t.jobAmount += r.number(QStringLiteral("JOB_AMOUNT"));
    }
    // The cost per km comes from the sums, not from summing rows: fuel 300 and repairs 200 over
    // 250 km give 2.00; without distance it stays empty.
    if (t.distance > 0)
        t.costPerKm = (t.fuelCost + t.jobAmount) / t.distance;
    return t;
}

QString criteriaText(const Criteria &c)
{
    return QStringLiteral("ตั้งแต่วันที่ %1 ถึง %2   ราคาเชื้อเพลิง %3 บาท/ลิตร")
        .arg(DateToThaiText(c.from), DateToThaiText(c.to), formatNumber(c.pricePerLitre, amountMask));
}

namespace {
// A printed column: header, query column shown, width in millimetres, and a number mask whose
// absence marks a left-aligned text column.
struct Col
{
    QString caption;
    QString column;
    double width;
    QString mask;
    // Any column not named falls through to the job amount, so only the numeric columns other than
    // cost per km are asked.
    double total(const Totals &t) const
    {
        if (column == QLatin1String("VEHICLES")) return t.vehicles;
        if (column == QLatin1String("USES")) return t.uses;
        if (column == QLatin1String("DISTANCE")) return t.distance;
        if (column == QLatin1String("LITRES")) return t.litres;
        if (column == QLatin1String("FUEL_COST")) return t.fuelCost;
        if (column == QLatin1String("JOBS")) return t.jobs;
        return t.jobAmount;
    }
};

const QVector<Col> &columns()
{
    // The first column shows no query column; the summary band walks these widths in this same
    // order.
    static const QVector<Col> cols = {
        {QStringLiteral("ที่"), QString(), 8, QString()},
        {QStringLiteral("รหัส"), QStringLiteral("CUST_NO"), 13, QString()},
        {QStringLiteral("ผู้ครอบครอง/หน่วยงาน"), QStringLiteral("CUST_NAME"), 39.5, QString()},
        {QStringLiteral("พาหนะ"), QStringLiteral("VEHICLES"), 14, countMask},
        {QStringLiteral("ใช้งาน"), QStringLiteral("USES"), 13, countMask},
        {QStringLiteral("ระยะ กม."), QStringLiteral("DISTANCE"), 17, countMask},
        {QStringLiteral("ลิตร"), QStringLiteral("LITRES"), 17, amountMask},
        {QStringLiteral("ค่าน้ำมัน"), QStringLiteral("FUEL_COST"), 20.5, amountMask},
        {QStringLiteral("งานซ่อม"), QStringLiteral("JOBS"), 16, countMask},
        {QStringLiteral("ค่าซ่อม"), QStringLiteral("JOB_AMOUNT"), 20, amountMask},
        {QStringLiteral("บาท/กม."), QStringLiteral("COST_PER_KM"), 17.9, amountMask},
    };
    return cols;
}
} // namespace

ReportLayout layout(const Criteria &criteria, const Totals &t)
{
    QVector<ListColumn> list;
    for (const Col &c : columns())
        list << ListColumn{c.caption, c.column, c.width, c.mask.isEmpty() ? Align::Left : Align::Right, c.mask};
    ReportLayout l = listLayout(QStringLiteral("สรุปค่าใช้จ่ายพาหนะ ตามผู้ครอบครอง / หน่วยงาน"), list);
    // The title band is replaced by one 8 high holding the criteria line across the list's full
    // width.
    l.titleBand = Band(8);
    l.titleBand.add(Item::label({0, 0, listWidthMm, 7}, criteriaText(criteria)).named("criteria"));

    // The totals under their columns, each the sum of the printed rows; the cost per km is that
    // of the sums, not a sum.
    l.summary = Band(11);
    l.summary.add(Item::line(0, 1, listWidthMm, 1).pen(0.3));
    double x = 0;
    // x grows by each width, so a total starts at its column's left edge; the fuel cost starts at
    // 121.5.
    for (const Col &c : columns()) {
        // Under its column and no wider, as the column's figures: a long total is drawn smaller
        // rather than into its neighbour.
        const QRectF r(x, 2, c.width - 1.5, 7);
        // The label fills the name column; the first two columns get no total.
        if (c.column == QLatin1String("CUST_NAME"))
            l.summary.add(Item::label({x, 2, c.width, 7}, QStringLiteral("รวม")).right().bold().named("sumLabel"));
        else if (c.column == QLatin1String("COST_PER_KM"))
            l.summary.add(Item::label(r, t.costPerKm ? formatNumber(*t.costPerKm, amountMask) : QString())
                              .right()
                              .bold()
                              .named("total_cost_per_km"));
        else if (!c.mask.isEmpty())
            l.summary.add(Item::label(r, formatNumber(c.total(t), c.mask))
                              .right()
                              .bold()
                              .named(QStringLiteral("total_") + c.column.toLower()));
        x += c.width;
    }
    // Lines at 1 and 10 frame the totals drawn from 2 to 9 in the 11-high band.
    l.summary.add(Item::line(0, 10, listWidthMm, 10).pen(0.3));
    return l;
}

ReportDocument report(const Criteria &criteria, const ReportRows &rows)
{
    // The totals come from the very rows being laid out, so the summary matches the printed
    // detail.
    return Report::layout(layout(criteria, totals(rows)), rows);
}

} // namespace OwnerStatement
