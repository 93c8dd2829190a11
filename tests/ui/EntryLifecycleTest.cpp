// The entry lifecycle on a small window of its own: what every window that edits rows gets from
// it, whatever the window.
#include "ScriptedPrompts.h"
#include "TempDatabase.h"
#include "TestMain.h"

#include "ui/DataWindow.h"
#include "ui/EntryLifecycle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <optional>

namespace {
using Mode = EntryLifecycle::Mode;

// The save-failure text used both in the window's EntryTexts and in the messages the tests expect.
const QString kFailure = QStringLiteral("บันทึกไม่ได้");

// Vehicle types, with a count box that is checked but not stored.
class ProbeWindow : public DataWindow
{
public:
    // Builds a bar of four commands and three boxes registered with the lifecycle, with code
    // required and count a number box. The steps below write to table type through the window's
    // own connection. They are steered by the public fields failure, refusal, duringWrite,
    // keepMessage and reloadFails.
    ProbeWindow() : DataWindow(QStringLiteral("d_probe"), QStringLiteral(" probe"))
    {
        entry = new EntryLifecycle(this);
        auto *v = new QVBoxLayout(this);
        v->addLayout(entry->buildBar({{EntryCommand::Add, QStringLiteral("เ&พิ่ม")},
                                      {EntryCommand::Edit, QStringLiteral("แ&ก้ไข")},
                                      {EntryCommand::Cancel, QStringLiteral("&ยกเลิก")},
                                      {EntryCommand::Save, QStringLiteral("&บันทึก")}}));
        for (QLineEdit **e : {&code, &name, &count}) {
            *e = new QLineEdit(this);
            v->addWidget(*e);
            entry->addBox(*e);
        }
        // The count box's messages expected in checksComeBeforeAnyTransaction begin with this
        // buddy label's text.
        auto *countLabel = new QLabel(QStringLiteral("จำนวน"), this);
        countLabel->setBuddy(count);
        v->addWidget(countLabel);
        entry->addRequired(code, QStringLiteral("ไม่มีข้อมูลรหัส ... "));
        entry->addNumberBox(count);

        EntryTexts texts;
        texts.errors.failure = kFailure;
        texts.errors.duplicate = QStringLiteral("รหัสข้อมูลซ้ำ ...");
        entry->setTexts(texts);

        EntryLifecycle::Steps steps;
        // Add clears the boxes and puts 0 in count so that it passes the number check. Edit
        // remembers the code on screen so the update still finds its row if the code is changed.
        steps.begin = [this](Mode m) {
            if (m == Mode::Add) {
                code->clear();
                name->clear();
                count->setText(QStringLiteral("0"));
            } else {
                oldCode = code->text();
            }
        };
        // The order matters. duringWrite runs first, then any injected DbError, then a refusal. A
        // refusal first inserts a 'half' row, so the test can see it rolled back. Only after all
        // that comes the real insert or update, and its row count is returned.
        steps.write = [this](Mode m) {
            if (duringWrite)
                duringWrite();
            if (failure)
                throw *failure;
            if (refusal) {
                conn().execWrite(QStringLiteral("insert into type (type_no) values ('half')"));
                throw EntryRefusal(*refusal);
            }
            if (m == Mode::Add)
                return conn().execWrite(QStringLiteral("insert into type (type_no, type_name) values (:c, :n)"),
                                        {{QStringLiteral("c"), code->text()}, {QStringLiteral("n"), name->text()}});
            return conn().execWrite(QStringLiteral("update type set type_no = :c, type_name = :n where type_no = :o"),
                                    {{QStringLiteral("c"), code->text()},
                                     {QStringLiteral("n"), name->text()},
                                     {QStringLiteral("o"), oldCode}});
        };
        // Counts the reload and records the shown code before any reload failure is thrown, so
        // shownCode is set even when the reload fails.
        steps.reload = [this](Mode) {
            ++reloads;
            shownCode = code->text();
            if (reloadFails)
                throw DbError(DbError::Kind::Other, QStringLiteral("disk I/O error"));
        };
        // A non-empty keepMessage is shown as a message and stops the delete before any question
        // is asked.
        steps.mayDelete = [this] {
            if (!keepMessage.isEmpty())
                Prompts::get().message(keepMessage);
            return keepMessage.isEmpty();
        };
        // The delete runs before the refusal is thrown. In the refused case a row count of 1
        // afterwards therefore shows the delete was undone.
        steps.remove = [this] {
            const int n = conn().execWrite(QStringLiteral("delete from type where type_no = :c"),
                                           {{QStringLiteral("c"), code->text()}});
            if (refusal)
                throw EntryRefusal(*refusal);
            return n;
        };
        // Edit needs a record on screen, as in every window that edits one.
        steps.stateChanged = [this] {
            // Left alone while entering; outside an entry, Edit is enabled only once shownCode
            // holds a code.
            if (!entry->isEntering())
                entry->button(EntryCommand::Edit)->setEnabled(!shownCode.isEmpty());
        };
        entry->setSteps(std::move(steps));
    }

