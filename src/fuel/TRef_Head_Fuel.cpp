/*
 * Registers fuel dispensers in a compact form built from the description below: code, name, fuel
 * type and the tank the dispenser draws from. On first show the two combo boxes are filled from
 * the tank and fuel-type tables. When a record is shown, its stored tank code is looked up so the
 * tank's name appears in the tank box. When a record is saved, the name in that box is looked up
 * again to give the tank-code parameter. The box carries a name while the table stores a code, and
 * these two lookups keep them in step.
 */
#include "fuel/TRef_Head_Fuel.h"

#include <QComboBox>

namespace {
// The tank list is not a column of head_fuel: the box holds a tank name.
const QString kTankName = QStringLiteral("TANK_FUEL_NAME");

// Builds the value the base register window is constructed from: the table, the statements, the
// boxes and the focus rules.
RegisterDescription describe()
{
    RegisterDescription s;
    s.form = RegisterForm::Compact;
    s.className = QStringLiteral("TRef_Head_Fuel");
    s.table = QStringLiteral("head_fuel");
    s.logicalName = QStringLiteral("d_headfuel");
    s.caption = QStringLiteral(" หัวจ่ายเชื้อเพลิง");
    s.position = QPoint(35, 15);
    // The list reads rows in auto-number order, while the duplicate test reads them in code order.
    s.listSql = {QStringLiteral("select * from  head_fuel  order by head_fuel_auto")};
    s.duplicateSql = {QStringLiteral("select * from  head_fuel  order by head_fuel_no")};
    s.duplicateTest = DuplicateTest::PrefixOnEnter;
    s.duplicateWarnsWhileEditing = true;
    s.deleteSql = {QStringLiteral(" delete from Head_Fuel "),
                   QStringLiteral(" where Head_Fuel_Auto =:pHead_Fuel_Auto ")};
    s.codeColumn = QStringLiteral("HEAD_FUEL_NO");
    s.nameColumn = QStringLiteral("HEAD_FUEL_NAME");
    s.autoColumn = QStringLiteral("HEAD_FUEL_AUTO");
    s.autoParam = QStringLiteral("pHead_Fuel_Auto");
    // The boxes are reached by index below, so their order here matters. The tank box has no
    // parameter name, so its name is never bound directly; the tank code goes out through
    // completeParams instead.
    s.boxes = {textBox(s.codeColumn, QStringLiteral("รหัส"), 5, QStringLiteral("pHead_Fuel_no")),
               textBox(s.nameColumn, QStringLiteral("ชื่อหัวจ่ายเชื้อเพลิง"), 20, QStringLiteral("pHead_Fuel_name")),
               keptOnAdd(comboBox(QStringLiteral("HEAD_FUEL_TYPE"), QStringLiteral("ประเภทเชื้อเพลิง"), {},
                                  QStringLiteral("pHead_Fuel_type"))),
               keptOnAdd(comboBox(kTankName, QStringLiteral("จาก ถังเก็บเชื้อเพลิง"), {}, QString()))};
    // These widen the fuel-type combo and the tank combo by position, so reordering the boxes
    // would widen the wrong ones.
    s.boxes[2].width = 220;
    s.boxes[3].width = 220;
    // The description column gets a fixed empty value rather than a box.
    s.fixedValues = {{QStringLiteral("HEAD_FUEL_DESP"), QString()}};
    // The tank's code, found by the name in the tank box.
    s.computedColumns = {QStringLiteral("TANK_FUEL_NO")};
    s.enterOrder = {{s.nameColumn, QStringLiteral("HEAD_FUEL_TYPE")}};
    s.requiredColumn = s.nameColumn;
    s.requiredMessage = QStringLiteral("ไม่มีข้อมูลหัวจ่าย ... ");
    s.requiredFocus = s.codeColumn;
    s.focusOnAdd = s.codeColumn;
    s.focusOnEdit = s.codeColumn;
    return s;
}
} // namespace

TRef_Head_Fuel::TRef_Head_Fuel(QWidget *parent) : RegisterWindow(describe(), parent) {}

// Each lambda call clears its combo before adding, so running it again does not duplicate names.
// Both lists are filled before the base's firstShow, so anything the base shows into them finds
// the names already present.
void TRef_Head_Fuel::firstShow()
{
    // The two pick lists are read once; tanks and fuel types added later show after reopening.
    auto fill = [this](const QString &column, const QStringList &lines) {
        auto *combo = qobject_cast<QComboBox *>(box(column));
        combo->clear();
        for (const QSqlRecord &r : conn().rows(sqlText(lines)))
            combo->addItem(r.value(0).toString());
    };
    fill(kTankName, {QStringLiteral("select tank_fuel_name from tank_fuel "),
                     QStringLiteral(" order by tank_fuel_name ")});
    fill(QStringLiteral("HEAD_FUEL_TYPE"), {QStringLiteral("select type_fuel_name from type_fuel "),
                                            QStringLiteral(" order by type_fuel_name ")});
    RegisterWindow::firstShow();
}

// The base fills the column boxes first, and then the tank box is set separately. An empty record,
// or a tank code that matches no tank, leaves the tank box empty.
void TRef_Head_Fuel::fillBoxes(const QSqlRecord &r)
{
    RegisterWindow::fillBoxes(r);
    QString tankName;
    if (!r.isEmpty()) {
        guarded([&] {
            const auto rows = conn().rows(
                QStringLiteral("select tank_fuel_no, tank_fuel_name from tank_fuel where tank_fuel_no =:q_t_no"),
                {{QStringLiteral("q_t_no"), r.value(QStringLiteral("TANK_FUEL_NO")).toString()}});
            if (!rows.isEmpty())
                tankName = rows.first().value(1).toString();
        });
    }
    setBoxText(kTankName, tankName);
}

// When several tanks share the typed name, the code of the first row returned is used.
void TRef_Head_Fuel::completeParams(QHash<QString, QVariant> &values)
{
    // A tank name that names no tank leaves the dispenser without a tank code.
    const auto rows = conn().rows(
        QStringLiteral("select tank_fuel_no, tank_fuel_name from tank_fuel where tank_fuel_name =:q_t_no"),
        {{QStringLiteral("q_t_no"), boxText(kTankName)}});
    values.insert(QStringLiteral("ptank_fuel_no"), rows.isEmpty() ? QString() : rows.first().value(0).toString());
}
