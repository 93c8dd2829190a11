// The register window pattern, run against every register window by a table of cases.
#include "RegisterKit.h"
#include "TestMain.h"

#include "app/WindowCatalog.h"
#include "ui/WindowHost.h"
#include "fuel/TRef_Head_Fuel.h"
#include "fuel/TRef_Tank.h"
#include "registers/TRef_Cust_Sql.h"
#include "registers/TRef_Drive.h"
#include "registers/TRef_Maker_Sql.h"
#include "registers/TRef_Part_Sql.h"
#include "registers/TRef_Sale_Sql.h"
#include "registers/TRef_Supply_Sql.h"
#include "registers/TRef_Type_Fuel.h"
#include "registers/TRef_Type_Vehicle.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <array>

using namespace RegisterKit;

namespace {

// One row per register window: its factory, table and columns, the captions of its code and name
// boxes, and whether it is full or compact. It also holds whether the code box is shown, which box
// is required with its message and the box that then gets focus, and the message on cancel. Fuel
// types leave codeLabel empty, because their code box is not shown.
struct RegisterCase
{
    const char *name;
    // Builds a new window of the register's class for each Session.
    std::function<RegisterWindow *()> make;
    QString table, codeColumn, nameColumn;
    QString codeLabel, nameLabel;
    // Full windows use other button captions (บัน&ทึก, ล&บ), and several tests branch on this for
    // their search and duplicate checks.
    bool full;
    bool codeShown;
    QString requiredLabel, requiredMessage, requiredFocusLabel;
    // Empty when cancelling shows no prompt.
    QString cancelMessage;
    // A SET clause applied to every seeded row; it is empty for the compact registers.
    QString filled;         // the other columns a saved row holds (numbers, credit term)
};

const QString kNoCustomerCode = QStringLiteral("ไม่มีข้อมูลรหัสลูกค้า ... ");

const QVector<RegisterCase> &registers()
{
    // Built once on first call; test rows hold an index into this vector, so _data and test
    // functions see the same order.
    static const QVector<RegisterCase> all = {
        {"fuel types", [] { return new TRef_Type_Fuel; }, "type_fuel", "type_fuel_no", "type_fuel_name",
         QString(), "ชื่อประเภทเชื้อเพลิง", false, false,
         "ชื่อประเภทเชื้อเพลิง", QStringLiteral("ไม่มีข้อมูลรหัส ... "), "ชื่อประเภทเชื้อเพลิง", QString()},
        {"vehicle types", [] { return new TRef_Type_Vehicle; }, "type", "type_no", "type_name",
         "รหัสประเภท", "ชื่อประเภทพาหนะ", false, true,
         "รหัสประเภท", QStringLiteral("ไม่มีข้อมูลรหัส ... "), "รหัสประเภท", QString()},
        {"tanks", [] { return new TRef_Tank; }, "tank_fuel", "tank_fuel_no", "tank_fuel_name",
         "รหัสถังเชื้อเพลิง", "ชื่อถังเชื้อเพลิง", false, true,
         "รหัสถังเชื้อเพลิง", QStringLiteral("ไม่มีข้อมูลรหัส ... "), "รหัสถังเชื้อเพลิง", QString()},
        {"dispensers", [] { return new TRef_Head_Fuel; }, "head_fuel", "head_fuel_no", "head_fuel_name",
         "รหัส", "ชื่อหัวจ่ายเชื้อเพลิง", false, true,
         "ชื่อหัวจ่ายเชื้อเพลิง", "ไม่มีข้อมูลหัวจ่าย ... ", "รหัส", QString()},
        {"owners", [] { return new TRef_Cust_Sql; }, "customer", "cust_no", "cust_name",
         "รหัสผู้ครอบครอง", "ชื่อผู้ครอบครอง", true, true,
         "รหัสผู้ครอบครอง", kNoCustomerCode, "รหัสผู้ครอบครอง", QStringLiteral("ข้อมูล ถูกยกเลิก... "),
         "cust_cre='สด', cust_disc=0"},
        {"suppliers", [] { return new TRef_Supply_Sql; }, "supply", "cust_no", "cust_name",
         "รหัสผู้ขาย", "ชื่อผู้ขาย", true, true,
         "รหัสผู้ขาย", kNoCustomerCode, "รหัสผู้ขาย", QStringLiteral("ข้อมูล ถูกยกเลิก... "),
         "cust_cre='สด', cust_disc=0"},
        {"drivers", [] { return new TRef_Drive; }, "person", "per_no", "per_name",
         "รหัสพนักงาน", "ชื่อพนักงาน", true, true,
         "รหัสพนักงาน", kNoCustomerCode, "รหัสพนักงาน", QStringLiteral("ข้อมูล ถูกยกเลิก... "),
         "per_salary=0, per_com='0'"},
        {"mechanics", [] { return new TRef_Maker_Sql; }, "maker", "mak_no", "mak_name",
         "รหัสช่าง", "ชื่อช่าง", true, true,
         "รหัสช่าง", kNoCustomerCode, "รหัสช่าง", QStringLiteral("ข้อมูล ถูกยกเลิก... "),
         "salary=0, mak_com=0"},
        {"staff", [] { return new TRef_Sale_Sql; }, "sale", "sale_no", "sale_name",
         "รหัสพนักงาน", "ชื่อพนักงาน", true, true,
         "รหัสพนักงาน", kNoCustomerCode, "รหัสพนักงาน", QStringLiteral("ข้อมูล ถูกยกเลิก... "),
         "salary=0, sale_com=0"},
        {"parts", [] { return new TRef_Part_Sql; }, "product", "pro_no", "pro_name",
         "รหัสสินค้า", "ชื่อสินค้า", true, true,
         "รหัสสินค้า", QStringLiteral("ข้อมูลไม่ครบ ...."), "รหัสสินค้า", QString(),
         "tax_rate=7, pro_bprice=0, pro_sprice=0, pro_sp2=0, pro_sp3=0, pro_sp4=0, pro_sp5=0, pro_rorder=1"},
    };
    // Returned by reference to the one static vector.
    return all;
}

// Seed codes for registers with a code box; the same three letters begin no other code.
const QStringList kCodes = {"A11", "B22", "C33"};
// Seed codes for registers whose code box is hidden; addSavesRow expects the window to give the
// next row 004.
const QStringList kFuelCodes = {"001", "002", "003"};
// The first two names both begin with สม, and ศรี sits inside the second name but begins none,
// which the search cases rely on.
const QStringList kNames = {"สมชาย ใจดี", "สมศรี มีสุข", "วิชัย กล้าหาญ"};

// Picks the code set by whether the register shows its code.
QStringList codesOf(const RegisterCase &c)
{
    return c.codeShown ? kCodes : kFuelCodes;
}

// The closure keeps its own copy of the case and seeds three rows by formatting the table and
// column names into the SQL.
std::function<void(Connection &)> seedFor(const RegisterCase &c)
{
    return [c](Connection &conn) {
        const QStringList codes = codesOf(c);
        for (int i = 0; i < codes.size(); ++i)
            conn.execWrite(QStringLiteral("insert into %1 (%2, %3) values (:c, :n)")
                               .arg(c.table, c.codeColumn, c.nameColumn),
                           {{"c", codes[i]}, {"n", kNames[i]}});
        // Fills the columns the full windows need, such as credit term and rates, on all three
        // rows at once.
        if (!c.filled.isEmpty())
            conn.execWrite(QStringLiteral("update %1 set %2").arg(c.table, c.filled));
    };
}

// Adds one row per kept register, named after it, carrying the register's index as "reg".
void addCases(const std::function<bool(const RegisterCase &)> &keep)
{
    QTest::addColumn<int>("reg");
    for (int i = 0; i < registers().size(); ++i)
        if (keep(registers()[i]))
            QTest::newRow(registers()[i].name) << i;
}

// Keeps every register.
bool any(const RegisterCase &) { return true; }
// Keeps only registers that show a code box.
bool withCode(const RegisterCase &c) { return c.codeShown; }

} // namespace

