/*
 * Checks the job reports built by JobReports. Each query function returns a ReportQuery of SQL and
 * parameters, Report::run turns it into rows, and a report or layout function turns those rows
 * into a ReportDocument whose named texts and pages the tests read. Each test opens a TempDatabase
 * through JobFixture::open, writes jobs and lines straight into the tables, and then compares one
 * of these: the SERV_NO order, totals and printed texts, query plans, or the report command's exit
 * code and PDF. Dates are written as dd/mm/yyyy text and turned into QDate by ThaiTextToDate.
 */
#include "JobFixture.h"
#include "QueryPlan.h"
#include "TempDatabase.h"
#include "TestMain.h"

#include "data/AppSettings.h"
#include "core/ThaiDate.h"
#include "maintenance/JobReports.h"
#include "report/ReportCommand.h"
#include "report/ReportEngine.h"

#include <QFileInfo>
#include <QSqlRecord>
#include <QTest>

using namespace JobReports;

namespace {
// Gathers one named text per row, in row order; an empty rows list gives an empty list.
QStringList column(const Report::ReportRows &rows, const QString &name)
{
    QStringList out;
    for (const auto &r : rows)
        out << r.text(name);
    return out;
}

QDate day(const QString &thai)
{
    return ThaiTextToDate(thai);
}

// Gives the query plan text for the query's own SQL and parameters, for QueryPlan::usesIndex to
// search.
QString plan(Connection &c, const ReportQuery &q)
{
    return QueryPlan::of(c, q.sql, q.params);
}
} // namespace

class JobReportsTest : public QObject
{
    Q_OBJECT
private slots:
    void receivedDateRange_data();
    void receivedDateRange();
    void monthEndOfStart_data();
    void monthEndOfStart();
    void statusesOfEachReport_data();
    void statusesOfEachReport();
    void oneNameAndTheNamesList();
    void totalsAreExactAndZeroPrints();
    void historySearches_data();
    void historySearches();
    void rangeAndStatusUseTheirIndexes();
    void commandWritesEveryReport();
};

// Jobs on both sides of the month's ends and of a year's end; the range keeps both ends.
void JobReportsTest::receivedDateRange_data()
{
    QTest::addColumn<QString>("begin");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QStringList>("jobs");
    QTest::newRow("March 2567: both ends in, 01/04 out") << "01/03/2567" << "31/03/2567"
                                                          << QStringList{"J05", "J04", "J03"};
    QTest::newRow("one day") << "31/03/2567" << "31/03/2567" << QStringList{"J05"};
    QTest::newRow("across the year's end") << "31/12/2566" << "29/02/2567" << QStringList{"J02", "J01"};
    QTest::newRow("start after end: nothing") << "31/03/2567" << "01/03/2567" << QStringList{};
}

// The operations report lists the range in descending number order (J05, J04, J03). J04 has
// process 2 and is still in, because Status::All is used.
void JobReportsTest::receivedDateRange()
{
    QFETCH(QString, begin);
    QFETCH(QString, end);
    QFETCH(QStringList, jobs);
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    JobFixture::open(c);
    // Text order of dd/mm/yyyy would put 01/04/2567 before 29/02/2567 and 31/12/2566 after it.
    JobFixture::job(c, "J01", "31/12/2566", 1);
    JobFixture::job(c, "J02", "29/02/2567", 1);
    JobFixture::job(c, "J03", "01/03/2567", 1);
    JobFixture::job(c, "J04", "15/03/2567", 2);
    JobFixture::job(c, "J05", "31/03/2567", 1);
    JobFixture::job(c, "J06", "01/04/2567", 1);
    // In these rows the only empty expected list is the reversed range, so isReversed must be true
    // exactly there.
    QCOMPARE(isReversed(day(begin), day(end)), jobs.isEmpty());
    QCOMPARE(column(Report::run(c, operationsQuery(Status::All, day(begin), day(end))), "SERV_NO"), jobs);
    // Owners and mechanics read the same range, in number order.
    QStringList ascending = jobs;
    std::reverse(ascending.begin(), ascending.end());
    QCOMPARE(column(Report::run(c, ownersQuery(day(begin), day(end), std::nullopt, "0")), "SERV_NO"), ascending);
    QCOMPARE(column(Report::run(c, mechanicsQuery(day(begin), day(end), std::nullopt)), "SERV_NO"), ascending);
}