    QPushButton *button(EntryCommand c) const { return entry->button(c); }

    EntryLifecycle *entry = nullptr;
    QLineEdit *code = nullptr, *name = nullptr, *count = nullptr;
    QString oldCode;
    QString shownCode; // the record the window shows
    std::optional<DbError> failure;
    std::function<void()> duringWrite; // inside the save's transaction, before its writes
    std::optional<QString> refusal; // found inside the write or the delete
    QString keepMessage;            // the window keeps the row before any question
    bool reloadFails = false;
    int reloads = 0;

protected:
    // Every first show starts the lifecycle again from reset().
    void firstShow() override { entry->reset(); }
};

// Members are built in declaration order: the temporary database and its settings, then the
// prompts double, then other, opened on db.path() with the row A1 inserted. The window is created
// and shown last, so its first show already meets that row. The destructor closes the window, if
// it still exists, before prompts and db are destroyed.
struct Fixture
{
    Fixture() : other(QStringLiteral("t_other"))
    {
        other.open(db.path());
        other.execWrite(QStringLiteral("insert into type (type_no, type_name) values ('A1', 'รถตู้')"));
        w = new ProbeWindow;
        w->show();
    }
    ~Fixture()
    {
        if (w)
            w->close();
    }
    // Counts type rows through the other station, so only committed work is seen.
    int rows(const QString &where)
    {
        return other.scalar(QStringLiteral("select count(*) from type where ") + where).toInt();
    }

    TempDatabase db;
    ScriptedPrompts prompts;
    Connection other; // another station on the same file
    // A QPointer, because a closed window is deleted; the destructor checks it before closing.
    QPointer<ProbeWindow> w;
};
} // namespace

class EntryLifecycleTest : public QObject
{
    Q_OBJECT
private slots:
    void saveFailureKeepsTheEntry_data();
    void saveFailureKeepsTheEntry();
    void checksComeBeforeAnyTransaction_data();
    void checksComeBeforeAnyTransaction();
    void fieldChecksFromTheDescription_data();
    void fieldChecksFromTheDescription();
    void overlayStopsSaveAndCancel();
    void reloadFailureAfterCommitIsNoFailedSave();
    void refusalFromInsideTheTransaction();
    void deleteQuestionsAndMessages_data();
    void deleteQuestionsAndMessages();
    void stateFollowsTheRecordSavedFirst();
    void closeByTheFrameAsksOverTyping_data();
    void closeByTheFrameAsksOverTyping();
    void savesGoOnAfterTheServerDropsTheConnection();
};