class RegisterPatternTest : public QObject
{
    Q_OBJECT
private slots:
    void opensFromItsMenuCommand();
    void livesInTheFrame();
    void addSavesRow_data() { addCases(any); }
    void addSavesRow();
    void editWithChangedCode_data() { addCases(any); }
    void editWithChangedCode();
    void deleteAsks_data();
    void deleteAsks();
    void cancelWritesNothing_data() { addCases(any); }
    void cancelWritesNothing();
    void duplicateCodeRefusedByDatabase_data() { addCases(withCode); }
    void duplicateCodeRefusedByDatabase();
    void requiredBoxEmpty_data() { addCases(any); }
    void requiredBoxEmpty();
    void windowDuplicateTest_data();
    void windowDuplicateTest();
    void search_data();
    void search();
    void reactivationEndsAddition_data();
    void reactivationEndsAddition();
    void buttonsShowTheirCaptions_data() { addCases(any); }
    void buttonsShowTheirCaptions();
};

// Each command, built through the catalog, must give a window whose object name is its class name
// and whose title matches.
void RegisterPatternTest::opensFromItsMenuCommand()
{
    // Command, class, caption.
    const QVector<std::array<QString, 3>> commands = {
        {"N19", "TRef_Type_Fuel", " ประเภทเชื้อเพลิง"},
        {"N44", "TRef_Type_Vehicle", " ประเภท (พาหนะ)"},
        {"mCustomer", "TRef_Cust_Sql", " ทะบียนผู้ครอบครอง / หน่วยงาน"},
        {"N43", "TRef_Drive", " พนักงานขับพาหนะ"},
        {"mPart", "TRef_Part_Sql", " ทะเบียนอะไหล่ และค่าบริการ"},
        {"N22", "TRef_Supply_Sql", " ทะเบียนผู้ขาย"},
        {"mm_maker", "TRef_Maker_Sql", " ทะเบียนช่าง"},
        {"N14", "TRef_Sale_Sql", " ทะเบียนพนักงาน"},
        {"N4", "TRef_Tank", " ถังเก็บเชื้อเพลิง"},
        {"mref_headfuel", "TRef_Head_Fuel", " หัวจ่ายเชื้อเพลิง"},
    };
    // The database is kept for the whole loop, while every window is created.
    TempDatabase db;
    for (const auto &c : commands) {
        // Each window is deleted at the end of its iteration.
        std::unique_ptr<QWidget> w(WindowCatalog::create(c[0]));
        QVERIFY2(w, qPrintable(c[0]));
        QCOMPARE(w->objectName(), c[1]);
        QCOMPARE(w->windowTitle(), c[2]);
    }
}