void JobReportsTest::monthEndOfStart_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::newRow("leap February") << "15/02/2567" << "29/02/2567";
    QTest::newRow("plain February") << "15/02/2568" << "28/02/2568";
    QTest::newRow("December") << "01/12/2567" << "31/12/2567";
}

// monthEnd takes the leap year into account, ending February 2567 on the 29th but 2568 on the
// 28th. monthStart keeps the month and year with day 01, so "15/02/2567" gives "01/02/2567".
void JobReportsTest::monthEndOfStart()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QCOMPARE(DateToThaiText(monthEnd(day(start))), end);
    QCOMPARE(DateToThaiText(monthStart(day(start))), QStringLiteral("01") + start.mid(2));
}

void JobReportsTest::statusesOfEachReport_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<QStringList>("jobs");
    // J1 in repair, J2 finished, J3 returned, all in March; J4 finished long ago.
    QTest::newRow("ops 0") << "ops 0" << QStringList{"J1"};
    QTest::newRow("ops 1") << "ops 1" << QStringList{"J2"};
    QTest::newRow("ops 2") << "ops 2" << QStringList{"J3"};
    QTest::newRow("ops all") << "ops all" << QStringList{"J3", "J2", "J1"};
    QTest::newRow("open: status 1 whatever the dates") << "open" << QStringList{"J4", "J2"};
    QTest::newRow("mechanics: not in repair") << "mechanics" << QStringList{"J2", "J3"};
    QTest::newRow("owners: every status") << "owners" << QStringList{"J1", "J2", "J3"};
}

// J4 is dated 2550, outside the March range. The open-jobs report ignores dates and lists both
// status 1 jobs, J4 then J2, in descending number order.
void JobReportsTest::statusesOfEachReport()
{
    QFETCH(QString, report);
    QFETCH(QStringList, jobs);
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    JobFixture::open(c);
    JobFixture::job(c, "J1", "05/03/2567", 0);
    JobFixture::job(c, "J2", "06/03/2567", 1);
    JobFixture::job(c, "J3", "07/03/2567", 2);
    JobFixture::job(c, "J4", "07/03/2550", 1);
    const QDate b = day("01/03/2567"), e = day("31/03/2567");
    ReportQuery q;
    if (report.startsWith(QLatin1String("ops")))
        q = operationsQuery(report.endsWith(QLatin1String("all")) ? Status::All : Status(report.right(1).toInt()), b, e);
    else if (report == QLatin1String("open"))
        q = openJobsQuery();
    else if (report == QLatin1String("mechanics"))
        q = mechanicsQuery(b, e, std::nullopt);
    else
        q = ownersQuery(b, e, std::nullopt, "0");
    QCOMPARE(column(Report::run(c, q), "SERV_NO"), jobs);
}

