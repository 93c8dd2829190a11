// The parts window of a job: choosing a part, the stock check inside the save, the line amount,
// deleting, and the job's amounts written with every line change.
#include "ShopFixture.h"
#include "TestMain.h"

#include "data/StockQuantity.h"
#include "maintenance/JobDocument.h"
#include "maintenance/Tbetween.h"
#include "data/AppSettings.h"
#include "ui/WindowHost.h"

#include <QHeaderView>
#include <QLineEdit>
#include "GridDriving.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopeGuard>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace ShopFixture;
using namespace GridDriving;

namespace {
const QString kJob = QStringLiteral("SERV1000001");
const QString kNotFound = QStringLiteral("ไม่พบรหัสนี้ ...");
const QString kNoStockMove = QStringLiteral("รหัส 0 ... รายการนี้ไม่ปรับ Stock ....");


// A job on screen with its parts window open.
struct PartsSession : Session
{
    PartsSession()
    {
        job(conn, kJob);
        part(conn, QStringLiteral("P5"), QStringLiteral("ไส้กรองอากาศ"), 320, 5, QStringLiteral("ลูก"));
        part(conn, QStringLiteral("BK-250"), QStringLiteral("ผ้าเบรก"), 250, 20, QStringLiteral("ชุด"));
        part(conn, QStringLiteral("AB-12"), QStringLiteral("ลูกหมากปีกนก"), 900, 4, QStringLiteral("ตัว"));
        part(conn, QStringLiteral("0100"), QStringLiteral("ค่าแรงเปลี่ยนผ้าเบรก"), 400, 0, QStringLiteral("ครั้ง"));
        open()->openParts();
        parts = window->partsWindow();
    }
    ~PartsSession()
    {
        if (parts)
            parts->close();
    }
    // "เ&พิ่ม", the code typed and Enter, then the boxes.
    void choose(const QString &typed)
    {
        parts->addLine();
        parts->codeBox()->setText(typed);
        QTest::keyClick(parts->codeBox(), Qt::Key_Return);
    }
    void fill(const QString &qty, const QString &price = QString(), const QString &disc = QString())
    {
        parts->quantityBox()->setText(qty);
        if (!price.isNull())
            parts->priceBox()->setText(price);
        if (!disc.isNull())
            parts->discountBox()->setText(disc);
    }
    double onHand(const QString &code) { return StockQuantity::partOnHand(conn, code); }

    QPointer<Tbetween> parts;
};
} // namespace

class PartsWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void addLine_data();
    void addLine();
    void deletingALineGivesItsQuantityBack();
    void partMatchingNothingChoosesNothing();
    void codeBoxIsReadAgainAtSave();
    void quantityAboveZeroDiscountWithinHundred_data();
    void quantityAboveZeroDiscountWithinHundred();
    void lockedDatabaseKeepsTheEntry();
    void closingShowsTheJobsNewAmounts();
    void staysOverTheWaitingJobWindow();
    void gridsSortByHeader();
};

void PartsWindowTest::addLine_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("qty");
    QTest::addColumn<QString>("price"); // null: as proposed
    QTest::addColumn<QString>("disc");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<double>("sum");     // -1: no line
    QTest::addColumn<double>("post");
    QTest::addColumn<double>("onHand");  // of the part afterwards
    QTest::newRow("service charge 0100 never moves stock")
        << "0100" << "3" << QString() << "0" << QStringList{kNoStockMove} << 1200.0 << 0.0 << 0.0;
    QTest::newRow("5 on hand takes 5") << "P5" << "5" << QString() << "0" << QStringList() << 1600.0 << 1.0 << 0.0;
    QTest::newRow("5 on hand refuses 6") << "P5" << "6" << QString() << "0" << QStringList{QStringLiteral("จำนวนไม่เพียงพอ...")}
                                         << -1.0 << 0.0 << 5.0;
    QTest::newRow("250 x 2 with 10 %") << "BK" << "2" << "250" << "10" << QStringList() << 450.0 << 1.0 << 18.0;
    // One code whatever its letter case: "ab" finds AB-12 and the line keeps the register's code.
    QTest::newRow("typed in small letters") << "ab" << "1" << QString() << "0" << QStringList() << 900.0 << 1.0 << 3.0;
}

