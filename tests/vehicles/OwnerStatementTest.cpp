/*
 * Checks the monthly owner cost statement: the figures per owner from the query, the totals
 * printed in the report document, the window that runs and previews it, and the command line that
 * writes it to PDF. Every test fills the same fixture for January 2569 (2026) and asks at 30 baht
 * a litre, so the expected numbers can be worked out by hand from the rows in the fixture. Rows
 * are put in through Schema::insertRow with both the typed text date and its parsed date column.
 */
#include "ScriptedPrompts.h"
#include "TempDatabase.h"
#include "TestMain.h"
#include "VehicleFixture.h"

#include "core/NumberFormat.h"
#include "core/ThaiDate.h"
#include "data/Schema.h"
#include "report/ReportCommand.h"
#include "report/ReportEngine.h"
#include "report/ReportPreview.h"
#include "vehicles/OwnerStatement.h"
#include "ui/ThaiDatePicker.h"
#include "vehicles/Trep_owner_month.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QPushButton>
#include <QLabel>
#include <QTest>

using namespace OwnerStatement;

namespace {
// Text that does not parse as a Thai date becomes zeroDate(), so the parsed-date column is never
// left null.
QDate day(const QString &text) { return thaidate::parseThaiDate(text).value_or(zeroDate()); }

void use(Connection &c, const QString &vehicle, const QString &date, const QString &begin, const QString &end)
{
    // Meter readings go in as text; the statement works the distance out from end minus begin.
    Schema::insertRow(c, QStringLiteral("use"),
                      {{"PRO_NO", vehicle}, {"USE_DATE", date}, {"EUSE_DATE", day(date)}, {"METER_BEG", begin},
                       {"METER_END", end}});
}

void fuel(Connection &c, const QString &vehicle, const QString &date, double litres)
{
    Schema::insertRow(c, QStringLiteral("fuel"),
                      {{"PRO_NO", vehicle}, {"FUEL_DATE", date}, {"EFUEL_DATE", day(date)}, {"FUEL_COUNT", litres}});
}

void job(Connection &c, const QString &number, const QString &owner, const QString &date, double total)
{
    // PROCESS 0 is used for every job here; all three fixture jobs carry it.
    Schema::insertRow(c, QStringLiteral("service"),
                      {{"SERV_NO", number}, {"CUST_NO", owner}, {"SERV_DATE", date}, {"TOTAL", total}, {"PROCESS", 0}});
}

// January 2569: the office C1 runs V1 and V2, the school C2 runs V3; C3 has nothing and C4 only
// a repair job. Rows of December and February, and a backwards reading, must not count.
void fixture(Connection &c)
{
    VehicleFixture::owner(c, "C1", QStringLiteral("สำนักปลัด"));
    VehicleFixture::owner(c, "C2", QStringLiteral("โรงเรียนเทศบาล"));
    VehicleFixture::owner(c, "C3", QStringLiteral("กองช่าง"));
    VehicleFixture::owner(c, "C4", QStringLiteral("กองคลัง"));
    VehicleFixture::vehicle(c, "V1", QStringLiteral("กระบะ"), {{"PRO_CUST", "C1"}});
    VehicleFixture::vehicle(c, "V2", QStringLiteral("รถตู้"), {{"PRO_CUST", "C1"}});
    VehicleFixture::vehicle(c, "V3", QStringLiteral("รถบัส"), {{"PRO_CUST", "C2"}});
    // V1 gives 120 + 80 = 200 km over two uses, which is the whole of C1's distance.
    use(c, "V1", "05/01/2569", "1000", "1120");
    use(c, "V1", "06/01/2569", "1120", "1200");
    // Counts toward C1's three uses, but adds 0 km instead of -50, so C1 keeps 200 km.
    use(c, "V2", "10/01/2569", "500", "450"); // a use, but no distance
    use(c, "V3", "31/01/2569", "70000", "70300");
    // December and February rows fall outside the month, so V3 keeps only 300 km and 60 litres.
    use(c, "V3", "31/12/2568", "69000", "69500");
    use(c, "V3", "01/02/2569", "70300", "70900");
    fuel(c, "V1", "05/01/2569", 20);
    fuel(c, "V2", "10/01/2569", 12.5);
    fuel(c, "V3", "31/01/2569", 60);
    fuel(c, "V3", "01/02/2569", 99);
    job(c, "J1", "C1", "15/01/2569", 1500);
    job(c, "J2", "C4", "16/01/2569", 800.25);
    // February, so C1's job amount stays at 1,500.
    job(c, "J3", "C1", "01/02/2569", 9999);
}

// 1 to 31 January 2026 is the month 01/01/2569 to 31/01/2569. An empty owner means every owner.
Criteria january(std::optional<QString> owner = std::nullopt)
{
    Criteria cr;
    cr.from = QDate(2026, 1, 1);
    cr.to = QDate(2026, 1, 31);
    cr.pricePerLitre = 30;
    cr.owner = std::move(owner);
    return cr;
}

QStringList line(const Report::ReportRow &r)
{
    QStringList out{r.text("CUST_NO")};
    for (const char *col : {"VEHICLES", "USES", "DISTANCE", "LITRES", "FUEL_COST", "JOBS", "JOB_AMOUNT",
                            "COST_PER_KM"})
        out << (r.text(QString::fromLatin1(col)).isEmpty() ? QStringLiteral("-")
                                                            : QString::number(r.value(QString::fromLatin1(col)).toDouble()));
    return out;
}
} // namespace