void RegisterPatternTest::livesInTheFrame()
{
    TempDatabase db;
    {
        // This connection's lifetime ends at the closing brace, before any window opens.
        Connection c(QStringLiteral("t_seed"));
        c.open(db.path());
        c.execWrite(QStringLiteral("insert into type (type_no, type_name) values ('01', 'รถกระบะ')"));
    }
    ScriptedPrompts prompts;
    QMdiArea area;
    area.resize(1000, 700);
    area.show();
    // Windows opened through WindowHost go into this area; it is set back to null at the end.
    WindowHost::setArea(&area);
    QPointer<QWidget> vehicleTypes = WindowHost::open(WindowCatalog::create(QStringLiteral("N44")));
    QPointer<QWidget> owners = WindowHost::open(WindowCatalog::create(QStringLiteral("mCustomer")));
    QCOMPARE(area.subWindowList().size(), 2);
    // Compact windows sit where they belong, full ones in the middle.
    QCOMPARE(vehicleTypes->parentWidget()->pos(), QPoint(35, 15));
    // QTRY_VERIFY waits for the full window to be moved past the compact window's x.
    QTRY_VERIFY(owners->parentWidget()->x() > 35);
    // Coming back to the vehicle types while adding ends the addition.
    auto *types = qobject_cast<RegisterWindow *>(vehicleTypes.data());
    // Adding starts in vehicle types; activating owners and then vehicle types again must put it
    // back to normal.
    area.setActiveSubWindow(qobject_cast<QMdiSubWindow *>(vehicleTypes->parentWidget()));
    button(types, QStringLiteral("เ&พิ่ม"))->click();
    area.setActiveSubWindow(qobject_cast<QMdiSubWindow *>(owners->parentWidget()));
    area.setActiveSubWindow(qobject_cast<QMdiSubWindow *>(vehicleTypes->parentWidget()));
    QCOMPARE(types->modeText(), QStringLiteral("normal"));
    // "เลิก" closes the window with its frame.
    button(types, QStringLiteral("เลิก"))->click();
    button(owners, QStringLiteral("เ&ลิก"))->click();
    QTRY_COMPARE(area.subWindowList().size(), 0);
    // The QPointers go null once both windows are deleted.
    QTRY_VERIFY(!vehicleTypes && !owners);
    WindowHost::setArea(nullptr);
}

