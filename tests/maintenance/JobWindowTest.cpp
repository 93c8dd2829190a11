// The job window driven as a clerk would: its amounts, numbers, saves, modes, captions, owner,
// mechanic's share, delete rules and gates, and the edits of two stations.
#include "ShopFixture.h"
#include "TestMain.h"

#include "core/DocumentNumber.h"
#include "maintenance/JobDocument.h"
#include "data/DocumentStore.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace ShopFixture;

namespace {
// Captions keep their & mnemonic marker because the tests compare them with
// QAbstractButton::text(), which returns the text with the marker.
const QString kSave = QStringLiteral("บัน&ทึก");
const QString kCancel = QStringLiteral("&ยกเลิก");
// Every date box that fails its check gives this same message, whichever box it is.
const QString kBadDate = QStringLiteral("ข้อมูลวันที่ผิด...");

// One job line in the order line() takes its arguments: quantity, unit price, discount and tax
// rate.
struct JobLine
{
    double qty, price, disc, rate;
};
using Answers = QVector<std::optional<QString>>;
} // namespace
// Q_DECLARE_METATYPE lets QTest columns and QFETCH carry these types.
Q_DECLARE_METATYPE(QVector<JobLine>)
Q_DECLARE_METATYPE(Answers)

class JobWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void amountsWorkedExamples_data();
    void amountsWorkedExamples();
    void numbering_data();
    void numbering();
    void numberRunsOutWithoutOverflow();
    void billingKeyAndDueDate_data();
    void billingKeyAndDueDate();
    void saveThatWritesNothingSaysWhy_data();
    void saveThatWritesNothingSaysWhy();
    void modesOpenTheirBoxes_data();
    void modesOpenTheirBoxes();
    void captionsAndListByTaxSystemAndCategory_data();
    void captionsAndListByTaxSystemAndCategory();
    void ownerIsTheJobsOwn();
    void unknownMechanicHasNoShare();
    void deleteRules();
    void levelGates_data();
    void levelGates();
    void changedAtAnotherStationIsRefused();
    void partsAndPrintNeedASavedJob();
    void datesTypedOverTheBlankDate_data();
    void datesTypedOverTheBlankDate();
    void firstJobOfAHeadOpensItsButtons();
};

// The amounts stored at a save, as the worked examples give them, and on screen.
void JobWindowTest::amountsWorkedExamples_data()
{
    // fPer1 picks the tax system: "0" is flat rate with a discount box, and "1" is VAT with tax
    // per line.
    QTest::addColumn<QString>("fPer1");
    QTest::addColumn<QVector<JobLine>>("lines");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<QVector<double>>("expected"); // SUM, SDISC, STAX, TOTAL, FOR_MAKER, TAX
    QTest::addColumn<QString>("shownTotal");
    // Flat rate: 600 + 400 = 1000, the 10 % discount is 100, and the total is 900; the mechanic's
    // 20 % share of 900 is 180, and STAX stays 0 even though each line has a rate of 7.
    QTest::newRow("flat rate 600 + 400, 10 %, share 20")
        << "0" << QVector<JobLine>{{1, 600, 0, 7}, {1, 400, 0, 7}} << "10"
        << QVector<double>{1000, 100, 0, 900, 180, 0} << "900.00";
    // VAT: 1000 at 7 % gives 70 of tax and 500 at 0 gives none, so the total is 1570; the share of
    // 300 is 20 % of the 1500 before tax, and TAX holds the 7 set on the job.
    QTest::newRow("VAT 1000 at 7 + 500 at 0, share on 1500")
        << "1" << QVector<JobLine>{{1, 1000, 0, 7}, {1, 500, 0, 0}} << "0"
        << QVector<double>{1500, 0, 70, 1570, 300, 7} << "1,570.00";
    // With no lines, every amount is zero, but the save still goes through and marks the job
    // finished.
    QTest::newRow("no lines") << "0" << QVector<JobLine>{} << "0" << QVector<double>{0, 0, 0, 0, 0, 0} << "0.00";
    // Ten lines of 0.10 sum to 1 exactly, where binary floating point gives 0.9999...
    QVector<JobLine> dimes(10, JobLine{1, 0.1, 0, 7});
    // Ten lines of 0.10 must store a sum of exactly 1, with a share of 0.2 (20 % of 1) and "1.00"
    // on screen.
    QTest::newRow("ten lines of 0.10") << "0" << dimes << "0" << QVector<double>{1, 0, 0, 1, 0.2, 0} << "1.00";
}

