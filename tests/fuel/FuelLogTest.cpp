/*
 * Drives the two fuel log windows, TRef_Fill for intake into a tank (table fill) and TRef_Fuel for
 * dispensing to a vehicle (table fuel), through the LogWindow flow they share. A subject is chosen
 * by search text or from a list page, its records fill a grid and the boxes, and entry() runs add,
 * edit, save, cancel and delete. ScriptedPrompts records every prompt the window raises and
 * answers its questions with Yes or No queued beforehand, so each test checks what was said as
 * well as what was written. FuelQuantity::tankLitres tells how each save or delete moved a tank's
 * litres.
 */
#include "FuelFixture.h"
#include "ScriptedPrompts.h"
#include "TempDatabase.h"
#include "TestMain.h"

#include "core/ThaiDate.h"
#include "data/FuelQuantity.h"
#include "fuel/FuelLogs.h"
#include "fuel/TRef_Fill.h"
#include "fuel/TRef_Fuel.h"
#include "ui/EntryLifecycle.h"
#include "ui/ListPicker.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {
// Prompt texts are compared whole, so they must match the window's wording character for
// character, spaces included. kLock is the error about another user's lock; the litres rule must
// never end in it.
const QString kLock = QStringLiteral("error: ยังไม่สามารถบันทึกได้ตอนนี้ USER อื่น กำลัง  LOCK  ข้อมูลอยู่ รอสักครู่.  แล้วลองใหม่อีกครั้ง ... ");
// Raised when a dispensing record is saved without a dispenser.
const QString kNoDispenser = QStringLiteral("ไม่มีข้อมูลหัวจ่าย ... ");
// The question asked before 0 litres are stored because the end reading is not above the start.
const QString kAskZero = QStringLiteral("เลขหัวจ่ายสิ้นสุด ไม่มากกว่าเลขหัวจ่ายเริ่มต้น  บันทึกจำนวน 0 ลิตร ?");

// Number errors read "error: ", then the box's caption, then a fixed tail, so the caption tells
// which box failed.
QString numberError(const QString &caption)
{
    return QStringLiteral("error: ") + caption + QStringLiteral(" : ตัวเลข...ไม่ถูกต้อง ");
}

// Two tanks, a dispenser on each, two vehicles. Tank "101" comes first in name order.
void baseRows(Connection &c)
{
    // Tanks are written out of code order (102, 101, 200), so a find that lands on 101 comes from
    // the window's ordering, not from insertion. D1 draws from 101 and G1 from 102.
    FuelFixture::tank(c, QStringLiteral("102"), QStringLiteral("ถังเบนซิน"));
    FuelFixture::tank(c, QStringLiteral("101"), QStringLiteral("ถังดีเซล"));
    FuelFixture::tank(c, QStringLiteral("200"), QStringLiteral("ถังสำรอง"));
    FuelFixture::dispenser(c, QStringLiteral("หัวจ่าย D1"), QStringLiteral("ดีเซล"), QStringLiteral("101"));
    FuelFixture::dispenser(c, QStringLiteral("หัวจ่าย G1"), QStringLiteral("เบนซิน"), QStringLiteral("102"));
    FuelFixture::vehicle(c, QStringLiteral("กข-1234"), QStringLiteral("รถตู้"));
    FuelFixture::vehicle(c, QStringLiteral("ขค-5678"), QStringLiteral("รถกระบะ"));
}

void choose(LogWindow *w, const QString &text)
{
    // Return in the search box runs the search for the text typed.
    w->searchEdit()->setText(text);
    QTest::keyClick(w->searchEdit(), Qt::Key_Return);
}

// Picks the dispenser of the given row in the picker (rows in name order: D1, G1).
void pickDispenser(TRef_Fuel *w, int row)
{
    w->openPicker();
    auto *grid = w->picker()->findChild<QTableView *>(QStringLiteral("pickerGrid"));
    grid->selectRow(row);
    // Leaving the picker with back() takes the selected row into the entry; the name checks after
    // picking row 0 show it is D1.
    w->picker()->back();
}

double litresLeft(Connection &c, const QString &tank)
{
    return FuelQuantity::tankLitres(c, tank);
}
} // namespace

class FuelLogTest : public QObject
{
    Q_OBJECT
private slots:
    void intakeOnTheChosenTank();
    void intakeTankFromTheListPage();
    void intakeRefusesWhatIsNoIntake_data();
    void intakeRefusesWhatIsNoIntake();
    void litresRule_data();
    void litresRule();
    void enterRunsTheRule();
    void dispensingNeedsADispenser();
    void browseShowsTheStoredLitres();
    void editKeepsItsTankAndDeleteGivesTheLitresBack();
    void moreThanTheTankHoldsAsks_data();
    void moreThanTheTankHoldsAsks();
    void vehicleListPageInTheChosenOrder();
    void sortedRecordsKeepTheRecordShown();
};

