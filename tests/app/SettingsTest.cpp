/*
 * Drives the working-system and establishment settings windows as a user would, then checks both
 * the screen and the single stored row of sevrsys or norimsys. Each test gets a fresh
 * TempDatabase, sets that row directly through a Connection, opens the window through WindowHost,
 * clicks edit, types and saves, then reads the row back. ScriptedPrompts collects every message,
 * so a refused save is checked by its exact text, and comparing whole rows before and after shows
 * that nothing was written. Data-driven cases list the bad inputs and the message expected for
 * each.
 */
#include "ScriptedPrompts.h"
#include "TempDatabase.h"
#include "TestMain.h"
#include "WindowDriving.h"

#include "app/ChoiceGroup.h"
#include "app/TRef_Office_Sql.h"
#include "app/TRef_Sys_Sql.h"
#include "ui/WindowHost.h"
#include "data/AppSettings.h"
#include "data/Connection.h"
#include "ui/EntryLifecycle.h"

#include <QImage>
#include <QPointer>
#include <QSqlRecord>

namespace {
// First row of the table, or an empty record when there are no rows, since QList::value returns a
// default value out of range.
QSqlRecord row(Connection &c, const QString &table)
{
    return c.rows(QStringLiteral("select * from ") + table).value(0);
}

// Creates a window of type W and hands it to WindowHost to show; the caller holds it by QPointer.
template <typename W>
W *open()
{
    auto *w = new W;
    WindowHost::open(w);
    return w;
}

// When no box has the caption, QVERIFY2 records a failure naming it and returns from this helper
// without typing.
void typeIn(QWidget *w, const QString &caption, const QString &text)
{
    QLineEdit *b = Drive::box(w, caption);
    QVERIFY2(b, qPrintable(caption));
    Drive::type(b, text);
}
} // namespace

class SettingsTest : public QObject
{
    Q_OBJECT
private slots:
    void systemSaveWritesEveryControl();
    void systemSaveRefused_data();
    void systemSaveRefused();
    void cancelShowsTheStoredRow_data();
    void cancelShowsTheStoredRow();
    void officeSave();
    void officeLogo();
    void officeEnterOrder();
};

