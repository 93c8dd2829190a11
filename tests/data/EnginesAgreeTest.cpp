#include "TempDatabase.h"
#include "TestMain.h"

#include "data/Connection.h"
#include "data/FuelQuantity.h"
#include "data/Schema.h"
#include "data/StockQuantity.h"
#include "report/ReportRow.h"

#include <QSqlQuery>
#include <QTest>

// Where the two engines would differ, the data layer makes them give the same answer. Each test
// runs on the file and, in the _postgres run, on a server whose own collation is Thai.
class EnginesAgreeTest : public QObject
{
    Q_OBJECT
private slots:
    void textSortsAndMatchesAlike_data();
    void textSortsAndMatchesAlike();
    void emptyTextIsNotNullAndNullReadsEmpty();
    void widthsAreNotEnforced();
    void workedOutQuantitiesAreExact();
};

namespace {

QStringList names(Connection &c, const QString &sql, const SqlParams &params = {})
{
    QStringList out;
    for (const QSqlRecord &r : c.rows(sql, params))
        out << r.value(0).toString();
    return out;
}

void addPeople(Connection &c, const QStringList &names)
{
    int n = 0;
    for (const QString &name : names)
        Schema::insertRow(c, QStringLiteral("person"),
                          {{QStringLiteral("PER_NO"), QStringLiteral("P%1").arg(n++)}, {QStringLiteral("PER_NAME"), name}});
}

} // namespace

void EnginesAgreeTest::textSortsAndMatchesAlike_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("param");
    QTest::addColumn<QStringList>("expected");
    // By code point: blank, capitals, small letters, then Thai with its leading vowels where
    // they stand (a Thai collation would sort เก by its ก before ขา, and Latin after Thai).
    QTest::newRow("order") << "select per_name from person order by per_name" << QString()
                           << QStringList{" z", "A", "B", "a", "b", "äb", "ขา", "เก"};
    QTest::newRow("like respects case") << "select per_name from person where per_name like :p order by per_name"
                                        << "a%" << QStringList{"a"};
    QTest::newRow("= respects case") << "select per_name from person where per_name = :p" << "b" << QStringList{"b"};
    QTest::newRow("lower folds ASCII") << "select per_name from person where lower(per_name) = :p order by per_name"
                                       << "b" << QStringList{"B", "b"};
    QTest::newRow("upper folds ASCII") << "select upper(per_name) from person where per_name = :p" << "äb"
                                       << QStringList{"äB"};
    QTest::newRow("range of text") << "select per_name from person where per_name between :p and 'b' order by per_name"
                                   << "B" << QStringList{"B", "a", "b"};
    QTest::newRow("Thai value") << "select per_name from person where per_name = :p" << "ขา" << QStringList{"ขา"};
    QTest::newRow("nothing found") << "select per_name from person where per_name = :p" << "ค" << QStringList{};
    QTest::newRow("quoted colon, name twice")
        << "select per_name from person where per_name <> ':p' and (per_name = :p or per_name = :p)" << "B"
        << QStringList{"B"};
}

void EnginesAgreeTest::textSortsAndMatchesAlike()
{
    QFETCH(QString, sql);
    QFETCH(QString, param);
    QFETCH(QStringList, expected);
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    c.open(db.path());
    addPeople(c, {QStringLiteral("b"), QStringLiteral("B"), QStringLiteral("a"), QStringLiteral("ขา"),
                  QStringLiteral("A"), QStringLiteral(" z"), QStringLiteral("เก"), QStringLiteral("äb")});
    const SqlParams params = param.isNull() ? SqlParams{} : SqlParams{{QStringLiteral("p"), param}};
    QCOMPARE(names(c, sql, params), expected);
    // The short read of one column (the document windows' numbers) takes its own way on each engine.
    QCOMPARE(c.texts(sql, params), expected);
}