void PartsWindowTest::addLine()
{
    QFETCH(QString, typed);
    QFETCH(QString, qty);
    QFETCH(QString, price);
    QFETCH(QString, disc);
    QFETCH(QStringList, messages);
    QFETCH(double, sum);
    QFETCH(double, post);
    QFETCH(double, onHand);
    PartsSession s;
    s.choose(typed);
    const QString code = s.parts->chosenCode();
    QVERIFY(!code.isEmpty());
    QCOMPARE(s.parts->onHandBox()->text(), QString::number(s.onHand(code)));
    s.fill(qty, price, disc);
    s.parts->saveLine();
    QCOMPARE(s.prompts.texts(), messages);
    QCOMPARE(s.onHand(code), onHand);
    if (sum < 0) {
        QCOMPARE(s.parts->modeText(), QStringLiteral("add"));
        QVERIFY(s.parts->panelShown());
        QCOMPARE(s.parts->quantityBox()->text(), qty);
        QCOMPARE(s.count(QStringLiteral("service1")), 0);
        return;
    }
    QCOMPARE(s.parts->modeText(), QStringLiteral("normal"));
    QVERIFY(!s.parts->panelShown());
    const auto l = s.conn.rows(QStringLiteral("select spr_no, sum, stk_post, u_name, serv_no from service1")).first();
    QCOMPARE(l.value(0).toString(), code);
    QCOMPARE(l.value(1).toDouble(), sum);
    QCOMPARE(l.value(2).toDouble(), post);
    QCOMPARE(l.value(3).toString(), s.parts->unitText());
    QCOMPARE(l.value(4).toString(), kJob);
    // The job's stored amounts were written in the same transaction as the line.
    QCOMPARE(s.value(QStringLiteral("select sum from service")).toDouble(), sum);
    QCOMPARE(s.value(QStringLiteral("select total from service")).toDouble(), sum);
    QCOMPARE(s.parts->lineCount(), 1);
}

void PartsWindowTest::deletingALineGivesItsQuantityBack()
{
    PartsSession s;
    s.choose(QStringLiteral("BK-250"));
    s.fill(QStringLiteral("3"));
    s.parts->saveLine();
    QCOMPARE(s.onHand(QStringLiteral("BK-250")), 17.0);
    QCOMPARE(s.value(QStringLiteral("select total from service")).toDouble(), 750.0);
    s.prompts.answerYes();
    s.parts->deleteLine();
    QCOMPARE(s.prompts.texts(), QStringList{QStringLiteral("ต้องการลบข้อมูลนี้ ?")});
    QCOMPARE(s.onHand(QStringLiteral("BK-250")), 20.0);
    QCOMPARE(s.count(QStringLiteral("service1")), 0);
    QCOMPARE(s.value(QStringLiteral("select total from service")).toDouble(), 0.0);
    // No line left: nothing to delete, nothing asked.
    s.parts->deleteLine();
    QCOMPARE(s.prompts.texts().size(), 1);
}

// A typed part that matches nothing says so and leaves no part chosen (never the one before).
void PartsWindowTest::partMatchingNothingChoosesNothing()
{
    PartsSession s;
    s.choose(QStringLiteral("P5"));
    QCOMPARE(s.parts->chosenCode(), QStringLiteral("P5"));
    s.parts->codeBox()->setText(QStringLiteral("ZZZ"));
    QTest::keyClick(s.parts->codeBox(), Qt::Key_Return);
    QCOMPARE(s.prompts.texts(), QStringList{kNotFound});
    QCOMPARE(s.parts->chosenCode(), QString());
    QCOMPARE(s.parts->codeBox()->text(), QString());
    QCOMPARE(s.parts->onHandBox()->text(), QString());
    // An empty code box saves nothing and says nothing.
    s.parts->saveLine();
    QCOMPARE(s.prompts.texts().size(), 1);
    QCOMPARE(s.count(QStringLiteral("service1")), 0);
    QCOMPARE(s.parts->modeText(), QStringLiteral("add"));
}

