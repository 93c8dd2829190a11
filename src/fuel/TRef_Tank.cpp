/*
 * Registers fuel tanks in a compact form with a two-column grid of code and name. All of its
 * behaviour comes from the description handed to the base window.
 */
#include "fuel/TRef_Tank.h"

#include "core/AppTexts.h"

namespace {
RegisterDescription describe()
{
    RegisterDescription s;
    s.form = RegisterForm::Compact;
    s.className = QStringLiteral("TRef_Tank");
    s.table = QStringLiteral("tank_fuel");
    s.logicalName = QStringLiteral("d_tank");
    s.caption = QStringLiteral(" ถังเก็บเชื้อเพลิง");
    s.position = QPoint(45, 25);
    s.repeatActivation = true;
    s.listSql = {QStringLiteral("select * from  tank_fuel")};
    s.duplicateSql = {QStringLiteral("select tank_fuel_no from  tank_fuel  order by tank_fuel_no")};
    s.duplicateTest = DuplicateTest::PrefixOnEnter;
    s.deleteSql = {QStringLiteral(" delete from Tank_Fuel "),
                   QStringLiteral(" where Tank_Fuel_Auto =:pTank_Fuel_Auto ")};
    s.codeColumn = QStringLiteral("TANK_FUEL_NO");
    s.nameColumn = QStringLiteral("TANK_FUEL_NAME");
    s.autoColumn = QStringLiteral("TANK_FUEL_AUTO");
    s.autoParam = QStringLiteral("pTank_Fuel_Auto");
    // The description is never shown: a change keeps the row's own, a new tank has none.
    s.boxes = {inGrid(textBox(s.codeColumn, QStringLiteral("รหัสถังเชื้อเพลิง"), 3, QStringLiteral("pTank_Fuel_no")),
                      QStringLiteral("รหัส"), 90, true),
               inGrid(textBox(s.nameColumn, QStringLiteral("ชื่อถังเชื้อเพลิง"), 50, QStringLiteral("pTank_Fuel_name")),
                      QStringLiteral("ชื่อ"), 281),
               hiddenBox(textBox(QStringLiteral("TANK_FUEL_DESP"), QString(), 100, QStringLiteral("pTank_Fuel_desp")))};
    s.requiredColumn = s.codeColumn;
    s.requiredMessage = AppTexts::noCode;
    s.focusOnAdd = s.codeColumn;
    s.focusOnEdit = s.codeColumn;
    // The grid columns are taken from boxes 0 and 1, so they follow the first two boxes. The
    // hidden description box at index 2 stays out of the grid.
    s.grid = {ListGrid::Column(s.boxes[0]), ListGrid::Column(s.boxes[1])};
    return s;
}
} // namespace

TRef_Tank::TRef_Tank(QWidget *parent) : RegisterWindow(describe(), parent) {}
