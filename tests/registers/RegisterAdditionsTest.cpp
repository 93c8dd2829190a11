// What the owner, supplier, driver, mechanic, staff, fuel-type and dispenser windows do beyond
// the register pattern.
#include "RegisterKit.h"
#include "TestMain.h"

#include "fuel/TRef_Head_Fuel.h"
#include "registers/TRef_Cust_Sql.h"
#include "registers/TRef_Drive.h"
#include "registers/TRef_Maker_Sql.h"
#include "registers/TRef_Sale_Sql.h"
#include "registers/TRef_Supply_Sql.h"
#include "registers/TRef_Type_Fuel.h"
#include "registers/TRef_Type_Vehicle.h"
#include "ui/EntryLifecycle.h"
#include "ui/GridSorting.h"
#include "ui/PagedListModel.h"

#include <QHeaderView>
#include <QSqlRecord>
#include <QTableView>
#include <QToolButton>
#include <algorithm>

using namespace RegisterKit;

namespace {
const QString kSave = QStringLiteral("บัน&ทึก");
const QString kAdd = QStringLiteral("เ&พิ่ม");
const QString kEdit = QStringLiteral("แ&ก้ไข");

// Two owners are seeded into the given table, which works for customer or supply since their
// columns are the same. A11 has a 30-day credit, a 5% discount and a card number. B22 is cash with
// no card.
void seedOwners(Connection &c, const QString &table)
{
    c.execWrite(QStringLiteral("insert into %1 (cust_no, cust_name, cust_cre, cust_disc, cust_card) "
                               "values ('A11', 'สมชาย ใจดี', '30 ว.', 5, '1234567890123'), "
                               "('B22', 'สมศรี มีสุข', 'สด', 0, null)").arg(table));
}
} // namespace

class RegisterAdditionsTest : public QObject
{
    Q_OBJECT
private slots:
    void ownerCreditAndDiscount_data();
    void ownerCreditAndDiscount();
    void ownerChangeKeepsUnwrittenColumns();
    void ownerEnterOrder();
    void changeOfRowDeletedMeanwhile_data();
    void changeOfRowDeletedMeanwhile();
    void supplierGridClickEndsSearch_data();
    void supplierGridClickEndsSearch();
    void driverAddition_data();
    void driverAddition();
    void workerNumbers_data();
    void workerNumbers();
    void fuelTypeKeepsHiddenValues();
    void dispenserTankByName_data();
    void dispenserTankByName();
    void dispenserShowsTankName();
    void dispenserCodeTestWhileEditing();
    void sortedGridKeepsTheRecordShown();
    void thaiNamesSortInDictionaryOrder_data();
    void thaiNamesSortInDictionaryOrder();
};

void RegisterAdditionsTest::ownerCreditAndDiscount_data()
{
    QTest::addColumn<QString>("credit");
    QTest::addColumn<QString>("discount");
    // stored is the cust_disc expected after a successful save. Credit must be one of the offered
    // terms; "2 ว." and empty are refused.
    QTest::addColumn<QString>("message"); // empty: saved
    QTest::addColumn<double>("stored");
    QTest::newRow("cash, no discount") << "สด" << "0" << QString() << 0.0;
    QTest::newRow("last term, fraction") << "6 ด." << "12.5" << QString() << 12.5;
    QTest::newRow("term not offered") << "2 ว." << "0" << "ข้อมูลเครดิตไม่ถูกต้อง" << 0.0;
    QTest::newRow("empty credit") << "" << "0" << "ข้อมูลเครดิตไม่ถูกต้อง" << 0.0;
    QTest::newRow("empty discount") << "สด" << "" << QStringLiteral("ส่วนลดรวม % : ตัวเลข...ไม่ถูกต้อง ") << 0.0;
    QTest::newRow("discount not a number") << "สด" << "ห้า" << QStringLiteral("ส่วนลดรวม % : ตัวเลข...ไม่ถูกต้อง ") << 0.0;
}