// Worked litres for tank 101: 1000 + 500 = 1500 on hand, 1500 + 1250.5 = 2750.5 after the add, and
// back to 1500 once the edited record is deleted.
void FuelLogTest::intakeOnTheChosenTank()
{
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    FuelFixture::open(c);
    baseRows(c);
    FuelFixture::intake(c, QStringLiteral("101"), QStringLiteral("05/01/2569"), 1000);
    FuelFixture::intake(c, QStringLiteral("101"), QStringLiteral("01/01/2569"), 500);
    FuelFixture::intake(c, QStringLiteral("102"), QStringLiteral("02/01/2569"), 300);

    ScriptedPrompts prompts;
    auto *w = new TRef_Fill;
    w->show();
    // Before any choice, the panel shows a row of dashes.
    QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("panelCode"))->text(), QStringLiteral("-----------------"));
    // "1" finds the first tank in name order whose code begins with it.
    choose(w, QStringLiteral("1"));
    QCOMPARE(w->chosenCode(), QStringLiteral("101"));
    QCOMPARE(w->chosenName(), QStringLiteral("ถังดีเซล"));
    // Only 101's two intakes count; the intake into 102 belongs to another tank.
    QCOMPARE(w->recordCount(), 2);
    QCOMPARE(w->page(), int(LogWindow::MainPage));
    // The grid lists them in date order, with the litres masked.
    QAbstractItemModel *m = w->recordsGrid()->model();
    // Date order puts 01/01 before 05/01, so the first record shown is the intake of 500.
    const QSqlRecord first = w->currentRecord();
    QCOMPARE(first.value("USE_DATE").toString(), QStringLiteral("01/01/2569"));
    QCOMPARE(w->boxText("FUEL_COUNT"), QStringLiteral("500"));
    QCOMPARE(m->rowCount(), 2);

    // Add: the entry page with today's date; the bar's buttons are off meanwhile.
    QVERIFY(w->entry().beginAdd());
    QCOMPARE(w->page(), int(LogWindow::EntryPage));
    QCOMPARE(w->boxText("USE_DATE"), DateToThaiText(QDate::currentDate()));
    QCOMPARE(w->boxText("FUEL_COUNT"), QString());
    QVERIFY(!w->button("addButton")->isEnabled());
    w->setBoxText("USE_DATE", QStringLiteral("03/01/2569"));
    w->setBoxText("TIME_BEG", QStringLiteral("06:30"));
    // The box accepts a thousands separator: "1,250.5" is stored as 1250.5 and shown again for
    // editing without it.
    w->setBoxText("FUEL_COUNT", QStringLiteral("1,250.5"));
    QVERIFY(w->entry().save());
    QCOMPARE(w->page(), int(LogWindow::MainPage));
    QCOMPARE(w->recordCount(), 3);
    // The window stands on the record just saved, in its date's place.
    QCOMPARE(w->currentRow(), 1);
    const auto rows = c.rows(QStringLiteral("select * from fill where use_date = '03/01/2569'"));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].value("PRO_NO").toString(), QStringLiteral("101"));
    QCOMPARE(rows[0].value("PRO_NAME").toString(), QStringLiteral("ถังดีเซล"));
    QCOMPARE(rows[0].value("EUSE_DATE").toDate(), QDate(2026, 1, 3));
    QCOMPARE(rows[0].value("FUEL_COUNT").toDouble(), 1250.5);
    // An intake row gets METER_BEG 0 and an empty PER_NO, with the tank's code and name copied in
    // and EUSE_DATE as a QDate in 2026.
    QCOMPARE(rows[0].value("METER_BEG").toDouble(), 0.0);
    QCOMPARE(rows[0].value("PER_NO").toString(), QString());
    QCOMPARE(litresLeft(c, QStringLiteral("101")), 2750.5);

    // Edit writes the tank's code and name again and lands on the record.
    QVERIFY(w->entry().beginEdit());
    QCOMPARE(w->boxText("FUEL_COUNT"), QStringLiteral("1250.5"));
    w->setBoxText("FUEL_COUNT", QStringLiteral("1200"));
    QVERIFY(w->entry().save());
    // The record keeps its date through the edit, so the where clause still finds it.
    QCOMPARE(c.scalar(QStringLiteral("select fuel_count from fill where use_date = '03/01/2569'")).toDouble(), 1200.0);

    // Cancel goes back to the grid with the stored record.
    w->entry().beginEdit();
    w->setBoxText("FUEL_COUNT", QStringLiteral("1"));
    w->entry().cancel();
    QCOMPARE(w->page(), int(LogWindow::MainPage));
    QCOMPARE(w->boxText("FUEL_COUNT"), QStringLiteral("1200"));

    // The Yes is queued before the delete asks; allAnswered confirms it was used, and texts shows
    // that one question was asked.
    prompts.answerYes();
    QVERIFY(w->entry().deleteRecord());
    QCOMPARE(w->recordCount(), 2);
    QCOMPARE(litresLeft(c, QStringLiteral("101")), 1500.0);
    QVERIFY(prompts.allAnswered());
    QCOMPARE(prompts.texts(), QStringList{QStringLiteral("ต้องการลบข้อมูลนี้ ?")});

    // A search that finds no tank empties the list: nothing to edit, nothing to add to.
    prompts.clear();
    // "9" begins no tank code, so the list is empty, and both the edit and the add are refused
    // with a message each, in the order called.
    choose(w, QStringLiteral("9"));
    QCOMPARE(w->recordCount(), 0);
    QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("panelName"))->text(), QStringLiteral("-----------------"));
    w->entry().beginEdit();
    w->entry().beginAdd();
    QCOMPARE(prompts.texts(), QStringList({QStringLiteral("ยังไม่มีรายการให้แก้ไข..."), QStringLiteral("ยังไม่มีรายการให้เพิ่ม...")}));
    w->close();
}

