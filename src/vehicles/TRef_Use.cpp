#include "vehicles/TRef_Use.h"

#include "data/Lookups.h"
#include "vehicles/VehicleLogs.h"

namespace {
LogDescription useLog()
{
    LogDescription d;
    d.className = QStringLiteral("TRef_Use");
    d.logicalName = QStringLiteral("d_his");
    d.caption = QStringLiteral(" การใช้งานพาหนะ");
    d.size = QSize(880, 600);
    d.subject = VehicleLogs::vehicleSubject();
    d.listSql = Connection::lines({QStringLiteral(" select * from use "),
                                   QStringLiteral(" where pro_no =:q_pro_no  "),
                                   QStringLiteral(" order by euse_date, use_auto ")});
    d.autoColumn = QStringLiteral("USE_AUTO");
    d.insertSql = Connection::lines(
        {QStringLiteral(" insert into use "),
         QStringLiteral(" (pro_no,pro_name,use_date,euse_date,use_for,point_beg,point_end, "),
         QStringLiteral(" time_beg,time_end,meter_beg,meter_end, "),
         QStringLiteral(" per_no,use_rem) "), QStringLiteral(" values "),
         QStringLiteral(" (:ppro_no,:ppro_name,:puse_date,:peuse_date,:puse_for,:ppoint_beg,:ppoint_end, "),
         QStringLiteral(" :ptime_beg,:ptime_end,:pmeter_beg,:pmeter_end, "),
         QStringLiteral(" :pper_no,:puse_rem) ")});
    d.updateSql = Connection::lines(
        {QStringLiteral(" update use "), QStringLiteral(" set "),
         QStringLiteral(" pro_no=:ppro_no,pro_name=:ppro_name,use_date=:puse_date,euse_date=:peuse_date,"
                        "use_for=:puse_for,point_beg=:ppoint_beg,point_end=:ppoint_end, "),
         QStringLiteral(" time_beg=:ptime_beg,time_end=:ptime_end,meter_beg=:pmeter_beg, "),
         QStringLiteral(" meter_end=:pmeter_end,per_no=:pper_no, "),
         QStringLiteral(" use_rem=:puse_rem "), QStringLiteral(" where use_auto =:puse_auto ")});
    d.keyParam = QStringLiteral("puse_auto");
    d.deleteSql = Connection::lines({QStringLiteral(" delete from use "),
                                     QStringLiteral(" where use_auto =:pid ")});
    d.subjectCodeParam = QStringLiteral("ppro_no");
    d.subjectNameParam = QStringLiteral("ppro_name");
    d.dateColumn = QStringLiteral("USE_DATE");
    d.twinParam = QStringLiteral("peuse_date");
    d.requiredColumn = QStringLiteral("USE_DATE");
    d.addFocus = QStringLiteral("USE_FOR");
    d.editFocus = QStringLiteral("USE_DATE");

    LogBox date = logBox(QStringLiteral("USE_DATE"), QStringLiteral("วันที่ใช้งาน"), 10, 0);
    date.dateHint = true;
    // The driver's name is filled by the picker only; its code is looked up when saving.
    LogBox driver = logBox(QStringLiteral("PER_NAME"), QStringLiteral("พนักงาน"), 50, 6, 0, 2);
    driver.param.clear();
    driver.readOnly = true;
    LogBox remark = logBox(QStringLiteral("USE_REM"), QStringLiteral("หมายเหตุ"), 0, 7);
    remark.memo = true;
    d.boxes = {date,
               logBox(QStringLiteral("USE_FOR"), QStringLiteral("วัตถุประสงค์"), 40, 1, 0, 3),
               logBox(QStringLiteral("POINT_BEG"), QStringLiteral("จุดเริ่มต้น"), 40, 2, 0, 3),
               logBox(QStringLiteral("POINT_END"), QStringLiteral("จุดสิ้นสุด"), 40, 3, 0, 3),
               logBox(QStringLiteral("TIME_BEG"), QStringLiteral("เวลาเริ่ม"), 10, 4),
               logBox(QStringLiteral("TIME_END"), QStringLiteral("เวลาสิ้นสุด"), 20, 4, 1),
               logBox(QStringLiteral("METER_BEG"), QStringLiteral("เลขไมล์เริ่มต้น"), 10, 5),
               logBox(QStringLiteral("METER_END"), QStringLiteral("เลขไมล์สิ้นสุด"), 10, 5, 1),
               driver,
               remark};
    d.enterOrder = {QStringLiteral("USE_DATE"), QStringLiteral("USE_FOR"), QStringLiteral("POINT_BEG"),
                    QStringLiteral("POINT_END"), QStringLiteral("TIME_BEG"), QStringLiteral("TIME_END"),
                    QStringLiteral("METER_BEG"), QStringLiteral("METER_END"), QStringLiteral("PER_NAME"),
                    QStringLiteral("USE_REM")};
    d.picker = VehicleLogs::driverPicker(19, 4);
    d.pickerBeside = QStringLiteral("PER_NAME");
    return d;
}
} // namespace

LogDescription TRef_Use::log()
{
    return useLog();
}

TRef_Use::TRef_Use(QWidget *parent) : LogWindow(log(), parent) {}

void TRef_Use::showRecord(const QSqlRecord &r)
{
    LogWindow::showRecord(r);
    setBoxText(QStringLiteral("PER_NAME"),
               r.isEmpty() ? QString() : Lookups::driverName(conn(), r.value(QStringLiteral("PER_NO")).toString()));
}

void TRef_Use::completeParams(SqlParams &params)
{
    params.push_back({QStringLiteral("pper_no"), Lookups::driverCodeByName(conn(), boxText(QStringLiteral("PER_NAME")))});
}

void TRef_Use::picked(const QSqlRecord &row)
{
    setBoxText(QStringLiteral("PER_NAME"), text(row, QStringLiteral("per_name")));
    focusBox(QStringLiteral("TIME_BEG"));
}
