/*
 * Describes the vehicle usage log as a LogDescription that LogWindow builds its form, list and
 * statements from, listing one vehicle's uses. TRef_Use adds the driver on top of that. When a
 * record is shown, the PER_NAME box gets the driver's name, looked up from PER_NO. The picker
 * fills that box by name. When saving, the name is turned back into a code and bound as pper_no.
 */
#include "vehicles/TRef_Use.h"

#include "data/Lookups.h"
#include "vehicles/VehicleLogs.h"

namespace {
// Uses are listed for the bound vehicle code, ordered by EUSE_DATE with USE_AUTO breaking ties.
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
    d.table = QStringLiteral("use");
    d.autoColumn = QStringLiteral("USE_AUTO");
    // Deletes by the auto-numbered key, so uses with the same date and vehicle stay apart.
    d.deleteSql = Connection::lines({QStringLiteral(" delete from use "),
                                     QStringLiteral(" where use_auto =:pid ")});
    d.subjectCodeColumn = QStringLiteral("PRO_NO");
    d.subjectNameColumn = QStringLiteral("PRO_NAME");
    // The driver's code, found by the name in the driver box.
    d.computedColumns = {QStringLiteral("PER_NO")};
    d.dateColumn = QStringLiteral("USE_DATE");
    d.twinColumn = QStringLiteral("EUSE_DATE");
    d.requiredColumn = QStringLiteral("USE_DATE");
    d.addFocus = QStringLiteral("USE_FOR");
    d.editFocus = QStringLiteral("USE_DATE");

    LogBox date = logKind(logBox(QStringLiteral("USE_DATE"), QStringLiteral("วันที่ใช้งาน"), 10, 0), FieldKind::Date);
    // The driver's name is filled by the picker only; its code is looked up when saving.
    LogBox driver = logBox(QStringLiteral("PER_NAME"), QStringLiteral("พนักงาน"), 50, 6, 0, 2);
    // Without a parameter of its own, the name box does not reach the statements; PER_NO is
    // supplied by completeParams instead.
    driver.param.clear();
    driver.readOnly = true;
    LogBox remark = logKind(logBox(QStringLiteral("USE_REM"), QStringLiteral("หมายเหตุ"), 0, 7), FieldKind::Memo);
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
    // The base class fills the boxes first; the name box is then set from the stored code, or
    // emptied when there is no record.
    LogWindow::showRecord(r);
    setBoxText(QStringLiteral("PER_NAME"),
               r.isEmpty() ? QString() : Lookups::driverName(conn(), r.value(QStringLiteral("PER_NO")).toString()));
}

void TRef_Use::completeParams(SqlParams &params)
{
    // Runs while the statement's parameters are being built, turning the shown name back into the
    // code stored in PER_NO.
    params.push_back({QStringLiteral("pper_no"), Lookups::driverCodeByName(conn(), boxText(QStringLiteral("PER_NAME")))});
}

void TRef_Use::picked(const QSqlRecord &row)
{
    setBoxText(QStringLiteral("PER_NAME"), text(row, QStringLiteral("per_name")));
    // After a driver is picked, focus moves to TIME_BEG.
    focusBox(QStringLiteral("TIME_BEG"));
}