void EntryLifecycleTest::saveFailureKeepsTheEntry_data()
{
    // Each cause is expected to produce exactly one error box with its message; 'gone' is the only
    // case that edits rather than adds.
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("message");
    QTest::newRow("another station holds the lock") << "lock" << QStringLiteral("ยังไม่สามารถบันทึกได้ตอนนี้ USER อื่น กำลัง  LOCK  ข้อมูลอยู่ รอสักครู่.  แล้วลองใหม่อีกครั้ง ... ");
    QTest::newRow("code taken") << "duplicate" << QStringLiteral("รหัสข้อมูลซ้ำ ...");
    // Not a lock: the user must not be told to wait and try again.
    QTest::newRow("other constraint") << "constraint"
                                      << kFailure + QStringLiteral("\n\nCHECK constraint failed");
    // An update that finds its row deleted gets only the plain failure text, with no engine words
    // under it.
    QTest::newRow("row deleted meanwhile") << "gone" << kFailure;
}

void EntryLifecycleTest::saveFailureKeepsTheEntry()
{
    QFETCH(QString, cause);
    QFETCH(QString, message);
    Fixture f;
    const bool editing = cause == QLatin1String("gone");
    if (editing) {
        f.w->code->setText(QStringLiteral("A1"));
        f.w->count->setText(QStringLiteral("1"));
        QVERIFY(f.w->entry->beginEdit());
        f.other.execWrite(QStringLiteral("delete from type where type_no = 'A1'"));
    } else {
        QVERIFY(f.w->entry->beginAdd());
    }
    f.w->code->setText(cause == QLatin1String("duplicate") ? QStringLiteral("A1") : QStringLiteral("B2"));
    f.w->name->setText(QStringLiteral("พิมพ์ไว้"));
    // 'constraint' makes the write step throw this DbError before it writes anything.
    if (cause == QLatin1String("constraint"))
        f.w->failure = DbError(DbError::Kind::Constraint, QStringLiteral("CHECK constraint failed"));
    std::optional<Transaction> held;
    // The other station holds a transaction through the save; held.reset() ends it before the row
    // check.
    if (cause == QLatin1String("lock"))
        held.emplace(f.other);

    // Only 'gone' edits. A1 was put on screen and Edit begun before the other station deleted A1,
    // so the update finds no row.
    QVERIFY(!f.w->entry->save());
    QCOMPARE(f.prompts.shown(), QStringList{QStringLiteral("error: ") + message});
    // Still entering, with what was typed, and nothing written.
    QCOMPARE(f.w->entry->mode(), editing ? Mode::Edit : Mode::Add);
    // For 'duplicate' the code is A1, which the fixture already inserted; the other adds use B2.
    QCOMPARE(f.w->name->text(), QStringLiteral("พิมพ์ไว้"));
    QVERIFY(!f.w->name->isReadOnly());
    QVERIFY(f.w->button(EntryCommand::Save)->isEnabled());
    QVERIFY(!f.w->button(EntryCommand::Add)->isEnabled());
    // No reload after a failed save: the screen stays as the user left it.
    QCOMPARE(f.w->reloads, 0);
    held.reset();
    QCOMPARE(f.rows(QStringLiteral("type_name = 'พิมพ์ไว้'")), 0);
    // After the failure, the window's connection is left outside any transaction.
    QVERIFY(!f.w->conn().inTransaction());

    // Once the cause is gone, the same entry saves.
    if (cause == QLatin1String("gone"))
        return;
    // C3 clashes with no existing row. With the failure cleared and the lock released, the retry
    // meets none of the three causes.
    f.prompts.clear();
    f.w->failure.reset();
    f.w->code->setText(QStringLiteral("C3"));
    QVERIFY(f.w->entry->save());
    QCOMPARE(f.prompts.shown(), QStringList());
    QCOMPARE(f.w->entry->mode(), Mode::Normal);
    QCOMPARE(f.rows(QStringLiteral("type_no = 'C3' and type_name = 'พิมพ์ไว้'")), 1);
}

