// Two stations at once on one database, as real processes: numbering new jobs, and taking the
// last units of a part. Each process writes through the same store the windows use.
#include "ShopFixture.h"
#include "Station.h"
#include "TestMain.h"

#include "data/AppSettings.h"
#include "data/StockQuantity.h"
#include "maintenance/JobDocument.h"
#include "data/DocumentStore.h"

#include <QThread>
#include <QSet>
#include <QTest>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

using namespace ShopFixture;

namespace {

const QString kHead = QStringLiteral("SERV1");

// Waits for "go" on its input, then saves count new jobs as the job window does (one
// transaction each), printing every number given. A save refused because the other station
// held the database is saved again, as the clerk would, and counted.
const int allocatorRegistered = TestMain::addHelper("job-allocator", [](const QStringList &args) {
    AppSettings::setLockWaitMs(5000);
    Connection c(QStringLiteral("d_recieve"));
    c.open(args.value(0));
    const int count = args.value(1).toInt();
    std::printf("ready\n");
    std::fflush(stdout);
    std::string go;
    std::getline(std::cin, go);
    int refusals = 0;
    for (int n = 0; n < count;) {
        try {
            Transaction t(c);
            const QString number = DocumentStore::insert(
                c, JobDocument::description(), kHead, kHead + QStringLiteral("000001"),
                {{QStringLiteral("SERV_DATE"), QStringLiteral("13/12/2569")}, {QStringLiteral("CUST_NO"), args.value(2)}});
            t.commit();
            std::printf("%s\n", qPrintable(number));
            std::fflush(stdout);
            ++n;
            // A moment between saves, as between two clerks' clicks, lets the other station in.
            QThread::msleep(10);
        } catch (const DbError &e) {
            if (!e.isLock()) {
                std::fprintf(stderr, "save failed: %s\n", qPrintable(e.text()));
                return 1;
            }
            ++refusals;
        }
    }
    std::printf("refusals %d\n", refusals);
    std::fflush(stdout);
    return 0;
});

// For every part code read from its input, takes 5 of it on the job SERV1000001 as the parts
// window does, and prints "<code> ok" or "<code> refused" (not enough on hand).
const int takerRegistered = TestMain::addHelper("part-taker", [](const QStringList &args) {
    AppSettings::setLockWaitMs(5000);
    Connection c(QStringLiteral("d_between"));
    c.open(args.value(0));
    std::printf("ready\n");
    std::fflush(stdout);
    std::string line;
    while (std::getline(std::cin, line)) {
        const QString code = QString::fromStdString(line);
        QString result = QStringLiteral("ok");
        try {
            Transaction t(c);
            DocumentStore::saveLine(c, JobDocument::description(), QStringLiteral("SERV1000001"), std::nullopt,
                                    {{QStringLiteral("SPR_NO"), code}, {QStringLiteral("QTY"), 5.0},
                                     {QStringLiteral("P_PERU"), 100.0}, {QStringLiteral("SUM"), 500.0},
                                     {QStringLiteral("STK_POST"), 1.0}});
            t.commit();
        } catch (const EntryRefusal &) {
            result = QStringLiteral("refused");
        } catch (const DbError &e) {
            result = QStringLiteral("failed ") + e.text();
        }
        std::printf("%s %s\n", qPrintable(code), qPrintable(result));
        std::fflush(stdout);
    }
    return 0;
});

} // namespace

class JobConcurrencyTest : public QObject
{
    Q_OBJECT
private slots:
    void twoStationsNumberTwoHundredJobs();
    void twoStationsTakeTheLastUnits();
};

