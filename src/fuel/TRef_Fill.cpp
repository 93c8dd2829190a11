#include "fuel/TRef_Fill.h"

#include "fuel/FuelLogs.h"
#include "ui/EnterOrder.h"

#include <QPushButton>

namespace {
LogDescription fillLog()
{
    LogDescription d;
    d.className = QStringLiteral("TRef_Fill");
    d.logicalName = QStringLiteral("d_fill");
    d.caption = QStringLiteral(" การนำเข้าเชื้อเพลิง");
    d.size = QSize(920, 560);

    LogSubject &s = d.subject;
    s.listSql = Connection::lines({QStringLiteral(" select Tank_Fuel_No, Tank_Fuel_Name from tank_fuel "),
                                   QStringLiteral(" order by Tank_Fuel_name, Tank_Fuel_No ")});
    s.codeColumn = QStringLiteral("Tank_Fuel_No");
    s.nameColumn = QStringLiteral("Tank_Fuel_Name");
    s.codeChoice = QStringLiteral("รหัสถังเก็บ");
    s.nameChoice = QStringLiteral("ชื่อถังเก็บเชื้อเพลิง");
    s.panelCodeCaption = QStringLiteral("รหัสถังเก็บเชื้อเพลิง");
    s.panelNameCaption = QStringLiteral("ชื่อถังเก็บเชื้อเพลิง");
    s.listCodeTitle = QStringLiteral("รหัสถังเก็บเชื้อเพลิง");
    s.listNameTitle = QStringLiteral("ชื่อถังเก็บเชื้อเพลิง");
    s.listCodeWidth = 151;
    s.listCodeCentred = true;
    s.listNameWidth = 302;
    s.noneChosenText = FuelLogs::noneChosen;

    d.listSql = Connection::lines({QStringLiteral(" select * from fill "),
                                   QStringLiteral(" where pro_no =:q_pro_no  "),
                                   QStringLiteral(" order by euse_date, use_auto ")});
    d.autoColumn = QStringLiteral("USE_AUTO");
    d.insertSql = Connection::lines({QStringLiteral(" insert into fill "),
                                     QStringLiteral(" (pro_no,pro_name,use_date,euse_date, "),
                                     QStringLiteral(" time_beg,meter_beg,meter_end, "),
                                     QStringLiteral(" fuel_count,per_no) "),
                                     QStringLiteral(" values "),
                                     QStringLiteral(" (:ppro_no,:ppro_name,:puse_date,:peuse_date, "),
                                     QStringLiteral(" :ptime_beg,:pmeter_beg,:pmeter_end, "),
                                     QStringLiteral(" :pfuel_count,:pper_no) ")});
    d.updateSql = Connection::lines(
        {QStringLiteral(" update fill "), QStringLiteral(" set "),
         QStringLiteral(" pro_no=:ppro_no,pro_name=:ppro_name,use_date=:puse_date,euse_date=:peuse_date, "),
         QStringLiteral(" time_beg=:ptime_beg,meter_beg=:pmeter_beg,meter_end=:pmeter_end, "),
         QStringLiteral(" fuel_count=:pfuel_count,per_no=:pper_no "),
         QStringLiteral(" where use_auto =:puse_auto ")});
    d.keyParam = QStringLiteral("puse_auto");
    d.deleteSql = Connection::lines({QStringLiteral(" delete from fill "), QStringLiteral(" where use_auto =:pid ")});
    // Editing keeps the record on the chosen tank: its code and name are written again.
    d.subjectCodeParam = QStringLiteral("ppro_no");
    d.subjectNameParam = QStringLiteral("ppro_name");
    // An intake has no meter readings and no person.
    d.fixedParams = {{QStringLiteral("pmeter_beg"), 0.0},
                     {QStringLiteral("pmeter_end"), 0.0},
                     {QStringLiteral("pper_no"), QString(QLatin1String(""))}};
    d.dateColumn = QStringLiteral("USE_DATE");
    d.twinParam = QStringLiteral("peuse_date");
    d.requiredColumn = QStringLiteral("USE_DATE");
    d.addFocus = QStringLiteral("USE_DATE");
    d.editFocus = QStringLiteral("USE_DATE");

    LogBox date = logBox(QStringLiteral("USE_DATE"), QStringLiteral("วันที่"), 10, 0);
    date.dateHint = true;
    LogBox litres = logBox(QStringLiteral("FUEL_COUNT"), QStringLiteral("จำนวน/ลิตร"), 15, 2);
    // The litres of a delivery: a number, required, never below 0.
    litres.number = LogBox::Number::Required;
    d.boxes = {date, logBox(QStringLiteral("TIME_BEG"), QStringLiteral("เวลา"), 10, 1), litres};
    d.columnStretch = {0, 0, 0, 1};
    d.enterOrder = {QStringLiteral("USE_DATE"), QStringLiteral("TIME_BEG"), QStringLiteral("FUEL_COUNT")};

    d.bar = {logNavigator(), logCommand(EntryCommand::Add, QStringLiteral("เ&พิ่ม")),
             logCommand(EntryCommand::Edit, QStringLiteral("แ&ก้ไข")),
             logCommand(EntryCommand::Delete, QStringLiteral("&ลบ"))};
    d.entryBar = {logCommand(EntryCommand::Cancel, QStringLiteral("&ยกเลิก")),
                  logCommand(EntryCommand::Save, QStringLiteral("&บันทึก"))};
    d.recordsGrid = {{QStringLiteral("USE_DATE"), QStringLiteral("วันที่"), 76, true, QString()},
                     {QStringLiteral("PRO_NO"), QStringLiteral("รหัสถังเก็บ"), 81, true, QString()},
                     {QStringLiteral("PRO_NAME"), QStringLiteral("รหัสถังเก็บเชื้อเพลิง"), 216, false, QString()},
                     {QStringLiteral("TIME_BEG"), QStringLiteral("เวลา"), 0, true, QString()},
                     {QStringLiteral("FUEL_COUNT"), QStringLiteral("จำนวน/ลิตร"), 86, false, FuelLogs::litresMask}};
    return d;
}
} // namespace

LogDescription TRef_Fill::log()
{
    return fillLog();
}

TRef_Fill::TRef_Fill(QWidget *parent) : LogWindow(log(), parent)
{
    // Enter in the litres box goes on to save.
    enterOrder()->setHandler(box(QStringLiteral("FUEL_COUNT")), [this] {
        if (QPushButton *save = button(QStringLiteral("saveButton")))
            save->setFocus();
    });
}
