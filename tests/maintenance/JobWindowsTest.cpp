/*
 * Drives the job report windows TfMaster3 to TfMaster6 and the repair history windows Thistory_sn,
 * Thistory_na and Thistory_pt with simulated clicks and keys, against a temporary database seeded
 * fresh for each test. init seeds four jobs, J1 to J4, for two mechanics, two customers and two
 * vehicles, adds part lines, and sends every report preview into m_previews through the
 * ReportPreview hook, so prints are checked without a dialog. cleanup removes the hook and then
 * the database. Each test records the message texts in a ScriptedPrompts, then sets ranges, clicks
 * buttons and compares rows, totals and printed texts.
 */
#include "JobFixture.h"
#include "ScriptedPrompts.h"
#include "TempDatabase.h"
#include "TestMain.h"

#include "core/ThaiDate.h"
#include "maintenance/TfMaster3.h"
#include "maintenance/TfMaster4.h"
#include "maintenance/TfMaster5.h"
#include "maintenance/TfMaster6.h"
#include "maintenance/Thistory_na.h"
#include "maintenance/Thistory_pt.h"
#include "maintenance/Thistory_sn.h"
#include "report/ReportPreview.h"
#include "ui/PagedListModel.h"
#include "ui/ThaiDatePicker.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>

namespace {
// Expected as the only prompt when the one-by-one choice, sort button 1, is clicked before any
// run.
const QString mustRunFirst = QStringLiteral("ประมวลผลทั้งหมดก่อน หากพบข้อมูลจึงสามารถเลือกเฉพาะรายได้.");

// Begin is set before end because a new begin moves the end to the last day of its month, so the
// end must be set second to keep the end that was asked for.
void setRange(JobReportWindow *w, const QString &begin, const QString &end)
{
    w->beginPicker()->setDate(ThaiTextToDate(begin));
    w->endPicker()->setDate(ThaiTextToDate(end));
}

// Reads SERV_NO row by row in display order, so a comparison checks both which jobs appear and
// their order.
QStringList numbers(ReportWindow *w)
{
    QStringList out;
    for (int r = 0; r < w->rowCount(); ++r)
        out << w->cell(r, QStringLiteral("SERV_NO"));
    return out;
}

// A QTest click makes the button emit clicked as a user click would, so the window's own slots
// run.
void click(QAbstractButton *b)
{
    QTest::mouseClick(b, Qt::LeftButton);
}

// Where the pictures of the windows go when RODANZA_SCREENSHOTS names a folder.
void picture(QWidget *w, const QString &name)
{
    const QString folder = qEnvironmentVariable("RODANZA_SCREENSHOTS");
    // An unset variable and an empty one both give an empty string, so screenshots are off unless
    // a folder is named.
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    w->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}
} // namespace

class JobWindowsTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void mechanicsOneByOne();
    void operationsChoiceAndRange();
    void openJobsAndOwners();
    void historyByVehicle();
    void historyOfAPart();
    void historyMatchesSortByHeader();
    void impossibleReportDateIsTold_data();
    void impossibleReportDateIsTold();

private:
    // Created in init and deleted in cleanup, so each test function starts from the same seeded
    // data.
    TempDatabase *m_db = nullptr;
    // Filled by the ReportPreview hook in print order and cleared in init, so its size counts only
    // the current test's prints.
    QVector<Report::ReportDocument> m_previews;
};

