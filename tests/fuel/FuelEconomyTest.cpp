/*
 * Checks the fuel economy report, which turns each vehicle's meter readings in the use table and
 * its dispensing records into monthly distance, litres and km per litre, and flags a month whose
 * rate lies further below the median of the vehicle's own months than a threshold percentage.
 * FuelEconomy::assess is tested on plain VehicleMonth values; FuelEconomyReport::rows and problems
 * run on a database filled by leakFixture. UsageDistance must read number texts the same way in
 * C++ and in SQL, and the Trep_fuel_economy window and the report command are driven end to end,
 * the window's prints caught by a ReportPreview hook.
 */
#include "FuelFixture.h"
#include "ScriptedPrompts.h"
#include "TempDatabase.h"
#include "TestMain.h"

#include "core/FuelEconomy.h"
#include "core/ThaiDate.h"
#include "data/Schema.h"
#include "data/UsageDistance.h"
#include "fuel/FuelEconomyReport.h"
#include "fuel/Trep_fuel_economy.h"
#include "report/ReportCommand.h"
#include "report/ReportEngine.h"
#include "report/ReportPreview.h"
#include "ui/RowsModel.h"
#include "ui/ThaiDatePicker.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>

using namespace FuelEconomyReport;

namespace {
// Writes one use row with both readings as text, so readings that are no number can be stored.
// EUSE_DATE holds the parsed date, or zeroDate() when the text does not parse.
void use(Connection &c, const QString &vehicle, const QString &date, const QString &begin, const QString &end)
{
    Schema::insertRow(c, QStringLiteral("use"),
                      {{"PRO_NO", vehicle}, {"USE_DATE", date},
                       {"EUSE_DATE", thaidate::parseThaiDate(date).value_or(zeroDate())},
                       {"METER_BEG", begin}, {"METER_END", end}});
}

// Two vehicles over January to June 2569, 1,000 km and 100 litres a month (10 km per litre).
// V1 takes 160 litres in May (6.25 km per litre): the leak. V2 has a record whose end reading is
// below its start in March and one whose reading is no number in April; neither counts.
void leakFixture(Connection &c)
{
    FuelFixture::vehicle(c, "V1", QStringLiteral("กระบะ รั่ว"));
    FuelFixture::vehicle(c, "V2", QStringLiteral("รถตู้ ปกติ"));
    for (int m = 1; m <= 6; ++m) {
        // Day 15 of each month, the month padded to two digits: "15/03/2569" for m = 3.
        const QString date = QStringLiteral("15/%1/2569").arg(m, 2, 10, QLatin1Char('0'));
        for (const char *v : {"V1", "V2"}) {
            // Both vehicles get the same readings; month 3, for example, runs from 12000 to 13000.
            const int start = 10000 + (m - 1) * 1000;
            use(c, v, date, QString::number(start), QString::number(start + 1000));
            // 1000 km on 160 litres is V1's 6.25 km per litre in May; every other month has 100
            // litres, 10 km per litre.
            FuelFixture::dispensing(c, v, "101", date, QLatin1String(v) == QLatin1String("V1") && m == 5 ? 160 : 100);
        }
    }
    use(c, "V2", "20/03/2569", "13500", "13400");
    use(c, "V2", "21/04/2569", "14a00", "14500");
}

// Year 2569 in the report's dates is 2026 as a QDate; the threshold is a percentage below the
// median.
Criteria january2569ToJune(double threshold = 20, bool flaggedOnly = false)
{
    return criteria(QDate(2026, 1, 1), QDate(2026, 6, 30), threshold, flaggedOnly);
}

// Lists "vehicle month" for each row carrying flagText, in the order the report returns them.
QStringList flagged(const Report::ReportRows &rows)
{
    QStringList out;
    for (const auto &r : rows)
        if (r.text("FLAG") == flagText)
            out << r.text("PRO_NO") + " " + r.text("MONTH_TEXT");
    return out;
}
} // namespace

