#include "TempDatabase.h"
#include "TestMain.h"

#include "data/Connection.h"
#include "data/DemoData.h"

#include <QTest>

// The demo at the top of the size the command line accepts (--scale 100).
class DemoScaleTest : public QObject
{
    Q_OBJECT
private slots:
    void largestDemoIsMadeWithDistinctMechanics();
};

void DemoScaleTest::largestDemoIsMadeWithDistinctMechanics()
{
    // The demo is built by the same statements on both engines; its largest size is made for
    // the file (a server gets one by --copy-to-server), and row by row over a socket it would
    // take minutes.
    if (TempDatabase::serverEngine())
        QSKIP("the largest demo is made on the file");
    // Ten years of a large office take minutes; scripts/benchmarks.sh makes it every run.
    if (!qEnvironmentVariableIsSet("RODANZA_LARGE_DEMO"))
        QSKIP("the largest demo takes minutes: RODANZA_LARGE_DEMO=1 makes it");
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    c.open(db.path());
    const DemoData::Summary s = DemoData::fillDemo(c, db.folder(), 100);
    QCOMPARE(s.rows.value(QStringLiteral("project")), 3600);
    // 600 mechanics, more than first and last names can pair: the job window finds them by name.
    QCOMPARE(s.rows.value(QStringLiteral("maker")), 600);
    QCOMPARE(c.scalar(QStringLiteral("select count(distinct mak_name) from maker")).toInt(), 600);
}

RODANZA_TEST(DemoScaleTest)
#include "DemoScaleTest.moc"