void RegisterAdditionsTest::ownerCreditAndDiscount()
{
    QFETCH(QString, credit);
    QFETCH(QString, discount);
    QFETCH(QString, message);
    QFETCH(double, stored);
    Session s([] { return new TRef_Cust_Sql; }, [](Connection &c) { seedOwners(c, "customer"); });
    s.click(kAdd);
    // Adding starts from cash and no discount.
    QCOMPARE(textOf(s.box("เครดิต")), QStringLiteral("สด"));
    QCOMPARE(textOf(s.box("ส่วนลดรวม %")), QStringLiteral("0"));
    type(s.box("รหัสผู้ครอบครอง"), "N01");
    type(s.box("ชื่อผู้ครอบครอง"), "กองพาหนะ");
    // type() replaces the box text, so "" empties the credit or discount box.
    type(s.box("เครดิต"), credit);
    type(s.box("ส่วนลดรวม %"), discount);
    s.click(kSave);
    if (message.isEmpty()) {
        QCOMPARE(s.prompts.texts(), QStringList());
        QCOMPARE(s.value("select cust_disc from customer where cust_no='N01'").toDouble(), stored);
        QCOMPARE(s.value("select cust_cre from customer where cust_no='N01'").toString(), credit);
        // Columns the window does not write stay empty.
        QVERIFY(s.value("select cust_card from customer where cust_no='N01'").isNull());
        QCOMPARE(textOf(s.box("รหัสผู้ครอบครอง")), QStringLiteral("N01"));
    } else {
        QCOMPARE(s.prompts.texts(), QStringList{message});
        QCOMPARE(s.window->modeText(), QStringLiteral("add"));
        QCOMPARE(s.count("customer"), 2);
        QCOMPARE(textOf(s.box("ส่วนลดรวม %")), discount);
        // The cursor waits in the box the message is about.
        QCOMPARE(s.window->focusWidget(), s.box(message.startsWith("ส่วนลด") ? "ส่วนลดรวม %" : "เครดิต"));
    }
}

void RegisterAdditionsTest::ownerChangeKeepsUnwrittenColumns()
{
    Session s([] { return new TRef_Cust_Sql; }, [](Connection &c) { seedOwners(c, "customer"); });
    // Owners open on the first code. The vehicle-type window below opens on its newest row
    // instead.
    QCOMPARE(textOf(s.box("รหัสผู้ครอบครอง")), QStringLiteral("A11")); // the first owner by code
    QCOMPARE(textOf(s.box("เครดิต")), QStringLiteral("30 ว."));
    s.click(kEdit);
    type(s.box("ชื่อผู้ครอบครอง"), "สมชาย ใจเย็น");
    s.click(kSave);
    QCOMPARE(s.value("select cust_name from customer where cust_no='A11'").toString(), QStringLiteral("สมชาย ใจเย็น"));
    // Editing rewrites only the columns the window shows, so the card and discount seeded for A11
    // survive.
    QCOMPARE(s.value("select cust_card from customer where cust_no='A11'").toString(), QStringLiteral("1234567890123"));
    QCOMPARE(s.value("select cust_disc from customer where cust_no='A11'").toDouble(), 5.0);
}

void RegisterAdditionsTest::ownerEnterOrder()
{
    Session s([] { return new TRef_Cust_Sql; }, [](Connection &c) { seedOwners(c, "customer"); });
    QVERIFY(s.ok);
    s.click(kAdd);
    type(s.box("รหัสผู้ครอบครอง"), "N02");
    // The empty entry stands for the second address line. It has no label s.box can find, so it is
    // looked up by its field name instead.
    const QStringList order = {"รหัสผู้ครอบครอง", "ชื่อผู้ครอบครอง", "ที่อยู่", "", "จังหวัด", "รหัสไปรษณีย์",
                               "โทร.", "FAX", "เครดิต"};
    QWidget *add2 = s.window->box("CUST_ADD2");
    for (int i = 0; i + 1 < order.size(); ++i) {
        QWidget *from = order[i].isEmpty() ? add2 : s.box(order[i]);
        QWidget *to = order[i + 1].isEmpty() ? add2 : s.box(order[i + 1]);
        enter(from);
        QCOMPARE(QApplication::focusWidget(), to);
    }
    // The chain stops at credit. Grade and discount are reached only from grade onward, and
    // discount returns to the code box.
    enter(s.box("เครดิต")); // does nothing
    QCOMPARE(QApplication::focusWidget(), s.box("เครดิต"));
    enter(s.box("เกรด"));
    QCOMPARE(QApplication::focusWidget(), s.box("ส่วนลดรวม %"));
    enter(s.box("ส่วนลดรวม %"));
    QCOMPARE(QApplication::focusWidget(), s.box("รหัสผู้ครอบครอง"));
}

