/*
 * Describes the fuel-intake log window entirely as data. fillLog() fills a LogDescription: the
 * tank list the subject is chosen from, the statements that list and delete intake records of the
 * chosen tank, the entry boxes, the grid columns and the two command bars. TRef_Fill::log()
 * returns that description and the constructor hands it to LogWindow; the only behaviour added on
 * top is one Enter-key handler.
 */
#include "fuel/TRef_Fill.h"

#include "fuel/FuelLogs.h"
#include "ui/EnterOrder.h"

#include <QPushButton>

namespace {
// Builds a fresh description on every call.
LogDescription fillLog()
{
    LogDescription d;
    d.className = QStringLiteral("TRef_Fill");
    d.logicalName = QStringLiteral("d_fill");
    d.caption = QStringLiteral(" การนำเข้าเชื้อเพลิง");
    d.size = QSize(920, 560);

    LogSubject &s = d.subject;
    // Tanks are listed by name, with the code breaking ties between equal names.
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

    // The chosen tank's code is bound to :q_pro_no; ordering by use_auto after euse_date keeps
    // same-day intakes in the order they were written.
    d.listSql = Connection::lines({QStringLiteral(" select * from fill "),
                                   QStringLiteral(" where pro_no =:q_pro_no  "),
                                   QStringLiteral(" order by euse_date, use_auto ")});
    d.table = QStringLiteral("fill");
    d.autoColumn = QStringLiteral("USE_AUTO");
    // Deletes by the record's auto number (USE_AUTO), bound as :pid.
    d.deleteSql = Connection::lines({QStringLiteral(" delete from fill "), QStringLiteral(" where use_auto =:pid ")});
    // Editing keeps the record on the chosen tank: its code and name are written again.
    d.subjectCodeColumn = QStringLiteral("PRO_NO");
    d.subjectNameColumn = QStringLiteral("PRO_NAME");
    // An intake has no meter readings and no person.
    d.fixedValues = {{QStringLiteral("METER_BEG"), 0.0},
                     {QStringLiteral("METER_END"), 0.0},
                     {QStringLiteral("PER_NO"), QString(QLatin1String(""))}};
    d.dateColumn = QStringLiteral("USE_DATE");
    d.twinColumn = QStringLiteral("EUSE_DATE");
    d.requiredColumn = QStringLiteral("USE_DATE");
    d.addFocus = QStringLiteral("USE_DATE");
    d.editFocus = QStringLiteral("USE_DATE");

    // Date box with the Date field kind, centred in a 76-wide grid column.
    LogBox date = logKind(logBox(QStringLiteral("USE_DATE"), QStringLiteral("วันที่"), 10, 0), FieldKind::Date);
    date.gridWidth = 76;
    date.centred = true;
    LogBox time = logBox(QStringLiteral("TIME_BEG"), QStringLiteral("เวลา"), 10, 1);
    time.centred = true;
    // The litres of a delivery: a number, required, never below 0.
    LogBox litres = logNumberBox(logBox(QStringLiteral("FUEL_COUNT"), QStringLiteral("จำนวน/ลิตร"), 15, 2), true);
    litres.gridWidth = 86;
    litres.mask = FuelLogs::litresMask;
    d.boxes = {date, time, litres};
    // Only the last column stretches, so the three boxes keep their sizes as the window widens.
    d.columnStretch = {0, 0, 0, 1};
    d.enterOrder = {QStringLiteral("USE_DATE"), QStringLiteral("TIME_BEG"), QStringLiteral("FUEL_COUNT")};

    d.bar = {logNavigator(), logCommand(EntryCommand::Add, QStringLiteral("เ&พิ่ม")),
             logCommand(EntryCommand::Edit, QStringLiteral("แ&ก้ไข")),
             logCommand(EntryCommand::Delete, QStringLiteral("&ลบ"))};
    d.entryBar = {logCommand(EntryCommand::Cancel, QStringLiteral("&ยกเลิก")),
                  logCommand(EntryCommand::Save, QStringLiteral("&บันทึก"))};
    // The date, time and litres grid columns are taken from their boxes, so their titles and
    // widths match the entry page.
    d.recordsGrid = {ListGrid::Column(date),
                     {QStringLiteral("PRO_NO"), QStringLiteral("รหัสถังเก็บ"), 81, true},
                     {QStringLiteral("PRO_NAME"), QStringLiteral("รหัสถังเก็บเชื้อเพลิง"), 216},
                     ListGrid::Column(time), ListGrid::Column(litres)};
    return d;
}
} // namespace

LogDescription TRef_Fill::log()
{
    return fillLog();
}

// log() runs before the base class is constructed, which is why it is static.
TRef_Fill::TRef_Fill(QWidget *parent) : LogWindow(log(), parent)
{
    // Enter in the litres box goes on to save.
    enterOrder()->setHandler(box(QStringLiteral("FUEL_COUNT")), [this] {
        // button() may find no save button, so focus moves only when one is returned.
        if (QPushButton *save = button(QStringLiteral("saveButton")))
            save->setFocus();
    });
}