void SettingsTest::systemSaveWritesEveryControl()
{
    TempDatabase db;
    ScriptedPrompts prompts;
    Connection c(QStringLiteral("t_sys"));
    c.open(db.path());
    // Sets values beforehand: some for boxes the window edits, others for fields it does not show,
    // which are checked afterwards to be untouched.
    c.execWrite(QStringLiteral("update sevrsys set remark3 = 'old', prefix2 = 'KEEP', line4 = 'fourth', "
                               "head1 = 'head', catagory = '2', auto_fill = '1', com_port = '2', "
                               "prn_top = 1.5, paper = 2, paper1 = 6, f_per1 = '0'"));

    QPointer<TRef_Sys_Sql> w = open<TRef_Sys_Sql>();
    QCOMPARE(Drive::box(w, QStringLiteral("ด้านบน ( 0 - 20 )"))->text(), QStringLiteral("1.5"));
    QCOMPARE(Drive::box(w, QStringLiteral("ลิ้นชักเก็บเงิน Com Port 1 - 2"))->text(), QStringLiteral("2"));
    // Choice indexes count from 0, so stored paper 2 shows as index 1 and paper1 6 as index 5.
    QCOMPARE(w->findChild<ChoiceGroup *>(QStringLiteral("paperChoice"))->index(), 1);
    QCOMPARE(w->findChild<ChoiceGroup *>(QStringLiteral("paper1Choice"))->index(), 5);
    QVERIFY(Drive::box(w, QStringLiteral("ใบรับซ่อม / ใบคืน"))->isReadOnly());
    // Save stays disabled until edit starts an entry.
    QVERIFY(!Drive::button(w, QStringLiteral("บัน&ทึก"))->isEnabled());

    Drive::click(w, QStringLiteral("แ&ก้ไข"));
    QVERIFY(!Drive::box(w, QStringLiteral("ใบรับซ่อม / ใบคืน"))->isReadOnly());
    typeIn(w, QStringLiteral("ใบรับซ่อม / ใบคืน"), QStringLiteral("JB01"));
    typeIn(w, QStringLiteral("ใบนำเข้าสต๊อค No VAT "), QStringLiteral("NV02"));
    typeIn(w, QStringLiteral("ใบนำเข้าสต๊อค  VAT"), QStringLiteral("VT03"));
    typeIn(w, QStringLiteral("ใบรับ"), QStringLiteral("ใบรับรถ"));
    typeIn(w, QStringLiteral(" ข้อความที่ปรากฏในหมายเหตุ ใบรับ (100 ตัว) ซึ่งกำหนดได้เอง เช่น"),
           QStringLiteral("โปรดนำใบนี้มาด้วย"));
    typeIn(w, QStringLiteral("ด้านบน ( 0 - 20 )"), QStringLiteral("2.5"));
    typeIn(w, QStringLiteral("ด้านซ้าย ( 0 - 20)"), QStringLiteral("10"));
    typeIn(w, QStringLiteral(" 0= ไม่คิด    1= คำนวณอัตโนมัติ"), QStringLiteral("1"));
    w->findChild<ChoiceGroup *>(QStringLiteral("paperChoice"))->setIndex(3);
    w->findChild<ChoiceGroup *>(QStringLiteral("taxChoice"))->setIndex(1);
    w->findChild<ChoiceGroup *>(QStringLiteral("logoChoice"))->setIndex(1);
    Drive::click(w, QStringLiteral("บัน&ทึก"));
    QVERIFY2(prompts.shown().isEmpty(), qPrintable(prompts.shown().join('\n')));
    // A successful save ends the entry, so save is disabled again.
    QVERIFY(!Drive::button(w, QStringLiteral("บัน&ทึก"))->isEnabled());

    const QSqlRecord r = row(c, QStringLiteral("sevrsys"));
    QCOMPARE(r.value("PREFIX1").toString(), QStringLiteral("JB01"));
    QCOMPARE(r.value("PREFIX3").toString(), QStringLiteral("NV02"));
    QCOMPARE(r.value("PREFIX4").toString(), QStringLiteral("VT03"));
    QCOMPARE(r.value("LINE1").toString(), QStringLiteral("ใบรับรถ"));
    QCOMPARE(r.value("REMARK1").toString(), QStringLiteral("โปรดนำใบนี้มาด้วย"));
    // remark3 held 'old' before and is stored empty after the save.
    QCOMPARE(r.value("REMARK3").toString(), QString(""));
    // Paper index 3, set above, is stored as 4.
    QCOMPARE(r.value("PAPER").toInt(), 4);
    QCOMPARE(r.value("PAPER1").toInt(), 6);
    QCOMPARE(r.value("LOGO").toInt(), 1);
    // taxChoice index 1 is stored as F_PER1 "1".
    QCOMPARE(r.value("F_PER1").toString(), QStringLiteral("1"));
    QCOMPARE(r.value("PRN_TOP").toDouble(), 2.5);
    QCOMPARE(r.value("PRN_LEFT").toDouble(), 10.0);
    QCOMPARE(r.value("AUTO_USE").toString(), QStringLiteral("1"));
    // Not edited here: left as they were.
    QCOMPARE(r.value("PREFIX2").toString(), QStringLiteral("KEEP"));
    QCOMPARE(r.value("LINE4").toString(), QStringLiteral("fourth"));
    QCOMPARE(r.value("HEAD1").toString(), QStringLiteral("head"));
    QCOMPARE(r.value("CATAGORY").toString(), QStringLiteral("2"));
    QCOMPARE(r.value("AUTO_FILL").toString(), QStringLiteral("1"));
    QCOMPARE(r.value("COM_PORT").toString(), QStringLiteral("2"));

    // A window opened afterwards shows the change; every close reminds the user.
    w->close();
    QVERIFY(prompts.sawText(QStringLiteral("ต้องปิดโปรแกรมนี้ก่อน เมื่อเปิดขึ้นมาใหม่ค่าที่แก้ไขจึงจะมีผล...")));
    QPointer<TRef_Sys_Sql> again = open<TRef_Sys_Sql>();
    QCOMPARE(Drive::box(again, QStringLiteral("ใบรับซ่อม / ใบคืน"))->text(), QStringLiteral("JB01"));
    QCOMPARE(again->findChild<ChoiceGroup *>(QStringLiteral("taxChoice"))->index(), 1);
    again->close();
}