void JobWindowsTest::init()
{
    m_db = new TempDatabase;
    Connection c(QStringLiteral("fixture"));
    JobFixture::open(c);
    // a and b describe two mechanic, customer and vehicle sets; b changes only the mechanic,
    // customer and registration, so both keep the brand, model and MAKER_PERC 10.
    const QVariantMap a = {{"MAKER_NAME", "ช่างสมชาย"}, {"MAKER_PERC", 10.0}, {"CUST_NAME", "กองคลัง"},
                           {"SER_NO1", "กข 1234"}, {"BRAND", "โตโยต้า"}, {"MODEL", "วีโก้"}};
    QVariantMap b = a;
    b.insert("MAKER_NAME", "ช่างสมศรี");
    b.insert("CUST_NAME", "กองช่าง");
    b.insert("SER_NO1", "ขค 55");
    // J1 and J3 belong to a, and J2 and J4 belong to b.
    QVariantMap j1 = a, j2 = b, j3 = a, j4 = b;
    j1.insert("TOTAL", 1000.10); j1.insert("FOR_MAKER", 100.01); j1.insert("STATUS", "สภาพดี");
    j1.insert("DAMAGE", "เบรกไม่อยู่"); j1.insert("REM", "ลูกค้ารอรับ");
    j2.insert("TOTAL", 500.0); j2.insert("FOR_MAKER", 50.0);
    j3.insert("TOTAL", 250.0); j3.insert("FOR_MAKER", 25.0);
    // J4 gets no FOR_MAKER.
    j4.insert("TOTAL", 80.0);
    // The test comments describe J3, the job with 0 in the numeric argument, as still in repair;
    // J4 is dated April, outside the March ranges used below.
    JobFixture::job(c, "J1", "01/03/2567", 1, j1);
    JobFixture::job(c, "J2", "15/03/2567", 2, j2);
    JobFixture::job(c, "J3", "31/03/2567", 0, j3);
    JobFixture::job(c, "J4", "01/04/2567", 1, j4);
    // P1 is on three jobs (J1, J2, J4), which gives the three history rows in historyOfAPart; P2
    // is only on J4.
    JobFixture::line(c, "J1", "P1", 2, 100);
    JobFixture::line(c, "J2", "P1", 1, 100);
    JobFixture::line(c, "J4", "P1", 3, 100);
    JobFixture::line(c, "J4", "P2", 1, 50);
    m_previews.clear();
    // The hook captures this, so cleanup clears it before the test object's data goes away.
    ReportPreview::setHook([this](const Report::ReportDocument &d) { m_previews << d; });
}

void JobWindowsTest::cleanup()
{
    ReportPreview::setHook(nullptr);
    delete m_db;
    m_db = nullptr;
}

void JobWindowsTest::mechanicsOneByOne()
{
    ScriptedPrompts prompts;
    auto *w = new TfMaster6;
    w->show();
    QCOMPARE(w->fixedPosition(), std::optional<QPoint>(QPoint(1, 1)));
    // The month of today until asked otherwise.
    QCOMPARE(w->beginPicker()->text(), DateToThaiText(JobReports::monthStart()));
    QCOMPARE(w->endPicker()->text(), DateToThaiText(JobReports::monthEnd(QDate::currentDate())));
    QCOMPARE(w->findChild<QLabel *>("beginLabel")->text(), QStringLiteral("วันที่รับรถตั้งแต่"));
    // A new start moves the end to its month's last day.
    w->beginPicker()->setDate(ThaiTextToDate("15/02/2567"));
    // 2567 in the Buddhist era is 2024, a leap year, so the end becomes 29 February.
    QCOMPARE(w->endPicker()->text(), QStringLiteral("29/02/2567"));

    // Before any run: "1. เฉพาะราย" is refused and the window falls back to all; nothing runs.
    click(w->sortButton(1));
    QCOMPARE(prompts.texts(), QStringList{mustRunFirst});
    QVERIFY(w->sortButton(0)->isChecked());
    QVERIFY(!w->nameList()->isVisible());
    QCOMPARE(w->rowCount(), 0);
    prompts.clear();

    setRange(w, "01/03/2567", "31/03/2567");
    click(w->button("processButton"));
    QVERIFY(w->hasRun());
    // J3 is still in repair; J4 is in April.
    QCOMPARE(numbers(w), QStringList({"J1", "J2"}));
    // FOR_MAKER of J1 plus J2: 100.01 + 50.00 = 150.01; J3's 25 is left out because J3 is in
    // repair.
    QCOMPARE(w->totalLabel()->text(), QStringLiteral("150.01"));
    QCOMPARE(w->cell(0, "ITEM_TEXT"), QStringLiteral("กข 1234 / โตโยต้า / วีโก้"));
    // The names of the range, in-repair jobs included.
    QCOMPARE(w->nameList()->count(), 2);
    // ช่างสมชาย is selected first, so switching to one-by-one shows only J1.
    QCOMPARE(w->nameList()->currentText(), QStringLiteral("ช่างสมชาย"));

    click(w->sortButton(1));
    QVERIFY(w->nameList()->isVisible());
    QCOMPARE(numbers(w), QStringList{"J1"});
    // setCurrentIndex does not emit activated, which Qt emits only for user choices, so the signal
    // is emitted by hand to run the window's slot.
    w->nameList()->setCurrentIndex(1);
    emit w->nameList()->activated(1);
    QCOMPARE(numbers(w), QStringList{"J2"});
    // J2's FOR_MAKER is 50.0, shown with two decimals.
    QCOMPARE(w->totalLabel()->text(), QStringLiteral("50.00"));

    // A click on a row tells its number.
    QTest::mouseClick(w->grid()->viewport(), Qt::LeftButton, {}, w->grid()->visualRect(w->grid()->model()->index(0, 0)).center());
    QCOMPARE(prompts.texts(), QStringList{QStringLiteral("หมายเลขใบรับ = J2")});

    click(w->button("printButton"));
    QCOMPARE(m_previews.size(), 1);
    // The print follows the filtered rows: only J2 and its amounts.
    QCOMPARE(m_previews[0].allTexts("serv_no"), QStringList{"J2"});
    QCOMPARE(m_previews[0].allTexts("total_for_maker"), QStringList{"50.00"});
    QCOMPARE(m_previews[0].allTexts("total_total"), QStringList{"500.00"});
    picture(w, "TfMaster6");
    w->close();
}

