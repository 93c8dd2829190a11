// The log window pattern, run against the vehicle usage and accident logs and the fuel intake and
// dispensing logs by tables of cases.
#include "FuelFixture.h"
#include "ScriptedPrompts.h"
#include "TempDatabase.h"
#include "TestMain.h"
#include "VehicleFixture.h"

#include "core/ThaiDate.h"
#include "fuel/TRef_Fill.h"
#include "fuel/TRef_Fuel.h"
#include "ui/WindowHost.h"
#include "ui/ListPicker.h"
#include "vehicles/TRef_Accident.h"
#include "vehicles/TRef_Project.h"
#include "vehicles/TRef_Use.h"
#include "vehicles/Trep_accident.h"
#include "vehicles/Trep_project.h"
#include "vehicles/Trep_project_use.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>

namespace {
// Runs the log windows built on LogWindow (use, accident, fuel intake and dispensing) against a
// fresh TempDatabase seeded through VehicleFixture or FuelFixture. A test chooses a subject with
// the search box and drives the entry through beginAdd, beginEdit, save, cancel and deleteRecord.
// It then checks the boxes, the mode text, the captured prompts and the rows that reach the
// database. Tables of cases run one scenario over several kinds through makeWindow and seed.
// Blocked saves are produced by a second Connection holding an open Transaction, and kLock is the
// exact text such a save must show.
const QString kLock
    = QStringLiteral("ยังไม่สามารถบันทึกได้ตอนนี้ USER อื่น กำลัง  LOCK  ข้อมูลอยู่ รอสักครู่.  แล้วลองใหม่อีกครั้ง ... ");

// Two vehicles, two drivers; vehicle "กท-01" is found by the search text "กท".
void baseRows(Connection &c)
{
    // The rows are written through the given connection before any window opens, so the window
    // reads them on its first search.
    VehicleFixture::vehicle(c, QStringLiteral("กท-01"), QStringLiteral("รถตู้ส่วนกลาง"));
    VehicleFixture::vehicle(c, QStringLiteral("ขก-02"), QStringLiteral("รถกระบะ"));
    VehicleFixture::driver(c, QStringLiteral("P01"), QStringLiteral("สมชาย ใจดี"));
    VehicleFixture::driver(c, QStringLiteral("P02"), QStringLiteral("สมหญิง รักงาน"));
}

// Typing the text and pressing Return chooses the matching subject. When nothing matches, the same
// steps clear the current choice, as the "zz" search in refusalsAndSearchMisses shows.
void choose(LogWindow *w, const QString &text)
{
    w->searchEdit()->setText(text);
    QTest::keyClick(w->searchEdit(), Qt::Key_Return);
}

// Two tanks with a dispenser each and two vehicles; tank 101 took in 1,000 litres and gave 250 of
// them to vehicle "กข-1234".
void fuelRows(Connection &c)
{
    FuelFixture::tank(c, QStringLiteral("101"), QStringLiteral("ถังดีเซล"));
    FuelFixture::tank(c, QStringLiteral("102"), QStringLiteral("ถังเบนซิน"));
    FuelFixture::dispenser(c, QStringLiteral("หัวจ่าย D1"), QStringLiteral("ดีเซล"), QStringLiteral("101"));
    FuelFixture::dispenser(c, QStringLiteral("หัวจ่าย G1"), QStringLiteral("เบนซิน"), QStringLiteral("102"));
    FuelFixture::vehicle(c, QStringLiteral("กข-1234"), QStringLiteral("รถตู้"));
    FuelFixture::vehicle(c, QStringLiteral("ขค-5678"), QStringLiteral("รถกระบะ"));
    // The intake and the dispensing give each fuel log one stored record for its subject, which
    // the edit rows of lockedSaveKeepsEntryAndSucceedsLater need.
    FuelFixture::intake(c, QStringLiteral("101"), QStringLiteral("01/01/2569"), 1000);
    FuelFixture::dispensing(c, QStringLiteral("กข-1234"), QStringLiteral("101"), QStringLiteral("02/01/2569"), 250);
}

// The logs by their tables: use, accident, fill (fuel intake), fuel (dispensing).
LogWindow *makeWindow(const QString &kind)
{
    // Any kind other than the three named here, including "accident", gives the accident window.
    if (kind == QLatin1String("use"))
        return new TRef_Use;
    if (kind == QLatin1String("fill"))
        return new TRef_Fill;
    if (kind == QLatin1String("fuel"))
        return new TRef_Fuel;
    return new TRef_Accident;
}

bool isFuelLog(const QString &kind)
{
    return kind == QLatin1String("fill") || kind == QLatin1String("fuel");
}

// The rows the log starts from, and the search text that chooses its subject (a vehicle or a
// tank) with one record of its own for the fuel logs.
QString seed(Connection &c, const QString &kind)
{
    // Fuel kinds get the fuel rows and a search text for tank 101 (intake) or for the vehicle
    // prefix (dispensing). Every other kind gets baseRows and the first vehicle's prefix.
    if (isFuelLog(kind)) {
        fuelRows(c);
        return kind == QLatin1String("fill") ? QStringLiteral("101") : QStringLiteral("กข");
    }
    baseRows(c);
    return QStringLiteral("กท");
}
} // namespace

class LogWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void usesSortByTwinWithIncompleteDateFirst();
    void typedDateThatIsNoDateIsRefused_data();
    void typedDateThatIsNoDateIsRefused();
    void emptyAccidentDateStaysAllowed();
    void useAddEditDeleteWithDriverPicker();
    void refusalsAndSearchMisses();
    void vehicleChosenFromListPage_data();
    void vehicleChosenFromListPage();
    void lockedSaveKeepsEntryAndSucceedsLater_data();
    void lockedSaveKeepsEntryAndSucceedsLater();
    void otherSaveFailuresAreNoLock_data();
    void otherSaveFailuresAreNoLock();
    void openPickerHoldsTheEntry_data();
    void openPickerHoldsTheEntry();
    void saveLandsOnTheSavedRecord();
    void accidentDifferences();
    void longStoredTextIsShownAndSavedWhole();
    void closeButtonClosesTheFrameWindow_data();
    void closeButtonClosesTheFrameWindow();
};

void LogWindowTest::usesSortByTwinWithIncompleteDateFirst()
{
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    VehicleFixture::open(c);
    baseRows(c);
    // Three uses belong to the vehicle that gets chosen and one to the other vehicle, which must
    // not be listed.
    VehicleFixture::use(c, QStringLiteral("กท-01"), QStringLiteral("05/01/2550"), QStringLiteral("P01"), "c");
    VehicleFixture::use(c, QStringLiteral("กท-01"), QStringLiteral("31/12/2549"), QStringLiteral("P02"), "b");
    VehicleFixture::use(c, QStringLiteral("ขก-02"), QStringLiteral("01/01/2540"), QStringLiteral("P02"), "other");
    // Left by an earlier program: an incomplete date with the zero twin.
    VehicleFixture::use(c, QStringLiteral("กท-01"), QStringLiteral("3/1/50"), QStringLiteral("P02"), "a");

    ScriptedPrompts prompts;
    auto *w = new TRef_Use;
    w->show();
    choose(w, QStringLiteral("กท"));
    QVERIFY(w->subjectChosen());
    QCOMPARE(w->chosenCode(), QStringLiteral("กท-01"));
    QCOMPARE(w->chosenName(), QStringLiteral("รถตู้ส่วนกลาง"));
    // The other vehicle's use is left out, so three records remain. The first one shown is the
    // incomplete date, which sorts ahead of both complete ones.
    QCOMPARE(w->recordCount(), 3);
    QCOMPARE(w->boxText("USE_DATE"), QStringLiteral("3/1/50"));
    QCOMPARE(w->boxText("PER_NAME"), QStringLiteral("สมหญิง รักงาน"));

    // Walking the rows in display order must read a, b, c. As plain strings "05/01/2550" would
    // sort before "31/12/2549" and put c before b, so this order proves the sort is by date.
    QStringList order;
    for (int r = 0; r < w->recordCount(); ++r) {
        w->setCurrentRow(r);
        order << w->boxText("USE_FOR");
    }
    QCOMPARE(order, QStringList({"a", "b", "c"}));
    // Choosing a subject and browsing its rows shows no prompt at all.
    QVERIFY(prompts.shown().isEmpty());
    w->close();
}

void LogWindowTest::typedDateThatIsNoDateIsRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("message");
    // Each kind gets two impossible dates sharing one message, and one incomplete date with a
    // message of its own.
    for (const char *kind : {"use", "accident"}) {
        QTest::addRow("%s, 31/02/2569", kind) << kind << "31/02/2569" << QStringLiteral("ข้ อ ม ู ล วัน เดือน ปี ผิด ต้องตรวจสอบทันที");
        QTest::addRow("%s, 99/99/2569", kind) << kind << "99/99/2569" << QStringLiteral("ข้ อ ม ู ล วัน เดือน ปี ผิด ต้องตรวจสอบทันที");
        QTest::addRow("%s, 3/1/50", kind) << kind << "3/1/50" << QStringLiteral("ข้อมูล วัน เดือน ปี  ไม่ครบ");
    }
}