void SettingsTest::systemSaveRefused_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("renumbered"); // the row's SERV_NO changed by another copy meanwhile
    // Each prefix needs four characters. "AB  " is refused as well, so blanks do not count toward
    // the four.
    const QString prefix = QStringLiteral("รหัสนำหน้าใบรับ / ใบคืน ไม่ครบ 4 หลัก...");
    QTest::newRow("two letters and two blanks") << "ใบรับซ่อม / ใบคืน" << "AB  " << prefix << false;
    QTest::newRow("three letters") << "ใบนำเข้าสต๊อค No VAT " << "ABC" << prefix << false;
    QTest::newRow("empty prefix") << "ใบนำเข้าสต๊อค  VAT" << "" << prefix << false;
    // The box is named, before anything is written.
    QTest::newRow("top not a number") << "ด้านบน ( 0 - 20 )" << "1O"
                                      << QStringLiteral("ด้านบน ( 0 - 20 ) : ตัวเลข...ไม่ถูกต้อง ") << false;
    QTest::newRow("left empty") << "ด้านซ้าย ( 0 - 20)" << ""
                                << QStringLiteral("ด้านซ้าย ( 0 - 20) : ตัวเลข...ไม่ถูกต้อง ") << false;
    // Offsets that would push the documents off the sheet.
    const QString offsets = QStringLiteral("ระยะการพิมพ์ ด้านบน และ ด้านซ้าย ต้องอยู่ระหว่าง 0 - 20 มม.");
    // 25 and -1 are valid numbers but lie outside 0 to 20.
    QTest::newRow("top above 20") << "ด้านบน ( 0 - 20 )" << "25" << offsets << false;
    QTest::newRow("left below 0") << "ด้านซ้าย ( 0 - 20)" << "-1" << offsets << false;
    // Here the row's SERV_NO is changed after typing, so the save finds no row to update.
    QTest::newRow("row renumbered meanwhile") << "ใบรับ" << "changed" << QStringLiteral("ขณะนี้ ไม่สามารถบันทึกข้อมูลได้ ") << true;
}

void SettingsTest::systemSaveRefused()
{
    QFETCH(QString, caption);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(bool, renumbered);
    TempDatabase db;
    ScriptedPrompts prompts;
    Connection c(QStringLiteral("t_sys"));
    c.open(db.path());
    c.execWrite(QStringLiteral("update sevrsys set remark3 = 'old'"));

    QPointer<TRef_Sys_Sql> w = open<TRef_Sys_Sql>();
    Drive::click(w, QStringLiteral("แ&ก้ไข"));
    typeIn(w, QStringLiteral("ใบรับ"), QStringLiteral("changed"));
    typeIn(w, caption, text);
    if (renumbered)
        c.execWrite(QStringLiteral("update sevrsys set serv_no = '99'"));
    // The snapshot is taken after the renumbering, so the comparison catches only the window's own
    // writes.
    const QSqlRecord before = row(c, QStringLiteral("sevrsys"));
    Drive::click(w, QStringLiteral("บัน&ทึก"));
    // Exactly one prompt, with exactly the expected text.
    QCOMPARE(prompts.texts(), QStringList{message});
    QVERIFY(Drive::button(w, QStringLiteral("บัน&ทึก"))->isEnabled()); // still in entry
    QCOMPARE(row(c, QStringLiteral("sevrsys")), before);                 // nothing written
    w->close();
}