void EntryLifecycleTest::checksComeBeforeAnyTransaction_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("onCount"); // the cursor waits in the count box, else in the code box
    // Two spaces count as blank for the required check.
    QTest::newRow("required box blank") << "  " << "1" << QStringLiteral("ไม่มีข้อมูลรหัส ... ") << false;
    QTest::newRow("count not a number") << "B2" << "สอง" << QStringLiteral("จำนวน : ตัวเลข...ไม่ถูกต้อง ") << true;
    // An empty number box is refused just like a word.
    QTest::newRow("count empty") << "B2" << "" << QStringLiteral("จำนวน : ตัวเลข...ไม่ถูกต้อง ") << true;
}

void EntryLifecycleTest::checksComeBeforeAnyTransaction()
{
    QFETCH(QString, code);
    QFETCH(QString, count);
    QFETCH(QString, message);
    QFETCH(bool, onCount);
    Fixture f;
    // The focus checks need an active window.
    QVERIFY(QTest::qWaitForWindowActive(f.w));
    f.w->entry->beginAdd();
    f.w->code->setText(code);
    f.w->count->setText(count);
    // Another station holds the file: a save that reached a transaction would say "LOCK".
    Transaction held(f.other);
    QVERIFY(!f.w->entry->save());
    QCOMPARE(f.prompts.texts(), QStringList{message});
    // The refused box gets the cursor.
    QCOMPARE(f.w->focusWidget(), onCount ? f.w->count : f.w->code);
    QCOMPARE(f.w->entry->mode(), Mode::Add);
}

void EntryLifecycleTest::fieldChecksFromTheDescription_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("litres");
    QTest::addColumn<bool>("required");
    QTest::addColumn<bool>("aboveZero"); // the lowest value 0 is excluded
    QTest::addColumn<QStringList>("shown"); // empty: saved
    QTest::addColumn<bool>("onDate");       // the refused box holds the cursor
    // The message takes the field's caption ลิตร from its description, not from a label.
    const QStringList litresWrong{QStringLiteral("error: ลิตร : ตัวเลข...ไม่ถูกต้อง ")};
    QTest::newRow("within the range") << "01/02/2550" << "100" << true << false << QStringList() << false;
    QTest::newRow("lowest allowed") << "01/02/2550" << "0" << true << false << QStringList() << false;
    // Neither field is required here, so an empty date and blank litres both pass.
    QTest::newRow("optional left empty") << "" << "  " << false << false << QStringList() << false;
    QTest::newRow("required left empty") << "01/02/2550" << "" << true << false << litresWrong << false;
    QTest::newRow("not a number") << "01/02/2550" << "สิบ" << false << false << litresWrong << false;
    // The range is 0 to 100. -0.5 is below it and 100.5 above it, and 0 passes unless
    // minimumExcluded is set, in which case 0.01 is the first value that passes.
    QTest::newRow("below the lowest") << "01/02/2550" << "-0.5" << true << false << litresWrong << false;
    QTest::newRow("the excluded lowest") << "01/02/2550" << "0" << true << true << litresWrong << false;
    QTest::newRow("just above the excluded") << "01/02/2550" << "0.01" << true << true << QStringList() << false;
    QTest::newRow("above the highest") << "01/02/2550" << "100.5" << true << false << litresWrong << false;
    // The date is told first, alone, though the litres are wrong too.
    QTest::newRow("no such date") << "31/04/2550" << "-1" << true << false
                                  << QStringList{QStringLiteral("info: ข้ อ ม ู ล วัน เดือน ปี ผิด ต้องตรวจสอบทันที")}
                                  << true;
}