void RegisterAdditionsTest::changeOfRowDeletedMeanwhile_data()
{
    QTest::addColumn<bool>("full");
    QTest::newRow("owners") << true;
    QTest::newRow("vehicle types") << false;
}

void RegisterAdditionsTest::changeOfRowDeletedMeanwhile()
{
    QFETCH(bool, full);
    // The owner window and the vehicle-type window both run the same deletion scenario.
    Session s([full]() -> RegisterWindow * {
        if (full)
            return new TRef_Cust_Sql;
        return new TRef_Type_Vehicle;
    }, [](Connection &c) {
        seedOwners(c, "customer");
        c.execWrite("insert into type (type_no, type_name) values ('A11', 'รถกระบะ')");
    });
    s.window->setCurrentRow(0);
    s.click(kEdit);
    // Another user deletes the row while this one is being changed.
    s.conn.execWrite(full ? "delete from customer where cust_no='A11'" : "delete from type where type_no='A11'");
    // Boxes are looked up by field name, since the two windows label them differently.
    type(s.window->box(full ? "CUST_NAME" : "TYPE_NAME"), "ชื่อใหม่");
    // The vehicle-type window's save caption puts the ampersand in a different place.
    s.click(full ? kSave : QStringLiteral("&บันทึก"));
    // Nothing was saved, and the window says so instead of returning to browsing.
    QCOMPARE(s.prompts.texts(), QStringList{QStringLiteral("ขณะนี้ ไม่สามารถบันทึกข้อมูลได้ ")});
    QCOMPARE(s.window->modeText(), QStringLiteral("edit"));
    // No row holds the new name, so the failed save neither updated nor inserted.
    QCOMPARE(s.count(full ? "customer" : "type", full ? "cust_name='ชื่อใหม่'" : "type_name='ชื่อใหม่'"), 0);
}

void RegisterAdditionsTest::supplierGridClickEndsSearch_data()
{
    QTest::addColumn<bool>("supplier");
    QTest::newRow("owner: the panel stays") << false;
    QTest::newRow("supplier: the click ends the search") << true;
}