// Stored as typed it would get the zero twin, sort first and drop out of every date range.
void LogWindowTest::typedDateThatIsNoDateIsRefused()
{
    QFETCH(QString, kind);
    QFETCH(QString, date);
    QFETCH(QString, message);
    // Only the date box and the table name differ between the two windows. The rest of the
    // scenario is shared.
    const bool use = kind == QLatin1String("use");
    const QString dateBox = use ? QStringLiteral("USE_DATE") : QStringLiteral("ACC_DATE");
    const QString table = use ? QStringLiteral("use") : QStringLiteral("accident");
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    VehicleFixture::open(c);
    baseRows(c);

    ScriptedPrompts prompts;
    auto *w = makeWindow(kind);
    w->show();
    choose(w, QStringLiteral("กท"));
    w->entry().beginAdd();
    w->setBoxText(use ? "USE_FOR" : "ACC_NAME", QStringLiteral("typed"));
    w->setBoxText(dateBox, date);
    // The save is refused and nothing is written, but the entry stays in add mode with the typed
    // date kept, so it can be corrected in place.
    QVERIFY(!w->entry().save());
    QCOMPARE(prompts.texts(), QStringList{message});
    QCOMPARE(w->modeText(), QStringLiteral("add"));
    QCOMPARE(w->boxText(dateBox), date);
    QCOMPARE(VehicleFixture::count(c, QStringLiteral("select count(*) from %1").arg(table)), 0);

    // Put right, the same entry saves.
    prompts.clear();
    // The twenty-eighth of the same month is a real date, so the same entry now saves exactly one
    // row.
    w->setBoxText(dateBox, QStringLiteral("28/02/2569"));
    QVERIFY(w->entry().save());
    QVERIFY(prompts.shown().isEmpty());
    QCOMPARE(VehicleFixture::count(c, QStringLiteral("select count(*) from %1").arg(table)), 1);
    w->close();
}

// The accident's date is not required: left empty, the accident is saved without one.
void LogWindowTest::emptyAccidentDateStaysAllowed()
{
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    VehicleFixture::open(c);
    baseRows(c);
    ScriptedPrompts prompts;
    auto *w = new TRef_Accident;
    w->show();
    choose(w, QStringLiteral("กท"));
    // A null string and a text holding only spaces and slashes both count as no date.
    for (const QString &empty : {QString(), QStringLiteral("  /  /    ")}) {
        w->entry().beginAdd();
        w->setBoxText("ACC_NAME", QStringLiteral("ไม่ทราบวัน"));
        w->setBoxText("ACC_DATE", empty);
        QVERIFY(w->entry().save());
    }
    QVERIFY(prompts.shown().isEmpty());
    // Each empty date is stored as zeroDate() in eacc_date, so both accidents are counted here.
    QCOMPARE(VehicleFixture::count(c, QStringLiteral("select count(*) from accident where eacc_date = :d"),
                                   {{QStringLiteral("d"), zeroDate()}}),
             2);
    w->close();
}