void SettingsTest::cancelShowsTheStoredRow_data()
{
    QTest::addColumn<bool>("office");
    QTest::newRow("working system") << false;
    QTest::newRow("establishment") << true;
}

void SettingsTest::cancelShowsTheStoredRow()
{
    QFETCH(bool, office);
    TempDatabase db;
    ScriptedPrompts prompts;
    Connection c(QStringLiteral("t_cancel"));
    c.open(db.path());
    c.execWrite(QStringLiteral("update norimsys set of_name = 'เดิม'"));
    c.execWrite(QStringLiteral("update sevrsys set line1 = 'เดิม'"));
    const QString caption = office ? QStringLiteral("ชื่อสถานประกอบการ") : QStringLiteral("ใบรับ");
    // Both windows are handled through their common DataWindow base, so one test body covers both.
    QPointer<DataWindow> w = office ? static_cast<DataWindow *>(open<TRef_Office_Sql>())
                                    : static_cast<DataWindow *>(open<TRef_Sys_Sql>());
    Drive::click(w, QStringLiteral("แ&ก้ไข"));
    // Refresh would put the stored row over the typing while the entry goes on.
    QVERIFY(!Drive::button(w, QStringLiteral("Refresh"))->isEnabled());
    typeIn(w, caption, QStringLiteral("ไม่บันทึก"));
    Drive::click(w, QStringLiteral("&ยกเลิก"));
    // What was typed and not saved does not stay on the screen as if it were.
    QCOMPARE(Drive::box(w, caption)->text(), QStringLiteral("เดิม"));
    QVERIFY(Drive::box(w, caption)->isReadOnly());
    QVERIFY(Drive::button(w, QStringLiteral("Refresh"))->isEnabled());
    // The stored field keeps its old value.
    QCOMPARE(row(c, office ? QStringLiteral("norimsys") : QStringLiteral("sevrsys"))
                 .value(office ? "OF_NAME" : "LINE1").toString(),
             QStringLiteral("เดิม"));
    w->close();
}

void SettingsTest::officeSave()
{
    TempDatabase db;
    ScriptedPrompts prompts;
    Connection c(QStringLiteral("t_office"));
    c.open(db.path());
    // of_add3 is set so the test can check that a save leaves it as it was.
    c.execWrite(QStringLiteral("update norimsys set of_name = 'เดิม', of_taxid = '1234567890123', of_add3 = 'keep'"));

    QPointer<TRef_Office_Sql> w = open<TRef_Office_Sql>();
    QCOMPARE(Drive::box(w, QStringLiteral("ชื่อสถานประกอบการ"))->text(), QStringLiteral("เดิม"));
    QVERIFY(!Drive::button(w, QStringLiteral("&บันทึก"))->isEnabled());

    // Only the name is required.
    Drive::click(w, QStringLiteral("แ&ก้ไข"));
    typeIn(w, QStringLiteral("ชื่อสถานประกอบการ"), QString());
    // An empty name refuses the save with a prompt, and the row keeps its old name.
    Drive::click(w, QStringLiteral("&บันทึก"));
    QCOMPARE(prompts.texts(), QStringList{QStringLiteral("ไม่มีข้อมูลรหัส ... ")});
    QCOMPARE(row(c, QStringLiteral("norimsys")).value("OF_NAME").toString(), QStringLiteral("เดิม"));

    prompts.clear();
    typeIn(w, QStringLiteral("ชื่อสถานประกอบการ"), QStringLiteral("กองยานพาหนะ"));
    typeIn(w, QStringLiteral("เลขประจำตัวผู้เสียภาษี"), QString());
    typeIn(w, QStringLiteral("จังหวัด"), QStringLiteral("เชียงใหม่"));
    typeIn(w, QStringLiteral("E-Mail"), QStringLiteral("fleet@example.org"));
    Drive::click(w, QStringLiteral("&บันทึก"));
    QVERIFY(prompts.shown().isEmpty());
    QVERIFY(Drive::box(w, QStringLiteral("ชื่อสถานประกอบการ"))->isReadOnly());
    const QSqlRecord r = row(c, QStringLiteral("norimsys"));
    QCOMPARE(r.value("OF_NAME").toString(), QStringLiteral("กองยานพาหนะ"));
    // The tax id, typed in empty, is stored empty, so optional boxes may be cleared.
    QCOMPARE(r.value("OF_TAXID").toString(), QString());
    QCOMPARE(r.value("OF_ADD4").toString(), QStringLiteral("เชียงใหม่"));
    QCOMPARE(r.value("OF_EMAIL").toString(), QStringLiteral("fleet@example.org"));
    QCOMPARE(r.value("OF_ADD3").toString(), QStringLiteral("keep"));

    // A row whose branch code another copy changed meanwhile is not found: nothing is written,
    // and the window says so and stays in entry.
    Drive::click(w, QStringLiteral("แ&ก้ไข"));
    // The branch code is changed under the open window, as another copy would change it.
    c.execWrite(QStringLiteral("update norimsys set of_no = '02'"));
    typeIn(w, QStringLiteral("ชื่อสถานประกอบการ"), QStringLiteral("ชื่อใหม่"));
    Drive::click(w, QStringLiteral("&บันทึก"));
    QCOMPARE(prompts.texts(), QStringList{QStringLiteral("ขณะนี้ ไม่สามารถบันทึกข้อมูลได้ ")});
    QVERIFY(Drive::button(w, QStringLiteral("&บันทึก"))->isEnabled());
    QCOMPARE(row(c, QStringLiteral("norimsys")).value("OF_NAME").toString(), QStringLiteral("กองยานพาหนะ"));
    w->close();
}

