/*
 * Tests FuelQuantity's litres per tank. Intake rows in fill, with the tank code in pro_no, add
 * litres, and dispensing rows in fuel, with the code in tank_no, subtract them. litresLeft writes
 * each data row's records beside a second tank T2, then checks tankLitres for T1 and allTanks for
 * both tanks. wholeListInTheTableOrder checks the list statement's order and litres against
 * tankLitres. Rows are written by raw inserts so that null codes and null litres reach the tables.
 */
#include "TempDatabase.h"
#include "TestMain.h"

#include "data/Connection.h"
#include "data/FuelQuantity.h"
#include "data/Schema.h"

#include <QTest>

// Litres booked on a code: intake (fill) or dispensing (fuel).
struct FuelMove
{
    QVariant code; // no value: a record without a tank code at all
    // A null QVariant here is bound as NULL, and such litres count as 0.
    QVariant litres;
};
// Lets QTest columns and QFETCH carry a vector of FuelMove.
Q_DECLARE_METATYPE(QVector<FuelMove>)

class FuelQuantityTest : public QObject
{
    Q_OBJECT
private slots:
    void litresLeft_data();
    void litresLeft();
    void wholeListInTheTableOrder();
};

void FuelQuantityTest::litresLeft_data()
{
    QTest::addColumn<QVector<FuelMove>>("intake");
    QTest::addColumn<QVector<FuelMove>>("dispensed");
    QTest::addColumn<double>("expected"); // for tank "T1"

    // A default QVariant, bound as SQL NULL rather than as empty text.
    const QVariant none;
    QTest::newRow("no intake, no dispensing") << QVector<FuelMove>{} << QVector<FuelMove>{} << 0.0;
    QTest::newRow("1000 in, 250 + 300 out")
        << QVector<FuelMove>{{"T1", 1000.0}} << QVector<FuelMove>{{"T1", 250.0}, {"T1", 300.0}} << 450.0;
    QTest::newRow("more out than in") << QVector<FuelMove>{{"T1", 100.0}} << QVector<FuelMove>{{"T1", 130.5}} << -30.5;
    // Only T1's own rows count: 500 - 20 = 480. The T9, empty, null and NOPE rows change neither
    // T1 nor the tank list.
    QTest::newRow("records naming no tank lower and raise none")
        << QVector<FuelMove>{{"T1", 500.0}, {"T9", 70.0}, {"", 80.0}, {none, 90.0}}
        << QVector<FuelMove>{{"T1", 20.0}, {"", 40.0}, {none, 50.0}, {"NOPE", 60.0}} << 480.0;
    // The code is matched as it is: a record typed in other letters is another tank's.
    QTest::newRow("letter case") << QVector<FuelMove>{{"T1", 10.0}, {"t1", 99.0}} << QVector<FuelMove>{} << 10.0;
    // Null litres add nothing: 40 + null - null gives 40.
    QTest::newRow("empty litres count as 0")
        << QVector<FuelMove>{{"T1", 40.0}, {"T1", none}} << QVector<FuelMove>{{"T1", none}} << 40.0;
    // The expected 0.0 is met only within the 1e-9 tolerance used below.
    QTest::newRow("fractions") << QVector<FuelMove>{{"T1", 0.1}, {"T1", 0.2}} << QVector<FuelMove>{{"T1", 0.3}} << 0.0;
}

void FuelQuantityTest::litresLeft()
{
    QFETCH(QVector<FuelMove>, intake);
    QFETCH(QVector<FuelMove>, dispensed);
    QFETCH(double, expected);

    TempDatabase db;
    Connection c(QStringLiteral("t_fuel"));
    c.open(db.path());
    // A second tank with records of its own, which must not leak into T1's.
    for (const char *code : {"T1", "T2"})
        Schema::insertRow(c, QStringLiteral("tank_fuel"), {{"TANK_FUEL_NO", code}, {"TANK_FUEL_NAME", code}});
    // T2 holds 700 - 200 = 500 litres in every row, and this is checked exactly at the end.
    Schema::insertRow(c, QStringLiteral("fill"), {{"PRO_NO", "T2"}, {"FUEL_COUNT", 700.0}});
    Schema::insertRow(c, QStringLiteral("fuel"), {{"TANK_NO", "T2"}, {"FUEL_COUNT", 200.0}});
    for (const FuelMove &m : intake)
        c.execWrite(QStringLiteral("insert into fill (pro_no, fuel_count) values (:c, :l)"), {{"c", m.code}, {"l", m.litres}});
    for (const FuelMove &m : dispensed)
        c.execWrite(QStringLiteral("insert into fuel (tank_no, fuel_count) values (:c, :l)"), {{"c", m.code}, {"l", m.litres}});

    QVERIFY(qAbs(FuelQuantity::tankLitres(c, QStringLiteral("T1")) - expected) < 1e-9);
    const QHash<QString, double> all = FuelQuantity::allTanks(c);
    // Only tanks in tank_fuel become keys, so codes such as T9 or NOPE from the data never add a
    // third entry.
    QCOMPARE(all.size(), 2);
    QVERIFY(qAbs(all.value(QStringLiteral("T1")) - expected) < 1e-9);
    QCOMPARE(all.value(QStringLiteral("T2")), 500.0);
}

// The list statement gives every tank once, in the table's own order, with its litres.
void FuelQuantityTest::wholeListInTheTableOrder()
{
    TempDatabase db;
    Connection c(QStringLiteral("t_fuel"));
    c.open(db.path());
    for (const char *code : {"B", "A", "C"})
        Schema::insertRow(c, QStringLiteral("tank_fuel"), {{"TANK_FUEL_NO", code}, {"TANK_FUEL_NAME", code}});
    for (int i = 0; i < 3; ++i)
        Schema::insertRow(c, QStringLiteral("fill"), {{"PRO_NO", "A"}, {"FUEL_COUNT", 100.0}});
    Schema::insertRow(c, QStringLiteral("fuel"), {{"TANK_NO", "A"}, {"FUEL_COUNT", 25.0}});
    Schema::insertRow(c, QStringLiteral("fuel"), {{"TANK_NO", "C"}, {"FUEL_COUNT", 5.0}});

    QStringList codes;
    QVector<double> litres;
    // Rows come in tank_fuel's insert order B, A, C. A has 3 x 100 - 25 = 275, B has nothing, and
    // C has only 5 out, so -5. Each row must equal tankLitres for the same code.
    for (const QSqlRecord &r : c.rows(FuelQuantity::tanksWithLitresSql())) {
        codes << r.value(QStringLiteral("TANK_FUEL_NO")).toString();
        litres << r.value(FuelQuantity::litresColumn).toDouble();
        QCOMPARE(litres.last(), FuelQuantity::tankLitres(c, codes.last()));
    }
    QCOMPARE(codes, QStringList({"B", "A", "C"}));
    QCOMPARE(litres, QVector<double>({0.0, 275.0, -5.0}));
}

RODANZA_TEST(FuelQuantityTest)
#include "FuelQuantityTest.moc"