void RegisterAdditionsTest::supplierGridClickEndsSearch()
{
    QFETCH(bool, supplier);
    // Supplier and owner windows share seedOwners, differing only in the table filled.
    const QString table = supplier ? "supply" : "customer";
    Session s([supplier]() -> RegisterWindow * {
        if (supplier)
            return new TRef_Supply_Sql;
        return new TRef_Cust_Sql;
    }, [table](Connection &c) { seedOwners(c, table); });
    s.click("?");
    auto *grid = s.window->findChild<QTableView *>("searchGrid");
    auto *panel = s.window->findChild<QWidget *>("searchPanel");
    // Row 1 is B22. The column is the one shown leftmost, so the click lands on a visible cell
    // even if columns were reordered.
    const QModelIndex second = grid->model()->index(1, grid->horizontalHeader()->logicalIndex(0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(second).center());
    // The click moves the list and copies the name (the choice "?" starts with).
    QCOMPARE(textOf(s.box(supplier ? "รหัสผู้ขาย" : "รหัสผู้ครอบครอง")), QStringLiteral("B22"));
    QCOMPARE(s.window->findChild<QLineEdit *>("searchEdit")->text(), QStringLiteral("สมศรี มีสุข"));
    // Only the supplier window closes the search panel on a grid click; the owner window keeps it
    // open.
    QCOMPARE(panel->isVisible(), !supplier);
}

void RegisterAdditionsTest::driverAddition_data()
{
    QTest::addColumn<QString>("salary");
    QTest::addColumn<QString>("commission");
    QTest::addColumn<QString>("message"); // empty: saved
    // A null salary or commission means the box is left as the add started (0). An empty string
    // empties it.
    QTest::newRow("numbers as started") << QString() << QString() << QString();
    QTest::newRow("salary and commission") << "15000.50" << "2.5" << QString();
    // The box is named rather than "ขณะนี้ ไม่สามารถบันทึกข้อมูลได้ ", which reads like a passing failure.
    QTest::newRow("salary emptied") << "" << "0" << QStringLiteral("เงินเดือน : ตัวเลข...ไม่ถูกต้อง ");
    QTest::newRow("commission not a number") << "0" << "สอง" << QStringLiteral("อัตราคอมมิสชั่น % : ตัวเลข...ไม่ถูกต้อง ");
}

void RegisterAdditionsTest::driverAddition()
{
    QFETCH(QString, salary);
    QFETCH(QString, commission);
    QFETCH(QString, message);
    Session s([] { return new TRef_Drive; }, [](Connection &c) {
        c.execWrite("insert into person (per_no, per_name, per_group, per_salary, per_com, per_fax) "
                    "values ('D01', 'วิชัย', 'A', 9000, '1', '02-111')");
    });
    s.click(kAdd);
    // Both numbers start at 0; the group stays as the driver shown before.
    QCOMPARE(textOf(s.box("เงินเดือน")), QStringLiteral("0"));
    QCOMPARE(textOf(s.box("อัตราคอมมิสชั่น %")), QStringLiteral("0"));
    QCOMPARE(textOf(s.box("กลุ่ม")), QStringLiteral("A"));
    QCOMPARE(textOf(s.box("ชื่อพนักงาน")), QString());
    type(s.box("รหัสพนักงาน"), "D02");
    type(s.box("ชื่อพนักงาน"), "สมปอง");
    // isNull() tells "leave alone" apart from "", which types into the box and so empties it.
    if (!salary.isNull())
        type(s.box("เงินเดือน"), salary);
    if (!commission.isNull())
        type(s.box("อัตราคอมมิสชั่น %"), commission);
    s.click(kSave);
    if (!message.isEmpty()) {
        QCOMPARE(s.prompts.texts(), QStringList{message});
        QCOMPARE(s.count("person"), 1);
        QCOMPARE(s.window->modeText(), QStringLiteral("add"));
        return;
    }
    QCOMPARE(s.prompts.texts(), QStringList());
    const QSqlRecord r = s.conn.rows("select * from person where per_no='D02'").value(0);
    // The group comes from the driver shown before the add. The fax is not carried over.
    QCOMPARE(r.value("per_group").toString(), QStringLiteral("A"));
    QCOMPARE(r.value("per_fax").toString(), QString());
    QCOMPARE(r.value("per_salary").toDouble(), salary.isNull() ? 0.0 : salary.toDouble());
    // per_com is a text column, so it is compared as a number: "2.5" reads back as 2.5.
    QCOMPARE(r.value("per_com").toDouble(), commission.isNull() ? 0.0 : commission.toDouble());
}

void RegisterAdditionsTest::workerNumbers_data()
{
    QTest::addColumn<bool>("mechanic");
    QTest::addColumn<QString>("salary");
    QTest::addColumn<QString>("share");
    QTest::addColumn<bool>("saved");
    QTest::newRow("mechanic, share left at 0") << true << "12000" << QString() << true;
    QTest::newRow("mechanic, share 15") << true << "0" << "15" << true;
    QTest::newRow("staff, salary emptied") << false << "" << QString() << false; // "เงินเดือน" named
    QTest::newRow("staff, commission 3") << false << "8000" << "3" << true;
}

void RegisterAdditionsTest::workerNumbers()
{
    QFETCH(bool, mechanic);
    QFETCH(QString, salary);
    QFETCH(QString, share);
    QFETCH(bool, saved);
    // x is the column prefix. The pay column is plain "salary" in both the maker and sale tables.
    const QString table = mechanic ? "maker" : "sale";
    const QString x = mechanic ? "mak" : "sale";
    Session s([mechanic]() -> RegisterWindow * {
        if (mechanic)
            return new TRef_Maker_Sql;
        return new TRef_Sale_Sql;
    });
    const QString codeLabel = mechanic ? "รหัสช่าง" : "รหัสพนักงาน";
    s.click(kAdd);
    QCOMPARE(textOf(s.box("เงินเดือน")), QStringLiteral("0"));
    QCOMPARE(textOf(s.box("อัตราคอมมิสชั่น %")), QStringLiteral("0"));
    type(s.box(codeLabel), "W01");
    type(s.box(mechanic ? "ชื่อช่าง" : "ชื่อพนักงาน"), "ประยุทธ");
    type(s.box("เงินเดือน"), salary);
    if (!share.isNull())
        type(s.box("อัตราคอมมิสชั่น %"), share);
    s.click(kSave);
    if (!saved) {
        QCOMPARE(s.prompts.texts(), QStringList{QStringLiteral("เงินเดือน : ตัวเลข...ไม่ถูกต้อง ")});
        QCOMPARE(s.count(table), 0);
        return;
    }
    QCOMPARE(s.prompts.texts(), QStringList());
    // %1 takes the prefix and %2 the table, giving for example "select mak_com from maker where
    // mak_no='W01'".
    QCOMPARE(s.value(QString("select %1_com from %2 where %1_no='W01'").arg(x, table)).toDouble(),
             share.isNull() ? 0.0 : share.toDouble());
    // Here the order is swapped: %1 is the table and %2 the prefix.
    QCOMPARE(s.value(QString("select salary from %1 where %2_no='W01'").arg(table, x)).toDouble(), salary.toDouble());
    // The list moves to the code just saved.
    QCOMPARE(textOf(s.box(codeLabel)), QStringLiteral("W01"));
}

void RegisterAdditionsTest::fuelTypeKeepsHiddenValues()
{
    Session s([] { return new TRef_Type_Fuel; }, [](Connection &c) {
        // '007' is the highest numeric code. 'X' is not numeric, so it plays no part in numbering.
        c.execWrite("insert into type_fuel (type_fuel_no, type_fuel_name, type_fuel_desp) "
                    "values ('007', 'ดีเซล', 'หมุนเร็ว'), ('X', 'เบนซิน', null)");
    });
    s.window->setCurrentRow(0);
    s.click(kEdit);
    type(s.box("ชื่อประเภทเชื้อเพลิง"), "ดีเซล B7");
    s.click("&บันทึก");
    // Concatenation shows that both the code and the description, which the window does not let
    // the user change here, were kept.
    QCOMPARE(s.value("select type_fuel_no || '/' || type_fuel_desp from type_fuel where type_fuel_name='ดีเซล B7'")
                 .toString(),
             QStringLiteral("007/หมุนเร็ว"));
    // A new type takes the next number after the highest numeric code, and no description.
    s.click("เ&พิ่ม");
    type(s.box("ชื่อประเภทเชื้อเพลิง"), "แก๊ส");
    s.click("&บันทึก");
    // Worked: the highest numeric code 007 plus one gives 008, padded to three digits.
    QCOMPARE(s.value("select type_fuel_no from type_fuel where type_fuel_name='แก๊ส'").toString(), QStringLiteral("008"));
    // toString of a null reads as empty too, so this passes whether the description was left null
    // or written empty.
    QCOMPARE(s.value("select type_fuel_desp from type_fuel where type_fuel_name='แก๊ส'").toString(), QString());
}

namespace {
// H2 points at tank T9, which has no tank_fuel row. It exercises a dispenser whose tank cannot be
// named.
void seedFuel(Connection &c)
{
    c.execWrite("insert into tank_fuel (tank_fuel_no, tank_fuel_name) values ('T1', 'ถังใหญ่'), ('T2', 'ถังเล็ก')");
    c.execWrite("insert into type_fuel (type_fuel_no, type_fuel_name) values ('001', 'ดีเซล'), ('002', 'เบนซิน')");
    c.execWrite("insert into head_fuel (head_fuel_no, head_fuel_name, head_fuel_type, tank_fuel_no) "
                "values ('H1', 'หัวหนึ่ง', 'ดีเซล', 'T1'), ('H2', 'หัวสอง', 'เบนซิน', 'T9')");
}
} // namespace

void RegisterAdditionsTest::dispenserTankByName_data()
{
    QTest::addColumn<QString>("tankName");
    QTest::addColumn<QString>("tankCode");
    QTest::newRow("chosen tank") << "ถังเล็ก" << "T2";
    // A typed name that matches no tank stores an empty tank code, and the save still succeeds.
    QTest::newRow("typed name of no tank") << "ถังไม่มี" << "";
}

void RegisterAdditionsTest::dispenserTankByName()
{
    QFETCH(QString, tankName);
    QFETCH(QString, tankCode);
    Session s([] { return new TRef_Head_Fuel; }, seedFuel);
    s.click("เ&พิ่ม");
    type(s.box("รหัส"), "H3");
    type(s.box("ชื่อหัวจ่ายเชื้อเพลิง"), "หัวสาม");
    type(s.box("ประเภทเชื้อเพลิง"), "ดีเซล");
    type(s.box("จาก ถังเก็บเชื้อเพลิง"), tankName);
    s.click("&บันทึก");
    QCOMPARE(s.prompts.texts(), QStringList());
    const QSqlRecord r = s.conn.rows("select * from head_fuel where head_fuel_no='H3'").value(0);
    QCOMPARE(r.value("tank_fuel_no").toString(), tankCode);
    // The fuel type is stored as its name, not as the type_fuel code.
    QCOMPARE(r.value("head_fuel_type").toString(), QStringLiteral("ดีเซล"));
    QCOMPARE(r.value("head_fuel_desp").toString(), QString());
}

void RegisterAdditionsTest::dispenserShowsTankName()
{
    Session s([] { return new TRef_Head_Fuel; }, seedFuel);
    // Opens on the last dispenser, whose tank code names no tank.
    QCOMPARE(textOf(s.box("รหัส")), QStringLiteral("H2"));
    // T9 names no tank, so the tank box is blank while the type still shows.
    QCOMPARE(textOf(s.box("จาก ถังเก็บเชื้อเพลิง")), QString());
    QCOMPARE(textOf(s.box("ประเภทเชื้อเพลิง")), QStringLiteral("เบนซิน"));
    s.window->setCurrentRow(0);
    QCOMPARE(textOf(s.box("จาก ถังเก็บเชื้อเพลิง")), QStringLiteral("ถังใหญ่"));
    // Tank names in name order.
    auto *tanks = qobject_cast<QComboBox *>(s.box("จาก ถังเก็บเชื้อเพลิง"));
    // The list holds only the two tanks in tank_fuel; the T9 of H2 adds no entry.
    QCOMPARE(tanks->count(), 2);
}

void RegisterAdditionsTest::dispenserCodeTestWhileEditing()
{
    Session s([] { return new TRef_Head_Fuel; }, seedFuel);
    QVERIFY(s.ok);
    // Browsing: no message, the cursor moves on.
    enter(s.box("รหัส"));
    QCOMPARE(s.prompts.texts(), QStringList());
    QCOMPARE(QApplication::focusWidget(), s.box("ชื่อหัวจ่ายเชื้อเพลิง"));
    // Editing: the dispenser's own code is found too; the message, then the name box.
    s.click(kEdit);
    // While editing, the check finds the dispenser's own code as taken. It warns but still moves
    // the cursor on rather than holding it in the code box.
    enter(s.box("รหัส"));
    QCOMPARE(s.prompts.texts(), QStringList{QStringLiteral("รหัสข้อมูลซ้ำ ...")});
    QCOMPARE(QApplication::focusWidget(), s.box("ชื่อหัวจ่ายเชื้อเพลิง"));
    enter(s.box("ชื่อหัวจ่ายเชื้อเพลิง"));
    QCOMPARE(QApplication::focusWidget(), s.box("ประเภทเชื้อเพลิง"));
}

// A header click orders the grid by that column (Thai names, then turned round by a second
// click); the record in the boxes stays the same record, and the navigator moves from it in the
// order shown.
void RegisterAdditionsTest::sortedGridKeepsTheRecordShown()
{
    Session s([] { return new TRef_Type_Vehicle; }, [](Connection &c) {
        c.execWrite(QStringLiteral("insert into type (type_no, type_name) values "
                                   "('01', 'ขนส่ง'), ('02', 'กระบะ'), ('03', 'ตู้'), ('04', 'เก๋ง')"));
    });
    QVERIFY(s.ok);
    auto *grid = s.window->findChild<QTableView *>(QStringLiteral("listGrid"));
    QVERIFY(grid);
    // Reads the codes in the grid model's row order, so the result reflects the sort, not the
    // table.
    const auto shown = [&] {
        const auto *model = qobject_cast<const PagedListModel *>(grid->model());
        const int column = model->record().indexOf(QStringLiteral("TYPE_NO"));
        QStringList codes;
        for (int r = 0; r < model->rowCount(); ++r)
            codes << model->index(r, column).data().toString();
        return codes.join(QLatin1Char(' '));
    };
    // Clicks 5 pixels in from the left edge of each visible section titled with the given text.
    const auto clickHeader = [&](const QString &title) {
        QHeaderView *h = grid->horizontalHeader();
        for (int c = 0; c < h->count(); ++c)
            if (!h->isSectionHidden(c) && grid->model()->headerData(c, Qt::Horizontal).toString() == title)
                QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(c) + 5, 5));
    };
    QWidget *code = s.box(QStringLiteral("รหัสประเภท"));
    QCOMPARE(textOf(code), QStringLiteral("04")); // the newest, as the window opens
    QCOMPARE(shown(), QStringLiteral("01 02 03 04"));

    clickHeader(QStringLiteral("ชื่อ"));
    // Thai dictionary order: "เก๋ง" sorts under ก.
    const QStringList byName = QStringLiteral("02 04 01 03").split(QLatin1Char(' '));
    QCOMPARE(shown(), byName.join(QLatin1Char(' ')));
    QCOMPARE(textOf(code), QStringLiteral("04"));
    // The grid selection follows the record shown, now at position 1 of the sorted rows.
    QCOMPARE(grid->selectionModel()->selectedRows().value(0).row(), int(byName.indexOf(QStringLiteral("04"))));
    s.window->findChild<QToolButton *>(QStringLiteral("firstButton"))->click();
    QCOMPARE(textOf(code), byName.first());

    // The second click on the same header reverses the order to 03 01 04 02, and the record shown
    // (02) does not change.
    clickHeader(QStringLiteral("ชื่อ"));
    QStringList reversed = byName;
    std::reverse(reversed.begin(), reversed.end());
    QCOMPARE(shown(), reversed.join(QLatin1Char(' ')));
    QCOMPARE(textOf(code), byName.first());
    s.window->findChild<QToolButton *>(QStringLiteral("priorButton"))->click();
    // Moving back from 02, the last row in reversed order, lands on 04, the second-to-last.
    QCOMPARE(textOf(code), reversed.at(reversed.size() - 2));

    clickHeader(QStringLiteral("รหัส"));
    // Sorting by code brings back the opening order, and the boxes keep showing 04.
    QCOMPARE(shown(), QStringLiteral("01 02 03 04"));
    QCOMPARE(textOf(code), reversed.at(reversed.size() - 2));
}