void SettingsTest::officeLogo()
{
    TempDatabase db;
    ScriptedPrompts prompts;
    QPointer<TRef_Office_Sql> w = open<TRef_Office_Sql>();
    auto *picture = w->findChild<QLabel *>(QStringLiteral("logoPicture"));
    // A fresh folder has no logo.bmp, so the label has no pixmap.
    QVERIFY(picture->pixmap().isNull());
    QVERIFY(prompts.shown().isEmpty()); // a missing logo is no error
    w->close();

    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    // A 40x20 red bitmap saved as logo.bmp in the database folder must appear in a window opened
    // afterwards.
    QVERIFY(logo.save(db.folder() + QStringLiteral("logo.bmp")));
    w = open<TRef_Office_Sql>();
    QVERIFY(!w->findChild<QLabel *>(QStringLiteral("logoPicture"))->pixmap().isNull());
    w->close();
}

void SettingsTest::officeEnterOrder()
{
    TempDatabase db;
    ScriptedPrompts prompts;
    QPointer<TRef_Office_Sql> w = open<TRef_Office_Sql>();
    // Key focus only moves in an active window, so the test waits until this one is active.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    Drive::click(w, QStringLiteral("แ&ก้ไข"));
    QVector<QLineEdit *> order;
    for (const char *caption : {"ชื่อสถานประกอบการ", "เลขประจำตัวผู้เสียภาษี", "ที่อยู่", "", "จังหวัด",
                                "รหัสไปรษณีย์", "โทร.", "แฟกซ์", "E-Mail"}) {
        // The second address line has no caption of its own.
        order << (*caption ? Drive::box(w, QString::fromUtf8(caption))
                           : w->findChild<QLineEdit *>(QStringLiteral("address2Edit")));
        QVERIFY2(order.last(), caption);
    }
    // Entering edit puts focus on the first box.
    QVERIFY(order.first()->hasFocus());
    // Enter in the last box returns to the first.
    for (int i = 0; i < order.size(); ++i) {
        QTest::keyClick(order.at(i), Qt::Key_Return);
        // (i + 1) % size wraps around: with nine boxes, Enter in box 8 must focus box 0.
        QVERIFY2(order.at((i + 1) % order.size())->hasFocus(), qPrintable(QString::number(i)));
    }
    w->close();
}

RODANZA_TEST(SettingsTest)
#include "SettingsTest.moc"