void EntryLifecycleTest::fieldChecksFromTheDescription()
{
    QFETCH(QString, date);
    QFETCH(QString, litres);
    QFETCH(bool, required);
    QFETCH(bool, aboveZero);
    QFETCH(QStringList, shown);
    QFETCH(bool, onDate);
    Fixture f;
    QVERIFY(QTest::qWaitForWindowActive(f.w));
    FieldDescription dateField;
    dateField.caption = QStringLiteral("วันที่");
    dateField.kind = FieldKind::Date;
    FieldDescription litresField;
    litresField.caption = QStringLiteral("ลิตร");
    litresField.kind = FieldKind::Number;
    litresField.required = required;
    litresField.minimum = 0;
    litresField.minimumExcluded = aboveZero;
    litresField.maximum = 100;
    // Both boxes are laid out, shown and registered as entry boxes before addField attaches their
    // descriptions.
    auto *dateBox = new QLineEdit(f.w);
    auto *litresBox = new QLineEdit(f.w);
    for (QLineEdit *b : {dateBox, litresBox}) {
        f.w->layout()->addWidget(b);
        b->show();
        f.w->entry->addBox(b);
    }
    // Added in the other order: the date is still checked first.
    f.w->entry->addField(litresBox, litresField);
    f.w->entry->addField(dateBox, dateField);

    f.w->entry->beginAdd();
    f.w->code->setText(QStringLiteral("B2"));
    dateBox->setText(date);
    litresBox->setText(litres);
    // The focus is put elsewhere first, so the check itself has to move the cursor onto the
    // refused box.
    f.w->count->setFocus();
    // A refusal comes before any transaction: another station holding the file would say "LOCK".
    std::optional<Transaction> held;
    // The transaction is held only when a refusal is expected; a save that passes has to reach its
    // own transaction and commit.
    if (!shown.isEmpty())
        held.emplace(f.other);
    QCOMPARE(f.w->entry->save(), shown.isEmpty());
    QCOMPARE(f.prompts.shown(), shown);
    if (!shown.isEmpty()) {
        QCOMPARE(f.w->focusWidget(), onDate ? dateBox : litresBox);
        QCOMPARE(f.w->entry->mode(), Mode::Add);
    }
}

void EntryLifecycleTest::overlayStopsSaveAndCancel()
{
    Fixture f;
    EntryLifecycle *e = f.w->entry;
    e->beginAdd();
    f.w->code->setText(QStringLiteral("B2"));
    e->openOverlay(); // a picker over the entry
    // With an overlay open, all four commands are disabled and save() refuses without writing.
    for (EntryCommand c : {EntryCommand::Add, EntryCommand::Edit, EntryCommand::Cancel, EntryCommand::Save})
        QVERIFY(!f.w->button(c)->isEnabled());
    QVERIFY(!e->save());
    QCOMPARE(f.rows(QStringLiteral("type_no = 'B2'")), 0);
    // Closing the overlay brings back the entering state: Save and Cancel are enabled and Add
    // stays disabled.
    e->closeOverlay();
    QVERIFY(f.w->button(EntryCommand::Save)->isEnabled());
    QVERIFY(f.w->button(EntryCommand::Cancel)->isEnabled());
    QVERIFY(!f.w->button(EntryCommand::Add)->isEnabled());

    // A line panel entering holds its document's header the same way.
    auto *header = new EntryLifecycle(f.w);
    // header is a second lifecycle with only Save and Add buttons and empty steps.
    auto *headerSave = header->makeButton(EntryCommand::Save, QStringLiteral("บันทึก"));
    auto *headerAdd = header->makeButton(EntryCommand::Add, QStringLiteral("เพิ่ม"));
    header->setSteps({});
    // The entry is cancelled first so that holding starts from outside an entry, where the
    // header's Add is enabled.
    e->cancel();
    e->holdWhileEntering(header);
    QVERIFY(headerAdd->isEnabled());
    // Beginning an entry opens an overlay on the held header, which disables its buttons; cancel
    // closes that overlay again.
    e->beginAdd();
    QVERIFY(header->overlayOpen());
    QVERIFY(!headerAdd->isEnabled() && !headerSave->isEnabled());
    e->cancel();
    QVERIFY(!header->overlayOpen());
    QVERIFY(headerAdd->isEnabled());
}