void LogWindowTest::useAddEditDeleteWithDriverPicker()
{
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    VehicleFixture::open(c);
    baseRows(c);

    ScriptedPrompts prompts;
    auto *w = new TRef_Use;
    w->show();
    choose(w, QStringLiteral("กท"));
    // A chosen vehicle with no uses shows no record, and its boxes stay read-only until an entry
    // begins.
    QCOMPARE(w->recordCount(), 0);
    QVERIFY(!w->isBoxWritable("USE_FOR"));

    w->entry().beginAdd();
    QCOMPARE(w->modeText(), QStringLiteral("add"));
    // A new use starts dated today, in the form DateToThaiText gives.
    QCOMPARE(w->boxText("USE_DATE"), DateToThaiText(QDate::currentDate()));
    QVERIFY(w->isBoxWritable("USE_FOR"));
    QVERIFY(!w->isBoxWritable("PER_NAME")); // only the picker fills it
    // For the whole entry, add is disabled and save is enabled.
    QVERIFY(!w->button("addButton")->isEnabled());
    QVERIFY(w->button("saveButton")->isEnabled());
    // No other vehicle can be chosen in the middle of an entry.
    QVERIFY(!w->searchEdit()->isEnabled());
    QVERIFY(!w->findChild<QWidget *>("subjectByName")->isEnabled());
    w->setBoxText("USE_DATE", QStringLiteral("01/02/2550"));
    w->setBoxText("USE_FOR", QStringLiteral("ส่งเอกสาร"));
    w->setBoxText("METER_BEG", QStringLiteral("900"));
    w->setBoxText("METER_END", QStringLiteral("12a")); // readings are text, never checked
    // Enter leads from box to box into the remark, where it starts a new line.
    QTest::keyClick(w->box("METER_END"), Qt::Key_Return);
    QTest::keyClick(w->box("PER_NAME"), Qt::Key_Return);
    QTest::keyClicks(w->box("USE_REM"), QStringLiteral("a"));
    QTest::keyClick(w->box("USE_REM"), Qt::Key_Return);
    QTest::keyClicks(w->box("USE_REM"), QStringLiteral("b"));
    QCOMPARE(w->boxText("USE_REM"), QStringLiteral("a\nb"));

    // The driver comes from the picker. A name search that matches one driver fills PER_NAME, and
    // back hides the picker again.
    w->openPicker();
    ListPicker *picker = w->picker();
    QVERIFY(picker->isVisible());
    picker->searchEdit()->setText(QStringLiteral("สมห"));
    QTest::keyClick(picker->searchEdit(), Qt::Key_Return);
    picker->back();
    QVERIFY(!picker->isVisible());
    QCOMPARE(w->boxText("PER_NAME"), QStringLiteral("สมหญิง รักงาน"));
    w->entry().save();
    QVERIFY(prompts.shown().isEmpty());
    // Saving ends the entry, which enables the search box again.
    QVERIFY(w->searchEdit()->isEnabled());

    // The stored row carries the vehicle's code and name, and the driver's code looked up from the
    // picked name. It also holds the date with its year lowered by 543 (2550 becomes 2007) and the
    // unchecked meter text.
    auto rows = c.rows(QStringLiteral("select * from use"));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].value("PRO_NO").toString(), QStringLiteral("กท-01"));
    QCOMPARE(rows[0].value("PRO_NAME").toString(), QStringLiteral("รถตู้ส่วนกลาง"));
    QCOMPARE(rows[0].value("PER_NO").toString(), QStringLiteral("P02"));
    QCOMPARE(rows[0].value("EUSE_DATE").toDate(), QDate(2007, 2, 1));
    QCOMPARE(rows[0].value("METER_END").toString(), QStringLiteral("12a"));
    QCOMPARE(rows[0].value("USE_REM").toString(), QStringLiteral("a\nb"));
    QVERIFY(rows[0].value("METER_COUNT").isNull());

    // Edit: a driver name that matches nobody is saved as "-----" and shown empty.
    w->entry().beginEdit();
    QCOMPARE(w->modeText(), QStringLiteral("edit"));
    w->setBoxText("PER_NAME", QStringLiteral("ไม่มีชื่อนี้"));
    w->setBoxText("USE_FOR", QStringLiteral("ประชุม"));
    w->entry().save();
    rows = c.rows(QStringLiteral("select * from use"));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].value("USE_FOR").toString(), QStringLiteral("ประชุม"));
    QCOMPARE(rows[0].value("PER_NO").toString(), QStringLiteral("-----"));
    QCOMPARE(w->boxText("PER_NAME"), QString());

    // Cancel puts the stored record back.
    w->entry().beginEdit();
    w->setBoxText("USE_FOR", QStringLiteral("typed"));
    w->entry().cancel();
    QCOMPARE(w->boxText("USE_FOR"), QStringLiteral("ประชุม"));

    // The first delete is declined and keeps the row. The second is confirmed, removes the row and
    // empties the window's list. allAnswered checks that both scripted answers were used.
    prompts.answerNo();
    w->entry().deleteRecord();
    QCOMPARE(c.scalar(QStringLiteral("select count(*) from use")).toInt(), 1);
    prompts.answerYes();
    w->entry().deleteRecord();
    QCOMPARE(c.scalar(QStringLiteral("select count(*) from use")).toInt(), 0);
    QCOMPARE(w->recordCount(), 0);
    QVERIFY(prompts.allAnswered());
    w->close();
}

void LogWindowTest::refusalsAndSearchMisses()
{
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    VehicleFixture::open(c);
    baseRows(c);
    VehicleFixture::use(c, QStringLiteral("กท-01"), QStringLiteral("05/01/2550"), QStringLiteral("P01"));

    ScriptedPrompts prompts;
    auto *w = new TRef_Use;
    w->show();
    // Add is refused before any vehicle is chosen. "ขก" then chooses a vehicle with no uses, so
    // edit is refused too. Each refusal has its own message, and the mode stays normal.
    w->entry().beginAdd();
    choose(w, QStringLiteral("ขก"));
    w->entry().beginEdit();
    QCOMPARE(prompts.texts(), QStringList({QStringLiteral("ยังไม่มีรายการให้เพิ่ม..."), QStringLiteral("ยังไม่มีรายการให้แก้ไข...")}));
    QCOMPARE(w->modeText(), QStringLiteral("normal"));

    // A search that matches nothing clears the choice, and then nothing can be added.
    choose(w, QStringLiteral("กท"));
    QCOMPARE(w->recordCount(), 1);
    choose(w, QStringLiteral("zz"));
    QVERIFY(!w->subjectChosen());
    // A miss also empties the search box, the chosen code and the record boxes.
    QCOMPARE(w->searchEdit()->text(), QString());
    QCOMPARE(w->chosenCode(), QString());
    QCOMPARE(w->boxText("USE_DATE"), QString());
    QCOMPARE(w->recordCount(), 0);
    prompts.clear();
    // Both add attempts give the same refusal: once with the search cleared, and once with text
    // typed but not searched.
    w->entry().beginAdd();
    // A typed text that chose nothing is no vehicle either.
    w->searchEdit()->setText(QStringLiteral("zz"));
    w->entry().beginAdd();
    QCOMPARE(prompts.texts(), QStringList({QStringLiteral("ยังไม่มีรายการให้เพิ่ม..."), QStringLiteral("ยังไม่มีรายการให้เพิ่ม...")}));

    // An empty date is refused before anything is written.
    prompts.clear();
    choose(w, QStringLiteral("กท"));
    w->entry().beginAdd();
    w->setBoxText("USE_DATE", QString());
    w->entry().save();
    QCOMPARE(prompts.texts(), QStringList{QStringLiteral("ไม่มีข้อมูลรหัส ... ")});
    QCOMPARE(w->modeText(), QStringLiteral("add"));
    // The use count is still the single fixture row.
    QCOMPARE(c.scalar(QStringLiteral("select count(*) from use")).toInt(), 1);
    w->entry().cancel();
    w->close();
}