void FuelLogTest::intakeTankFromTheListPage()
{
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    FuelFixture::open(c);
    baseRows(c);
    FuelFixture::intake(c, QStringLiteral("200"), QStringLiteral("05/01/2569"), 100);

    auto *w = new TRef_Fill;
    w->show();
    // With search by name, the list page is ordered by name; takeSubject copies the chosen name
    // into the search box, and backFromList then chooses that tank, 200, with its one intake.
    w->setSearchByName(true);
    w->openSubjectList();
    QCOMPARE(w->page(), int(LogWindow::ListPage));
    w->takeSubject(1); // by code point: ถังดีเซล, ถังสำรอง, ถังเบนซิน
    QCOMPARE(w->searchEdit()->text(), QStringLiteral("ถังสำรอง"));
    w->backFromList();
    QCOMPARE(w->chosenCode(), QStringLiteral("200"));
    QCOMPARE(w->recordCount(), 1);
    w->close();
}

void FuelLogTest::intakeRefusesWhatIsNoIntake_data()
{
    // Each row is refused before anything is written. The three litres rows share one error; an
    // empty date gives a message prompt, and dates that cannot exist on the calendar give an info
    // prompt.
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("litres");
    QTest::addColumn<QString>("shown");
    const QString litresError = numberError(QStringLiteral("จำนวน/ลิตร"));
    // An empty litres box is a typing slip, not another user's lock.
    QTest::newRow("empty litres") << "01/02/2569" << "" << litresError;
    QTest::newRow("litres not a number") << "01/02/2569" << "12o" << litresError;
    QTest::newRow("litres below 0") << "01/02/2569" << "-5" << litresError;
    QTest::newRow("no date") << "" << "100" << QStringLiteral("message: ไม่มีข้อมูลรหัส ... ");
    QTest::newRow("31/02/2569") << "31/02/2569" << "100" << QStringLiteral("info: ข้ อ ม ู ล วัน เดือน ปี ผิด ต้องตรวจสอบทันที");
    QTest::newRow("99/99/2569") << "99/99/2569" << "100" << QStringLiteral("info: ข้ อ ม ู ล วัน เดือน ปี ผิด ต้องตรวจสอบทันที");
}

void FuelLogTest::intakeRefusesWhatIsNoIntake()
{
    QFETCH(QString, date);
    QFETCH(QString, litres);
    QFETCH(QString, shown);
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    FuelFixture::open(c);
    baseRows(c);

    ScriptedPrompts prompts;
    auto *w = new TRef_Fill;
    w->show();
    choose(w, QStringLiteral("101"));
    w->entry().beginAdd();
    w->setBoxText("USE_DATE", date);
    w->setBoxText("FUEL_COUNT", litres);
    // After a refusal the window stays in add mode on the entry page with the litres as typed, and
    // fill stays empty.
    QVERIFY(!w->entry().save());
    QCOMPARE(prompts.shown(), QStringList{shown});
    QCOMPARE(w->modeText(), QStringLiteral("add"));
    QCOMPARE(w->page(), int(LogWindow::EntryPage));
    QCOMPARE(w->boxText("FUEL_COUNT"), litres);
    QCOMPARE(FuelFixture::count(c, QStringLiteral("select count(*) from fill")), 0);
    w->entry().cancel();
    w->close();
}