void JobWindowTest::amountsWorkedExamples()
{
    QFETCH(QString, fPer1);
    QFETCH(QVector<JobLine>, lines);
    QFETCH(QString, discount);
    QFETCH(QVector<double>, expected);
    QFETCH(QString, shownTotal);
    Session s(fPer1);
    // The head digit follows the tax system: SERV1 for flat rate and SERV2 for VAT.
    const QString number = fPer1 == QLatin1String("0") ? QStringLiteral("SERV1000001") : QStringLiteral("SERV2000001");
    job(s.conn, number, {{"TAX", fPer1 == QLatin1String("0") ? 0 : 7}});
    part(s.conn, QStringLiteral("P1"), QStringLiteral("อะไหล่"), 0, 100);
    for (const JobLine &l : lines)
        line(s.conn, number, QStringLiteral("P1"), l.qty, l.price, l.disc, l.rate);
    TRecieve_Rent *w = s.open();
    // The amounts are checked after a finish is saved, and process 1 in the row shows the finish
    // took effect.
    w->finishJob();
    w->setBoxText(QStringLiteral("FINI_DATE"), QStringLiteral("05/02/2567"));
    // Only the flat-rate window has a discount box; the VAT rows leave it as loaded.
    if (fPer1 == QLatin1String("0"))
        w->setBoxText(QStringLiteral("DISCOUNT"), discount);
    s.click(kSave);
    // An empty prompt list shows the save raised neither a refusal nor a question.
    QCOMPARE(s.prompts.texts(), QStringList());
    const auto row = s.conn.rows(QStringLiteral("select sum, sdisc, stax, total, for_maker, tax, process from service"));
    QCOMPARE(row.size(), 1);
    // Columns come back in the order of the select, which is the order of expected.
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(row[0].value(i).toDouble(), expected.at(i));
    QCOMPARE(row[0].value(6).toInt(), 1);
    // totalText is the on-screen total, with thousands separators and two decimals: 1570 is shown
    // as "1,570.00".
    QCOMPARE(w->totalText(), shownTotal);
}

void JobWindowTest::numbering_data()
{
    QTest::addColumn<QString>("fPer1");
    QTest::addColumn<Answers>("answers");
    QTest::addColumn<int>("refusals"); // answers refused and asked again
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    // The first save on an empty head asks for a six-digit number and zero-pads the answer after
    // the head, so "12" gives SERV1000012; the next add then counts on from it.
    QTest::newRow("default offered") << "0" << Answers{QStringLiteral("000001")} << 0 << "SERV1000001" << "SERV1000002";
    // Cancelling the question takes the offered 000001.
    QTest::newRow("cancelled: the default") << "0" << Answers{std::nullopt} << 0 << "SERV1000001" << "SERV1000002";
    QTest::newRow("12 padded") << "0" << Answers{QStringLiteral("12")} << 0 << "SERV1000012" << "SERV1000013";
    // A non-numeric answer is refused and asked again, and the second answer, "7", is the one
    // used.
    QTest::newRow("abc asked again") << "0" << Answers{QStringLiteral("abc"), QStringLiteral("7")} << 1
                                     << "SERV1000007" << "SERV1000008";
    // A seven-digit answer does not fit the six digits after the head, so it is refused.
    QTest::newRow("seven digits asked again")
        << "0" << Answers{QStringLiteral("1234567"), QStringLiteral("000100")} << 1 << "SERV1000100" << "SERV1000101";
    QTest::newRow("VAT head") << "1" << Answers{QStringLiteral("000001")} << 0 << "SERV2000001" << "SERV2000002";
}

void JobWindowTest::numbering()
{
    QFETCH(QString, fPer1);
    QFETCH(Answers, answers);
    QFETCH(int, refusals);
    QFETCH(QString, first);
    QFETCH(QString, second);
    Session s(fPer1);
    // A job of the other tax system has no say in this head's numbers.
    job(s.conn, fPer1 == QLatin1String("0") ? QStringLiteral("SERV2000050") : QStringLiteral("SERV1000050"));
    TRecieve_Rent *w = s.open();
    // Answers are queued before the save, and each prompt the save raises takes the next one in
    // order; allAnswered then shows none were left over.
    for (const auto &a : answers) {
        if (a)
            s.prompts.answerText(*a);
        else
            s.prompts.answerCancel();
    }
    s.addWithVehicle();
    // Before the save, the new job carries the placeholder TempX000000; the real number is given
    // only when the job is saved.
    QCOMPARE(w->boxText(QStringLiteral("SERV_NO")), QStringLiteral("TempX000000"));
    s.click(kSave);
    QVERIFY(s.prompts.allAnswered());
    // Each refused answer adds one BadAnswer text, so their count must equal the refusals column.
    QCOMPARE(s.prompts.texts().count(DocumentNumber::problemText(DocumentNumber::Problem::BadAnswer)), refusals);
    QCOMPARE(w->modeText(), QStringLiteral("normal"));
    QCOMPARE(w->boxText(QStringLiteral("SERV_NO")), first);
    // The prompts are cleared so the second save can be shown to ask nothing.
    s.prompts.clear();
    s.addWithVehicle();
    s.click(kSave); // a head with a number asks nothing
    QCOMPARE(s.prompts.texts(), QStringList());
    QCOMPARE(w->boxText(QStringLiteral("SERV_NO")), second);
    // Both numbers are stored, so the second add made a new row instead of reusing the first.
    QCOMPARE(s.count(QStringLiteral("service"), QStringLiteral("serv_no in (:a, :b)"), {{"a", first}, {"b", second}}), 2);
}

