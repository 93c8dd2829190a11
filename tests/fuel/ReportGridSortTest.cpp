#include "FuelFixture.h"
#include "GridDriving.h"
#include "TempDatabase.h"
#include "TestMain.h"

#include "core/AppTexts.h"
#include "fuel/Trep_fuel.h"
#include "report/ReportPreview.h"

#include <QTableView>
#include <QTest>

// A report grid sorts by a click on a column header and keeps the statement's order until then;
// what a row of the grid says, and what is printed, follow the order shown.
class ReportGridSortTest : public QObject
{
    Q_OBJECT
private slots:
    void headerClickSortsWhatIsShownAndPrinted();
};

namespace {
QStringList column(Trep_fuel *w, const QString &name)
{
    QStringList out;
    for (int r = 0; r < w->rowCount(); ++r)
        out << w->cell(r, name);
    return out;
}
} // namespace

void ReportGridSortTest::headerClickSortsWhatIsShownAndPrinted()
{
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    FuelFixture::open(c);
    FuelFixture::dispensing(c, "V10", "101", "02/01/2569", 9.5, QStringLiteral("ดีเซล"), 950, 959.5);
    FuelFixture::dispensing(c, "V2", "101", "01/02/2569", 120, QStringLiteral("เบนซิน"), 1200, 1320);
    FuelFixture::dispensing(c, "V3", "101", "31/12/2568", 30, QStringLiteral("แก๊สโซฮอล์ 95"), 100, 130);

    QVector<Report::ReportDocument> previews;
    ReportPreview::setHook([&](const Report::ReportDocument &d) { previews << d; });
    auto *w = new Trep_fuel;
    w->resize(900, 600);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    w->process();
    // The statement's order (fuel types by code point, as the engines order text) until a header
    // is clicked.
    QCOMPARE(column(w, "PRO_NO"), (QStringList{"V10", "V2", "V3"}));

    // A header that is not there would click whatever column is first.
    const int dateColumn = GridDriving::columnOf(w->grid(), QStringLiteral("วันที่ใช้"));
    const int litresColumn = GridDriving::columnOf(w->grid(), QStringLiteral("จำนวน / ลิตร"));
    QVERIFY(dateColumn >= 0 && litresColumn >= 0);
    GridDriving::clickHeader(w->grid(), dateColumn);
    QCOMPARE(column(w, "FUEL_DATE"), (QStringList{"31/12/2568", "02/01/2569", "01/02/2569"}));
    GridDriving::clickHeader(w->grid(), litresColumn);
    QCOMPARE(column(w, "FUEL_COUNT").first().toDouble(), 9.5);
    GridDriving::clickHeader(w->grid(), litresColumn);
    QCOMPARE(column(w, "PRO_NO"), (QStringList{"V2", "V3", "V10"}));
    // What is printed is what is shown.
    w->printReport(1);
    QCOMPARE(previews.last().allTexts("pro_no"), (QStringList{"V2", "V3", "V10"}));
    // Running again keeps the chosen order.
    w->process();
    QCOMPARE(column(w, "PRO_NO"), (QStringList{"V2", "V3", "V10"}));
    ReportPreview::setHook(nullptr);
    w->close();
}

RODANZA_TEST(ReportGridSortTest)
#include "ReportGridSortTest.moc"