void EnginesAgreeTest::emptyTextIsNotNullAndNullReadsEmpty()
{
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    c.open(db.path());
    // A box that was never typed in gives a null text: written as empty text, never NULL.
    c.execWrite(QStringLiteral("insert into person (per_no, per_name) values (:pno, :pname)"),
                {{QStringLiteral("pno"), QStringLiteral("P1")}, {QStringLiteral("pname"), QString()}});
    QCOMPARE(c.scalar(QStringLiteral("select count(*) from person where per_name = ''")).toInt(), 1);
    QCOMPARE(c.scalar(QStringLiteral("select count(*) from person where per_name is null")).toInt(), 0);
    // A number column no window writes stays NULL, and reads as empty text, not as 0.
    c.execWrite(QStringLiteral("insert into use (pro_no, use_date) values ('V1', '01/01/2567')"));
    QCOMPARE(c.scalar(QStringLiteral("select meter_count from use")).toString(), QString());
    QCOMPARE(c.rows(QStringLiteral("select meter_count from use")).first().value(0).toString(), QString());
    QSqlQuery q = c.exec(QStringLiteral("select meter_count, pro_no from use"));
    const Report::ReportRows rows = Report::rowsFromQuery(q);
    QCOMPARE(rows.first().text(QStringLiteral("meter_count")), QString());
    QCOMPARE(rows.first().text(QStringLiteral("pro_no")), QStringLiteral("V1"));
}

void EnginesAgreeTest::widthsAreNotEnforced()
{
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    c.open(db.path());
    // PER_NO is declared 10 wide; the file never refused a longer text, and neither does the server.
    const QString code = QString(40, QLatin1Char('9'));
    Schema::insertRow(c, QStringLiteral("person"), {{QStringLiteral("PER_NO"), code}});
    QCOMPARE(c.scalar(QStringLiteral("select per_no from person")).toString(), code);
}

void EnginesAgreeTest::workedOutQuantitiesAreExact()
{
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    c.open(db.path());
    // 0.7 bought in three lines, 0.4 used: in doubles not 0.3, whatever the order of adding.
    Schema::insertRow(c, QStringLiteral("product"), {{QStringLiteral("PRO_NO"), QStringLiteral("P1")}, {QStringLiteral("PRO_RORDER"), 0.3}});
    for (double q : {0.1, 0.2, 0.4})
        Schema::insertRow(c, QStringLiteral("order1"),
                          {{QStringLiteral("PRO_NO"), QStringLiteral("P1")}, {QStringLiteral("PRO_QTY"), q}, {QStringLiteral("STK_POST"), 2}});
    Schema::insertRow(c, QStringLiteral("service1"),
                      {{QStringLiteral("SPR_NO"), QStringLiteral("P1")}, {QStringLiteral("QTY"), 0.4}, {QStringLiteral("STK_POST"), 1}});
    QCOMPARE(StockQuantity::partOnHand(c, QStringLiteral("P1")), 0.3); // exact: QCOMPARE is fuzzy for doubles
    QVERIFY(StockQuantity::partOnHand(c, QStringLiteral("P1")) == 0.3);
    QVERIFY(StockQuantity::allOnHand(c).value(QStringLiteral("P1")) == 0.3);
    // At the re-order level, not under it.
    QCOMPARE(c.scalar(QStringLiteral(" select count(*) from product p ") + StockQuantity::onHandJoins()
                      + QStringLiteral(" where ") + StockQuantity::onHandExpression() + QStringLiteral(" < p.pro_rorder "))
                 .toInt(),
             0);

    Schema::insertRow(c, QStringLiteral("tank_fuel"), {{QStringLiteral("TANK_FUEL_NO"), QStringLiteral("T1")}});
    for (double l : {0.1, 0.2, 0.4})
        Schema::insertRow(c, QStringLiteral("fill"), {{QStringLiteral("PRO_NO"), QStringLiteral("T1")}, {QStringLiteral("FUEL_COUNT"), l}});
    Schema::insertRow(c, QStringLiteral("fuel"), {{QStringLiteral("TANK_NO"), QStringLiteral("T1")}, {QStringLiteral("FUEL_COUNT"), 0.4}});
    QVERIFY(FuelQuantity::tankLitres(c, QStringLiteral("T1")) == 0.3);
    QVERIFY(FuelQuantity::allTanks(c).value(QStringLiteral("T1")) == 0.3);
}

RODANZA_TEST(EnginesAgreeTest)
#include "EnginesAgreeTest.moc"
