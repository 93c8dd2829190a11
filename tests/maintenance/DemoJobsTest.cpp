// The demo's repair jobs as the job window would have written them.
#include "TempDatabase.h"
#include "TestMain.h"

#include "data/Connection.h"
#include "data/DemoData.h"
#include "maintenance/JobDocument.h"
#include "data/DocumentStore.h"

#include <QTest>

class DemoJobsTest : public QObject
{
    Q_OBJECT
private slots:
    void jobsInEveryStatusByTheJobRules();
};

void DemoJobsTest::jobsInEveryStatusByTheJobRules()
{
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    c.open(db.path());
    DemoData::fillDemo(c, db.folder(), 1);
    // Jobs in every status, each with lines; the stored amounts are the lines' by the job rules;
    // cash jobs are marked paid.
    for (int process = 0; process <= 2; ++process)
        QVERIFY2(c.scalar(QStringLiteral("select count(*) from service h where process = :p and exists "
                                         "(select 1 from service1 l where l.serv_no = h.serv_no)"),
                          {{QStringLiteral("p"), process}})
                         .toInt()
                     > 0,
                 qPrintable(QString::number(process)));
    QCOMPARE(c.scalar(QStringLiteral("select count(*) from service where fg_ok <> case when cust_cre = :cash "
                                     "then 1 else 0 end"),
                      {{QStringLiteral("cash"), QStringLiteral("สด")}})
                 .toInt(),
             0);
    QVERIFY(c.scalar(QStringLiteral("select count(*) from service where fg_ok = 1")).toInt() > 0);
    for (const QSqlRecord &h : c.rows(QStringLiteral("select * from service"))) {
        const QString number = h.value(QStringLiteral("SERV_NO")).toString();
        const auto lines = c.rows(QStringLiteral("select * from service1 where serv_no = :n"), {{"n", number}});
        const QVariantMap stored = DocumentStore::valuesOf(QStringLiteral("service"), h);
        const QVariantMap worked = JobDocument::description().amounts(stored, lines);
        for (auto it = worked.constBegin(); it != worked.constEnd(); ++it)
            QVERIFY2(qAbs(stored.value(it.key()).toDouble() - it.value().toDouble()) < 0.00005,
                     qPrintable(number + QLatin1Char(' ') + it.key()));
    }

}

RODANZA_TEST(DemoJobsTest)
#include "DemoJobsTest.moc"