void LogWindowTest::vehicleChosenFromListPage_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("driverBox");
    QTest::newRow("usage") << "use" << "PER_NAME";
    QTest::newRow("accident") << "accident" << "PER_NAME";
}

void LogWindowTest::vehicleChosenFromListPage()
{
    QFETCH(QString, kind);
    QFETCH(QString, driverBox);
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    VehicleFixture::open(c);
    baseRows(c);
    // Longer than the accident window's search box takes when typing.
    const QString longName = QStringLiteral("รถบรรทุกหกล้อของกองช่างโยธา");
    VehicleFixture::vehicle(c, QStringLiteral("คค-03"), longName);
    // The second vehicle has one use and one accident, both by P01, so either window shows one
    // record with that driver's name.
    VehicleFixture::use(c, QStringLiteral("ขก-02"), QStringLiteral("05/01/2550"), QStringLiteral("P01"));
    VehicleFixture::accident(c, QStringLiteral("ขก-02"), QStringLiteral("05/01/2550"), QStringLiteral("P01"));

    auto *w = makeWindow(kind);
    w->show();
    w->setSearchByName(true);
    w->openSubjectList();
    QCOMPARE(w->page(), int(LogWindow::ListPage));
    QVERIFY(!w->searchEdit()->isEnabled());
    w->takeSubject(0); // ordered by name: รถกระบะ first
    QCOMPARE(w->searchEdit()->text(), QStringLiteral("รถกระบะ"));
    QCOMPARE(w->chosenCode(), QStringLiteral("ขก-02"));
    // Going back to the main page enables the search again and loads the taken vehicle's records.
    w->backFromList();
    QCOMPARE(w->page(), int(LogWindow::MainPage));
    QVERIFY(w->searchEdit()->isEnabled());
    QVERIFY(w->subjectChosen());
    QCOMPARE(w->recordCount(), 1);
    QCOMPARE(w->findChild<QLineEdit *>(driverBox)->text(), QStringLiteral("สมชาย ใจดี"));

    // A taken name is shown whole, whatever the box takes when typing.
    w->openSubjectList();
    // In name order the long-named third vehicle sits at index 2.
    w->takeSubject(2);
    QCOMPARE(w->searchEdit()->text(), longName);
    w->backFromList();
    QCOMPARE(w->chosenName(), longName);
    w->close();
}

void LogWindowTest::lockedSaveKeepsEntryAndSucceedsLater_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("edit"); // changes the stored record instead of adding one
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("holdSql"); // the other user's write; empty: a new driver
    QTest::addColumn<QString>("countSql");
    // An empty holdSql means the other user's write is a new driver added through VehicleFixture.
    // countSql counts the rows carrying the typed value.
    QTest::newRow("usage") << "use" << false << "USE_FOR" << "typed" << ""
                           << "select count(*) from use where use_for = 'typed'";
    QTest::newRow("accident") << "accident" << false << "ACC_NAME" << "typed" << ""
                              << "select count(*) from accident where acc_name = 'typed'";
    // The other user holds the very row being changed: a lock on both engines.
    QTest::newRow("intake") << "fill" << true << "FUEL_COUNT" << "77" << "update fill set fuel_count = fuel_count"
                            << "select count(*) from fill where fuel_count = 77";
    QTest::newRow("dispensing") << "fuel" << true << "FUEL_COUNT" << "77" << "update fuel set fuel_count = fuel_count"
                                << "select count(*) from fuel where fuel_count = 77";
}