void EntryLifecycleTest::reloadFailureAfterCommitIsNoFailedSave()
{
    Fixture f;
    f.w->entry->beginAdd();
    f.w->code->setText(QStringLiteral("B2"));
    f.w->reloadFails = true;
    // save() still reports success, since the commit came before the reload threw.
    QVERIFY(f.w->entry->save());
    // The row is saved; the message says what failed afterwards, not that nothing was saved.
    QCOMPARE(f.rows(QStringLiteral("type_no = 'B2'")), 1);
    // The engine's words only under a Thai sentence.
    QCOMPARE(f.prompts.texts(), QStringList{QStringLiteral("ฐานข้อมูลแจ้งข้อผิดพลาด\n\ndisk I/O error")});
    // Outside the entry, the boxes are read-only again.
    QCOMPARE(f.w->entry->mode(), Mode::Normal);
    QVERIFY(f.w->code->isReadOnly());
}

// A write that finds inside its transaction that it must not be made: rolled back, its own text
// shown as it is, the entry kept.
void EntryLifecycleTest::refusalFromInsideTheTransaction()
{
    Fixture f;
    f.w->entry->beginAdd();
    f.w->code->setText(QStringLiteral("B2"));
    f.w->refusal = QStringLiteral("จำนวนไม่เพียงพอ...");
    QVERIFY(!f.w->entry->save());
    // The refusal's own text is shown as a message, without the failure heading.
    QCOMPARE(f.prompts.shown(), QStringList{QStringLiteral("message: จำนวนไม่เพียงพอ...")});
    QCOMPARE(f.w->entry->mode(), Mode::Add);
    // Neither the 'half' row the write step inserted before refusing nor B2 remains, so the whole
    // transaction was rolled back.
    QCOMPARE(f.rows(QStringLiteral("type_no in ('half', 'B2')")), 0);
    QVERIFY(!f.w->conn().inTransaction());
}

void EntryLifecycleTest::deleteQuestionsAndMessages_data()
{
    QTest::addColumn<QString>("keep");    // mayDelete's message, empty: may delete
    QTest::addColumn<QVector<bool>>("answers");
    QTest::addColumn<bool>("refused");     // the delete's step refuses inside its transaction
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<int>("left");
    const QString q1 = QStringLiteral("ลบ ?"), q2 = QStringLiteral("ยืนยัน ?");
    // A keep text gives its message, asks no question, and leaves the row (1 left). Yes then No
    // asks both questions and then says deleteDeclined. Two Yes answers delete the row and say
    // deleted (0 left). A refusal undoes the delete and shows its own text (1 left).
    QTest::newRow("kept before any question") << "มีรายการอยู่" << QVector<bool>{} << false
                                              << QStringList{"message: มีรายการอยู่"} << 1;
    QTest::newRow("second question answered No") << "" << QVector<bool>{true, false} << false
                                                 << QStringList{"ask: " + q1, "ask: " + q2, "message: ไม่ลบ"} << 1;
    QTest::newRow("both Yes") << "" << QVector<bool>{true, true} << false
                              << QStringList{"ask: " + q1, "ask: " + q2, "message: ลบแล้ว"} << 0;
    QTest::newRow("refused inside") << "" << QVector<bool>{true, true} << true
                                    << QStringList{"ask: " + q1, "ask: " + q2, "message: มีรายการเพิ่มมา"} << 1;
}