class FuelEconomyTest : public QObject
{
    Q_OBJECT
private slots:
    void medianOfTheVehiclesOwnMonths_data();
    void medianOfTheVehiclesOwnMonths();
    void leakIsFlaggedInItsMonthOnly_data();
    void leakIsFlaggedInItsMonthOnly();
    void unreadableReadingsAreProblemsNotDistance();
    void readingsReadHereAsTheEngineReadsThem();
    void windowRunsAndPrintsBothReports();
    void commandWritesTheReport();
};

// Worked median: the rates 10, 8, 12, 9 sort to 8, 9, 10, 12, and the middle two give (9 + 10) / 2
// = 9.5. Two usable months give no median; three do.
void FuelEconomyTest::medianOfTheVehiclesOwnMonths_data()
{
    // Rates per month of one vehicle (0: no figures that month), the month asked about (index
    // into the list), and the median expected (-1: too few months to have one).
    QTest::addColumn<QVector<double>>("rates");
    QTest::addColumn<int>("month");
    QTest::addColumn<double>("median");
    QTest::newRow("two months are too few") << QVector<double>{10, 8} << 1 << -1.0;
    QTest::newRow("three months, odd count") << QVector<double>{10, 8, 12} << 2 << 10.0;
    QTest::newRow("even count takes the middle two") << QVector<double>{10, 8, 12, 9} << 3 << 9.5;
    QTest::newRow("months without figures are left out") << QVector<double>{10, 0, 8, 12} << 3 << 10.0;
    // 0.5 stands for a month of 50 km on 100 litres: too little driving to judge by.
    QTest::newRow("months of little driving are left out") << QVector<double>{10, 0.5, 8, 12} << 3 << 10.0;
    // Month 13 sees months 2 to 13 only: the 100 of month 1 has left the window.
    QVector<double> year(13, 10);
    year[0] = 100;
    year[1] = 100;
    QTest::newRow("twelve months only") << year << 12 << 10.0;
}

void FuelEconomyTest::medianOfTheVehiclesOwnMonths()
{
    QFETCH(QVector<double>, rates);
    QFETCH(int, month);
    QFETCH(double, median);
    QVector<FuelEconomy::VehicleMonth> months;
    // A rate r becomes r × 100 km on 100 litres; a 0 rate becomes a month with neither distance
    // nor litres.
    for (int i = 0; i < rates.size(); ++i)
        months << FuelEconomy::VehicleMonth{QStringLiteral("V1"), FuelEconomy::monthIndex(2569, 1) + i,
                                            rates[i] > 0 ? rates[i] * 100 : 0, rates[i] > 0 ? 100.0 : 0};
    // Another vehicle's months before and after never enter the window.
    months.prepend({QStringLiteral("V0"), FuelEconomy::monthIndex(2569, 1), 1, 1});
    months << FuelEconomy::VehicleMonth{QStringLiteral("V9"), FuelEconomy::monthIndex(2569, 1), 1, 1};
    const auto out = FuelEconomy::assess(months, 20, 0);
    // Index month + 1 because V0's month was put in front; the vehicle check confirms that the
    // entry read belongs to V1.
    const FuelEconomy::Assessed &a = out[month + 1];
    QCOMPARE(a.vehicle, QStringLiteral("V1"));
    QCOMPARE(a.hasMedian, median >= 0);
    if (median >= 0)
        QCOMPARE(a.median, median);
}

void FuelEconomyTest::leakIsFlaggedInItsMonthOnly_data()
{
    QTest::addColumn<double>("threshold");
    QTest::addColumn<bool>("flaggedOnly");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("rows");
    // May of V1 is 37.5 % under its median of 10.
    QTest::newRow("20 %") << 20.0 << false << QStringList{"V1 05/2569"} << 12;
    QTest::newRow("flagged only") << 20.0 << true << QStringList{"V1 05/2569"} << 1;
    QTest::newRow("37.5 % is not more than 37.5 %") << 37.5 << false << QStringList{} << 12;
}