void FuelLogTest::litresRule_data()
{
    // In computed mode (autoUse "1") the litres are end minus start, 1250.75 - 1200.5 = 50.25, and
    // a typed 999 is overwritten. An end at or below the start asks kAskZero: Yes stores 0, No
    // stores nothing. Any other autoUse, empty included, is typed mode: the box is taken as it
    // stands (empty gives 0) and the readings need not be given or be in order, but a reading that
    // is given must still be a number.
    QTest::addColumn<QString>("autoUse");
    QTest::addColumn<QString>("begin");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("typed");   // in the quantity box
    QTest::addColumn<int>("answer");      // to the question about 0 litres: -1 none asked, 0 No, 1 Yes
    QTest::addColumn<QString>("shown");   // the error, empty when none
    QTest::addColumn<QVariant>("stored"); // litres written; invalid: nothing written

    const QVariant none;
    QTest::newRow("computed, 1200 to 1250") << "1" << "1200" << "1250" << "" << -1 << "" << QVariant(50.0);
    QTest::newRow("computed, the typed quantity is not taken")
        << "1" << "1200.5" << "1250.75" << "999" << -1 << "" << QVariant(50.25);
    QTest::newRow("computed, end equal to begin, Yes") << "1" << "1250" << "1250" << "" << 1 << "" << QVariant(0.0);
    QTest::newRow("computed, end below begin, Yes") << "1" << "1300" << "1250" << "" << 1 << "" << QVariant(0.0);
    QTest::newRow("computed, end below begin, No") << "1" << "1300" << "1250" << "" << 0 << "" << none;
    QTest::newRow("computed, no begin")
        << "1" << "" << "1250" << "" << -1 << numberError(QStringLiteral("เลขหัวจ่ายเริ่มต้น")) << none;
    QTest::newRow("computed, no end")
        << "1" << "1200" << " " << "" << -1 << numberError(QStringLiteral("เลขหัวจ่ายสิ้นสุด")) << none;
    QTest::newRow("computed, end not a number")
        << "1" << "1200" << "12a0" << "" << -1 << numberError(QStringLiteral("เลขหัวจ่ายสิ้นสุด")) << none;
    QTest::newRow("computed, begin below 0")
        << "1" << "-10" << "20" << "" << -1 << numberError(QStringLiteral("เลขหัวจ่ายเริ่มต้น")) << none;
    QTest::newRow("typed, empty box gives 0") << "0" << "" << "" << "" << -1 << "" << QVariant(0.0);
    QTest::newRow("typed, readings not needed") << "0" << "" << "" << "35.5" << -1 << "" << QVariant(35.5);
    QTest::newRow("typed, readings not used") << "" << "100" << "90" << "12" << -1 << "" << QVariant(12.0);
    QTest::newRow("typed, not a number")
        << "0" << "" << "" << "1O" << -1 << numberError(QStringLiteral("จำนวน")) << none;
    QTest::newRow("typed, below 0") << "0" << "" << "" << "-3" << -1 << numberError(QStringLiteral("จำนวน")) << none;
    QTest::newRow("typed, a reading not a number")
        << "0" << "x" << "" << "3" << -1 << numberError(QStringLiteral("เลขหัวจ่ายเริ่มต้น")) << none;
}