void JobWindowsTest::operationsChoiceAndRange()
{
    ScriptedPrompts prompts;
    {
        Connection c(QStringLiteral("t"));
        JobFixture::open(c);
        // The braces end the fixture connection before the window is created.
        JobFixture::setCategory(c, "1");
    }
    auto *w = new TfMaster3;
    w->show();
    QCOMPARE(w->findChild<QLabel *>("beginLabel")->text(), QStringLiteral("วันที่รับแจ้งตั้งแต่"));
    QVERIFY(w->sortButton(3)->isChecked()); // ทุกประเภท
    setRange(w, "01/03/2567", "31/03/2567");
    // A choice before the first run runs nothing.
    click(w->sortButton(1));
    QCOMPARE(w->rowCount(), 0);
    click(w->button("processButton"));
    QCOMPARE(numbers(w), QStringList{"J1"});
    click(w->sortButton(3));
    // All categories, newest first: J3 (31/03), J2 (15/03), J1 (01/03). J3 is listed here even
    // though it is in repair, and J4 is out of range.
    QCOMPARE(numbers(w), QStringList({"J3", "J2", "J1"}));
    click(w->button("printButton"));
    QCOMPARE(m_previews.last().texts(0, "title"), QStringList{QStringLiteral("รายงานการดำเนินการ")});
    QVERIFY(m_previews.last().pageText(0).contains(QStringLiteral("ว.ด.ป.รับแจ้ง")));
    // 1000.10 + 500 + 250 = 1,750.10, printed with a thousands separator.
    QCOMPARE(m_previews.last().allTexts("total_total"), QStringList{"1,750.10"});
    picture(w, "TfMaster3");

    // A start after the end: an empty list and a word why, no error.
    setRange(w, "31/03/2567", "01/03/2567");
    w->endPicker()->setDate(ThaiTextToDate("01/03/2567"));
    click(w->button("processButton"));
    QCOMPARE(w->rowCount(), 0);
    QCOMPARE(prompts.texts(), QStringList{QStringLiteral("วันที่เริ่มต้นอยู่หลังวันที่สิ้นสุด จึงไม่มีรายการในช่วงนี้")});
    w->close();
}

void JobWindowsTest::openJobsAndOwners()
{
    ScriptedPrompts prompts;
    auto *w = new TfMaster4;
    w->show();
    // This window has no begin picker and lists the jobs that share the value 1 (J4 and J1) over
    // all dates: 80 + 1000.10 = 1,080.10.
    QVERIFY(!w->beginPicker());
    click(w->button("processButton"));
    QCOMPARE(numbers(w), QStringList({"J4", "J1"}));
    QCOMPARE(w->totalLabel()->text(), QStringLiteral("1,080.10"));
    picture(w, "TfMaster4");
    w->close();

    auto *o = new TfMaster5;
    o->show();
    setRange(o, "01/03/2567", "31/03/2567");
    click(o->button("processButton"));
    QCOMPARE(numbers(o), QStringList({"J1", "J2", "J3"}));
    // The field order differs from TfMaster6: an empty first field, then brand, model and
    // registration, which gives the leading " / ".
    QCOMPARE(o->cell(0, "ITEM_TEXT"), QStringLiteral(" / โตโยต้า / วีโก้ / กข 1234"));
    QCOMPARE(o->nameList()->count(), 2);
    click(o->sortButton(1));
    // The first customer, กองคลัง, owns J1 and J3: 1000.10 + 250 = 1,250.10.
    QCOMPARE(numbers(o), QStringList({"J1", "J3"}));
    QCOMPARE(o->totalLabel()->text(), QStringLiteral("1,250.10"));
    click(o->button("printButton"));
    QCOMPARE(m_previews.last().texts(0, "title"), QStringList{QStringLiteral("รายงานลูกค้าที่นำรถมาซ่อม")});
    QVERIFY(prompts.texts().isEmpty());
    picture(o, "TfMaster5");
    o->close();
}