void FuelEconomyTest::leakIsFlaggedInItsMonthOnly()
{
    QFETCH(double, threshold);
    QFETCH(bool, flaggedOnly);
    QFETCH(QStringList, expected);
    QFETCH(int, rows);
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    FuelFixture::open(c);
    leakFixture(c);
    const Report::ReportRows out = FuelEconomyReport::rows(c, january2569ToJune(threshold, flaggedOnly));
    QCOMPARE(out.size(), rows);
    QCOMPARE(flagged(out), expected);
    // Only V1's May row is checked in detail: 1000 km on 160 litres, the median 10 of its six
    // months, and the name taken from the vehicle register.
    for (const auto &r : out) {
        if (r.text("PRO_NO") == QLatin1String("V1") && r.text("MONTH_TEXT") == QLatin1String("05/2569")) {
            QCOMPARE(r.number("KM_PER_LITRE"), 6.25);
            QCOMPARE(r.number("MEDIAN"), 10.0);
            QCOMPARE(r.number("BELOW_PERCENT"), 37.5);
            QCOMPARE(r.text("PRO_NAME"), QStringLiteral("กระบะ รั่ว"));
        }
    }
}

// Worked April for V2: the regular record gives 14000 - 13000 = 1000, the record with 14a00 adds
// nothing, and " 14600 " to "14650.5" adds 50.5, giving 1050.5. March stays 1000 because the
// backwards record is left out rather than subtracted.
void FuelEconomyTest::unreadableReadingsAreProblemsNotDistance()
{
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    FuelFixture::open(c);
    leakFixture(c);
    use(c, "V2", "22/04/2569", " 14600 ", "14650.5"); // blanks around and a fraction count
    use(c, "V2", "23/04/2569", "", "");
    use(c, "V2", "24/04/2569", "1.2.3", "2");
    use(c, "V2", "15/07/2569", "1", "0"); // after the range: not listed
    const Criteria cr = january2569ToJune();
    QHash<QString, double> distance;
    for (const auto &r : FuelEconomyReport::rows(c, cr))
        if (r.text("PRO_NO") == QLatin1String("V2"))
            distance.insert(r.text("MONTH_TEXT"), r.number("DISTANCE"));
    QCOMPARE(distance.value("03/2569"), 1000.0);
    QCOMPARE(distance.value("04/2569"), 1050.5);

    // Problems come in date order, one per record with its reason: an empty reading and "1.2.3"
    // count as no number, like "14a00", and the July record lies outside the range. METER_BEG
    // keeps the text as typed.
    const Report::ReportRows problems = FuelEconomyReport::problems(c, cr);
    QStringList got;
    for (const auto &r : problems)
        got << r.text("USE_DATE") + " " + r.text("PROBLEM");
    QCOMPARE(got, (QStringList{"20/03/2569 " + backwardsText, "21/04/2569 " + notNumberText,
                               "23/04/2569 " + notNumberText, "24/04/2569 " + notNumberText}));
    QCOMPARE(problems[1].text("METER_BEG"), QStringLiteral("14a00"));
}

// The file's sums test the readings in C++, the server's in its statement: both must take the
// same texts for numbers, with the same values.
void FuelEconomyTest::readingsReadHereAsTheEngineReadsThem()
{
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    FuelFixture::open(c);
    // Each text is stored as the start reading of its own record, with end 0. No value is assumed
    // for any of them; only agreement between the two readers is checked.
    const QStringList readings = {"12345", " 12 ", "0012", "12.5", "12.", ".5", "1.2.3", "", " ", "12a",
                                  "1 2", "-5", "+5", "1e3", QStringLiteral("๑๒๓"), "12,000", "\t12", "99999999.25",
                                  // the longest whole number read here, and past it
                                  "999999999999999", " 000999999999999999 ", "9007199254740993"};
    for (const QString &r : readings)
        use(c, "V1", "15/01/2569", r, "0");
    const QString reading = QStringLiteral("meter_beg");
    // Each row returns the raw text and the SQL value, which is null wherever the SQL test rejects
    // the text. plainNumber must have a value for exactly the rows with a non-null SQL value, and
    // the same value.
    const QString sql = QStringLiteral(" select meter_beg, case when %1 then %2 end from use order by use_auto ")
                            .arg(UsageDistance::isNumberTextSql(c, reading), UsageDistance::numberSql(reading));
    int n = 0;
    for (const QSqlRecord &row : c.rows(sql)) {
        const QString text = row.value(0).toString();
        const auto here = UsageDistance::plainNumber(text.toStdString());
        QVERIFY2(here.has_value() == !row.value(1).isNull(), qPrintable(QLatin1Char('"') + text + QLatin1Char('"')));
        if (here)
            QCOMPARE(*here, row.value(1).toDouble());
        ++n;
    }
    // Counting the rows makes sure that every reading came back.
    QCOMPARE(n, readings.size());
}