void RegisterPatternTest::addSavesRow()
{
    QFETCH(int, reg);
    const RegisterCase &c = registers()[reg];
    // The Session builds the window with the register's factory and seeds its table.
    Session s(c.make, seedFor(c));
    s.click(QStringLiteral("เ&พิ่ม"));
    QCOMPARE(s.window->modeText(), QStringLiteral("add"));
    if (c.codeShown)
        type(s.box(c.codeLabel), QStringLiteral("Q77"));
    type(s.box(c.nameLabel), QStringLiteral("ทดสอบ เพิ่ม"));
    // The save caption depends on full or compact.
    s.click(c.full ? QStringLiteral("บัน&ทึก") : QStringLiteral("&บันทึก"));

    QCOMPARE(s.prompts.shown(), QStringList());
    QCOMPARE(s.window->modeText(), QStringLiteral("normal"));
    // Four rows: the three seeded plus the one saved.
    QCOMPARE(s.count(c.table), 4);
    // Fuel types give the next code after 003, so 004.
    const QString code = c.codeShown ? QStringLiteral("Q77") : QStringLiteral("004");
    QCOMPARE(s.count(c.table, c.codeColumn + "=:c and " + c.nameColumn + "=:n",
                     {{"c", code}, {"n", QStringLiteral("ทดสอบ เพิ่ม")}}),
             1);
    // The window shows what it saved, read-only.
    QCOMPARE(textOf(s.box(c.nameLabel)), QStringLiteral("ทดสอบ เพิ่ม"));
    QVERIFY(editOf(s.box(c.nameLabel))->isReadOnly());
}

void RegisterPatternTest::editWithChangedCode()
{
    QFETCH(int, reg);
    const RegisterCase &c = registers()[reg];
    Session s(c.make, seedFor(c));
    // The second seeded code, B22 or 002.
    const QString old = codesOf(c)[1];
    // Moving to the found row shows its name, kNames[1].
    s.window->setCurrentRow(s.window->findCode(old, Qt::CaseSensitive));
    QCOMPARE(textOf(s.box(c.nameLabel)), kNames[1]);
    s.click(QStringLiteral("แ&ก้ไข"));
    if (c.codeShown)
        type(s.box(c.codeLabel), QStringLiteral("X88"));
    type(s.box(c.nameLabel), QStringLiteral("แก้ไขแล้ว"));
    s.click(c.full ? QStringLiteral("บัน&ทึก") : QStringLiteral("&บันทึก"));

    QCOMPARE(s.window->modeText(), QStringLiteral("normal"));
    // Still three rows, because an edit rewrites the row instead of adding one.
    QCOMPARE(s.count(c.table), 3);
    const QString now = c.codeShown ? QStringLiteral("X88") : old;
    QCOMPARE(s.count(c.table, c.codeColumn + "=:c and " + c.nameColumn + "=:n",
                     {{"c", now}, {"n", QStringLiteral("แก้ไขแล้ว")}}),
             1);
    // When the code was changed, no row keeps the old one.
    if (c.codeShown)
        QCOMPARE(s.count(c.table, c.codeColumn + "=:c", {{"c", old}}), 0);
}

void RegisterPatternTest::deleteAsks_data()
{
    QTest::addColumn<int>("reg");
    QTest::addColumn<bool>("yes");
    for (int i = 0; i < registers().size(); ++i) {
        // Each register gets one row answering yes and one answering no.
        QTest::addRow("%s, yes", registers()[i].name) << i << true;
        QTest::addRow("%s, no", registers()[i].name) << i << false;
    }
}