void EntryLifecycleTest::deleteQuestionsAndMessages()
{
    QFETCH(QString, keep);
    QFETCH(QVector<bool>, answers);
    QFETCH(bool, refused);
    QFETCH(QStringList, shown);
    QFETCH(int, left);
    Fixture f;
    // Starts from the window's texts so failure and duplicate are kept, then sets the two
    // questions, asked in order, and the two outcome messages.
    EntryTexts texts = f.w->entry->texts();
    texts.deleteQuestions = {QStringLiteral("ลบ ?"), QStringLiteral("ยืนยัน ?")};
    texts.deleteDeclined = QStringLiteral("ไม่ลบ");
    texts.deleted = QStringLiteral("ลบแล้ว");
    f.w->entry->setTexts(texts);
    // The code on screen, A1, is what the remove step deletes; no Edit is begun.
    f.w->code->setText(QStringLiteral("A1"));
    f.w->keepMessage = keep;
    if (refused)
        f.w->refusal = QStringLiteral("มีรายการเพิ่มมา");
    // Only the answers this row expects are queued; any further question would fail through
    // ScriptedPrompts.
    for (bool a : answers)
        a ? f.prompts.answerYes() : f.prompts.answerNo();
    // deleteRecord() returns true only when the row is gone.
    QCOMPARE(f.w->entry->deleteRecord(), left == 0);
    QCOMPARE(f.prompts.shown(), shown);
    QCOMPARE(f.rows(QStringLiteral("type_no = 'A1'")), left);
}

// The first record saved into an empty list: the state is put for the record the save landed
// on, not for the empty list it started from.
void EntryLifecycleTest::stateFollowsTheRecordSavedFirst()
{
    Fixture f;
    // shownCode is still empty, so the applied state leaves Edit disabled.
    f.w->entry->applyState();
    QVERIFY(!f.w->button(EntryCommand::Edit)->isEnabled());
    f.w->button(EntryCommand::Add)->click();
    f.w->code->setText(QStringLiteral("B1"));
    // The save reloads once, which sets shownCode to B1; the state applied afterwards then enables
    // Edit.
    f.w->button(EntryCommand::Save)->click();
    QCOMPARE(f.w->entry->modeText(), QStringLiteral("normal"));
    QCOMPARE(f.w->reloads, 1);
    QVERIFY(f.w->button(EntryCommand::Edit)->isEnabled());
}

// Closed by the user through its frame (here the frame's menu) in the middle of an entry.
void EntryLifecycleTest::closeByTheFrameAsksOverTyping_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("answer"); // -1: no question
    QTest::newRow("nothing typed: closes as ever") << "" << -1;
    QTest::newRow("typed, No: the window and the typing stay") << "van 12" << 0;
    QTest::newRow("typed, Yes: closed, nothing saved") << "van 12" << 1;
}

void EntryLifecycleTest::closeByTheFrameAsksOverTyping()
{
    QFETCH(QString, typed);
    QFETCH(int, answer);
    Fixture f;
    // The window is placed in a QMdiSubWindow so that the frame's system menu can close it.
    QMdiArea area;
    QMdiSubWindow *sub = area.addSubWindow(f.w);
    area.show();
    sub->show();
    f.w->button(EntryCommand::Add)->click();
    f.w->code->setFocus();
    QTest::keyClicks(f.w->name, typed);
    // The answer is queued before the menu click, because the question is asked during the click.
    if (answer >= 0)
        answer ? f.prompts.answerYes() : f.prompts.answerNo();
    // "Close" clicked in the menu of the child window's frame.
    QMenu *menu = sub->systemMenu();
    // Close is found by its text with the & mnemonic removed; if the frame's menu has no such
    // action, the QVERIFY below fails.
    QAction *close = nullptr;
    for (QAction *a : menu->actions())
        if (a->text().remove(QLatin1Char('&')) == QLatin1String("Close"))
            close = a;
    QVERIFY(close);
    menu->popup(sub->mapToGlobal(QPoint(0, 0)));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(close).center());
    // allAnswered() also fails if a question came when nothing was typed.
    QVERIFY(f.prompts.allAnswered());
    QCOMPARE(f.prompts.texts(), answer < 0 ? QStringList() : QStringList{QStringLiteral("ยกเลิกข้อมูลที่ยังไม่ได้บันทึก ?")});
    // No keeps both the window and the typing, still in add mode.
    if (answer == 0) {
        QVERIFY(f.w);
        QVERIFY(sub->isVisible());
        QCOMPARE(f.w->entry->modeText(), QStringLiteral("add"));
        QCOMPARE(f.w->name->text(), typed);
        // The program's own code closing it asks nothing.
        sub->close();
        // Closing through sub->close() asks nothing, so the prompts stay fully answered.
        QVERIFY(f.prompts.allAnswered());
        QTRY_VERIFY(!f.w);
    } else {
        // With Yes, or with nothing typed, the window is deleted, possibly later from the event
        // loop.
        QTRY_VERIFY(!f.w);
    }
    // In no case is the typed name saved.
    QCOMPARE(f.rows(QStringLiteral("type_name = 'van 12'")), 0);
}