void JobWindowsTest::historyByVehicle()
{
    ScriptedPrompts prompts;
    auto *w = new Thistory_sn;
    w->show();
    QCOMPARE(w->windowTitle(), QStringLiteral("ประวัติการซ่อม ( โดยเลขทะเบียน หรือ SN)"));
    // A partial registration "1234" matches กข 1234, the vehicle of J1 and J3.
    QTest::keyClicks(w->searchBox(), "1234");
    QTest::keyClick(w->searchBox(), Qt::Key_Return);
    QCOMPARE(w->matches()->rowCount(), 2);
    // The details shown are J1's STATUS, DAMAGE and REM, the first match.
    QCOMPARE(w->jobDetails(), QStringList({"สภาพดี", "เบรกไม่อยู่", "ลูกค้ารอรับ"}));
    picture(w, "Thistory_sn");

    // Every job on the list page; a double-click takes its registration back, searched exactly.
    click(w->button("ดูทั้งหมด"));
    QVERIFY(w->onListPage());
    QCOMPARE(w->list()->rowCount(), 4);
    // Row 1 of the full list is J2, whose registration ขค 55 goes back to the search page.
    const QModelIndex second = w->listGrid()->model()->index(1, 0); // J2, ขค 55
    emit w->listGrid()->doubleClicked(second);
    QVERIFY(!w->onListPage());
    QCOMPARE(w->searchBox()->text(), QStringLiteral("ขค 55"));
    QCOMPARE(w->matches()->rowCount(), 2);
    // A registration taken from the list is searched with an equality bind, not the partial match
    // used for typed text.
    QVERIFY(w->lastSql().contains(QLatin1String("ser_no1 = :mser_no1")));

    click(w->button("พิมพ์"));
    QCOMPARE(m_previews.size(), 1);
    QCOMPARE(m_previews[0].texts(0, "title"), QStringList{QStringLiteral("ประวัติการซ่อม ของ : ขค 55")});
    // The print title names the registration, and the print lists both of its jobs.
    QCOMPARE(m_previews[0].allTexts("serv_no"), QStringList({"J2", "J4"}));
    w->close();

    auto *n = new Thistory_na;
    n->show();
    // With an empty search box, Enter matches all four jobs.
    QTest::keyClick(n->searchBox(), Qt::Key_Return); // empty: every job
    QCOMPARE(n->matches()->rowCount(), 4);
    click(n->button("ดูทั้งหมด"));
    // Selecting a row and pressing the back button takes that row's customer back, just as a
    // double click does: row 1 is J2, so กองช่าง and two matches.
    n->listGrid()->selectRow(1);
    click(n->button("กลับ"));
    QCOMPARE(n->searchBox()->text(), QStringLiteral("กองช่าง"));
    QCOMPARE(n->matches()->rowCount(), 2);
    QVERIFY(prompts.texts().isEmpty());
    n->close();
}

void JobWindowsTest::historyOfAPart()
{
    ScriptedPrompts prompts;
    auto *w = new Thistory_pt;
    w->show();
    QTest::keyClicks(w->searchBox(), "P1");
    QTest::keyClick(w->searchBox(), Qt::Key_Return);
    // Used on three jobs: three rows, each with its job and the job's date.
    QCOMPARE(w->matches()->rowCount(), 3);
    // The third match is J4, with its date shown as day/month/Buddhist year.
    QCOMPARE(w->matches()->record(2).value("serv_no").toString(), QStringLiteral("J4"));
    QCOMPARE(w->matches()->record(2).value("serv_date").toString(), QStringLiteral("01/04/2567"));
    // The navigator's last button moves the grid's current row to the last match.
    click(w->findChild<QWidget *>("navigator")->findChild<QAbstractButton *>("navLast"));
    QCOMPARE(w->matchGrid()->currentIndex().row(), 2);
    picture(w, "Thistory_pt");
    click(w->button("ดูทั้งหมด"));
    QCOMPARE(w->list()->rowCount(), 4);
    click(w->button("กลับ")); // the first line's part, exactly
    QCOMPARE(w->searchBox()->text(), QStringLiteral("P1"));
    QCOMPARE(w->matches()->rowCount(), 3);
    click(w->button("พิมพ์"));
    // Each of the three P1 lines is printed once.
    QCOMPARE(m_previews.last().allTexts("spr_no"), QStringList({"P1", "P1", "P1"}));
    QVERIFY(!w->onListPage());
    w->close();
}