// The last number of a head is 999999: the next would need a seventh digit, so the save says
// so and stays in the entry; a malformed number left by older data does not stop the numbering.
void JobWindowTest::numberRunsOutWithoutOverflow()
{
    Session s;
    // Because 999999 is already used, the next number would need a seventh digit.
    job(s.conn, QStringLiteral("SERV1999999"));
    job(s.conn, QStringLiteral("SERV112")); // a first number once stored as typed
    TRecieve_Rent *w = s.open();
    s.addWithVehicle();
    s.click(kSave);
    // The Exhausted refusal keeps the window in add mode, and the table still holds only the two
    // seeded jobs.
    QCOMPARE(s.prompts.texts(), QStringList{DocumentNumber::problemText(DocumentNumber::Problem::Exhausted)});
    QCOMPARE(w->modeText(), QStringLiteral("add"));
    QCOMPARE(s.count(QStringLiteral("service")), 2);
    // Cancel ends the refused add, so the second add starts from browsing.
    s.click(kCancel);

    s.conn.execWrite(QStringLiteral("delete from service where serv_no = 'SERV1999999'"));
    // The highest well-formed number is now 000041, so the next save gives 000042; SERV1abcdef has
    // non-digits after the head and is passed over without a prompt.
    s.conn.execWrite(QStringLiteral("insert into service (serv_no) values ('SERV1000041'), ('SERV1abcdef')"));
    s.prompts.clear();
    s.addWithVehicle();
    s.click(kSave);
    QCOMPARE(s.prompts.texts(), QStringList());
    QCOMPARE(w->boxText(QStringLiteral("SERV_NO")), QStringLiteral("SERV1000042"));
}

void JobWindowTest::billingKeyAndDueDate_data()
{
    QTest::addColumn<QString>("term");
    QTest::addColumn<QString>("returned");
    QTest::addColumn<int>("fgOk");
    QTest::addColumn<QString>("due");
    QTest::addColumn<QString>("pbill");
    // Cash sets fg_ok to 1 and makes the due date the return date; both credit terms leave fg_ok
    // at 0.
    QTest::newRow("cash, returned") << "สด" << "10/02/2567" << 1 << "10/02/2567" << "067021C0001";
    // "30 ว." puts the due date 30 days after the return date.
    QTest::newRow("30 days") << "30 ว." << "10/02/2567" << 0 << "11/03/2567" << "067021C0001";
    // "1 ด." lands on the last day of the month after the return month, not on the same day a
    // month later.
    QTest::newRow("1 month") << "1 ด." << "10/02/2567" << 0 << "31/03/2567" << "067021C0001";
    // Before the return the billing key has blanks for year and month, and there is no due date.
    QTest::newRow("not returned yet") << "สด" << "" << 1 << QStringLiteral("  /  /    ") << "0    1C0001";
}

void JobWindowTest::billingKeyAndDueDate()
{
    QFETCH(QString, term);
    QFETCH(QString, returned);
    QFETCH(int, fgOk);
    QFETCH(QString, due);
    QFETCH(QString, pbill);
    Session s;
    // The job is seeded with a due date that none of these terms would give, so a stale value
    // would fail the comparison below.
    job(s.conn, QStringLiteral("SERV1000001"), {{"DUE_DATE", QStringLiteral("01/01/2500")}});
    TRecieve_Rent *w = s.open();
    // Editing the whole job opens both RECV_DATE and CUST_CRE, the two boxes this test types into.
    s.click(QStringLiteral("แ&ก้ไข"));
    w->setBoxText(QStringLiteral("RECV_DATE"), returned);
    w->setBoxText(QStringLiteral("CUST_CRE"), term);
    s.click(kSave);
    QCOMPARE(s.prompts.texts(), QStringList());
    const auto r = s.conn.rows(QStringLiteral("select fg_ok, due_date, pbill, recv_date from service")).first();
    QCOMPARE(r.value(0).toInt(), fgOk);
    QCOMPARE(r.value(1).toString(), due); // worked out again at the save
    QCOMPARE(r.value(2).toString(), pbill);
    // An empty returned box is stored as the blank date mask, not as an empty string.
    QCOMPARE(r.value(3).toString(), returned.isEmpty() ? QStringLiteral("  /  /    ") : returned);
    QCOMPARE(w->boxText(QStringLiteral("DUE_DATE")), due);
}

void JobWindowTest::saveThatWritesNothingSaysWhy_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // Each row spoils one box of an otherwise complete new job; the save must then show exactly
    // this one message and write no row.
    QTest::newRow("received date empty") << "SERV_DATE" << "" << QStringLiteral("ข้อมูลไม่ครบ ....");
    // Dates with day and month in range but no such day are refused just like text that is no date
    // at all.
    QTest::newRow("received date impossible") << "SERV_DATE" << "31/02/2567" << kBadDate;
    QTest::newRow("promised date impossible") << "EVAL_DATE" << "32/01/2567" << kBadDate;
    QTest::newRow("finished date no date") << "FINI_DATE" << "ab/cd/efgh" << kBadDate;
    QTest::newRow("returned date impossible") << "RECV_DATE" << "29/02/2566" << kBadDate;
    // Only recognised terms pass; any other text in CUST_CRE refuses the save with a message of
    // its own.
    QTest::newRow("term that is no term") << "CUST_CRE" << "เงินผ่อน"
                                          << QStringLiteral("กำหนดชำระ ไม่ถูกต้อง ไม่สามารถบันทึกได้");
    QTest::newRow("discount no number") << "DISCOUNT" << "สิบ" << QStringLiteral("ส่วนลดรวม % : ตัวเลข...ไม่ถูกต้อง ");
}

