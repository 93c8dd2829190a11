/*
 * Describes the accident log for the generic LogWindow: its list query per vehicle, table, key,
 * boxes, grid and a driver picker beside the driver code. TRef_Accident adds only the driver's
 * name, which no row stores. showRecord looks the name up from ACC_PER after the base has filled
 * the boxes, and picked writes both the code and the name from the chosen row.
 */
#include "vehicles/TRef_Accident.h"

#include "core/AppTexts.h"
#include "data/Lookups.h"
#include "vehicles/VehicleLogs.h"

namespace {
LogDescription accidentLog()
{
    LogDescription d;
    d.className = QStringLiteral("TRef_Accident");
    d.logicalName = QStringLiteral("d_acc");
    d.caption = QStringLiteral(" การเกิดอุบัติเหตุ");
    d.position = QPoint(50, 10);
    d.size = QSize(880, 560);
    d.subject = VehicleLogs::vehicleSubject();
    d.subject.searchMaxLength = 15;
    // Rows of the chosen vehicle come ordered by EACC_DATE, and rows of the same day fall back to
    // their auto key.
    d.listSql = Connection::lines({QStringLiteral(" select * from accident "),
                                   QStringLiteral(" where acc_pro =:q_pro_no  "),
                                   QStringLiteral(" order by eacc_date, acc_auto ")});
    d.table = QStringLiteral("accident");
    d.autoColumn = QStringLiteral("ACC_AUTO");
    d.deleteSql = Connection::lines({QStringLiteral(" delete from accident "),
                                     QStringLiteral(" where acc_auto =:pid ")});
    // An accident does not copy the vehicle's name; ACC_NO is always written empty.
    d.subjectCodeColumn = QStringLiteral("ACC_PRO");
    d.fixedValues = {{QStringLiteral("ACC_NO"), QString(QLatin1String(""))}};
    d.dateColumn = QStringLiteral("ACC_DATE");
    d.twinColumn = QStringLiteral("EACC_DATE");
    d.requiredColumn = QStringLiteral("ACC_NAME");
    d.addFocus = QStringLiteral("ACC_NAME");
    d.editFocus = QStringLiteral("ACC_NAME");

    LogBox date = logKind(logBox(QStringLiteral("ACC_DATE"), QStringLiteral("วันที่"), 10, 2), FieldKind::Date);
    // The driver's name beside the code, looked up, never written.
    LogBox driverName = logBox(QStringLiteral("PER_NAME"), QString(), 50, 4, 1);
    driverName.param.clear();
    driverName.readOnly = true;
    LogBox remark = logKind(logBox(QStringLiteral("ACC_REM"), QStringLiteral("หมายเหตุ"), 0, 5), FieldKind::Memo);
    d.boxes = {logBox(QStringLiteral("ACC_NAME"), QStringLiteral("รายการอุบัติเหตุ"), 100, 0, 0, 3),
               logBox(QStringLiteral("ACC_LOCATE"), QStringLiteral("สถานที่เกิดเหตุ"), 100, 1, 0, 3),
               date,
               logBox(QStringLiteral("ACC_TIME"), QStringLiteral("เวลา"), 10, 3),
               logBox(QStringLiteral("ACC_PER"), QStringLiteral("พนักงานขับพาหนะ"), 5, 4),
               driverName,
               remark};
    d.columnStretch = {0, 1, 0, 2};
    // Enter in the driver's code moves on without looking it up.
    d.enterOrder = {QStringLiteral("ACC_NAME"), QStringLiteral("ACC_LOCATE"), QStringLiteral("ACC_DATE"),
                    QStringLiteral("ACC_TIME"), QStringLiteral("ACC_PER"), QStringLiteral("ACC_REM")};
    // The picker stands beside ACC_PER; its chosen row reaches picked() below.
    d.picker = VehicleLogs::driverPicker(18, 6);
    d.pickerBeside = QStringLiteral("ACC_PER");
    return d;
}
} // namespace

LogDescription TRef_Accident::log()
{
    return accidentLog();
}

TRef_Accident::TRef_Accident(QWidget *parent) : LogWindow(log(), parent) {}

void TRef_Accident::showRecord(const QSqlRecord &r)
{
    // The base fills the boxes first, so the name written after it is not overwritten.
    LogWindow::showRecord(r);
    // An empty record blanks the name rather than leaving the last driver's shown.
    if (r.isEmpty()) {
        setBoxText(QStringLiteral("PER_NAME"), QString());
        return;
    }
    const QString found = Lookups::driverName(conn(), r.value(QStringLiteral("ACC_PER")).toString());
    // A code with no driver found shows the missing-name text instead of an empty box.
    setBoxText(QStringLiteral("PER_NAME"), found.isEmpty() ? AppTexts::missingName : found);
}

void TRef_Accident::picked(const QSqlRecord &row)
{
    setBoxText(QStringLiteral("ACC_PER"), text(row, QStringLiteral("per_no")));
    setBoxText(QStringLiteral("PER_NAME"), text(row, QStringLiteral("per_name")));
    // The cursor moves on to the remark, the box after the driver code in the enter order.
    focusBox(QStringLiteral("ACC_REM"));
}