// The matches of a history sort by a header click like every other grid; the print follows.
void JobWindowsTest::historyMatchesSortByHeader()
{
    ScriptedPrompts prompts;
    auto *w = new Thistory_na;
    w->show();
    // The window must be exposed so the header has real geometry before its sections are clicked.
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QTest::keyClick(w->searchBox(), Qt::Key_Return); // every job
    // Reads the matches model itself, so this passes only if a header click reorders the model's
    // rows.
    const auto shown = [w] {
        QStringList out;
        for (int r = 0; r < w->matches()->rowCount(); ++r)
            out << w->matches()->record(r).value("serv_no").toString();
        return out;
    };
    QCOMPARE(shown().size(), 4);
    QHeaderView *header = w->matchGrid()->horizontalHeader();
    // The column is looked up by field name and must be visible, because a hidden section cannot
    // be clicked.
    const int column = w->matches()->record().indexOf("serv_no");
    QVERIFY(column >= 0 && !w->matchGrid()->isColumnHidden(column));
    const auto clickHeader = [&] {
        // Clicks the middle of the section; sectionViewportPosition already allows for horizontal
        // scrolling.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                                 header->height() / 2));
    };
    // The first click sorts ascending and the second descending.
    clickHeader();
    QCOMPARE(shown(), QStringList({"J1", "J2", "J3", "J4"}));
    clickHeader();
    QCOMPARE(shown(), QStringList({"J4", "J3", "J2", "J1"}));
    // The details panel still holds three texts after the sort.
    QCOMPARE(w->jobDetails().size(), 3);
    click(w->button("พิมพ์"));
    // The print follows the sorted order.
    QCOMPARE(m_previews.last().allTexts("serv_no"), QStringList({"J4", "J3", "J2", "J1"}));
    QVERIFY(prompts.texts().isEmpty());
    w->close();
}

// A report's date box holding no date: the date message, the cursor back in the box, and
// nothing run or printed on a date nobody typed.
void JobWindowsTest::impossibleReportDateIsTold_data()
{
    // The columns are the keys typed, the text the masked box then shows, and the one message
    // expected.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("message");
    // 31 February cannot exist; four digits leave the year blank, shown as spaces.
    QTest::newRow("31 February") << "31022569" << "31/02/2569"
                                 << QStringLiteral("ข้ อ ม ู ล วัน เดือน ปี ผิด ต้องตรวจสอบทันที");
    QTest::newRow("no year") << "1503" << "15/03/    " << QStringLiteral("ข้อมูล วัน เดือน ปี  ไม่ครบ");
}

void JobWindowsTest::impossibleReportDateIsTold()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, message);
    ScriptedPrompts prompts;
    auto *w = new TfMaster3;
    w->show();
    // An active window is needed for the later check that focus returns to the begin box.
    QVERIFY(QTest::qWaitForWindowActive(w));
    setRange(w, "01/03/2567", "31/03/2567");
    QLineEdit *begin = w->beginPicker()->edit();
    begin->setFocus();
    begin->selectAll();
    QTest::keyClicks(begin, typed);
    QCOMPARE(begin->text(), shown);
    click(w->button("processButton"));
    QCOMPARE(prompts.texts(), QStringList{message});
    QCOMPARE(w->rowCount(), 0);
    // An empty lastSql shows that no query ran on the bad date.
    QVERIFY(w->lastSql().isEmpty());
    QCOMPARE(QApplication::focusWidget(), begin);
    QCOMPARE(begin->text(), shown);
    click(w->button("printButton"));
    // Print refuses with the same message and makes no preview.
    QCOMPARE(prompts.texts(), QStringList({message, message}));
    QVERIFY(m_previews.isEmpty());

    // Mended, it runs.
    begin->selectAll();
    // A valid begin of 01/03/2567 with the March end gives the three March jobs, newest first, and
    // adds no prompt.
    QTest::keyClicks(begin, "01032567");
    click(w->button("processButton"));
    QCOMPARE(prompts.texts().size(), 2);
    QCOMPARE(numbers(w), QStringList({"J3", "J2", "J1"}));
    w->close();
}

RODANZA_TEST(JobWindowsTest)
#include "JobWindowsTest.moc"