void JobWindowTest::saveThatWritesNothingSaysWhy()
{
    QFETCH(QString, column);
    QFETCH(QString, text);
    QFETCH(QString, message);
    Session s;
    TRecieve_Rent *w = s.open();
    s.addWithVehicle();
    // STATUS is filled so the test can show a refusal keeps the rest of the clerk's typing too.
    w->setBoxText(QStringLiteral("STATUS"), QStringLiteral("ไฟหน้าแตก"));
    w->setBoxText(column, text);
    s.click(kSave);
    QCOMPARE(s.prompts.texts(), QStringList{message});
    QCOMPARE(w->modeText(), QStringLiteral("add"));
    // After a refusal, the spoilt text stays in its box for correcting, and the save button stays
    // enabled for another try.
    QCOMPARE(w->boxText(column), text);
    QCOMPARE(w->boxText(QStringLiteral("STATUS")), QStringLiteral("ไฟหน้าแตก"));
    QCOMPARE(s.count(QStringLiteral("service")), 0);
    QVERIFY(s.window->button(QStringLiteral("saveButton"))->isEnabled());
}

void JobWindowTest::modesOpenTheirBoxes_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("writable");
    QTest::addColumn<QStringList>("readOnly");
    QTest::addColumn<int>("status");
    // These four boxes are writable in every mode tested here.
    const QStringList always = {"MAKER_NAME", "CUST_CRE", "DISCOUNT", "REM2"};
    // ซ่อมเสร็จ also opens FINI_DATE and saves process 1.
    QTest::newRow("ซ่อมเสร็จ") << "ซ่อมเสร็จ" << QStringList(always + QStringList{"FINI_DATE"})
                              << QStringList{"SERV_DATE", "EVAL_DATE", "RECV_DATE", "CUST_NAME", "STATUS", "SER_NO1", "REM"}
                              << 1;
    // คืนสินค้า also opens RECV_DATE and saves process 2.
    QTest::newRow("คืนสินค้า") << "คืนสินค้า" << QStringList(always + QStringList{"RECV_DATE"})
                              << QStringList{"SERV_DATE", "EVAL_DATE", "FINI_DATE", "CUST_NO", "DAMAGE"} << 2;
    // ช่าง also opens the promised, finished and returned dates, and saves process 0.
    QTest::newRow("ช่าง") << "ช่าง" << QStringList(always + QStringList{"EVAL_DATE", "FINI_DATE", "RECV_DATE"})
                         << QStringList{"SERV_DATE", "CUST_NAME", "STATUS"} << 0;
    // แก้ไข opens nearly every box, but the number, due date, brand and product name stay closed;
    // it saves process 0.
    QTest::newRow("แก้ไข") << "แ&ก้ไข"
                          << QStringList(always + QStringList{"SERV_DATE", "EVAL_DATE", "FINI_DATE", "RECV_DATE",
                                                              "CUST_NO", "CUST_NAME", "STATUS", "DAMAGE", "SER_NO1", "REM"})
                          << QStringList{"SERV_NO", "DUE_DATE", "BRAND", "PRO_NAME"} << 0;
}

void JobWindowTest::modesOpenTheirBoxes()
{
    QFETCH(QString, command);
    QFETCH(QStringList, writable);
    QFETCH(QStringList, readOnly);
    QFETCH(int, status);
    Session s;
    job(s.conn, QStringLiteral("SERV1000001"));
    TRecieve_Rent *w = s.open();
    // While browsing, no listed box is writable.
    for (const QString &c : writable + readOnly)
        QVERIFY2(!w->isWritable(c), qPrintable(c + " writable while browsing"));
    s.click(command);
    // Every command enters the same edit mode; they differ only in which boxes they open and in
    // the status they save.
    QCOMPARE(w->modeText(), QStringLiteral("edit"));
    QCOMPARE(w->status(), status);
    for (const QString &c : writable)
        QVERIFY2(w->isWritable(c), qPrintable(c));
    for (const QString &c : readOnly)
        QVERIFY2(!w->isWritable(c), qPrintable(c));
    // The restriction holds after a page opened over the job and closed again.
    w->openOwnerPicker();
    w->leavePicker();
    for (const QString &c : readOnly)
        QVERIFY2(!w->isWritable(c), qPrintable(c + " after a page"));
    s.click(kSave);
    QCOMPARE(s.prompts.texts(), QStringList());
    // The saved process equals the mode's status, for example 2 after คืนสินค้า.
    QCOMPARE(s.value(QStringLiteral("select process from service")).toInt(), status);
    for (const QString &c : writable)
        QVERIFY2(!w->isWritable(c), qPrintable(c + " after the save"));
    // Whatever the mode, editKind is back to Whole after the save.
    QCOMPARE(w->editKind(), TRecieve_Rent::EditKind::Whole);
}