class OwnerStatementTest : public QObject
{
    Q_OBJECT
private slots:
    void figuresPerOwner_data();
    void figuresPerOwner();
    void printedTotalsAreTheSumsOfTheLines();
    void windowRunsAndPrints();
    void commandWritesTheStatement();
};

void OwnerStatementTest::figuresPerOwner_data()
{
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QVector<QStringList>>("lines");
    // C1: 200 km, 32.5 litres = 975 baht, one job of 1,500: (975 + 1500) / 200 = 12.375 a km.
    const QStringList c1 = {"C1", "2", "3", "200", "32.5", "975", "1", "1500", "12.375"};
    // C2: 60 litres × 30 = 1,800 baht over 300 km gives 6 a km, with no jobs.
    const QStringList c2 = {"C2", "1", "1", "300", "60", "1800", "0", "0", "6"};
    // C4 has a job but no distance, so its cost per km is left empty and shows as "-".
    const QStringList c4 = {"C4", "0", "0", "0", "0", "0", "1", "800.25", "-"};
    // C3 has nothing in January and gets no line. The lines come in code order: C1, C2, C4.
    QTest::newRow("every owner with something") << QString() << QVector<QStringList>{c1, c2, c4};
    QTest::newRow("one owner") << QStringLiteral("C2") << QVector<QStringList>{c2};
    QTest::newRow("an owner with nothing") << QStringLiteral("C3") << QVector<QStringList>{};
}

void OwnerStatementTest::figuresPerOwner()
{
    QFETCH(QString, owner);
    QFETCH(QVector<QStringList>, lines);
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    VehicleFixture::open(c);
    fixture(c);
    const Report::ReportRows rows
        = Report::run(c, query(c, january(owner.isEmpty() ? std::nullopt : std::optional<QString>(owner))));
    QVector<QStringList> got;
    for (const auto &r : rows)
        got << line(r);
    QCOMPARE(got, lines);
}

void OwnerStatementTest::printedTotalsAreTheSumsOfTheLines()
{
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    VehicleFixture::open(c);
    fixture(c);
    // The rows are run once and then handed to report(), so the document's totals are checked
    // against the very rows it was made from.
    const Report::ReportRows rows = Report::run(c, query(c, january()));
    const Report::ReportDocument doc = report(january(), rows);
    const auto sumOf = [&](const QString &column) {
        double s = 0;
        for (const auto &r : rows)
            s += r.number(column);
        return s;
    };
    const QString amount = QStringLiteral("##,###,##0.00");
    QCOMPARE(doc.allTexts("total_vehicles"), QStringList{formatNumber(sumOf("VEHICLES"), "###,##0")});
    // 3 + 1 + 0 uses.
    QCOMPARE(doc.allTexts("total_uses"), QStringList{"4"});
    QCOMPARE(doc.allTexts("total_distance"), QStringList{formatNumber(sumOf("DISTANCE"), "###,##0")});
    QCOMPARE(doc.allTexts("total_litres"), QStringList{formatNumber(sumOf("LITRES"), amount)});
    // 975 + 1,800 + 0 baht of fuel.
    QCOMPARE(doc.allTexts("total_fuel_cost"), QStringList{"2,775.00"});
    QCOMPARE(doc.allTexts("total_job_amount"), QStringList{formatNumber(sumOf("JOB_AMOUNT"), amount)});
    // The cost per km of the whole is that of the sums: (2,775 + 2,300.25) / 500.
    QCOMPARE(doc.allTexts("total_cost_per_km"), QStringList{"10.15"});
    QCOMPARE(doc.allTexts("cust_name"),
             (QStringList{QStringLiteral("สำนักปลัด"), QStringLiteral("โรงเรียนเทศบาล"), QStringLiteral("กองคลัง")}));
    // The heading gives the period in Buddhist-era dates.
    QVERIFY(doc.pageText(0).contains(QStringLiteral("ตั้งแต่วันที่ 01/01/2569 ถึง 31/01/2569")));
}