void RegisterPatternTest::deleteAsks()
{
    QFETCH(int, reg);
    QFETCH(bool, yes);
    const RegisterCase &c = registers()[reg];
    Session s(c.make, seedFor(c));
    const QString code = codesOf(c)[1];
    s.window->setCurrentRow(s.window->findCode(code, Qt::CaseSensitive));
    // The answer is queued before the click that raises the confirmation.
    yes ? s.prompts.answerYes() : s.prompts.answerNo();
    s.click(c.full ? QStringLiteral("ล&บ") : QStringLiteral("&ลบ"));
    QVERIFY(s.prompts.allAnswered());
    // Exactly one prompt, the delete confirmation, is asked.
    QCOMPARE(s.prompts.texts(), QStringList{QStringLiteral("ต้องการลบข้อมูลนี้ ?")});
    QCOMPARE(s.count(c.table, c.codeColumn + "=:c", {{"c", code}}), yes ? 0 : 1);
    // Yes leaves 2 rows, no keeps all 3.
    QCOMPARE(s.count(c.table), yes ? 2 : 3);
}

void RegisterPatternTest::cancelWritesNothing()
{
    QFETCH(int, reg);
    const RegisterCase &c = registers()[reg];
    Session s(c.make, seedFor(c));
    s.click(QStringLiteral("เ&พิ่ม"));
    if (c.codeShown)
        type(s.box(c.codeLabel), QStringLiteral("Z99"));
    type(s.box(c.nameLabel), QStringLiteral("ยกเลิก"));
    s.click(QStringLiteral("&ยกเลิก"));

    QCOMPARE(s.window->modeText(), QStringLiteral("normal"));
    QCOMPARE(s.count(c.table), 3);
    // Full registers confirm the cancellation with a message; compact ones say nothing.
    QCOMPARE(s.prompts.texts(), c.cancelMessage.isEmpty() ? QStringList() : QStringList{c.cancelMessage});
    // The name box is read-only again and no longer holds the cancelled text.
    QVERIFY(editOf(s.box(c.nameLabel))->isReadOnly());
    QVERIFY(textOf(s.box(c.nameLabel)) != QStringLiteral("ยกเลิก"));
}

void RegisterPatternTest::duplicateCodeRefusedByDatabase()
{
    QFETCH(int, reg);
    const RegisterCase &c = registers()[reg];
    Session s(c.make, seedFor(c));
    const QString save = c.full ? QStringLiteral("บัน&ทึก") : QStringLiteral("&บันทึก");
    // The window's own duplicate-code message, never the engine's words with their SQL.
    auto sawFailure = [&] {
        // Compares the full prompt list from shown(), where the failure entry carries an error:
        // prefix.
        return s.prompts.shown() == QStringList{QStringLiteral("error: รหัสข้อมูลซ้ำ ...")};
    };

    // Saved without Enter in the code box and without leaving it: the window's test never ran.
    s.click(QStringLiteral("เ&พิ่ม"));
    type(s.box(c.codeLabel), QStringLiteral("A11"));
    type(s.box(c.nameLabel), QStringLiteral("ซ้ำ"));
    s.click(save);
    QVERIFY2(sawFailure(), qPrintable(s.prompts.shown().join(" | ")));
    // The insert was refused: still one A11. The window stays in add mode with the typed values
    // kept.
    QCOMPARE(s.count(c.table, c.codeColumn + "='A11'"), 1);
    QCOMPARE(s.window->modeText(), QStringLiteral("add"));
    QCOMPARE(textOf(s.box(c.codeLabel)), QStringLiteral("A11"));
    QCOMPARE(textOf(s.box(c.nameLabel)), QStringLiteral("ซ้ำ"));
    s.click(QStringLiteral("&ยกเลิก"));
    // Clearing the recorded prompts lets the next check see only the edit's failure.
    s.prompts.clear();

    // A change of code onto another row's code.
    s.window->setCurrentRow(s.window->findCode(QStringLiteral("B22"), Qt::CaseSensitive));
    s.click(QStringLiteral("แ&ก้ไข"));
    type(s.box(c.codeLabel), QStringLiteral("A11"));
    s.click(save);
    QVERIFY2(sawFailure(), qPrintable(s.prompts.shown().join(" | ")));
    // A failed edit stays in edit mode, and both A11 and B22 remain once each.
    QCOMPARE(s.window->modeText(), QStringLiteral("edit"));
    QCOMPARE(s.count(c.table, c.codeColumn + "='A11'"), 1);
    QCOMPARE(s.count(c.table, c.codeColumn + "='B22'"), 1);
}