void JobWindowTest::captionsAndListByTaxSystemAndCategory_data()
{
    QTest::addColumn<QString>("fPer1");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("captions"); // promised, received, condition
    QTest::addColumn<QString>("listed");
    const QString office = QStringLiteral(" อู่ซ่อมสำนักงาน 99 ถนนพระราม 4");
    // Flat rate shows the first set of captions whatever the category, as the "other equipment"
    // row also shows; the VAT row with category 1 shows the second set.
    QTest::newRow("flat rate, cars") << "0" << "0" << QStringLiteral("  รับงาน / ส่งงาน (ภาษีเหมาจ่าย)") + office
                                     << QStringList{"วันที่นัดรับ", "วันที่รับซ่อม", "สภาพ"} << "SERV1000001";
    QTest::newRow("VAT, cooling") << "1" << "1" << QStringLiteral("  รับงาน / ส่งงาน (ภาษีมูลค่าเพิ่ม)") + office
                                  << QStringList{"วันที่นัด", "วันที่รับแจ้ง", "เงื่อนไข"} << "SERV2000001";
    QTest::newRow("flat rate, other equipment") << "0" << "2" << QStringLiteral("  รับงาน / ส่งงาน (ภาษีเหมาจ่าย)") + office
                                                << QStringList{"วันที่นัดรับ", "วันที่รับซ่อม", "สภาพ"} << "SERV1000001";
}

void JobWindowTest::captionsAndListByTaxSystemAndCategory()
{
    QFETCH(QString, fPer1);
    QFETCH(QString, category);
    QFETCH(QString, title);
    QFETCH(QStringList, captions);
    QFETCH(QString, listed);
    Session s(fPer1, category);
    job(s.conn, QStringLiteral("SERV1000001"));
    job(s.conn, QStringLiteral("SERV2000001"));
    job(s.conn, QStringLiteral("JOBS1000001")); // another prefix
    TRecieve_Rent *w = s.open();
    QCOMPARE(w->windowTitle(), title);
    QCOMPARE(w->captionOf(QStringLiteral("EVAL_DATE"))->text(), captions.at(0));
    QCOMPARE(w->captionOf(QStringLiteral("SERV_DATE"))->text(), captions.at(1));
    QCOMPARE(w->captionOf(QStringLiteral("STATUS"))->text(), captions.at(2));
    QCOMPARE(w->captionOf(QStringLiteral("SER_NO1"))->text(), QStringLiteral("ทะเบียนพาหนะ"));
    // The tax box shows only under VAT, and the discount box only under flat rate.
    QCOMPARE(w->taxShown(), fPer1 == QLatin1String("1"));
    QCOMPARE(w->discountShown(), fPer1 == QLatin1String("0"));
    // Of the three jobs, only the one under this tax system's head is listed; the job with another
    // prefix never is.
    QCOMPARE(w->rowCount(), 1);
    QCOMPARE(w->currentNumber(), listed);
}

// The owner's code and name are the job's own; the register gives only the address. A later
// save keeps them whatever the register holds now.
void JobWindowTest::ownerIsTheJobsOwn()
{
    Session s;
    job(s.conn, QStringLiteral("SERV1000001"), {{"CUST_NAME", QStringLiteral("ชื่อเมื่อรับงาน")}});
    job(s.conn, QStringLiteral("SERV1000002"), {{"CUST_NO", QStringLiteral("X99")}, {"CUST_NAME", QStringLiteral("ผู้มาซ่อมเอง")}});
    TRecieve_Rent *w = s.open();
    // The window opens on the last job, so the boxes show the self-named owner X99, whose address
    // box stays empty.
    QCOMPARE(w->boxText(QStringLiteral("CUST_NO")), QStringLiteral("X99"));
    QCOMPARE(w->boxText(QStringLiteral("CUST_NAME")), QStringLiteral("ผู้มาซ่อมเอง"));
    QCOMPARE(w->boxText(QStringLiteral("CUST_ADD1")), QString());
    w->setCurrentRow(0);
    // On the first job the name is the one stored at intake, while the address comes from the
    // register.
    QCOMPARE(w->boxText(QStringLiteral("CUST_NAME")), QStringLiteral("ชื่อเมื่อรับงาน"));
    QCOMPARE(w->boxText(QStringLiteral("CUST_ADD1")), QStringLiteral("12 ถนนสาทร"));
    // Both jobs are finished and saved, and the select then shows their owner codes and names were
    // kept as stored.
    for (int row : {0, 1}) {
        w->setCurrentRow(row);
        s.click(QStringLiteral("ซ่อมเสร็จ"));
        w->setBoxText(QStringLiteral("FINI_DATE"), QStringLiteral("02/02/2567"));
        s.click(kSave);
    }
    QCOMPARE(s.prompts.texts(), QStringList());
    const auto rows = s.conn.rows(QStringLiteral("select cust_no, cust_name from service order by serv_no"));
    QCOMPARE(rows[0].value(1).toString(), QStringLiteral("ชื่อเมื่อรับงาน"));
    QCOMPARE(rows[1].value(0).toString(), QStringLiteral("X99"));
    QCOMPARE(rows[1].value(1).toString(), QStringLiteral("ผู้มาซ่อมเอง"));
}

