#include "TempDatabase.h"
#include "TestMain.h"

#include "data/Connection.h"
#include "data/DocumentNumbers.h"

#include <QTest>

// Numbers given inside the save's transaction: the head's highest plus one, a number taken
// meanwhile given up for the next, malformed numbers of older data passed over.
class DocumentNumbersTest : public QObject
{
    Q_OBJECT
private slots:
    void highestWellFormedNumber_data();
    void highestWellFormedNumber();
    void numberTakenMeanwhileIsRetried();
};

void DocumentNumbersTest::highestWellFormedNumber_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("next");
    QTest::newRow("none") << QStringList{"JOBS2000009"} << "" << "JOBS1000001";
    QTest::newRow("highest plus one") << QStringList{"JOBS1000001", "JOBS1000009", "JOBS2000050"} << "JOBS1000009"
                                      << "JOBS1000010";
    QTest::newRow("short number typed once") << QStringList{"JOBS112", "JOBS1000003"} << "JOBS1000003" << "JOBS1000004";
    QTest::newRow("letters in the run") << QStringList{"JOBS1abcdef", "JOBS1000003"} << "JOBS1000003" << "JOBS1000004";
}

void DocumentNumbersTest::highestWellFormedNumber()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, last);
    QFETCH(QString, next);
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    c.open(db.path());
    for (const QString &n : stored)
        c.execWrite(QStringLiteral("insert into service (serv_no) values (:n)"), {{"n", n}});
    QCOMPARE(DocumentNumbers::last(c, QStringLiteral("service"), QStringLiteral("SERV_NO"), QStringLiteral("JOBS1")), last);
    Transaction t(c);
    const QString given = DocumentNumbers::insertNext(
        c, QStringLiteral("service"), QStringLiteral("SERV_NO"), QStringLiteral("JOBS1"), QString(),
        [&](const QString &n) { c.execWrite(QStringLiteral("insert into service (serv_no) values (:n)"), {{"n", n}}); });
    t.commit();
    QCOMPARE(given, next);
}

// The key refuses the number (another station's save got there first): the row half written
// under it is rolled back to the savepoint and the number after the new highest is used, in
// the same transaction.
void DocumentNumbersTest::numberTakenMeanwhileIsRetried()
{
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    c.open(db.path());
    c.execWrite(QStringLiteral("insert into service (serv_no) values ('JOBS1000001')"));
    int calls = 0;
    Transaction t(c);
    const QString given = DocumentNumbers::insertNext(
        c, QStringLiteral("service"), QStringLiteral("SERV_NO"), QStringLiteral("JOBS1"), QString(),
        [&](const QString &n) {
            c.execWrite(QStringLiteral("insert into service1 (serv_no) values (:n)"), {{"n", n}});
            if (++calls == 1) {
                // The other station's job under this very number, then the refusal of the key.
                c.execWrite(QStringLiteral("insert into service (serv_no, cust_no) values (:n, 'other')"), {{"n", n}});
                c.execWrite(QStringLiteral("insert into service (serv_no) values (:n)"), {{"n", n}});
            }
            c.execWrite(QStringLiteral("insert into service (serv_no) values (:n)"), {{"n", n}});
        });
    t.commit();
    QCOMPARE(calls, 2);
    QCOMPARE(given, QStringLiteral("JOBS1000002"));
    // The first attempt left nothing behind: its line and the other job went with the savepoint.
    QCOMPARE(c.scalar(QStringLiteral("select count(*) from service1")).toInt(), 1);
    QCOMPARE(c.scalar(QStringLiteral("select count(*) from service")).toInt(), 2);
}

RODANZA_TEST(DocumentNumbersTest)
#include "DocumentNumbersTest.moc"