void FuelLogTest::litresRule()
{
    QFETCH(QString, autoUse);
    QFETCH(QString, begin);
    QFETCH(QString, end);
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(QString, shown);
    QFETCH(QVariant, stored);
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    FuelFixture::open(c);
    baseRows(c);
    // Set before the window is made; the litresComputed check right after show confirms the window
    // took the setting, and the note beside the box follows the mode.
    FuelFixture::setAutoUse(c, autoUse);
    // Enough in the tank for every case: the rule is what is tested.
    FuelFixture::intake(c, QStringLiteral("101"), QStringLiteral("01/01/2569"), 1000);

    ScriptedPrompts prompts;
    // Answers are queued before the save; with -1 none is queued. allAnswered afterwards shows
    // that each queued answer was used.
    if (answer == 1)
        prompts.answerYes();
    else if (answer == 0)
        prompts.answerNo();
    auto *w = new TRef_Fuel;
    w->show();
    QCOMPARE(w->litresComputed(), autoUse == QLatin1String("1"));
    QCOMPARE(w->quantityNote(), w->litresComputed() ? QStringLiteral("คำนวณอัตโนมัติ จากเลขหัวจ่าย")
                                                    : QStringLiteral("ป้อนข้อมูลเอง ไม่ให้คำนวณจากเลขหัวจ่าย"));
    choose(w, QStringLiteral("กข"));
    QVERIFY(w->entry().beginAdd());
    // Row 0 is D1, so the record draws from tank 101, which holds 1000.
    pickDispenser(w, 0);
    w->setBoxText("FUEL_BEG", begin);
    w->setBoxText("FUEL_END", end);
    w->setBoxText("FUEL_COUNT", typed);
    const bool saved = w->entry().save();

    // A save succeeds exactly when the row expects litres stored. Only prompts that start with
    // "error: " are compared, so a question never counts as an error, and the lock text must not
    // appear at all.
    QCOMPARE(saved, stored.isValid());
    QVERIFY(prompts.allAnswered());
    const QStringList errors = prompts.shown().filter(QRegularExpression(QStringLiteral("^error: ")));
    QCOMPARE(errors, shown.isEmpty() ? QStringList() : QStringList{shown});
    QVERIFY(!prompts.shown().contains(kLock));
    // Whenever an answer was queued, the first prompt raised is the zero-litres question.
    if (answer >= 0)
        QCOMPARE(prompts.texts().first(), kAskZero);
    const auto rows = c.rows(QStringLiteral("select * from fuel"));
    // On failure fuel is empty and the entry is still in add mode; cancel leaves it before the
    // window closes.
    if (!stored.isValid()) {
        QCOMPARE(rows.size(), 0);
        QCOMPARE(w->modeText(), QStringLiteral("add"));
        w->entry().cancel();
        w->close();
        return;
    }
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].value("FUEL_COUNT").toDouble(), stored.toDouble());
    // The box shows the litres stored, as a plain number.
    QCOMPARE(w->boxText("FUEL_COUNT"), QString::number(stored.toDouble()));
    // Readings are stored as numbers; one left empty stays without a value.
    QCOMPARE(rows[0].value("FUEL_BEG").isNull(), begin.isEmpty());
    if (!begin.isEmpty())
        QCOMPARE(rows[0].value("FUEL_BEG").toDouble(), begin.toDouble());
    // The dispenser's name, its fuel type and its tank, and the chosen vehicle, are copied into
    // the record; FUEL_NO and FUEL_STATUS stay empty.
    QCOMPARE(rows[0].value("FUEL_NAME").toString(), QStringLiteral("หัวจ่าย D1"));
    QCOMPARE(rows[0].value("FUEL_TYPE").toString(), QStringLiteral("ดีเซล"));
    QCOMPARE(rows[0].value("TANK_NO").toString(), QStringLiteral("101"));
    QCOMPARE(rows[0].value("PRO_NO").toString(), QStringLiteral("กข-1234"));
    QCOMPARE(rows[0].value("FUEL_NO").toString(), QString());
    QCOMPARE(rows[0].value("FUEL_STATUS").toString(), QString());
    w->close();
}

void FuelLogTest::enterRunsTheRule()
{
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    FuelFixture::open(c);
    baseRows(c);
    FuelFixture::setAutoUse(c, QStringLiteral("1"));

    ScriptedPrompts prompts;
    auto *w = new TRef_Fuel;
    w->show();
    choose(w, QStringLiteral("กข"));
    w->entry().beginAdd();
    // Enter in the end reading works the litres out and goes back to the date.
    w->setBoxText("FUEL_BEG", QStringLiteral("1200"));
    w->setBoxText("FUEL_END", QStringLiteral("1250"));
    QTest::keyClick(w->box("FUEL_END"), Qt::Key_Return);
    QCOMPARE(w->boxText("FUEL_COUNT"), QStringLiteral("50"));
    // With a reading missing nothing is worked out.
    w->setBoxText("FUEL_END", QString());
    QTest::keyClick(w->box("FUEL_BEG"), Qt::Key_Return);
    QCOMPARE(w->boxText("FUEL_COUNT"), QStringLiteral("50"));
    // A reading that is no number is said at once.
    w->setBoxText("FUEL_END", QStringLiteral("abc"));
    QTest::keyClick(w->box("FUEL_END"), Qt::Key_Return);
    QCOMPARE(prompts.shown(), QStringList{numberError(QStringLiteral("เลขหัวจ่ายสิ้นสุด"))});
    w->entry().cancel();
    w->close();
}