// A mechanic typed who is no mechanic has no code and no share: not the one looked up last.
void JobWindowTest::unknownMechanicHasNoShare()
{
    Session s;
    job(s.conn, QStringLiteral("SERV1000001"));
    part(s.conn, QStringLiteral("P1"), QStringLiteral("อะไหล่"), 0, 10);
    line(s.conn, QStringLiteral("SERV1000001"), QStringLiteral("P1"), 1, 1000);
    TRecieve_Rent *w = s.open();
    s.click(QStringLiteral("ช่าง"));
    s.click(kSave);
    // With the fixture's mechanic, ช่าง followed by a save gives 20 % of the 1000 line, which is
    // 200.
    QCOMPARE(s.value(QStringLiteral("select for_maker from service")).toDouble(), 200.0);
    s.click(QStringLiteral("ช่าง"));
    // A name not found among the mechanics clears the code, percentage and share, instead of
    // keeping the 20 % just saved.
    w->setBoxText(QStringLiteral("MAKER_NAME"), QStringLiteral("ช่างนอก"));
    s.click(kSave);
    QCOMPARE(s.prompts.texts(), QStringList());
    const auto r = s.conn.rows(QStringLiteral("select maker_no, maker_name, maker_perc, for_maker from service")).first();
    QCOMPARE(r.value(0).toString(), QString());
    QCOMPARE(r.value(1).toString(), QStringLiteral("ช่างนอก"));
    QCOMPARE(r.value(2).toDouble(), 0.0);
    QCOMPARE(r.value(3).toDouble(), 0.0);
}

void JobWindowTest::deleteRules()
{
    Session s;
    job(s.conn, QStringLiteral("SERV1000001"));
    job(s.conn, QStringLiteral("SERV1000002"));
    part(s.conn, QStringLiteral("P1"), QStringLiteral("อะไหล่"), 0, 10);
    line(s.conn, QStringLiteral("SERV1000002"), QStringLiteral("P1"), 1, 100);
    TRecieve_Rent *w = s.open();
    // The window opens on the last job, the one with a parts line.
    QCOMPARE(w->currentNumber(), QStringLiteral("SERV1000002"));
    s.click(QStringLiteral("ล&บ"));
    // A job with parts lines is refused at once, before the yes/no question is asked.
    QCOMPARE(s.prompts.texts(), QStringList{QStringLiteral("มีข้อมูลการใช้อะไหล่อยู่ ต้องลบข้อมูลออกก่อน...")}); // asked nothing
    QCOMPARE(s.count(QStringLiteral("service")), 2);

    s.prompts.clear();
    w->setCurrentRow(0);
    // No is queued before the click, so the question is asked, answered no, and nothing is
    // deleted.
    s.prompts.answerNo();
    s.click(QStringLiteral("ล&บ"));
    QCOMPARE(s.prompts.texts(), (QStringList{QStringLiteral("ต้องการลบข้อมูลนี้ ?"), QStringLiteral("ไม่ดำเนินการลบข้อมูล ...")}));
    QCOMPARE(s.count(QStringLiteral("service")), 2);

    s.prompts.clear();
    s.prompts.answerYes();
    s.click(QStringLiteral("ล&บ"));
    QCOMPARE(s.prompts.texts(), (QStringList{QStringLiteral("ต้องการลบข้อมูลนี้ ?"), QStringLiteral("ข้อมูลถูกลบแล้ว  ...")}));
    QCOMPARE(s.count(QStringLiteral("service")), 1);
    // After the first job is deleted, the remaining job becomes the current one.
    QCOMPARE(w->currentNumber(), QStringLiteral("SERV1000002"));

    // A line another station added after the question is found inside the delete's transaction.
    Connection other(QStringLiteral("t_other"));
    other.open(s.db.path());
    // The line is written before its job row exists, and the remove runs inside the open
    // transaction t, where it must throw EntryRefusal rather than delete.
    line(other, QStringLiteral("SERV1000003"), QStringLiteral("P1"), 1, 100);
    job(other, QStringLiteral("SERV1000003"));
    Transaction t(other);
    QVERIFY_THROWS_EXCEPTION(EntryRefusal, DocumentStore::remove(other, JobDocument::description(),
                                                                 QStringLiteral("SERV1000003")));
}

void JobWindowTest::levelGates_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("edits");
    QTest::addColumn<bool>("deletes");
    // Level 1 may edit and delete, level 3 may only edit, and level 4 may do neither.
    QTest::newRow("level 1") << 1 << true << true;
    QTest::newRow("level 3") << 3 << true << false;
    QTest::newRow("level 4") << 4 << false << false;
}