// The part of the line is the one the code box names at the save, with its own unit and rate.
void PartsWindowTest::codeBoxIsReadAgainAtSave()
{
    PartsSession s;
    s.choose(QStringLiteral("P5"));
    s.fill(QStringLiteral("1"), QStringLiteral("100"));
    s.parts->codeBox()->setText(QStringLiteral("bk-250"));
    s.parts->saveLine();
    QCOMPARE(s.prompts.texts(), QStringList());
    const auto l = s.conn.rows(QStringLiteral("select spr_no, descrip, u_name, p_peru from service1")).first();
    QCOMPARE(l.value(0).toString(), QStringLiteral("BK-250"));
    QCOMPARE(l.value(1).toString(), QStringLiteral("ผ้าเบรก"));
    QCOMPARE(l.value(2).toString(), QStringLiteral("ชุด"));
    QCOMPARE(l.value(3).toDouble(), 100.0);
    QCOMPARE(s.onHand(QStringLiteral("P5")), 5.0);

    // A code box that names no part at the save: nothing is written.
    s.choose(QStringLiteral("P5"));
    s.parts->codeBox()->setText(QStringLiteral("NOPE"));
    s.parts->saveLine();
    QCOMPARE(s.prompts.texts(), QStringList{kNotFound});
    QCOMPARE(s.count(QStringLiteral("service1")), 1);
}

void PartsWindowTest::quantityAboveZeroDiscountWithinHundred_data()
{
    QTest::addColumn<QString>("qty");
    QTest::addColumn<QString>("disc");
    QTest::addColumn<QString>("message");
    const QString qtyMsg = QStringLiteral("จำนวนที่ใช้ ต้องมากกว่า 0 ...");
    const QString discMsg = QStringLiteral("ลด % ต้องอยู่ระหว่าง 0 ถึง 100 ...");
    QTest::newRow("quantity 0") << "0" << "0" << qtyMsg;
    QTest::newRow("quantity below 0") << "-2" << "0" << qtyMsg;
    QTest::newRow("discount below 0") << "1" << "-5" << discMsg;
    QTest::newRow("discount above 100") << "1" << "101" << discMsg;
    QTest::newRow("quantity no number") << "สอง" << "0" << QStringLiteral("จำนวนที่ใช้ : ตัวเลข...ไม่ถูกต้อง ");
}

void PartsWindowTest::quantityAboveZeroDiscountWithinHundred()
{
    QFETCH(QString, qty);
    QFETCH(QString, disc);
    QFETCH(QString, message);
    PartsSession s;
    s.choose(QStringLiteral("BK-250"));
    s.fill(qty, QString(), disc);
    s.parts->saveLine();
    QCOMPARE(s.prompts.texts(), QStringList{message});
    QCOMPARE(s.count(QStringLiteral("service1")), 0);
    QCOMPARE(s.parts->modeText(), QStringLiteral("add"));
}

void PartsWindowTest::lockedDatabaseKeepsTheEntry()
{
    PartsSession s;
    s.choose(QStringLiteral("BK-250"));
    Connection other(QStringLiteral("t_other"));
    other.open(s.db.path());
    {
        Transaction t(other); // another station writing
        s.parts->saveLine();
    }
    QCOMPARE(s.prompts.texts(), QStringList{QStringLiteral("ยังไม่สามารถบันทึกได้ตอนนี้ USER อื่น กำลัง  LOCK  ข้อมูลอยู่ รอสักครู่.  แล้วลองใหม่อีกครั้ง ... ")});
    QCOMPARE(s.parts->modeText(), QStringLiteral("add"));
    s.prompts.clear();
    s.parts->saveLine();
    QCOMPARE(s.prompts.texts(), QStringList());
    QCOMPARE(s.count(QStringLiteral("service1")), 1);
}

// Closing the parts window shows the job with its new lines and amounts again.
void PartsWindowTest::closingShowsTheJobsNewAmounts()
{
    PartsSession s;
    QVERIFY(!s.window->isEnabled());
    s.choose(QStringLiteral("BK-250"));
    s.fill(QStringLiteral("4"));
    s.parts->saveLine();
    s.parts->close();
    QVERIFY(s.window->isEnabled());
    QCOMPARE(s.window->totalText(), QStringLiteral("1,000.00"));
    QCOMPARE(s.window->lineRecords().size(), 1);
    QCOMPARE(s.window->currentNumber(), kJob);
    QCOMPARE(s.window->modeText(), QStringLiteral("normal"));
    QVERIFY(s.window->button(QStringLiteral("partsButton"))->isEnabled());
}