void RegisterPatternTest::requiredBoxEmpty()
{
    QFETCH(int, reg);
    const RegisterCase &c = registers()[reg];
    Session s(c.make, seedFor(c));
    s.click(QStringLiteral("เ&พิ่ม"));
    // Fill what is not required, leave the required box empty.
    if (c.codeShown && c.requiredLabel != c.codeLabel)
        type(s.box(c.codeLabel), QStringLiteral("R55"));
    if (c.requiredLabel != c.nameLabel)
        type(s.box(c.nameLabel), QStringLiteral("ไม่มีรหัส"));
    // The required box is set to empty text on purpose.
    type(s.box(c.requiredLabel), QString());
    s.click(c.full ? QStringLiteral("บัน&ทึก") : QStringLiteral("&บันทึก"));

    // Exactly the register's own message, nothing is saved, and the window stays in add mode.
    QCOMPARE(s.prompts.texts(), QStringList{c.requiredMessage});
    QCOMPARE(s.window->modeText(), QStringLiteral("add"));
    QCOMPARE(s.count(c.table), 3);
    QCOMPARE(s.window->focusWidget(), s.box(c.requiredFocusLabel));
}

void RegisterPatternTest::windowDuplicateTest_data()
{
    // The same filter as withCode: only registers with a code box.
    addCases([](const RegisterCase &c) { return c.codeShown; });
}

void RegisterPatternTest::windowDuplicateTest()
{
    QFETCH(int, reg);
    const RegisterCase &c = registers()[reg];
    Session s(c.make, seedFor(c));
    QVERIFY(s.ok);
    QWidget *code = s.box(c.codeLabel);
    QWidget *name = s.box(c.nameLabel);
    s.click(QStringLiteral("เ&พิ่ม"));
    // Starting an addition puts the cursor in the code box.
    QCOMPARE(QApplication::focusWidget(), code);

    // Compact windows count a typed text that begins a code; full windows only the whole code.
    type(code, c.full ? QStringLiteral("A11") : QStringLiteral("A"));
    enter(code);
    QCOMPARE(s.prompts.texts(), QStringList{QStringLiteral("รหัสข้อมูลซ้ำ ...")});
    QCOMPARE(QApplication::focusWidget(), code);
    QAbstractButton *save = s.btn(c.full ? QStringLiteral("บัน&ทึก") : QStringLiteral("&บันทึก"));
    // After a duplicate, save is disabled on full windows and left enabled on compact ones.
    QCOMPARE(save->isEnabled(), !c.full);

    s.prompts.clear();
    // Q1 neither is nor begins a seeded code, so Enter moves on to the name box and save becomes
    // enabled.
    type(code, QStringLiteral("Q1"));
    enter(code);
    QCOMPARE(s.prompts.texts(), QStringList());
    QCOMPARE(QApplication::focusWidget(), name);
    QVERIFY(save->isEnabled());
}

void RegisterPatternTest::search_data()
{
    QTest::addColumn<int>("reg");
    QTest::addColumn<bool>("byName");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    for (int i = 0; i < registers().size(); ++i) {
        // Only full registers get search cases.
        if (!registers()[i].full)
            continue;
        const char *n = registers()[i].name;
        // Case is ignored for a whole code: b22 finds B22.
        QTest::addRow("%s: whole code, other case", n) << i << false << "b22" << "B22";
        // Part of a code finds nothing, so A11, the row current before the search, stays shown.
        QTest::addRow("%s: part of a code", n) << i << false << "B2" << "A11";
        QTest::addRow("%s: beginning of a name", n) << i << true << "สมศ" << "B22";
        // ศรี lies inside B22's name but begins no name, so nothing is found and A11 stays.
        QTest::addRow("%s: middle of a name", n) << i << true << "ศรี" << "A11";
        // สม begins the first two names, and the first match, A11, is chosen.
        QTest::addRow("%s: first of two names", n) << i << true << "สม" << "A11";
    }
}