// The level holds for the life of the window: after a finish is saved, after a cancel, after
// moving to another job.
void JobWindowTest::levelGates()
{
    QFETCH(int, level);
    QFETCH(bool, edits);
    QFETCH(bool, deletes);
    Session s;
    s.level = level;
    job(s.conn, QStringLiteral("SERV1000001"));
    job(s.conn, QStringLiteral("SERV1000002"));
    TRecieve_Rent *w = s.open();
    QPushButton *edit = w->button(QStringLiteral("editButton"));
    QPushButton *remove = w->button(QStringLiteral("deleteButton"));
    // check is run after each step, showing the gates outlast a finish that is cancelled and a
    // move to another row: edit by being enabled, delete by being visible.
    const auto check = [&] {
        QCOMPARE(edit->isEnabled(), edits);
        QCOMPARE(remove->isVisibleTo(w), deletes);
    };
    check();
    s.click(QStringLiteral("ซ่อมเสร็จ"));
    s.click(kCancel);
    check();
    w->setCurrentRow(0);
    check();
    // Calling editJob directly, without the button, still keeps to the level: at level 4 the
    // window stays in normal mode.
    w->editJob();
    QCOMPARE(w->modeText(), edits ? QStringLiteral("edit") : QStringLiteral("normal"));
}

// Another station changed the job after this one began editing: the save is refused and the
// other station's work stays. A change of its amounts by a line saved meanwhile is no refusal.
void JobWindowTest::changedAtAnotherStationIsRefused()
{
    Session s;
    job(s.conn, QStringLiteral("SERV1000001"));
    part(s.conn, QStringLiteral("P1"), QStringLiteral("อะไหล่"), 0, 10);
    TRecieve_Rent *w = s.open();
    Connection other(QStringLiteral("t_other"));
    other.open(s.db.path());

    s.click(QStringLiteral("แ&ก้ไข"));
    {
        Transaction t(other);
        // The other station commits a line of 2 × 50 = 100 while this one is editing; the save
        // below still goes through and the head's total becomes 100.
        DocumentStore::saveLine(other, JobDocument::description(), QStringLiteral("SERV1000001"), std::nullopt,
                                {{"SPR_NO", "P1"}, {"QTY", 2.0}, {"P_PERU", 50.0}, {"SUM", 100.0}, {"STK_POST", 1.0}});
        t.commit();
    }
    w->setBoxText(QStringLiteral("DAMAGE"), QStringLiteral("แอร์ไม่เย็น"));
    s.click(kSave);
    QCOMPARE(s.prompts.texts(), QStringList());
    QCOMPARE(s.value(QStringLiteral("select total from service")).toDouble(), 100.0);

    s.click(QStringLiteral("แ&ก้ไข"));
    // A direct change to the job row is a real conflict, unlike the line saved above.
    other.execWrite(QStringLiteral("update service set status = 'แก้ที่เครื่องอื่น'"));
    w->setBoxText(QStringLiteral("STATUS"), QStringLiteral("แก้ที่เครื่องนี้"));
    s.click(kSave);
    QCOMPARE(s.prompts.texts(), QStringList{QStringLiteral("ขณะนี้ ไม่สามารถบันทึกข้อมูลได้ ")});
    QCOMPARE(w->modeText(), QStringLiteral("edit"));
    QCOMPARE(s.value(QStringLiteral("select status from service")).toString(), QStringLiteral("แก้ที่เครื่องอื่น"));
    // Cancelled and begun again, the edit starts from the other station's work.
    s.click(kCancel);
    s.prompts.clear();
    // Beginning the edit again reloads the job, so the other station's status appears in the box.
    s.click(QStringLiteral("แ&ก้ไข"));
    QCOMPARE(w->boxText(QStringLiteral("STATUS")), QStringLiteral("แก้ที่เครื่องอื่น"));
    s.click(kSave);
    QCOMPARE(s.prompts.texts(), QStringList());
}

// The parts window and the printed documents are for a saved job on screen. The return note
// opens the cash drawer once it is made, never when it cannot print; a drawer that is not there
// does not stop the note.
void JobWindowTest::partsAndPrintNeedASavedJob()
{
    Session s;
    TRecieve_Rent *w = s.open();
    for (const char *b : {"partsButton", "receiptButton", "returnNoteButton", "partsListButton"})
        QVERIFY2(!w->button(QString::fromLatin1(b))->isEnabled(), b);
    w->openParts();
    QVERIFY(!w->partsWindow());

    QStringList printed;
    bool prints = true; // whether the document can be made
    // The opener records each document as kind and number, and runs p.printing only while prints
    // is true; the drawer port is recorded only when printing runs.
    TRecieve_Rent::setDocumentOpener([&](const TRecieve_Rent::PrintState &p) {
        printed << QString::number(int(p.kind)) + QLatin1Char(' ') + p.number;
        if (prints && p.printing)
            p.printing();
    });
    // This answer serves the first-number question of the empty head.
    s.prompts.answerText(QStringLiteral("000001"));
    s.addWithVehicle();
    w->openParts();
    // Before the save, neither openParts nor the return note does anything: no window opens and no
    // document is recorded.
    w->printReturnNote();
    QVERIFY(!w->partsWindow());
    QVERIFY(printed.isEmpty());
    s.click(kSave);
    w->printReceipt();
    w->printReturnNote();
    // Kind 0 is the receipt and kind 1 the return note.
    QCOMPARE(printed, (QStringList{"0 SERV1000001", "1 SERV1000001"}));
    // Only the return note opened the drawer, once, on COM1.
    QCOMPARE(s.drawer.ports, QStringList{QStringLiteral("COM1")});
    // The openParts call made before the save left no parts line under an empty number.
    QCOMPARE(s.count(QStringLiteral("service1"), QStringLiteral("serv_no = ''")), 0);
    prints = false;
    // When printing is not run, the note is still recorded (three in all), but the drawer is not
    // opened again.
    w->printReturnNote();
    QCOMPARE(printed.size(), 3);
    QCOMPARE(s.drawer.ports, QStringList{QStringLiteral("COM1")});
    prints = true;

    // The real drawer on a port that is not there: the note still goes on.
    CashDrawer::install(nullptr);
    CashDrawer::setDevice(QStringLiteral("COM1"), QStringLiteral("/dev/no-such-port-for-rodanza"));
    w->printReturnNote();
    CashDrawer::setDevice(QStringLiteral("COM1"), QString());
    CashDrawer::install(&s.drawer);
    TRecieve_Rent::setDocumentOpener({});
    QCOMPARE(printed.size(), 4);
    QCOMPARE(s.prompts.texts().size(), 1); // the first-number question only
}