// In the frame, a click on the job window that waits for its parts window would raise the job
// window over it, which looks like a hang: the parts window comes back on top.
void PartsWindowTest::staysOverTheWaitingJobWindow()
{
    Session s;
    job(s.conn, kJob);
    QMdiArea area;
    area.resize(1200, 700);
    area.show();
    WindowHost::setArea(&area);
    const auto restore = qScopeGuard([&] {
        area.closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        WindowHost::setArea(nullptr);
    });
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    AppSettings::setUserLevel(1);
    AppSettings::setJobKind(1);
    auto *w = new TRecieve_Rent;
    WindowHost::open(w);
    auto *jobFrame = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    area.setActiveSubWindow(jobFrame);
    QTRY_COMPARE(w->currentNumber(), kJob);
    w->openParts();
    QPointer<Tbetween> parts = w->partsWindow();
    QVERIFY(parts);
    auto *partsFrame = qobject_cast<QMdiSubWindow *>(parts->parentWidget());
    QVERIFY(partsFrame);

    area.setActiveSubWindow(jobFrame);
    QTRY_COMPARE(area.activeSubWindow(), partsFrame);
    QCOMPARE(area.subWindowList(QMdiArea::StackingOrder).last(), partsFrame);

    // Closed, the job window works and comes forward as any window does.
    partsFrame->close();
    QTRY_VERIFY(!parts);
    QVERIFY(w->isEnabled());
    area.setActiveSubWindow(jobFrame);
    QTest::qWait(20);
    QCOMPARE(area.activeSubWindow(), jobFrame);
}

// The parts and the lines sort by a header click, the row chosen staying chosen; the lines only
// while browsing, so a header click during an entry leaves them as they are. The job window's
// lines sort the same way.
void PartsWindowTest::gridsSortByHeader()
{
    PartsSession s;
    for (const QString &code : {QStringLiteral("P5"), QStringLiteral("AB-12")}) {
        s.choose(code);
        s.fill(QStringLiteral("1"));
        s.parts->saveLine();
    }
    QTableView *lines = s.parts->linesGrid();
    const int lineCode = columnOf(lines, QStringLiteral("รหัสอะไหล่"));
    QVERIFY(lineCode >= 0);
    QCOMPARE(columnTexts(lines, lineCode), QStringList({"P5", "AB-12"}));
    lines->selectRow(0);
    clickHeader(lines, lineCode);
    QCOMPARE(columnTexts(lines, lineCode), QStringList({"AB-12", "P5"}));
    QCOMPARE(lines->currentIndex().row(), 1);

    // The parts while a line is added: down on the second click, the part chosen still chosen.
    s.parts->addLine();
    QTableView *parts = s.parts->partsGrid();
    const int partCode = columnOf(parts, QStringLiteral("รหัสอะไหล่"));
    QCOMPARE(columnTexts(parts, partCode), QStringList({"0100", "AB-12", "BK-250", "P5"}));
    parts->selectRow(2);
    clickHeader(parts, partCode);
    clickHeader(parts, partCode);
    QCOMPARE(columnTexts(parts, partCode), QStringList({"P5", "BK-250", "AB-12", "0100"}));
    QCOMPARE(parts->currentIndex().row(), 1);
    // The lines stay put under the entry; the line added lands where the order puts it, chosen.
    clickHeader(lines, lineCode);
    QCOMPARE(columnTexts(lines, lineCode), QStringList({"AB-12", "P5"}));
    QCOMPARE(lines->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
    s.parts->codeBox()->setText(QStringLiteral("BK"));
    QTest::keyClick(s.parts->codeBox(), Qt::Key_Return);
    s.fill(QStringLiteral("1"));
    s.parts->saveLine();
    QCOMPARE(columnTexts(lines, lineCode), QStringList({"AB-12", "BK-250", "P5"}));
    QCOMPARE(lines->currentIndex().row(), 1);
    s.parts->close();

    QTableView *jobLines = s.window->linesGrid();
    const int jobCode = columnOf(jobLines, QStringLiteral("รหัสอะไหล่"));
    QVERIFY(jobCode >= 0);
    QCOMPARE(columnTexts(jobLines, jobCode), QStringList({"P5", "AB-12", "BK-250"}));
    jobLines->selectRow(2);
    clickHeader(jobLines, jobCode);
    QCOMPARE(columnTexts(jobLines, jobCode), QStringList({"AB-12", "BK-250", "P5"}));
    QCOMPARE(jobLines->currentIndex().row(), 1);
    clickHeader(jobLines, jobCode);
    QCOMPARE(columnTexts(jobLines, jobCode), QStringList({"P5", "BK-250", "AB-12"}));
    QCOMPARE(jobLines->currentIndex().row(), 1);
}

RODANZA_TEST(PartsWindowTest)
#include "PartsWindowTest.moc"
