/*
 * Describes the fuel-type register for the shared register window and numbers each new row.
 * describe() builds the whole description the constructor hands to RegisterWindow. completeParams
 * acts only when a row is added: it reads every existing code and adds the next code to the values
 * the save binds.
 */
#include "registers/TRef_Type_Fuel.h"

#include "core/AppTexts.h"
#include "core/ThaiDate.h"

namespace {
RegisterDescription describe()
{
    RegisterDescription s;
    s.form = RegisterForm::Compact;
    s.className = QStringLiteral("TRef_Type_Fuel");
    s.table = QStringLiteral("type_fuel");
    s.logicalName = QStringLiteral("d_typefuel");
    s.caption = QStringLiteral(" ประเภทเชื้อเพลิง");
    s.position = QPoint(35, 15);
    s.repeatActivation = true;
    // Rows are listed by code, which completeParams hands out in rising order.
    s.listSql = {QStringLiteral("select * from  type_fuel  order by type_fuel_no")};
    // A row is deleted by its auto value, bound through autoParam, because its code is never
    // shown.
    s.deleteSql = {QStringLiteral(" delete from Type_Fuel "),
                   QStringLiteral(" where Type_Fuel_Auto =:pType_Fuel_Auto ")};
    s.codeColumn = QStringLiteral("Type_Fuel_No");
    s.nameColumn = QStringLiteral("Type_Fuel_Name");
    s.autoColumn = QStringLiteral("Type_Fuel_Auto");
    s.autoParam = QStringLiteral("pType_Fuel_Auto");
    // Code and description are never shown: a change writes the row's own values back.
    s.boxes = {hiddenBox(textBox(s.codeColumn, QString(), 3, QStringLiteral("pType_Fuel_no"))),
               inGrid(textBox(s.nameColumn, QStringLiteral("ชื่อประเภทเชื้อเพลิง"), 50, QStringLiteral("pType_Fuel_name")),
                      QStringLiteral("ชื่อ"), 323),
               hiddenBox(textBox(QStringLiteral("Type_Fuel_Desp"), QString(), 100, QStringLiteral("pType_Fuel_desp")))};
    s.requiredColumn = s.nameColumn;
    s.requiredMessage = AppTexts::noCode;
    s.focusOnAdd = s.nameColumn;
    s.focusOnEdit = s.nameColumn;
    // The grid shows only boxes[1], the name; reordering s.boxes would change which box this
    // picks.
    s.grid = {ListGrid::Column(s.boxes[1])};
    return s;
}
} // namespace

TRef_Type_Fuel::TRef_Type_Fuel(QWidget *parent) : RegisterWindow(describe(), parent) {}

void TRef_Type_Fuel::completeParams(QHash<QString, QVariant> &values)
{
    if (mode() != Mode::Add)
        return;
    // A new fuel type gets the next free three-digit code, so the list keeps the order of entry
    // and no two types share a code.
    int highest = 0;
    // Every code in the table is read on each add; a code that is not a number fails toInt and is
    // skipped through ok.
    for (const QSqlRecord &r : conn().rows(QStringLiteral("select type_fuel_no from type_fuel"))) {
        bool ok = false;
        const int n = r.value(0).toString().trimmed().toInt(&ok);
        if (ok)
            highest = qMax(highest, n);
    }
    // For example, with codes "001", "007" and "abc", highest is 7, so QString::number gives "8"
    // and ZeroPad is asked for 3 places. With an empty table, highest stays 0 and the number is
    // "1".
    values.insert(QStringLiteral("ptype_fuel_no"), ZeroPad(QString::number(highest + 1), 3));
}