// Two stations saving 100 new jobs each at the same moment: 200 jobs with 200 different
// numbers, one after another, none lost and none refused for a number the other one took.
void JobConcurrencyTest::twoStationsNumberTwoHundredJobs()
{
    TempDatabase db;
    Station a, b;
    QVERIFY(a.start(TestMain::helperCommand("job-allocator", {db.path(), QStringLiteral("100"), QStringLiteral("A")})));
    QVERIFY(b.start(TestMain::helperCommand("job-allocator", {db.path(), QStringLiteral("100"), QStringLiteral("B")})));
    a.proc->write("go\n");
    b.proc->write("go\n");
    QVERIFY(a.proc->waitForBytesWritten(5000) && b.proc->waitForBytesWritten(5000));
    QStringList numbers;
    int refusals = 0;
    for (Station *s : {&a, &b}) {
        for (;;) {
            const QString line = s->readLine(60000);
            QVERIFY2(!line.isNull(), qPrintable(QString::fromUtf8(s->proc->readAllStandardError())));
            if (line.startsWith(QLatin1String("refusals "))) {
                refusals += line.mid(9).toInt();
                break;
            }
            numbers << line;
        }
        QVERIFY(s->proc->waitForFinished(10000));
        QCOMPARE(s->proc->exitCode(), 0);
    }
    Connection c(QStringLiteral("t_after"));
    c.open(db.path());
    // How often the numbers pass from one station to the other: the saves really interleaved.
    int turns = 0;
    QString last;
    for (const QSqlRecord &r : c.rows(QStringLiteral("select cust_no from service order by serv_no"))) {
        turns += !last.isEmpty() && r.value(0).toString() != last ? 1 : 0;
        last = r.value(0).toString();
    }
    qInfo("200 jobs numbered by two stations, the numbers passing %d times from one to the other; "
          "%d saves met the other's lock and were saved again",
          turns, refusals);
    QVERIFY2(turns > 1, "the two stations never saved in turn: nothing was tested at once");
    QCOMPARE(numbers.size(), 200);
    QCOMPARE(QSet<QString>(numbers.begin(), numbers.end()).size(), 200);
    QStringList stored;
    for (const QSqlRecord &r : c.rows(QStringLiteral("select serv_no from service order by serv_no")))
        stored << r.value(0).toString();
    QCOMPARE(stored.size(), 200);
    QCOMPARE(stored.first(), QStringLiteral("SERV1000001"));
    QCOMPARE(stored.last(), QStringLiteral("SERV1000200")); // no gap, no overflow
    numbers.sort();
    QCOMPARE(numbers, stored);
    QCOMPARE(c.scalar(QStringLiteral("select count(*) from service where cust_no = 'A'")).toInt(), 100);
}

// Two stations each taking 5 of a part that has 5 on hand, at the same moment, for 20 parts:
// every time one gets them and the other is refused, and nothing is ever taken below 0.
void JobConcurrencyTest::twoStationsTakeTheLastUnits()
{
    TempDatabase db;
    Connection c(QStringLiteral("t_stock"));
    c.open(db.path());
    job(c, QStringLiteral("SERV1000001"));
    QStringList codes;
    for (int i = 1; i <= 20; ++i) {
        codes << QStringLiteral("LAST-%1").arg(i);
        part(c, codes.last(), QStringLiteral("อะไหล่ชิ้นสุดท้าย"), 100, 5);
    }
    Station a, b;
    QVERIFY(a.start(TestMain::helperCommand("part-taker", {db.path()})));
    QVERIFY(b.start(TestMain::helperCommand("part-taker", {db.path()})));
    for (const QString &code : codes) {
        const QByteArray line = code.toUtf8() + '\n';
        a.proc->write(line);
        b.proc->write(line);
        QVERIFY(a.proc->waitForBytesWritten(5000) && b.proc->waitForBytesWritten(5000));
        const QString ra = a.readLine(20000), rb = b.readLine(20000);
        const QSet<QString> results{ra, rb};
        QCOMPARE(results, (QSet<QString>{code + QStringLiteral(" ok"), code + QStringLiteral(" refused")}));
        QCOMPARE(StockQuantity::partOnHand(c, code), 0.0);
    }
    a.proc->closeWriteChannel();
    b.proc->closeWriteChannel();
    QVERIFY(a.proc->waitForFinished(10000));
    QVERIFY(b.proc->waitForFinished(10000));
    QCOMPARE(c.scalar(QStringLiteral("select count(*) from service1")).toInt(), 20);
    // The job's stored amounts agree with its lines.
    QCOMPARE(c.scalar(QStringLiteral("select total from service")).toDouble(), 20 * 500.0);
}

RODANZA_TEST(JobConcurrencyTest)
#include "JobConcurrencyTest.moc"