void LogWindowTest::lockedSaveKeepsEntryAndSucceedsLater()
{
    QFETCH(QString, kind);
    QFETCH(bool, edit);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, holdSql);
    QFETCH(QString, countSql);
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    VehicleFixture::open(c);
    // seed returns the search text that chooses this kind's subject.
    const QString subject = seed(c, kind);

    ScriptedPrompts prompts;
    auto *w = makeWindow(kind);
    w->show();
    choose(w, subject);
    // The edit rows depend on the intake or dispensing record that seed stores for their subject.
    QVERIFY(edit ? w->entry().beginEdit() : w->entry().beginAdd());
    w->setBoxText(box, typed);

    // Another user holds the write lock.
    Connection other(QStringLiteral("other"));
    other.open(db.path());
    // The Transaction stays open until after the first save, so the other connection holds its
    // write for that whole attempt.
    auto *held = new Transaction(other);
    if (holdSql.isEmpty())
        VehicleFixture::driver(other, QStringLiteral("P09"), QStringLiteral("ผู้ถือล็อก"));
    else
        other.execWrite(holdSql);

    // The blocked save shows the lock text after "error: ". It keeps the mode, the typed value and
    // an enabled save button, and leaves no transaction open on the window's connection.
    QVERIFY(!w->entry().save());
    QCOMPARE(prompts.shown(), QStringList{QStringLiteral("error: ") + kLock});
    QCOMPARE(w->modeText(), edit ? QStringLiteral("edit") : QStringLiteral("add"));
    QCOMPARE(w->boxText(box), typed);
    QVERIFY(w->button("saveButton")->isEnabled());
    QVERIFY(!w->conn().inTransaction());

    // Committing releases the other user's write. The first attempt wrote nothing, so the count is
    // still 0.
    held->commit();
    delete held;
    QCOMPARE(c.scalar(countSql).toInt(), 0);

    prompts.clear();
    // The retry with the same boxes succeeds with no prompt, returns to normal mode, stores the
    // value once and shows one record.
    QVERIFY(w->entry().save());
    QVERIFY(prompts.shown().isEmpty());
    QCOMPARE(w->modeText(), QStringLiteral("normal"));
    QCOMPARE(c.scalar(countSql).toInt(), 1);
    QCOMPARE(w->recordCount(), 1);
    w->close();
}

void LogWindowTest::otherSaveFailuresAreNoLock_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("failure");
    // Each of the four kinds gets two failures: a database rule that refuses the update, and the
    // table emptied by another connection.
    for (const char *kind : {"use", "accident", "fill", "fuel"})
        for (const char *failure : {"refused by the database", "deleted meanwhile"})
            QTest::addRow("%s, %s", kind, failure) << QString::fromLatin1(kind) << QString::fromLatin1(failure);
}

void LogWindowTest::otherSaveFailuresAreNoLock()
{
    QFETCH(QString, kind);
    QFETCH(QString, failure);
    // The table is named like the kind, and each window's edit changes the box chosen here.
    const QString &table = kind;
    const QString box = kind == QLatin1String("use")        ? QStringLiteral("USE_FOR")
                        : kind == QLatin1String("accident") ? QStringLiteral("ACC_NAME")
                                                            : QStringLiteral("FUEL_COUNT");
    const QString typed = isFuelLog(kind) ? QStringLiteral("77") : QStringLiteral("typed");
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    VehicleFixture::open(c);
    const QString subject = seed(c, kind);
    // The stored use and accident give the vehicle logs a record to edit. The fuel logs edit their
    // seeded intake or dispensing instead.
    VehicleFixture::use(c, QStringLiteral("กท-01"), QStringLiteral("05/01/2550"), QStringLiteral("P01"), "stored");
    VehicleFixture::accident(c, QStringLiteral("กท-01"), QStringLiteral("05/01/2550"), QStringLiteral("P01"), "stored");

    ScriptedPrompts prompts;
    auto *w = makeWindow(kind);
    w->show();
    choose(w, subject);
    QVERIFY(w->entry().beginEdit());
    w->setBoxText(box, typed);
    // Another user's doing, or a rule of the database.
    if (failure == QLatin1String("deleted meanwhile")) {
        Connection other(QStringLiteral("other"));
        other.open(db.path());
        // Every row of the table is removed through a second connection, so the record being
        // edited is gone when save runs.
        other.execWrite(QStringLiteral("delete from ") + table);
    } else if (c.isServer()) {
        c.exec(QStringLiteral("create function refuse() returns trigger language plpgsql as "
                              "'begin raise exception ''refused''; end'"))
            .finish();
        c.exec(QStringLiteral("create trigger refuse before update on %1 for each row execute function refuse()")
                   .arg(table))
            .finish();
    } else {
        c.execWrite(QStringLiteral("create trigger refuse before update on %1 begin select raise(abort, 'refused'); end")
                        .arg(table));
    }

    w->entry().save();
    // Said to have failed: waiting for a lock would not help.
    QCOMPARE(prompts.shown().size(), 1);
    // The one message shown begins with the general save-failure text.
    QVERIFY2(prompts.shown().first().startsWith(QStringLiteral("error: ขณะนี้ ไม่สามารถบันทึกข้อมูลได้ ")),
             qPrintable(prompts.shown().first()));
    QVERIFY(!prompts.sawText(kLock));
    QCOMPARE(w->modeText(), QStringLiteral("edit"));
    QCOMPARE(w->boxText(box), typed);
    QVERIFY(w->button("saveButton")->isEnabled());
    QVERIFY(!w->conn().inTransaction());
    // Numbers are compared bare and text is quoted, so the check reads FUEL_COUNT = 77 but USE_FOR
    // = 'typed'.
    const QString typedSql = isFuelLog(kind) ? typed : QStringLiteral("'%1'").arg(typed);
    QCOMPARE(VehicleFixture::count(c, QStringLiteral("select count(*) from %1 where %2 = %3").arg(table, box, typedSql)), 0);
    // cancel ends the kept entry before the window closes.
    w->entry().cancel();
    w->close();
}