// The names lists cover only the range's jobs, so J5 in April adds no ช่างง, and they are sorted.
// J3's empty names are left out, and "กอง ก" appears once although J2 and J4 both carry it.
void JobReportsTest::oneNameAndTheNamesList()
{
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    JobFixture::open(c);
    JobFixture::job(c, "J1", "05/03/2567", 1, {{"MAKER_NAME", "ช่างข"}, {"CUST_NAME", "กอง ข"}});
    JobFixture::job(c, "J2", "06/03/2567", 2, {{"MAKER_NAME", "ช่างก"}, {"CUST_NAME", "กอง ก"}});
    JobFixture::job(c, "J3", "07/03/2567", 1, {{"MAKER_NAME", ""}, {"CUST_NAME", ""}}); // never set
    JobFixture::job(c, "J4", "08/03/2567", 0, {{"MAKER_NAME", "ช่างค"}, {"CUST_NAME", "กอง ก"}});
    JobFixture::job(c, "J5", "08/04/2567", 1, {{"MAKER_NAME", "ช่างง"}, {"CUST_NAME", "กอง ง"}});
    const QDate b = day("01/03/2567"), e = day("31/03/2567");
    // The lists: names of the range, status ignored, each once, no empty one.
    QCOMPARE(names(c, mechanicNamesQuery(b, e)), QStringList({"ช่างก", "ช่างข", "ช่างค"}));
    QCOMPARE(names(c, ownerNamesQuery(b, e)), QStringList({"กอง ก", "กอง ข"}));
    // The job whose mechanic was never set is only among all of them.
    QCOMPARE(column(Report::run(c, mechanicsQuery(b, e, std::nullopt)), "SERV_NO"), QStringList({"J1", "J2", "J3"}));
    QCOMPARE(column(Report::run(c, mechanicsQuery(b, e, QStringLiteral("ช่างก"))), "SERV_NO"), QStringList{"J2"});
    // ช่างค is set only on J4, which has process 0. The mechanics report leaves out jobs in
    // repair, so filtering on that name finds nothing.
    QCOMPARE(column(Report::run(c, mechanicsQuery(b, e, QStringLiteral("ช่างค"))), "SERV_NO"), QStringList{});
    // The owners report keeps every status, so J4 with process 0 is listed next to J2.
    QCOMPARE(column(Report::run(c, ownersQuery(b, e, QStringLiteral("กอง ก"), "0")), "SERV_NO"), QStringList({"J2", "J4"}));
}

void JobReportsTest::totalsAreExactAndZeroPrints()
{
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    JobFixture::open(c);
    // 0.1 + 0.2 + 0.3 in binary is 0.6000000000000001; a share of 1/3 baht stored unrounded.
    JobFixture::job(c, "J1", "05/03/2567", 1, {{"TOTAL", 0.1}, {"FOR_MAKER", 1.0 / 3}, {"SER_NO1", " กข 1 "}, {"BRAND", "ยี่ห้อ "}});
    JobFixture::job(c, "J2", "06/03/2567", 1, {{"TOTAL", 0.2}, {"FOR_MAKER", 1.0 / 3}});
    JobFixture::job(c, "J3", "07/03/2567", 1, {{"TOTAL", 0.3}, {"FOR_MAKER", 1.0 / 3}});
    JobFixture::job(c, "J4", "08/03/2567", 1, {{"TOTAL", 0.0}});
    const Report::ReportRows rows = Report::run(c, mechanicsQuery(day("01/03/2567"), day("31/03/2567"), std::nullopt));
    // Money counts 1/10000 units, so 0.60 is 6000 units exactly, not the binary sum.
    QCOMPARE(sum(rows, "TOTAL"), Money::fromUnits(6000));
    // Each 1/3 share counts as 3333 units, 9999 in all, which prints rounded to two places as
    // "1.00".
    QCOMPARE(sum(rows, "FOR_MAKER"), Money::fromUnits(9999));
    const Report::ReportDocument doc = mechanicsReport(rows);
    QCOMPARE(doc.allTexts("total_total"), QStringList{"0.60"});
    QCOMPARE(doc.allTexts("total_for_maker"), QStringList{"1.00"});
    QCOMPARE(doc.allTexts("total"), QStringList({"0.10", "0.20", "0.30", "0.00"}));
    // The printed description trims each part; the grid's keeps them as stored.
    QCOMPARE(doc.allTexts("item_text").first(), QStringLiteral("กข 1 / ยี่ห้อ / "));
    QCOMPARE(rows.first().text("ITEM_TEXT"), QStringLiteral(" กข 1  / ยี่ห้อ  / "));
    QVERIFY(doc.pageText(0).contains(QStringLiteral("รวมเงิน")));

    // The other reports: title and captions by category, legend at the foot.
    JobFixture::setCategory(c, "1");
    QCOMPARE(readCategory(c), QStringLiteral("1"));
    const Report::ReportDocument open = openJobsReport(Report::run(c, openJobsQuery()), readCategory(c));
    QCOMPARE(open.texts(0, "title"), QStringList{QStringLiteral("รายงานยังไม่ส่งงานให้ลูกค้า")});
    QVERIFY(open.pageText(0).contains(QStringLiteral("วันนัดส่งงาน")));
    QVERIFY(open.pageText(0).contains(QStringLiteral("สถานะ 0.ระหว่างซ่อม/รับแจ้ง  1.ซ่อมเสร็จ  2.ส่งมอบให้ลูกค้า")));
    QCOMPARE(open.allTexts("total_total"), QStringList{"0.60"});
}