void OwnerStatementTest::windowRunsAndPrints()
{
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    VehicleFixture::open(c);
    fixture(c);
    QVector<Report::ReportDocument> previews;
    // The hook takes every previewed document instead of showing a preview window, and it is
    // cleared at the end so that later tests see no hook.
    ReportPreview::setHook([&](const Report::ReportDocument &d) { previews << d; });
    auto *w = new Trep_owner_month;
    w->show();
    QCOMPARE(w->windowTitle(), QStringLiteral(" สรุปค่าใช้จ่ายพาหนะ ตามผู้ครอบครอง / หน่วยงาน"));
    QCOMPARE(w->ownerList()->itemText(0), QStringLiteral("ทั้งหมด"));
    // The "all" entry plus the four owners.
    QCOMPARE(w->ownerList()->count(), 5);
    // A new start takes the end to its month's last day.
    w->fromPicker()->setDate(QDate(2026, 1, 1));
    QCOMPARE(w->toPicker()->date(), QDate(2026, 1, 31));
    w->priceBox()->setValue(30);
    QTest::mouseClick(w->button("processButton"), Qt::LeftButton);
    QCOMPARE(w->rowCount(), 3);
    QCOMPARE(w->cell(0, "CUST_NAME"), QStringLiteral("สำนักปลัด"));
    // The repair total is 1,500 + 800.25 from J1 and J2.
    QVERIFY2(w->totalLabel()->text().contains(QStringLiteral("ค่าซ่อม 2,300.25")), qPrintable(w->totalLabel()->text()));
    // Index 0 is "all", then the owners in code order, so index 2 is C2.
    w->ownerList()->setCurrentIndex(2); // C2
    w->process();
    QCOMPARE(w->rowCount(), 1);
    QTest::mouseClick(w->button("print1Button"), Qt::LeftButton);
    QCOMPARE(previews.size(), 1);
    QCOMPARE(previews[0].allTexts("cust_no"), QStringList{"C2"});
    // Only C2's line is printed, so the total cost per km is its own 6.
    QCOMPARE(previews[0].allTexts("total_cost_per_km"), QStringList{"6.00"});
    ReportPreview::setHook(nullptr);
    w->close();
}

void OwnerStatementTest::commandWritesTheStatement()
{
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    VehicleFixture::open(c);
    fixture(c);
    const QString pdf = db.folder() + "statement.pdf";
    // Exit code 0 together with a non-empty file shows the statement was written.
    QCOMPARE(runReportCommand({"report", "owner-statement", "--from", "01/01/2569", "--to", "31/01/2569", "--price",
                               "29.5", "--folder", db.folder(), "--pdf", pdf}),
             0);
    QVERIFY(QFileInfo(pdf).size() > 0);
    // The second run writes to the same PDF path as the first, this time with --force.
    QCOMPARE(runReportCommand({"report", "owner-statement", "--from", "01/01/2569", "--owner", "C1", "--folder",
                               db.folder(), "--pdf", pdf, "--force"}),
             0);
    // A price that is not a number ends with exit code 2.
    QCOMPARE(runReportCommand({"report", "owner-statement", "--price", "free", "--folder", db.folder(), "--pdf", pdf}),
             2);
}

RODANZA_TEST(OwnerStatementTest)
#include "OwnerStatementTest.moc"