void LogWindowTest::openPickerHoldsTheEntry_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("box");
    QTest::newRow("usage") << "use" << "USE_FOR";
    QTest::newRow("accident") << "accident" << "ACC_NAME";
}

void LogWindowTest::openPickerHoldsTheEntry()
{
    QFETCH(QString, kind);
    QFETCH(QString, box);
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    VehicleFixture::open(c);
    baseRows(c);

    ScriptedPrompts prompts;
    auto *w = makeWindow(kind);
    w->show();
    choose(w, QStringLiteral("กท"));
    w->entry().beginAdd();
    w->setBoxText(box, QStringLiteral("typed"));
    w->openPicker();
    // Neither save nor cancel while the picker is open over the entry.
    QVERIFY(!w->button("saveButton")->isEnabled());
    QVERIFY(!w->button("cancelButton")->isEnabled());
    // Clicks on the disabled buttons change nothing: the mode, the typed text and the empty table
    // all stay as they were.
    w->button("saveButton")->click();
    w->button("cancelButton")->click();
    QCOMPARE(w->modeText(), QStringLiteral("add"));
    QCOMPARE(w->boxText(box), QStringLiteral("typed"));
    QCOMPARE(VehicleFixture::count(c, QStringLiteral("select count(*) from %1").arg(kind)), 0);

    // Going back from the picker enables both buttons again, and the kept entry then saves one
    // row.
    w->picker()->back();
    QVERIFY(w->button("saveButton")->isEnabled());
    QVERIFY(w->button("cancelButton")->isEnabled());
    w->entry().save();
    QCOMPARE(w->modeText(), QStringLiteral("normal"));
    QCOMPARE(VehicleFixture::count(c, QStringLiteral("select count(*) from %1").arg(kind)), 1);
    QVERIFY(prompts.shown().isEmpty());
    w->close();
}

void LogWindowTest::saveLandsOnTheSavedRecord()
{
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    VehicleFixture::open(c);
    baseRows(c);
    // Two stored uses on consecutive days, so the new entry's date decides where it sorts among
    // them.
    VehicleFixture::use(c, QStringLiteral("กท-01"), QStringLiteral("05/01/2550"), QStringLiteral("P01"), "b");
    VehicleFixture::use(c, QStringLiteral("กท-01"), QStringLiteral("06/01/2550"), QStringLiteral("P01"), "c");

    ScriptedPrompts prompts;
    auto *w = new TRef_Use;
    w->show();
    choose(w, QStringLiteral("กท"));
    // Dated before the others, the new use sorts first; the window shows it, not the last one.
    w->entry().beginAdd();
    w->setBoxText("USE_DATE", QStringLiteral("01/01/2550"));
    w->setBoxText("USE_FOR", QStringLiteral("a"));
    w->entry().save();
    QCOMPARE(w->currentRow(), 0);
    QCOMPARE(w->boxText("USE_FOR"), QStringLiteral("a"));
    // A change of date moves the record; the window follows it.
    w->entry().beginEdit();
    w->setBoxText("USE_DATE", QStringLiteral("07/01/2550"));
    w->entry().save();
    // The seventh is later than both stored dates, so the record moves from row 0 to the last row,
    // 2.
    QCOMPARE(w->currentRow(), 2);
    QCOMPARE(w->boxText("USE_FOR"), QStringLiteral("a"));
    QVERIFY(prompts.shown().isEmpty());
    w->close();
}