void JobReportsTest::historySearches_data()
{
    QTest::addColumn<int>("history");
    QTest::addColumn<int>("match");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found"); // SERV_NO of each row, in order
    const int V = int(History::Vehicle), O = int(History::Owner), P = int(History::Part);
    const int C = int(Match::Contains), E = int(Match::Exact);
    // An empty text with Contains matches every job, listed in number order even though J4 was
    // written first.
    QTest::newRow("empty box: every job") << V << C << "" << QStringList{"J1", "J2", "J3", "J4"};
    QTest::newRow("1234 finds the registration ending in it") << V << C << "1234" << QStringList{"J1", "J3"};
    QTest::newRow("exact: only the equal one") << V << E << "กข 1234" << QStringList{"J1"};
    // Exact matching compares the whole text, so "%" matches no registration.
    QTest::newRow("exact: % is a character") << V << E << "%" << QStringList{};
    QTest::newRow("nothing found") << V << C << "9999" << QStringList{};
    QTest::newRow("owner part of the name") << O << C << "ช่าง" << QStringList{"J2", "J4"};
    QTest::newRow("owner exact") << O << E << "กองช่าง" << QStringList{"J2"};
    QTest::newRow("part on three jobs: three times") << P << E << "P1" << QStringList{"J1", "J2", "J4"};
    // The part history has one row per line, so J1 appears twice, for P1 and P2.
    QTest::newRow("part contains") << P << C << "P" << QStringList{"J1", "J1", "J2", "J3", "J4"};
    // A part code is one code whatever its letter case, as in the register and the stock.
    QTest::newRow("part typed in small letters") << P << E << "p1" << QStringList{"J1", "J2", "J4"};
    QTest::newRow("part contains, small letters") << P << C << "p1" << QStringList{"J1", "J2", "J4"};
}

void JobReportsTest::historySearches()
{
    QFETCH(int, history);
    QFETCH(int, match);
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    JobFixture::open(c);
    JobFixture::job(c, "J4", "04/01/2567", 2, {{"SER_NO1", "ขง 555"}, {"CUST_NAME", "กองช่างโยธา"}});
    JobFixture::job(c, "J1", "01/01/2567", 2, {{"SER_NO1", "กข 1234"}, {"CUST_NAME", "กองคลัง"}});
    JobFixture::job(c, "J2", "02/01/2567", 2, {{"SER_NO1", "ขค 55"}, {"CUST_NAME", "กองช่าง"}});
    JobFixture::job(c, "J3", "03/01/2567", 2, {{"SER_NO1", "1กข 1234"}, {"CUST_NAME", "กองคลัง"}});
    JobFixture::line(c, "J1", "P1", 1, 100);
    JobFixture::line(c, "J1", "P2", 1, 100);
    JobFixture::line(c, "J4", "P1", 2, 100);
    JobFixture::line(c, "J2", "P1", 3, 100);
    JobFixture::line(c, "J3", "P3", 1, 100);
    // For the vehicle "1234" Contains case, both "กข 1234" and "1กข 1234" hold the text, giving J1
    // and J3.
    const Report::ReportRows rows = Report::run(c, historyQuery(History(history), Match(match), text));
    QCOMPARE(column(rows, "SERV_NO"), found);
    if (History(history) == History::Part && !rows.isEmpty()) {
        // Each line with its job's received date and its quantity.
        QCOMPARE(column(rows, "SERV_DATE").first(), QStringLiteral("01/01/2567"));
        QVERIFY(rows.first().has("QTY") && rows.first().has("P_PERU") && rows.first().has("U_NAME"));
    }
    const Report::ReportDocument doc = Report::layout(historyLayout(History(history)), rows);
    if (rows.isEmpty()) {
        // Headings only.
        QCOMPARE(doc.pageCount(), 1);
        // An empty result still gives one page of headings, and either heading wording is accepted
        // across the three layouts.
        QVERIFY(doc.pageText(0).contains(QStringLiteral("เลขที่ใบสำคัญ")) || doc.pageText(0).contains(QStringLiteral("เลขใบสำคัญ")));
    } else {
        QCOMPARE(doc.allTexts("serv_no"), found);
        // The title names the searched value of the first row: a registration, an owner name or a
        // part code.
        const QString first = rows.first().text(searchedColumn(History(history)));
        QVERIFY2(doc.texts(0, "title").first().contains(first), qPrintable(doc.texts(0, "title").first()));
    }
}