// A record without a dispenser would be charged to whatever tank the record shown before drew
// from.
void FuelLogTest::dispensingNeedsADispenser()
{
    // Tank 102 holds 500 - 40 = 460, shown to two decimals beside its code. A new record starts
    // with no tank, an empty time and today's date, and its dispenser box cannot be typed in.
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    FuelFixture::open(c);
    baseRows(c);
    FuelFixture::intake(c, QStringLiteral("102"), QStringLiteral("01/01/2569"), 500);
    FuelFixture::dispensing(c, QStringLiteral("กข-1234"), QStringLiteral("102"), QStringLiteral("02/01/2569"), 40);

    ScriptedPrompts prompts;
    auto *w = new TRef_Fuel;
    w->show();
    choose(w, QStringLiteral("กข"));
    QCOMPARE(w->tankCode(), QStringLiteral("102"));
    QCOMPARE(w->tankLitresText(), QStringLiteral("102  :  460.00"));
    w->entry().beginAdd();
    QCOMPARE(w->tankCode(), QString());
    QCOMPARE(w->boxText("FUEL_TIME"), QString());
    QCOMPARE(w->boxText("FUEL_DATE"), DateToThaiText(QDate::currentDate()));
    QVERIFY(!w->isBoxWritable("FUEL_NAME"));
    w->setBoxText("FUEL_COUNT", QStringLiteral("30"));
    // Saving without a dispenser raises kNoDispenser alone and writes nothing: fuel still holds
    // only the record of 40.
    QVERIFY(!w->entry().save());
    QCOMPARE(prompts.texts(), QStringList{kNoDispenser});
    QCOMPARE(FuelFixture::count(c, QStringLiteral("select count(*) from fuel")), 1);

    // Picked, it draws from the dispenser's tank, which has nothing left: asked, and saved on Yes.
    pickDispenser(w, 0);
    QCOMPARE(w->boxText("FUEL_NAME"), QStringLiteral("หัวจ่าย D1"));
    // D1 draws from 101, which took nothing in, so 30 litres is more than it holds. The queued Yes
    // lets the save through, and 101 goes to 0 - 30 = -30 while 102 stays at 460.
    QCOMPARE(w->tankCode(), QStringLiteral("101"));
    prompts.answerYes();
    QVERIFY(w->entry().save());
    QVERIFY(prompts.allAnswered());
    QCOMPARE(litresLeft(c, QStringLiteral("101")), -30.0);
    QCOMPARE(litresLeft(c, QStringLiteral("102")), 460.0);
    w->close();
}

void FuelLogTest::browseShowsTheStoredLitres()
{
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    FuelFixture::open(c);
    baseRows(c);
    FuelFixture::setAutoUse(c, QStringLiteral("1"));
    // Readings that disagree with the litres: the window shows what the reports count.
    FuelFixture::dispensing(c, QStringLiteral("กข-1234"), QStringLiteral("101"), QStringLiteral("02/01/2569"), 40, "ดีเซล", 0, 0);
    // The first record has readings 0 and 0 with 40 litres; the second runs from 100 to 180, which
    // would compute as 80, yet it stores 12.5. Computed mode is on, and still the stored litres
    // are shown.
    FuelFixture::dispensing(c, QStringLiteral("กข-1234"), QStringLiteral("101"), QStringLiteral("03/01/2569"), 12.5, "ดีเซล", 100, 180);

    auto *w = new TRef_Fuel;
    w->show();
    choose(w, QStringLiteral("กข"));
    QCOMPARE(w->boxText("FUEL_COUNT"), QStringLiteral("40"));
    w->setCurrentRow(1);
    QCOMPARE(w->boxText("FUEL_BEG"), QStringLiteral("100"));
    QCOMPARE(w->boxText("FUEL_END"), QStringLiteral("180"));
    QCOMPARE(w->boxText("FUEL_COUNT"), QStringLiteral("12.5"));
    w->close();
}

void FuelLogTest::editKeepsItsTankAndDeleteGivesTheLitresBack()
{
    // Worked: 1000 - 250 - 300 = 450 in 101. The edit changes the first record from 250 to 200,
    // giving 500, and keeps tank 101 although D1 now draws from 200. Deleting the second record,
    // 300, gives 800.
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    FuelFixture::open(c);
    baseRows(c);
    FuelFixture::intake(c, QStringLiteral("101"), QStringLiteral("01/01/2569"), 1000);
    FuelFixture::dispensing(c, QStringLiteral("กข-1234"), QStringLiteral("101"), QStringLiteral("02/01/2569"), 250);
    FuelFixture::dispensing(c, QStringLiteral("กข-1234"), QStringLiteral("101"), QStringLiteral("03/01/2569"), 300);
    // The dispenser moves to another tank later: records keep the tank they were saved with.
    c.execWrite(QStringLiteral("update head_fuel set tank_fuel_no = '200' where head_fuel_name = 'หัวจ่าย D1'"));

    ScriptedPrompts prompts;
    auto *w = new TRef_Fuel;
    w->show();
    choose(w, QStringLiteral("กข"));
    QCOMPARE(litresLeft(c, QStringLiteral("101")), 450.0);
    w->entry().beginEdit();
    w->setBoxText("FUEL_COUNT", QStringLiteral("200"));
    QVERIFY(w->entry().save());
    QCOMPARE(c.scalar(QStringLiteral("select tank_no from fuel where fuel_count = 200")).toString(), QStringLiteral("101"));
    QCOMPARE(litresLeft(c, QStringLiteral("101")), 500.0);

    w->setCurrentRow(1);
    prompts.answerYes();
    QVERIFY(w->entry().deleteRecord());
    QCOMPARE(litresLeft(c, QStringLiteral("101")), 800.0);
    QVERIFY(prompts.allAnswered());
    w->close();
}

