#include "FuelFixture.h"
#include "TempDatabase.h"
#include "TestMain.h"

#include "core/AppTexts.h"
#include "fuel/Trep_fuel.h"
#include "report/ReportPreview.h"

#include <QHeaderView>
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
int section(QTableView *grid, const QString &title)
{
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (grid->model()->headerData(c, Qt::Horizontal).toString() == title)
            return c;
    return -1;
}

void clickHeader(QTableView *grid, int column)
{
    QHeaderView *h = grid->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(column) + 5, 5));
}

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

    clickHeader(w->grid(), section(w->grid(), QStringLiteral("วันที่ใช้")));
    QCOMPARE(column(w, "FUEL_DATE"), (QStringList{"31/12/2568", "02/01/2569", "01/02/2569"}));
    clickHeader(w->grid(), section(w->grid(), QStringLiteral("จำนวน / ลิตร")));
    QCOMPARE(column(w, "FUEL_COUNT").first().toDouble(), 9.5);
    clickHeader(w->grid(), section(w->grid(), QStringLiteral("จำนวน / ลิตร")));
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
