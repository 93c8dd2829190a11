/*
 * Composes the statements of the three vehicle reports and gives each report two printed layouts.
 * Each query starts from a fixed select, adds conditions with named parameters from the criteria,
 * and ends with orderBy. The orderBy key list repeats the order by columns and ends on the
 * record's code or auto number. Each layout is a list led by a column with no data column, and in
 * every layout the widths add up to 195.9.
 */
#include "vehicles/VehicleReports.h"

#include "core/ThaiDate.h"
#include "data/Lookups.h"
#include "report/ListLayout.h"
#include "report/ReportEngine.h"

using namespace Report;

namespace VehicleReports {

namespace {

// Builds a left-aligned column unless another alignment is given, and always leaves the fifth
// field empty.
ListColumn col(const QString &caption, const QString &column, double width, Align align = Align::Left)
{
    return {caption, column, width, align, QString()};
}

} // namespace

// Example: Damaged by Type gives select * from project, then where pro_status =:mpro_status with
// mpro_status bound to "0", then order by pro_type, pro_no.
Query projectQuery(Status status, ProjectOrder order)
{
    Query q;
    q.sql = QStringLiteral(" select * from project \n");
    // NotChosen and All add no condition and leave hasWhere false.
    switch (status) {
    case Status::NotChosen:
    case Status::All:
        // Every vehicle, those without a status too.
        break;
    case Status::Working:
    case Status::Damaged:
        q.sql += QStringLiteral(" where pro_status =:mpro_status \n");
        q.hasWhere = true;
        // The status is bound as text: Working compares with "1", Damaged with "0".
        q.params.push_back({QStringLiteral("mpro_status"),
                            status == Status::Working ? QStringLiteral("1") : QStringLiteral("0")});
        break;
    }
    // Read in chunks along the order (ReportQuery::orderBy); the code tells every row apart.
    switch (order) {
    case ProjectOrder::Code: q.orderBy(QStringLiteral(" order by  pro_no \n"), {"pro_no"}); break;
    case ProjectOrder::Type: q.orderBy(QStringLiteral(" order by  pro_type , pro_no \n"), {"pro_type", "pro_no"}); break;
    case ProjectOrder::Year: q.orderBy(QStringLiteral(" order by  pro_year , pro_no \n"), {"pro_year", "pro_no"}); break;
    case ProjectOrder::Owner: q.orderBy(QStringLiteral(" order by  Pro_Cust , pro_no \n"), {"Pro_Cust", "pro_no"}); break;
    }
    return q;
}

Query useQuery(const QDate &begin, const QDate &end, UseOrder order)
{
    // The driver's name for the whole list in the same statement.
    // The record's auto number (and its date) are read too: a chunk starts after the last row
    // of the one before by its keys (ReportQuery::orderBy), and the auto number tells apart
    // uses of one vehicle on one day.
    Query q;
    // The from clause aliases use as u and appends the driver join on u.per_no, so the where
    // clause follows the join.
    q.sql = Connection::lines(
        {QStringLiteral(" select use_date,u.pro_no,pro_name,use_for,time_beg,time_end, "),
         QStringLiteral(" point_beg,point_end,meter_beg,meter_end,meter_count,u.per_no, ")
             + Lookups::driverNameColumn() + QStringLiteral(", u.euse_date, u.use_auto from use u ")
             + Lookups::driverNameJoin(QStringLiteral("u.per_no")),
         QStringLiteral(" where euse_date between :mbegin and :mend ")});
    q.hasWhere = true;
    // The days are bound as QDate values. If begin falls after end, the between range selects
    // nothing.
    q.params = {{QStringLiteral("mbegin"), begin}, {QStringLiteral("mend"), end}};
    // Any order other than Code sorts by the date twin euse_date, not by use_date.
    if (order == UseOrder::Code)
        q.orderBy(QStringLiteral(" order by  u.pro_no , u.use_auto \n"), {"u.pro_no", "u.use_auto"});
    else
        q.orderBy(QStringLiteral(" order by  u.euse_date , u.use_auto \n"), {"u.euse_date", "u.use_auto"});
    return q;
}

Query accidentQuery(const QString &vehicle, const QString &driver, AccidentOrder order)
{
    Query q;
    // Reads every accident column plus the driver name from the lookup join on a.acc_per. The
    // trailing newline ends the from clause before any condition is added.
    q.sql = QStringLiteral(" select  a.*, ") + Lookups::driverNameColumn()
            + QStringLiteral(" from  accident a ") + Lookups::driverNameJoin(QStringLiteral("a.acc_per"))
            + QLatin1Char('\n');
    // "ทั้งหมด" leaves its column out of the condition: accidents without a vehicle or a
    // driver code are listed too.
    if (vehicle != allText)
        q.where(QStringLiteral("acc_pro =:mpro_no"), QStringLiteral("mpro_no"), vehicle);
    // The two conditions are added independently. A vehicle code with "ทั้งหมด" as driver binds
    // only mpro_no, while two codes bind both mpro_no and mper_no.
    if (driver != allText)
        q.where(QStringLiteral("acc_per =:mper_no"), QStringLiteral("mper_no"), driver);
    // Date order uses the twin eacc_date, not the ACC_DATE printed in layout 2.
    if (order == AccidentOrder::Code)
        q.orderBy(QStringLiteral(" order by  a.acc_pro , a.acc_auto \n"), {"a.acc_pro", "a.acc_auto"});
    else
        q.orderBy(QStringLiteral(" order by  a.eacc_date , a.acc_auto \n"), {"a.eacc_date", "a.acc_auto"});
    return q;
}

// which == 1 picks the first layout, and any other value gives the second. The widths add up to
// 195.9 in both: 10+30+55+28+52+20.9 and 10+28+30+26+16+22+14+16+15+18.9.
ReportLayout projectLayout(int which)
{
    const QString title = QStringLiteral("ทะเบียนพาหนะ");
    if (which == 1)
        return listLayout(title, {col("ที่", "", 10, Align::Right), col("เลขทะเบียน", "PRO_NO", 30),
                                  col("ชื่อพาหนะ", "PRO_NAME", 55), col("วันที่จดทะเบียน", "LICENSE_BEG", 28),
                                  col("ประเภท", "PRO_TYPE", 52), col("สถานะ", "PRO_STATUS", 20.9, Align::Right)});
    return listLayout(title, {col("ที่", "", 10, Align::Right), col("เลขทะเบียน", "PRO_NO", 28),
                              col("ยี่ห้อ", "PRO_BRAND", 30), col("แบบ", "PRO_MODEL", 26),
                              col("ปี", "PRO_YEAR", 16, Align::Center), col("สี", "PRO_COLOR", 22, Align::Center),
                              col("ลูกสูบ", "CYLINDER", 14, Align::Center), col("CC", "CC", 16, Align::Center),
                              col("แรงม้า", "HORSE_POWER", 15, Align::Center),
                              col("สถานะ", "PRO_STATUS", 18.9, Align::Right)});
}

// Layout 2 drops the driver name for the times and meter readings, narrowing use_for from 85 to
// 54.9 so the total stays 195.9.
ReportLayout useLayout(int which)
{
    const QString title = QStringLiteral("การใช้งานพาหนะ");
    if (which == 1)
        return listLayout(title, {col("ที่", "", 10, Align::Right), col("วันที่ใช้งาน", "use_date", 25, Align::Center),
                                  col("ทะเบียนพาหนะ", "pro_no", 30), col("วัตถุประสงค์ในการใช้งาน", "use_for", 85),
                                  col("พนักงานขับรถ", "mper_name", 45.9)});
    return listLayout(title, {col("ที่", "", 10, Align::Right), col("วันที่ใช้งาน", "use_date", 23, Align::Center),
                              col("ทะเบียนพาหนะ", "pro_no", 27, Align::Center),
                              col("วัตถุประสงค์ในการใช้งาน", "use_for", 54.9),
                              col("เวลาเริ่ม", "time_beg", 16, Align::Center),
                              col("เวลาเลิก", "time_end", 16, Align::Center),
                              col("เลขไมล์เริ่มต้น", "meter_beg", 25, Align::Right),
                              col("เลขไมล์สิ้นสุด", "meter_end", 24, Align::Right)});
}

ReportLayout accidentLayout(int which)
{
    const QString title = QStringLiteral("รายงานอุบัติเหตุ");
    if (which == 1)
        return listLayout(title, {col("ที่", "", 10, Align::Right), col("ทะเบียนพาหนะ", "ACC_PRO", 28),
                                  col("ชื่ออุบัติเหตุ", "ACC_NAME", 60), col("สถานที่เกิดเหตุ", "ACC_LOCATE", 55),
                                  col("พนักงานขับพาหนะ", "mper_name", 42.9)});
    return listLayout(title, {col("ที่", "", 10, Align::Right), col("ทะเบียนพาหนะ", "ACC_PRO", 28),
                              col("ชื่ออุบัติเหตุ", "ACC_NAME", 70), col("วันที่", "ACC_DATE", 24, Align::Center),
                              col("เวลา", "ACC_TIME", 18, Align::Center),
                              col("พนักงานขับพาหนะ", "mper_name", 45.9)});
}

} // namespace VehicleReports