void FuelLogTest::moreThanTheTankHoldsAsks_data()
{
    QTest::addColumn<bool>("edit");       // changes the record of 500 litres instead of adding one
    QTest::addColumn<QString>("litres");  // typed
    QTest::addColumn<QString>("question"); // empty: none asked
    QTest::addColumn<bool>("yes");
    QTest::addColumn<double>("left");     // in tank 101 afterwards

    // Tank 101 took in 3,014.03 litres and gave 500 of them to the record that edit changes.
    const QString ask = QStringLiteral("จำนวน %1 ลิตร มากกว่าที่ถังเก็บ 101 เหลืออยู่ %2 ลิตร\nต้องการบันทึกหรือไม่ ?");
    // Worked: 3014.03 - 500 = 2514.03 left. Adding 99999 with Yes leaves 2514.03 - 99999 =
    // -97484.97; a hundredth over asks, while exactly what is left does not. Both figures show
    // with thousands separators and two decimals.
    QTest::newRow("add, far more, No") << false << "99999" << ask.arg("99,999.00", "2,514.03") << false << 2514.03;
    QTest::newRow("add, far more, Yes") << false << "99999" << ask.arg("99,999.00", "2,514.03") << true << -97484.97;
    QTest::newRow("add, a hundredth more, No") << false << "2514.04" << ask.arg("2,514.04", "2,514.03") << false << 2514.03;
    QTest::newRow("add, all that is left") << false << "2514.03" << QString() << false << 0.0;
    // The record's own 500 litres are there for it again.
    QTest::newRow("edit, up to what is left with its own") << true << "3014.03" << QString() << false << 0.0;
    // With its own 500 back, 3014.03 is there for the edited record, so 3100 asks with that
    // figure, and No keeps the stored 500 and 2514.03 in the tank.
    QTest::newRow("edit, beyond, No") << true << "3100" << ask.arg("3,100.00", "3,014.03") << false << 2514.03;
}

// Dispensing more than the tank holds is asked about, default No, with both figures; No saves
// nothing and leaves the entry as typed.
void FuelLogTest::moreThanTheTankHoldsAsks()
{
    QFETCH(bool, edit);
    QFETCH(QString, litres);
    QFETCH(QString, question);
    QFETCH(bool, yes);
    QFETCH(double, left);
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    FuelFixture::open(c);
    baseRows(c);
    FuelFixture::intake(c, QStringLiteral("101"), QStringLiteral("01/01/2569"), 3014.03);
    FuelFixture::dispensing(c, QStringLiteral("กข-1234"), QStringLiteral("101"), QStringLiteral("02/01/2569"), 500);

    ScriptedPrompts prompts;
    if (!question.isEmpty())
        yes ? prompts.answerYes() : prompts.answerNo();
    auto *w = new TRef_Fuel;
    w->show();
    choose(w, QStringLiteral("กข"));
    if (edit) {
        QVERIFY(w->entry().beginEdit());
    } else {
        QVERIFY(w->entry().beginAdd());
        pickDispenser(w, 0);
    }
    w->setBoxText("FUEL_COUNT", litres);
    const bool saved = w->entry().save();

    QVERIFY(prompts.allAnswered());
    QCOMPARE(prompts.texts(), question.isEmpty() ? QStringList() : QStringList{question});
    QCOMPARE(saved, question.isEmpty() || yes);
    // An edit never adds a record and a refused add adds none, so fuel holds one row unless an add
    // was saved.
    QCOMPARE(FuelFixture::count(c, QStringLiteral("select count(*) from fuel")), edit || !saved ? 1 : 2);
    QCOMPARE(litresLeft(c, QStringLiteral("101")), left);
    // After No, the entry keeps its mode and the litres as typed.
    if (!saved) {
        QCOMPARE(w->modeText(), edit ? QStringLiteral("edit") : QStringLiteral("add"));
        QCOMPARE(w->boxText("FUEL_COUNT"), litres);
        w->entry().cancel();
    }
    w->close();
}