void LogWindowTest::accidentDifferences()
{
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    VehicleFixture::open(c);
    baseRows(c);

    ScriptedPrompts prompts;
    auto *w = new TRef_Accident;
    w->show();
    QCOMPARE(w->searchEdit()->maxLength(), 15);
    QCOMPARE(w->fixedPosition(), std::optional<QPoint>(QPoint(50, 10)));
    choose(w, QStringLiteral("กท"));
    w->entry().beginAdd();
    QCOMPARE(w->boxText("ACC_DATE"), DateToThaiText(QDate::currentDate()));
    // The accident window's driver code box is writable, unlike PER_NAME in the use window, so a
    // code can be typed by hand.
    QVERIFY(w->isBoxWritable("ACC_PER"));

    // The accident itself is the required box.
    w->entry().save();
    QCOMPARE(prompts.texts(), QStringList{QStringLiteral("ไม่มีข้อมูลรหัส ... ")});

    // The picker gives both code and name.
    w->setBoxText("ACC_NAME", QStringLiteral("ชนท้าย"));
    w->setBoxText("ACC_DATE", QStringLiteral("10/03/2550"));
    w->openPicker();
    // Searching by code rather than by name, P01 picks that driver and fills both the code box and
    // the name box.
    w->picker()->setSearchByName(false);
    w->picker()->searchEdit()->setText(QStringLiteral("P01"));
    QTest::keyClick(w->picker()->searchEdit(), Qt::Key_Return);
    w->picker()->back();
    QCOMPARE(w->boxText("ACC_PER"), QStringLiteral("P01"));
    QCOMPARE(w->findChild<QLineEdit *>("PER_NAME")->text(), QStringLiteral("สมชาย ใจดี"));
    w->entry().save();

    // A new accident starts with no driver's name either.
    w->entry().beginAdd();
    QCOMPARE(w->findChild<QLineEdit *>("PER_NAME")->text(), QString());
    // A code typed by hand that matches no driver is saved as typed and shown with "-----".
    w->setBoxText("ACC_NAME", QStringLiteral("เฉี่ยวชน"));
    w->setBoxText("ACC_DATE", QStringLiteral("01/03/2550"));
    w->setBoxText("ACC_PER", QStringLiteral("X9"));
    w->entry().save();
    // Ordered by eacc_date, the hand-typed accident on the first comes before the picked one on
    // the tenth.
    const auto rows = c.rows(QStringLiteral("select * from accident order by eacc_date"));
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].value("ACC_PER").toString(), QStringLiteral("X9"));
    QCOMPARE(rows[1].value("ACC_PER").toString(), QStringLiteral("P01"));
    for (const auto &r : rows) {
        // Neither save stores an ACC_NO, and both carry the chosen vehicle's code in ACC_PRO.
        QCOMPARE(r.value("ACC_NO").toString(), QString());
        QCOMPARE(r.value("ACC_PRO").toString(), QStringLiteral("กท-01"));
    }
    QCOMPARE(rows[1].value("EACC_DATE").toDate(), QDate(2007, 3, 10));
    w->setCurrentRow(0);
    QCOMPARE(w->boxText("ACC_NAME"), QStringLiteral("เฉี่ยวชน"));
    QCOMPARE(w->findChild<QLineEdit *>("PER_NAME")->text(), QStringLiteral("-----"));
    // The only prompt in the whole test is the one from the first save, made with no accident
    // name.
    QCOMPARE(prompts.texts(), QStringList{QStringLiteral("ไม่มีข้อมูลรหัส ... ")});
    w->close();
}

void LogWindowTest::longStoredTextIsShownAndSavedWhole()
{
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    VehicleFixture::open(c);
    baseRows(c);
    // The column holds 100 characters, the box takes 40 when typing.
    const QString purpose = QString(70, QChar(0x0E01));
    VehicleFixture::use(c, QStringLiteral("กท-01"), QStringLiteral("05/01/2550"), QStringLiteral("P01"), purpose);

    auto *w = new TRef_Use;
    w->show();
    choose(w, QStringLiteral("กท"));
    // Loaded text is not cut to the typing limit, and saving a change to another box writes all 70
    // characters back unchanged.
    QCOMPARE(w->boxText("USE_FOR"), purpose);
    w->entry().beginEdit();
    w->setBoxText("POINT_BEG", QStringLiteral("สำนักงาน"));
    w->entry().save();
    QCOMPARE(c.scalar(QStringLiteral("select use_for from use")).toString(), purpose);
    w->close();
}

void LogWindowTest::closeButtonClosesTheFrameWindow_data()
{
    QTest::addColumn<QString>("kind");
    // The kinds cover the register, the four logs and three reports. The log kinds go through
    // makeWindow.
    for (const char *kind : {"register", "use", "accident", "fill", "fuel", "report vehicles", "report uses", "report accidents"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

void LogWindowTest::closeButtonClosesTheFrameWindow()
{
    QFETCH(QString, kind);
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    VehicleFixture::open(c);
    QWidget *w = nullptr;
    if (kind == QLatin1String("register"))
        w = new TRef_Project;
    else if (kind == QLatin1String("report vehicles"))
        w = new Trep_project;
    else if (kind == QLatin1String("report uses"))
        w = new Trep_project_use;
    else if (kind == QLatin1String("report accidents"))
        w = new Trep_accident;
    else
        w = makeWindow(kind);
    QMdiArea area;
    WindowHost::setArea(&area);
    // WindowHost puts the window into the area as its only subwindow.
    WindowHost::open(w);
    QCOMPARE(area.subWindowList().size(), 1);
    w->findChild<QPushButton *>(QStringLiteral("closeButton"))->click();
    // Flushing deferred deletions lets any deleteLater from the close run before the frames are
    // counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // No empty frame stays behind.
    QCOMPARE(area.subWindowList().size(), 0);
    // The area is a local, so the host's pointer to it is cleared before the area is destroyed.
    WindowHost::setArea(nullptr);
}

RODANZA_TEST(LogWindowTest)
#include "LogWindowTest.moc"
