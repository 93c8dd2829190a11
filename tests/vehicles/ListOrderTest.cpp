/*
 * Tests that the vehicle-use list window and the use report put the records of one day in the
 * order they were entered, with records of an earlier day ahead of them.
 */
#include "ScriptedPrompts.h"
#include "TempDatabase.h"
#include "TestMain.h"
#include "VehicleFixture.h"

#include "report/ReportQuery.h"
#include "vehicles/TRef_Use.h"
#include "vehicles/VehicleReports.h"

#include <QLineEdit>
#include <QTest>

// Records of one day come in the order they were entered, on either engine, also after one of
// them was changed (the server stores a changed row anew, and sorts rows that tie as it likes).
class ListOrderTest : public QObject
{
    Q_OBJECT
private slots:
    void recordsOfOneDayKeepTheirOrder();
};

void ListOrderTest::recordsOfOneDayKeepTheirOrder()
{
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    VehicleFixture::open(c);
    VehicleFixture::vehicle(c, QStringLiteral("กท-01"), QStringLiteral("รถตู้ส่วนกลาง"));
    VehicleFixture::use(c, QStringLiteral("กท-01"), QStringLiteral("05/01/2550"), QString(), QStringLiteral("one"));
    VehicleFixture::use(c, QStringLiteral("กท-01"), QStringLiteral("05/01/2550"), QString(), QStringLiteral("two"));
    // Entered third but dated a day earlier, so it must come first: the date decides before entry
    // order does.
    VehicleFixture::use(c, QStringLiteral("กท-01"), QStringLiteral("04/01/2550"), QString(), QStringLiteral("before"));
    VehicleFixture::use(c, QStringLiteral("กท-01"), QStringLiteral("05/01/2550"), QString(), QStringLiteral("three"));
    // Changing the first record of the day makes it the newest stored row where the engine
    // rewrites updated rows, so any order taken from storage or from ties would move it last.
    c.execWrite(QStringLiteral("update use set use_rem = 'changed' where use_for = 'one'"));
    const QStringList expected{"before", "one", "two", "three"};

    ScriptedPrompts prompts;
    auto *w = new TRef_Use;
    w->show();
    // A prefix of the vehicle code, so the search matches every record entered above.
    w->searchEdit()->setText(QStringLiteral("กท"));
    QTest::keyClick(w->searchEdit(), Qt::Key_Return);
    QStringList listed;
    // Each row is selected in turn and its box read, so the list is checked in the order the
    // window shows it.
    for (int r = 0; r < w->recordCount(); ++r) {
        w->setCurrentRow(r);
        listed << w->boxText("USE_FOR");
    }
    w->close();
    QCOMPARE(listed, expected);

    QStringList reported;
    // The range covers both entered days (04/01/2550 and 05/01/2550 in the Buddhist-era form), so
    // the report must show the same four records in the same order as the window.
    for (const auto &row : Report::run(c, VehicleReports::useQuery(QDate(2007, 1, 4), QDate(2007, 1, 5),
                                                                   VehicleReports::UseOrder::Date)))
        reported << row.text(QStringLiteral("use_for"));
    QCOMPARE(reported, expected);
}

RODANZA_TEST(ListOrderTest)
#include "ListOrderTest.moc"