void RegisterAdditionsTest::thaiNamesSortInDictionaryOrder_data()
{
    // Rows are coded 01, 02, … in the order the names are given; expected lists the codes in
    // ascending name order.
    QTest::addColumn<QStringList>("names"); // coded 01, 02, ... in this order
    QTest::addColumn<QString>("expected");  // codes, up
    const auto names = [](const char *s) { return QString::fromUtf8(s).split(QLatin1Char(' ')); };
    // Code points would put every word with a leading vowel (เ แ โ ใ ไ) after ฮ.
    QTest::newRow("leading vowels") << names("รถบรรทุก ตู้ เก๋ง กระบะ ไถนา โดยสาร") << QStringLiteral("04 03 06 02 05 01");
    // The two เก๋ง rows (01 and 03) tie and stay in code order between กระบะ and ขนส่ง.
    QTest::newRow("same name: by code") << names("เก๋ง กระบะ เก๋ง แท็กซี่ ขนส่ง") << QStringLiteral("02 01 03 05 04");
}

// A header click over a statement gives the order a grid sorted in memory gives, on either
// engine; a second click turns it round.
void RegisterAdditionsTest::thaiNamesSortInDictionaryOrder()
{
    QFETCH(QStringList, names);
    QFETCH(QString, expected);
    Session s([] { return new TRef_Type_Vehicle; }, [&](Connection &c) {
        // Codes are zero-padded to two digits, so text order and number order agree.
        for (int i = 0; i < names.size(); ++i)
            c.execWrite(QStringLiteral("insert into type (type_no, type_name) values (:pno, :pname)"),
                        {{QStringLiteral("pno"), QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'))},
                         {QStringLiteral("pname"), names.at(i)}});
    });
    QVERIFY(s.ok);
    // On a server, textOrder giving the expression back unchanged means no Thai collation is
    // available, so the database order could not match.
    if (s.conn.isServer() && Connection::textOrder(s.conn.database().driver(), QStringLiteral("x")) == QStringLiteral("x"))
        QSKIP("the test server has no ICU Thai collation");
    auto *grid = s.window->findChild<QTableView *>(QStringLiteral("listGrid"));
    QVERIFY(grid);
    const auto *model = qobject_cast<const PagedListModel *>(grid->model());
    const auto shown = [&] {
        QStringList codes;
        for (int r = 0; r < model->rowCount(); ++r)
            codes << model->record(r).value(QStringLiteral("TYPE_NO")).toString();
        return codes.join(QLatin1Char(' '));
    };
    QHeaderView *h = grid->horizontalHeader();
    const auto clickName = [&] {
        for (int c = 0; c < h->count(); ++c)
            if (!h->isSectionHidden(c) && model->headerData(c, Qt::Horizontal).toString() == QStringLiteral("ชื่อ"))
                QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(c) + 5, 5));
    };

    // What a grid sorted in memory makes of the same names.
    QStringList inMemory;
    // The in-memory order is built from the same padded codes. stable_sort keeps code order
    // between equal names, as the tie row expects.
    for (int i = 0; i < names.size(); ++i)
        inMemory << QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
    std::stable_sort(inMemory.begin(), inMemory.end(), [&](const QString &a, const QString &b) {
        // a.toInt() − 1 turns a code such as "03" back into the index of its name.
        return GridSorting::Proxy::compare(names.at(a.toInt() - 1), names.at(b.toInt() - 1)) < 0;
    });
    // The expectation is first checked against the in-memory sort, so a wrong expected string
    // fails here before the grid is involved.
    QCOMPARE(inMemory.join(QLatin1Char(' ')), expected);

    // The first click sorts names upward in the database statement, and must give the same codes.
    clickName();
    QCOMPARE(shown(), expected);
    // The second click gives the exact reverse, ties included: the two เก๋ง rows come out as 03
    // then 01.
    clickName();
    QStringList down = expected.split(QLatin1Char(' '));
    std::reverse(down.begin(), down.end());
    QCOMPARE(shown(), down.join(QLatin1Char(' ')));
}

RODANZA_TEST(RegisterAdditionsTest)
#include "RegisterAdditionsTest.moc"