void RegisterPatternTest::search()
{
    QFETCH(int, reg);
    QFETCH(bool, byName);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const RegisterCase &c = registers()[reg];
    Session s(c.make, seedFor(c));
    s.window->setCurrentRow(s.window->findCode(QStringLiteral("A11"), Qt::CaseSensitive));
    // The search starts with row 0 current, and the non-matching cases expect A11 to stay shown.
    s.window->setCurrentRow(0);
    s.click(QStringLiteral("?"));
    QWidget *panel = s.window->findChild<QWidget *>(QStringLiteral("searchPanel"));
    QVERIFY(panel->isVisible());
    // It opens under the code row (drivers: under the name row), across no box.
    QWidget *above = s.box(c.table == QLatin1String("person") ? c.nameLabel : c.codeLabel);
    QVERIFY(panel->y() > above->geometry().bottom());
    // Every visible line edit beside the panel must lie wholly above the panel's top or start at
    // or below it, never across it.
    for (QLineEdit *e : s.window->findChildren<QLineEdit *>())
        if (e->isVisible() && !panel->isAncestorOf(e) && e->parentWidget() == panel->parentWidget())
            QVERIFY2(e->geometry().bottom() < panel->y() || e->geometry().top() >= panel->y(),
                     qPrintable(e->objectName()));
    // The panel covers the boxes: nothing of the bar works until the search ends.
    QWidget *first = s.window->findChild<QWidget *>(QStringLiteral("firstButton"));
    // While the panel is open, add, edit and first are disabled.
    QVERIFY(!s.btn(QStringLiteral("เ&พิ่ม"))->isEnabled());
    QVERIFY(!s.btn(QStringLiteral("แ&ก้ไข"))->isEnabled());
    QVERIFY(!first->isEnabled());
    // Chooses the search field by clicking the button with that caption.
    s.click(byName ? QStringLiteral("ชื่อ") : QStringLiteral("รหัส"));
    auto *box = s.window->findChild<QLineEdit *>(QStringLiteral("searchEdit"));
    type(box, text);
    enter(box);
    // The code box shows where the search led.
    QCOMPARE(textOf(s.box(c.codeLabel)), expected);
    QVERIFY(!panel->isVisible());
    QVERIFY(s.btn(QStringLiteral("เ&พิ่ม"))->isEnabled());
    QVERIFY(first->isEnabled());
    // After the search the bar works again, but save stays disabled because nothing is being
    // edited.
    QVERIFY(!s.btn(QStringLiteral("บัน&ทึก"))->isEnabled());
}

void RegisterPatternTest::reactivationEndsAddition_data()
{
    // Only compact registers get this case.
    addCases([](const RegisterCase &c) { return !c.full; });
}

void RegisterPatternTest::reactivationEndsAddition()
{
    QFETCH(int, reg);
    const RegisterCase &c = registers()[reg];
    Session s(c.make, seedFor(c));
    s.window->setCurrentRow(0);
    s.click(QStringLiteral("เ&พิ่ม"));
    type(s.box(c.nameLabel), QStringLiteral("ยังไม่บันทึก"));
    // Calls the window's activation hook directly.
    s.window->activated(); // the user comes back from another window

    // Fuel types, vehicle types and tanks start over on the last row; dispensers keep the entry.
    const bool repeats = s.window->description().repeatActivation;
    QCOMPARE(s.window->modeText(), repeats ? QStringLiteral("normal") : QStringLiteral("add"));
    // When the addition restarts, the window shows the last seeded row, kNames[2].
    QCOMPARE(textOf(s.box(c.nameLabel)), repeats ? kNames[2] : QStringLiteral("ยังไม่บันทึก"));
    if (repeats)
        QCOMPARE(s.window->currentRow(), s.window->rowCount() - 1);
    // Nothing typed in the addition was saved.
    QCOMPARE(s.count(c.table), 3);
}

void RegisterPatternTest::buttonsShowTheirCaptions()
{
    QFETCH(int, reg);
    const RegisterCase &c = registers()[reg];
    Session s(c.make, seedFor(c));
    QVERIFY(s.ok);
    if (c.full)
        s.click(QStringLiteral("?"));
    // Every caption with clear room on both sides, the longer Thai ones too.
    static const QRegularExpression mnemonic(QStringLiteral("&(?!&)"));
    for (QPushButton *b : s.window->findChildren<QPushButton *>()) {
        if (!b->isVisible())
            continue;
        const QString text = QString(b->text()).remove(mnemonic);
        // Each visible button must be at least the text's width plus 16 pixels.
        QVERIFY2(b->width() >= b->fontMetrics().horizontalAdvance(text) + 16, qPrintable(text));
    }
}

RODANZA_TEST(RegisterPatternTest)
#include "RegisterPatternTest.moc"
