// Two stations numbering new purchases at the same moment, as real processes on one database,
// through the store the purchasing window writes with.
#include "TempDatabase.h"
#include "Station.h"
#include "TestMain.h"

#include "data/AppSettings.h"
#include "data/Connection.h"
#include "stock/PurchaseDocument.h"
#include "data/DocumentStore.h"

#include <QSet>
#include <QTest>
#include <QThread>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

namespace {

// The head both helpers number under; kHead + "000001" is also passed as the first number, and the
// test expects the stored numbers to run from PO013000001 to PO013000200.
const QString kHead = QStringLiteral("PO013");

// Waits for "go" on its input, then saves count new purchases (one transaction each) and
// prints every number given. A save that met the other station's lock is saved again.
const int allocatorRegistered = TestMain::addHelper("purchase-allocator", [](const QStringList &args) {
    // A save that meets the other process's lock waits up to 5000 ms, then raises a DbError whose
    // isLock() is true. The loop below catches that and tries the same purchase again.
    AppSettings::setLockWaitMs(5000);
    Connection c(QStringLiteral("d_mobile_service"));
    c.open(args.value(0));
    const int count = args.value(1).toInt();
    // Each line is flushed at once: stdout to a pipe is fully buffered, so without the flush the
    // parent would not see the line until the helper exits.
    std::printf("ready\n");
    std::fflush(stdout);
    std::string go;
    std::getline(std::cin, go);
    // n only advances after a commit, so a lock error repeats the same purchase. Any other DbError
    // ends the helper with 1, which the parent sees as a nonzero exit code.
    for (int n = 0; n < count;) {
        try {
            Transaction t(c);
            // CUST_NO comes from the third argument ("A" or "B"), marking which station saved the
            // row; the parent counts turns between stations from it.
            const QString number = DocumentStore::insert(
                c, PurchaseDocument::description(), kHead, kHead + QStringLiteral("000001"),
                {{QStringLiteral("INV_DATE"), QStringLiteral("13/12/2569")}, {QStringLiteral("CUST_NO"), args.value(2)}});
            t.commit();
            std::printf("%s\n", qPrintable(number));
            std::fflush(stdout);
            ++n;
            // The short pause lets the other process take the lock between saves, so the rows
            // interleave.
            QThread::msleep(5);
        } catch (const DbError &e) {
            if (!e.isLock()) {
                std::fprintf(stderr, "save failed: %s\n", qPrintable(e.text()));
                return 1;
            }
        }
    }
    // "done" tells the parent that every number has been printed, so it can stop reading.
    std::printf("done\n");
    std::fflush(stdout);
    return 0;
});

} // namespace

class PurchaseConcurrencyTest : public QObject
{
    Q_OBJECT
private slots:
    void twoStationsNumberPurchases();
};

// 100 purchases from each station at once: 200 different numbers in a row, none lost.
void PurchaseConcurrencyTest::twoStationsNumberPurchases()
{
    TempDatabase db;
    Station a, b;
    QVERIFY(a.start(TestMain::helperCommand("purchase-allocator", {db.path(), QStringLiteral("100"), QStringLiteral("A")})));
    QVERIFY(b.start(TestMain::helperCommand("purchase-allocator", {db.path(), QStringLiteral("100"), QStringLiteral("B")})));
    // Both "go" lines are written before either output is read, so the two helpers start saving at
    // nearly the same moment.
    a.proc->write("go\n");
    b.proc->write("go\n");
    QVERIFY(a.proc->waitForBytesWritten(5000) && b.proc->waitForBytesWritten(5000));
    QStringList numbers;
    // All of a's output is read before b's; b's lines wait in its pipe meanwhile. A null line
    // means a 60 s timeout or a closed pipe, and the failure message shows the helper's stderr.
    for (Station *s : {&a, &b}) {
        for (;;) {
            const QString line = s->readLine(60000);
            QVERIFY2(!line.isNull(), qPrintable(QString::fromUtf8(s->proc->readAllStandardError())));
            if (line == QLatin1String("done"))
                break;
            numbers << line;
        }
        QVERIFY(s->proc->waitForFinished(10000));
        QCOMPARE(s->proc->exitCode(), 0);
    }
    QCOMPARE(numbers.size(), 200);
    QCOMPARE(QSet<QString>(numbers.begin(), numbers.end()).size(), 200);
    Connection c(QStringLiteral("t_after"));
    c.open(db.path());
    QStringList stored;
    QString last;
    int turns = 0;
    // Rows come in number order, and turns counts each change of station between neighbouring
    // rows: A,A,B,A gives 2. One station saving everything before the other gives exactly 1.
    for (const QSqlRecord &r : c.rows(QStringLiteral("select inv_no, cust_no from order0 order by inv_no"))) {
        stored << r.value(0).toString();
        turns += !last.isEmpty() && r.value(1).toString() != last ? 1 : 0;
        last = r.value(1).toString();
    }
    QVERIFY2(turns > 1, "the two stations never saved in turn: nothing was tested at once");
    // With 200 distinct six-digit numbers, the first being 000001 and the last 000200 leaves no
    // room for a gap.
    QCOMPARE(stored.first(), QStringLiteral("PO013000001"));
    QCOMPARE(stored.last(), QStringLiteral("PO013000200"));
    // Numbers were gathered station by station, so they are sorted before comparing with the
    // stored order.
    numbers.sort();
    QCOMPARE(numbers, stored);
}

RODANZA_TEST(PurchaseConcurrencyTest)
#include "PurchaseConcurrencyTest.moc"