void FuelEconomyTest::windowRunsAndPrintsBothReports()
{
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    FuelFixture::open(c);
    leakFixture(c);
    QVector<Report::ReportDocument> previews;
    // The hook collects each document a print would preview, so the two clicks leave two documents
    // to inspect; it is cleared before the window closes so it does not outlive this test.
    ReportPreview::setHook([&](const Report::ReportDocument &d) { previews << d; });
    auto *w = new Trep_fuel_economy;
    w->show();
    QCOMPARE(w->windowTitle(), QStringLiteral(" ประสิทธิภาพการใช้เชื้อเพลิง"));
    w->fromPicker()->setDate(QDate(2026, 1, 1));
    w->toPicker()->setDate(QDate(2026, 6, 30));
    w->flaggedOnlyBox()->setChecked(true);
    QTest::mouseClick(w->button("processButton"), Qt::LeftButton);
    // With flagged only, the grid keeps V1's May alone, with litres shown to two decimals. The
    // problems grid holds leakFixture's two bad records, which the second print lists in the same
    // order.
    QCOMPARE(w->economyModel()->rowCount(), 1);
    QCOMPARE(w->economyModel()->text(0, "PRO_NO"), QStringLiteral("V1"));
    QCOMPARE(w->economyModel()->text(0, "KM_PER_LITRE"), QStringLiteral("6.25"));
    QCOMPARE(w->economyModel()->text(0, "LITRES"), QStringLiteral("160.00"));
    QCOMPARE(w->problemsModel()->rowCount(), 2);

    QTest::mouseClick(w->button("print1Button"), Qt::LeftButton);
    QTest::mouseClick(w->button("print2Button"), Qt::LeftButton);
    QCOMPARE(previews.size(), 2);
    QCOMPARE(previews[0].allTexts("month_text"), QStringList{"05/2569"});
    QCOMPARE(previews[0].allTexts("flag"), QStringList{flagText});
    // The first page's heading gives the range as months.
    QVERIFY(previews[0].pageText(0).contains(QStringLiteral("เดือน 01/2569 ถึง 06/2569")));
    QCOMPARE(previews[1].allTexts("problem"), (QStringList{backwardsText, notNumberText}));
    ReportPreview::setHook(nullptr);
    w->close();
}

// Each accepted set of options must exit 0 and leave a non-empty PDF; the file is removed before
// each run so the size check sees only that run's output. A --below that is no number and a --from
// after --to both exit 2.
void FuelEconomyTest::commandWritesTheReport()
{
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    FuelFixture::open(c);
    leakFixture(c);
    const QString pdf = db.folder() + "economy.pdf";
    for (const QStringList &args : {QStringList{"--from", "01/01/2569", "--to", "30/06/2569", "--flagged", "only"},
                                    QStringList{"--from", "01/01/2569", "--below", "30", "--layout", "2"}}) {
        QFile::remove(pdf);
        QCOMPARE(runReportCommand(QStringList{"report", "fuel-economy"} + args
                                  + QStringList{"--folder", db.folder(), "--pdf", pdf}),
                 0);
        QVERIFY(QFileInfo(pdf).size() > 0);
    }
    QCOMPARE(runReportCommand({"report", "fuel-economy", "--below", "much", "--folder", db.folder(), "--pdf", pdf}), 2);
    QCOMPARE(runReportCommand({"report", "fuel-economy", "--from", "01/02/2569", "--to", "01/01/2569", "--folder",
                               db.folder(), "--pdf", pdf}),
             2);
}

RODANZA_TEST(FuelEconomyTest)
#include "FuelEconomyTest.moc"