// The promised, finished and returned dates hold the blank date "  /  /    " until typed: what a
// clerk types goes in from the first digit, wherever the cursor stood.
void JobWindowTest::datesTypedOverTheBlankDate_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("click"); // the clerk clicks into the box (else the window put the cursor there)
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // Digits typed alone fill the day, month and year positions of the mask, with the slashes
    // supplied.
    QTest::newRow("promised, new job, clicked at its end")
        << "เ&พิ่ม" << "EVAL_DATE" << true << "15012569" << "15/01/2569";
    QTest::newRow("finished after ซ่อมเสร็จ") << "ซ่อมเสร็จ" << "FINI_DATE" << false << "20012569" << "20/01/2569";
    QTest::newRow("returned after คืนสินค้า, slashes typed")
        << "คืนสินค้า" << "RECV_DATE" << false << "25/01/2569" << "25/01/2569";
}

void JobWindowTest::datesTypedOverTheBlankDate()
{
    QFETCH(QString, command);
    QFETCH(QString, column);
    QFETCH(bool, click);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    Session s;
    job(s.conn, QStringLiteral("SERV1000001"), {{"SERV_DATE", QStringLiteral("10/01/2569")}});
    TRecieve_Rent *w = s.open();
    if (command == QStringLiteral("เ&พิ่ม"))
        s.addWithVehicle();
    else
        s.click(command);
    auto *box = qobject_cast<QLineEdit *>(w->box(column));
    QCOMPARE(box->text(), QStringLiteral("  /  /    "));
    QVERIFY(w->isWritable(column));
    if (click)
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 4, box->height() / 2));
    // Without a click, the window itself must have given the box focus.
    QCOMPARE(QApplication::focusWidget(), box);
    QTest::keyClicks(box, typed);
    QCOMPARE(box->text(), stored);
    s.click(kSave);
    QCOMPARE(s.prompts.texts(), QStringList());
    // The add creates the second job, so that is the row where the typed date must be stored.
    const QString number = command == QStringLiteral("เ&พิ่ม") ? QStringLiteral("SERV1000002") : QStringLiteral("SERV1000001");
    QCOMPARE(s.value(QStringLiteral("select %1 from service where serv_no = :n").arg(column), {{"n", number}}).toString(),
             stored);
}

// The first job of a head is saved and shown like any other: its buttons work at once.
void JobWindowTest::firstJobOfAHeadOpensItsButtons()
{
    Session s;
    TRecieve_Rent *w = s.open();
    // Captions of the buttons that act on a current job.
    const QStringList buttons = {"แ&ก้ไข", "ล&บ", "ช่าง", "อะไหล่", "ซ่อมเสร็จ", "คืนสินค้า", "ใบ&รับซ่อม", "ใบคืน",
                                 "พิมพ์อะไหล่"};
    // enabled takes the first button with that caption, and a caption with no button counts as
    // disabled.
    const auto enabled = [&](const QString &text) {
        for (QAbstractButton *b : w->findChildren<QAbstractButton *>())
            if (b->text() == text)
                return b->isEnabled();
        return false;
    };
    for (const QString &b : buttons)
        QVERIFY2(!enabled(b), qPrintable(b + " on an empty head"));
    s.prompts.answerText(QStringLiteral("000001"));
    s.addWithVehicle();
    // Saving the first job must itself enable them, without any move to another row.
    s.click(kSave);
    QCOMPARE(w->boxText(QStringLiteral("SERV_NO")), QStringLiteral("SERV1000001"));
    for (const QString &b : buttons)
        QVERIFY2(enabled(b), qPrintable(b + " after the first save"));
    // And the delete of that only job leaves them off again.
    s.prompts.answerYes();
    // The Yes queued above answers the delete question, and the delete leaves the head empty
    // again.
    s.click(QStringLiteral("ล&บ"));
    QCOMPARE(s.count(QStringLiteral("service")), 0);
    for (const QString &b : buttons)
        QVERIFY2(!enabled(b), qPrintable(b + " after the delete"));
}

RODANZA_TEST(JobWindowTest)
#include "JobWindowTest.moc"
