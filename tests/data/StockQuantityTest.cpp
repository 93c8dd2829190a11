/*
 * Checks that StockQuantity works out a part's stock on hand from the product register's
 * pro_total, plus its order1 purchase lines and minus its service1 job lines, each line counting
 * only by its stk_post flag. Every database case opens a fresh TempDatabase through a Connection,
 * writes rows with execWrite, then asks the same question three ways: partOnHand for one code,
 * allOnHand as a map by code, and the partsWithOnHandSql statement run directly. onHandAfter is
 * checked on its own, without a database, for what a changed line leaves on hand.
 */
#include "TempDatabase.h"
#include "TestMain.h"

#include "data/Connection.h"
#include "data/StockQuantity.h"

#include <QTest>

// A line of a purchase (order1) or a job (service1): quantity and stock flag.
struct StockLine
{
    // Quantity on the line; the rows below use fractions too.
    double qty;
    // Written to stk_post. In the rows below, 2 on a purchase and 1 on a job line count, while 0
    // on either counts nothing.
    double post;
};
// Registers the vector with Qt's meta-type system so it can serve as a QTest data column.
Q_DECLARE_METATYPE(QVector<StockLine>)

class StockQuantityTest : public QObject
{
    Q_OBJECT
private slots:
    void onHand_data();
    void onHand();
    void wholeListMatchesOnePart();
    void letterCaseIsOneCode();
    void onHandAfterLineChange_data();
    void onHandAfterLineChange();
};

// Worked rows: with no opening, 10 bought and 3 used give 7; 1.5 + 2 + 3.5 - 1 - 0.5 gives 5.5; an
// opening of 2 less a counted job line of 3 gives -1, so the result may go below zero.
void StockQuantityTest::onHand_data()
{
    QTest::addColumn<QVariant>("opening");
    QTest::addColumn<QVector<StockLine>>("bought");
    QTest::addColumn<QVector<StockLine>>("used");
    QTest::addColumn<double>("expected");

    // A default QVariant is null, so pro_total is written without a value; the second row expects
    // that to count as 0.
    const QVariant none;
    QTest::newRow("opening only") << QVariant(5.0) << QVector<StockLine>{} << QVector<StockLine>{} << 5.0;
    QTest::newRow("empty opening, no lines") << none << QVector<StockLine>{} << QVector<StockLine>{} << 0.0;
    QTest::newRow("10 bought, 3 used") << none << QVector<StockLine>{{10, 2}} << QVector<StockLine>{{3, 1}} << 7.0;
    QTest::newRow("purchase outside register adds nothing")
        << QVariant(1.0) << QVector<StockLine>{{10, 2}, {4, 0}} << QVector<StockLine>{} << 11.0;
    QTest::newRow("service charge line takes nothing")
        << QVariant(2.0) << QVector<StockLine>{} << QVector<StockLine>{{3, 1}, {5, 0}} << -1.0;
    QTest::newRow("several lines of each")
        << QVariant(1.5) << QVector<StockLine>{{2, 2}, {3.5, 2}} << QVector<StockLine>{{1, 1}, {0.5, 1}} << 5.5;
}

void StockQuantityTest::onHand()
{
    QFETCH(QVariant, opening);
    QFETCH(QVector<StockLine>, bought);
    QFETCH(QVector<StockLine>, used);
    QFETCH(double, expected);

    TempDatabase db;
    Connection c(QStringLiteral("t_stock"));
    c.open(db.path());
    // The opening goes through a bound value so that a null QVariant reaches the column as no
    // value.
    c.execWrite(QStringLiteral("insert into product (pro_no, pro_name, pro_total) values (:n, :m, :t)"),
                {{"n", "P1"}, {"m", "part"}, {"t", opening}});
    // Lines of another part must not leak in.
    c.execWrite(QStringLiteral("insert into product (pro_no, pro_name, pro_total) values ('P2', 'other', 100)"));
    c.execWrite(QStringLiteral("insert into order1 (pro_no, pro_qty, stk_post) values ('P2', 50, 2)"));
    for (const StockLine &l : bought)
        c.execWrite(QStringLiteral("insert into order1 (pro_no, pro_qty, stk_post) values ('P1', :q, :s)"),
                    {{"q", l.qty}, {"s", l.post}});
    for (const StockLine &l : used)
        c.execWrite(QStringLiteral("insert into service1 (spr_no, qty, stk_post) values ('P1', :q, :s)"),
                    {{"q", l.qty}, {"s", l.post}});

    // All three answers must agree, and P2's 100 plus its one purchase of 50 must come to 150
    // whatever P1's lines are.
    QCOMPARE(StockQuantity::partOnHand(c, QStringLiteral("P1")), expected);
    const auto all = StockQuantity::allOnHand(c);
    QCOMPARE(all.value(QStringLiteral("P1")), expected);
    QCOMPARE(all.value(QStringLiteral("P2")), 150.0);
}