// Each range or search query must reach its index: service_date_key for received-date ranges, with
// or without a mechanic name, service_process for open jobs, and service1_spr_no for a part.
void JobReportsTest::rangeAndStatusUseTheirIndexes()
{
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    JobFixture::open(c);
    const QDate b = day("01/03/2567"), e = day("31/03/2567");
    QVERIFY2(QueryPlan::usesIndex(plan(c, operationsQuery(Status::All, b, e)), QStringLiteral("service_date_key")),
             qPrintable(plan(c, operationsQuery(Status::All, b, e))));
    QVERIFY2(QueryPlan::usesIndex(plan(c, mechanicsQuery(b, e, QStringLiteral("x"))), QStringLiteral("service_date_key")),
             qPrintable(plan(c, mechanicsQuery(b, e, QStringLiteral("x")))));
    QVERIFY2(QueryPlan::usesIndex(plan(c, openJobsQuery()), QStringLiteral("service_process")), qPrintable(plan(c, openJobsQuery())));
    QVERIFY2(QueryPlan::usesIndex(plan(c, historyQuery(History::Part, Match::Exact, "P1")), QStringLiteral("service1_spr_no")),
             qPrintable(plan(c, historyQuery(History::Part, Match::Exact, "P1"))));
}

void JobReportsTest::commandWritesEveryReport()
{
    TempDatabase db;
    {
        Connection c(QStringLiteral("t"));
        JobFixture::open(c);
        JobFixture::job(c, "J1", "05/03/2567", 1, {{"SER_NO1", "กข 1234"}, {"MAKER_NAME", "ช่างก"}, {"CUST_NAME", "กองคลัง"}});
        JobFixture::line(c, "J1", "P1", 1, 100);
    }
    const QString pdf = db.folder() + "out.pdf";
    const QStringList cases[] = {
        {"job-ops", "--from", "01/03/2567", "--to", "31/03/2567", "--status", "1"},
        {"job-ops", "--from", "31/03/2567", "--to", "01/03/2567"}, // headings only, not an error
        {"jobs-open"},
        {"owners", "--from", "01/03/2567", "--to", "31/03/2567", "--owner", QStringLiteral("กองคลัง")},
        {"mechanics", "--from", "01/03/2567", "--to", "31/03/2567"},
        {"history-vehicle", "--search", "1234"},
        {"history-owner", "--search", QStringLiteral("กองคลัง"), "--match", "exact"},
        {"history-part"},
    };
    for (const QStringList &args : cases) {
        // The old file is removed first, so a size above zero shows that this case wrote the PDF.
        QFile::remove(pdf);
        // A reversed range and a command with no options still return 0 and write a PDF with
        // headings.
        QCOMPARE(runReportCommand(QStringList{"report"} + args + QStringList{"--folder", db.folder(), "--pdf", pdf}), 0);
        QVERIFY2(QFileInfo(pdf).size() > 0, qPrintable(args.join(' ')));
    }
    // A status that is not one of the choices is a mistake in the command.
    QCOMPARE(runReportCommand({"report", "job-ops", "--status", "3", "--folder", db.folder(), "--pdf", pdf}), 2);
}

RODANZA_TEST(JobReportsTest)
#include "JobReportsTest.moc"