namespace {
// Ends the server process behind the window's connection, as a server restart does, and waits
// until it is gone.
void dropServerConnection(Connection &windowConn, Connection &other)
{
    // Reads the server process id of the window's connection, ends it from the other connection,
    // then polls pg_stat_activity for up to 10 s until that pid is gone.
    const QVariant pid = windowConn.scalar(QStringLiteral("select pg_backend_pid()"));
    other.scalar(QStringLiteral("select pg_terminate_backend(:ppid)"), {{QStringLiteral("ppid"), pid}});
    QTRY_COMPARE_WITH_TIMEOUT(other.scalar(QStringLiteral("select count(*) from pg_stat_activity where pid = :ppid"),
                                           {{QStringLiteral("ppid"), pid}}).toInt(),
                              0, 10000);
}
} // namespace

void EntryLifecycleTest::savesGoOnAfterTheServerDropsTheConnection()
{
    // pg_backend_pid and pg_terminate_backend exist only on the server engine.
    if (!TempDatabase::serverEngine())
        QSKIP("a connection to the server that drops");
    Fixture f;
    // Gives false when beginAdd refuses, otherwise the result of save().
    const auto add = [&](const QString &code) {
        if (!f.w->entry->beginAdd())
            return false;
        f.w->code->setText(code);
        f.w->name->setText(QStringLiteral("รถกระบะ"));
        return f.w->entry->save();
    };
    QVERIFY(add(QStringLiteral("B1")));

    // Dropped between two saves: the next save opens the connection again and is made.
    dropServerConnection(f.w->conn(), f.other);
    // A failed QTRY_COMPARE returns only from dropServerConnection, so the test stops here on its
    // own.
    if (QTest::currentTestFailed())
        return;
    QVERIFY(add(QStringLiteral("B2")));
    QCOMPARE(f.prompts.shown(), QStringList());

    // Dropped during a save: it says the entry was not saved and keeps it; saving again makes it.
    f.w->duringWrite = [&] {
        // The hook clears itself first, so the retry after the failed save does not drop the
        // connection again.
        f.w->duringWrite = nullptr;
        dropServerConnection(f.w->conn(), f.other);
    };
    QVERIFY(!add(QStringLiteral("B3")));
    QCOMPARE(f.prompts.shown().size(), 1);
    const QString said = f.prompts.shown().first();
    // Only the start and one sentence are pinned down, so the engine's words that come between
    // them may vary.
    QVERIFY2(said.startsWith(QStringLiteral("error: ") + kFailure + QStringLiteral("\n\nการติดต่อกับ")), qPrintable(said));
    QVERIFY2(said.contains(QStringLiteral("ขาดไป รายการนี้ยังไม่ได้บันทึก")), qPrintable(said));
    QCOMPARE(f.w->entry->mode(), Mode::Add);
    QCOMPARE(f.rows(QStringLiteral("type_no = 'B3'")), 0);
    // Saving the kept entry a second time writes B3, giving three rows together with B1 and B2.
    QVERIFY(f.w->entry->save());
    QCOMPARE(f.rows(QStringLiteral("type_no in ('B1', 'B2', 'B3')")), 3);
}

RODANZA_TEST(EntryLifecycleTest)
#include "EntryLifecycleTest.moc"