void StockQuantityTest::wholeListMatchesOnePart()
{
    TempDatabase db;
    Connection c(QStringLiteral("t_stock"));
    c.open(db.path());
    // X9 has no product row, only this purchase line.
    c.execWrite(QStringLiteral("insert into order1 (pro_no, pro_qty, stk_post) values ('X9', 4, 2)"));
    // A code outside the register still counts its lines, from 0.
    QCOMPARE(StockQuantity::partOnHand(c, QStringLiteral("X9")), 4.0);
    // The list form keeps every product row once, in the order asked for.
    c.execWrite(QStringLiteral("insert into product (pro_no, pro_name) values ('B', 'b'), ('A', 'a')"));
    c.execWrite(QStringLiteral("insert into service1 (spr_no, qty, stk_post) values ('A', 1, 1), ('A', 2, 1)"));
    // The statement is left open for an order clause and names the register p; its rows carry
    // pro_no and on_hand. Two rows means X9, which has a line but no register row, is not listed.
    const auto rows = c.rows(StockQuantity::partsWithOnHandSql() + QStringLiteral(" order by p.pro_no "));
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].value(QStringLiteral("pro_no")).toString(), QStringLiteral("A"));
    // A has no opening and two counted job lines, 0 - 1 - 2 = -3; B has no lines at all and still
    // shows 0.
    QCOMPARE(rows[0].value(QStringLiteral("on_hand")).toDouble(), -3.0);
    QCOMPARE(rows[1].value(QStringLiteral("on_hand")).toDouble(), 0.0);
}

// "ab-12" and "AB-12" are one part: its lines count whatever letter case they were typed in,
// for one part and for the list alike, and the register cannot hold the code twice.
void StockQuantityTest::letterCaseIsOneCode()
{
    TempDatabase db;
    Connection c(QStringLiteral("t_stock"));
    c.open(db.path());
    c.execWrite(QStringLiteral("insert into product (pro_no, pro_name, pro_total) values ('AB-12', 'part', 1)"));
    c.execWrite(QStringLiteral("insert into order1 (pro_no, pro_qty, stk_post) values ('ab-12', 10, 2), ('AB-12', 5, 2)"));
    c.execWrite(QStringLiteral("insert into service1 (spr_no, qty, stk_post) values ('Ab-12', 3, 1), ('AB-12', 1, 1)"));
    // 1 + 10 + 5 - 3 - 1 = 12, with the code looked up in either letter case.
    QCOMPARE(StockQuantity::partOnHand(c, QStringLiteral("AB-12")), 12.0);
    QCOMPARE(StockQuantity::partOnHand(c, QStringLiteral("ab-12")), 12.0);
    QCOMPARE(StockQuantity::allOnHand(c).value(QStringLiteral("AB-12")), 12.0);
    // The register must reject the second code with a DbError of kind Duplicate; reaching QFAIL
    // means it was written.
    try {
        c.execWrite(QStringLiteral("insert into product (pro_no, pro_name) values ('ab-12', 'again')"));
        QFAIL("a second part whose code differs only in letter case was taken");
    } catch (const DbError &e) {
        QCOMPARE(e.kind(), DbError::Kind::Duplicate);
    }
    // The part's row is found by the code in any letter case, and held.
    Transaction t(c);
    // lockPart runs inside the open Transaction; it reports true when it finds and holds the row,
    // false for a code that is not in the register.
    QVERIFY(StockQuantity::lockPart(c, QStringLiteral("ab-12")));
    QVERIFY(!StockQuantity::lockPart(c, QStringLiteral("XX")));
}

// Worked rows: taking out, 4 on hand with a line raised from 2 to 6 gives 4 + 2 - 6 = 0; bringing
// in, 5 on hand with a purchase cut from 10 to 2 gives 5 - 10 + 2 = -3. A deleted line is given as
// a new quantity of 0.
void StockQuantityTest::onHandAfterLineChange_data()
{
    QTest::addColumn<int>("effect");
    QTest::addColumn<double>("onHand");
    QTest::addColumn<double>("oldQty");
    QTest::addColumn<double>("newQty");
    QTest::addColumn<double>("after");
    // The enum is carried as int in the data columns and turned back into a LineEffect when
    // fetched.
    const int out = int(StockQuantity::LineEffect::TakesOut), in = int(StockQuantity::LineEffect::BringsIn);
    QTest::newRow("job line of 5 from 5") << out << 5.0 << 0.0 << 5.0 << 0.0;
    QTest::newRow("job line of 6 from 5") << out << 5.0 << 0.0 << 6.0 << -1.0;
    QTest::newRow("job line 2 -> 6 with 4 left") << out << 4.0 << 2.0 << 6.0 << 0.0;
    QTest::newRow("job line deleted") << out << 0.0 << 3.0 << 0.0 << 3.0;
    QTest::newRow("purchase 10 -> 2 with 5 on hand") << in << 5.0 << 10.0 << 2.0 << -3.0;
    QTest::newRow("purchase 10 -> 6 with 5 on hand") << in << 5.0 << 10.0 << 6.0 << 1.0;
    QTest::newRow("fractions without drift") << out << 0.3 << 0.1 << 0.4 << 0.0;
}

void StockQuantityTest::onHandAfterLineChange()
{
    QFETCH(int, effect);
    QFETCH(double, onHand);
    QFETCH(double, oldQty);
    QFETCH(double, newQty);
    QFETCH(double, after);
    QCOMPARE(StockQuantity::onHandAfter(onHand, StockQuantity::LineEffect(effect), oldQty, newQty), after);
}

RODANZA_TEST(StockQuantityTest)
#include "StockQuantityTest.moc"