void FuelLogTest::vehicleListPageInTheChosenOrder()
{
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    FuelFixture::open(c);
    baseRows(c);
    // Only ขค-5678 has a record, so each record count tells which vehicle was chosen.
    FuelFixture::dispensing(c, QStringLiteral("ขค-5678"), QStringLiteral("101"), QStringLiteral("02/01/2569"), 25);

    auto *w = new TRef_Fuel;
    w->show();
    // By name the pickup truck comes first; by code the van.
    w->setSearchByName(true);
    w->openSubjectList();
    w->takeSubject(0);
    QCOMPARE(w->searchEdit()->text(), QStringLiteral("รถกระบะ"));
    w->backFromList();
    QCOMPARE(w->chosenCode(), QStringLiteral("ขค-5678"));
    QCOMPARE(w->recordCount(), 1);
    w->setSearchByName(false);
    w->openSubjectList();
    w->takeSubject(0);
    QCOMPARE(w->searchEdit()->text(), QStringLiteral("กข-1234"));
    w->backFromList();
    QCOMPARE(w->recordCount(), 0);
    // Typing finds the first vehicle by code again.
    choose(w, QStringLiteral("ข"));
    // "ข" begins the code of ขค-5678 but not that of กข-1234, so the search lands on ขค-5678.
    QCOMPARE(w->chosenCode(), QStringLiteral("ขค-5678"));
    w->close();
}

// The records grid sorts by a header click in its statement: litres by value, dates by day
// (not as the text reads); the record in the boxes stays the same, and the navigator moves from
// it in the order shown.
void FuelLogTest::sortedRecordsKeepTheRecordShown()
{
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    FuelFixture::open(c);
    baseRows(c);
    FuelFixture::intake(c, QStringLiteral("101"), QStringLiteral("05/01/2569"), 1000);
    FuelFixture::intake(c, QStringLiteral("101"), QStringLiteral("01/01/2569"), 50);
    FuelFixture::intake(c, QStringLiteral("101"), QStringLiteral("10/12/2568"), 200);

    ScriptedPrompts prompts;
    auto *w = new TRef_Fill;
    w->show();
    choose(w, QStringLiteral("1"));
    QTableView *grid = w->recordsGrid();
    // column finds a field's index in the current record and uses it as the grid column; shown
    // reads each row's raw litres through EditRole; clickHeader clicks 5 pixels into the field's
    // header section.
    const auto column = [&](const char *name) { return w->currentRecord().indexOf(QLatin1String(name)); };
    const auto shown = [&] {
        QStringList litres;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            litres << grid->model()->index(r, column("FUEL_COUNT")).data(Qt::EditRole).toString();
        return litres.join(QLatin1Char(' '));
    };
    const auto clickHeader = [&](const char *name) {
        QHeaderView *h = grid->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(column(name)) + 5, 5));
    };
    // In date order, 10/12/2568, 01/01/2569 and 05/01/2569 hold 200, 50 and 1000.
    QCOMPARE(shown(), QStringLiteral("200 50 1000"));
    w->setCurrentRow(1);
    QCOMPARE(w->boxText("USE_DATE"), QStringLiteral("01/01/2569"));

    // Sorted by litres, the 01/01 record moves to row 0 yet stays in the boxes, and the
    // navigator's next goes to 200, the next row in the order shown.
    clickHeader("FUEL_COUNT");
    QCOMPARE(shown(), QStringLiteral("50 200 1000"));
    QCOMPARE(w->boxText("USE_DATE"), QStringLiteral("01/01/2569"));
    QCOMPARE(w->currentRow(), 0);
    w->findChild<QToolButton *>(QStringLiteral("navNext"))->click();
    QCOMPARE(w->boxText("FUEL_COUNT"), QStringLiteral("200"));

    // The first date click sorts ascending by day, 2568 before 2569, where text order would give
    // 50 1000 200. The second click reverses it, and the 10/12/2568 record, current since the
    // navigator moved to it, ends on row 2. No prompt is raised throughout.
    clickHeader("USE_DATE");
    QCOMPARE(shown(), QStringLiteral("200 50 1000"));
    clickHeader("USE_DATE");
    QCOMPARE(shown(), QStringLiteral("1000 50 200"));
    QCOMPARE(w->boxText("USE_DATE"), QStringLiteral("10/12/2568"));
    QCOMPARE(w->currentRow(), 2);
    QVERIFY(prompts.texts().isEmpty());
    w->close();
}

RODANZA_TEST(FuelLogTest)
#include "FuelLogTest.moc"
