/*
 * Checks the statement builders in Schema. insertSql and updateSql turn a table description into
 * SQL with named parameters. bindValues turns a loose map of values into the ordered parameter
 * list that those statements expect. The data-driven cases fix the exact text: columns follow the
 * description's order and spelling, and each parameter is "p" plus the lower-cased column name.
 * One case shows that names the description lacks raise std::logic_error, not DbError, and write
 * no row. The last case runs the generated statements against a temporary database to show that
 * they bind and write a wide row.
 */
#include "TempDatabase.h"
#include "TestMain.h"

#include "data/Connection.h"
#include "data/RowInserter.h"
#include "data/Schema.h"

#include <QTest>
#include <stdexcept>

class SchemaStatementsTest : public QObject
{
    Q_OBJECT
private slots:
    void insertSql_data();
    void insertSql();
    void updateSql_data();
    void updateSql();
    void bindValuesFillsTheRest();
    void programmingErrorsAreNotDbErrors();
    void wideRowInsertedAndUpdatedFromTheDescription();
};

void SchemaStatementsTest::insertSql_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QString>("sql");
    // An empty column list means every described column. Each parameter is "p" plus the column
    // name in lower case, so TYPE_NO binds as :ptype_no.
    QTest::newRow("every column") << "type" << QStringList()
                                  << "insert into type (TYPE_NO, TYPE_NAME) values (:ptype_no, :ptype_name)";
    // type_fuel's first column, Type_Fuel_Auto, is left out of the insert so the database numbers
    // it. The other columns keep their mixed-case spelling in the column list, while their
    // parameters are lower-cased.
    QTest::newRow("auto column left to the database")
        << "type_fuel" << QStringList()
        << "insert into type_fuel (Type_Fuel_No, Type_Fuel_Name, Type_Fuel_Desp) "
           "values (:ptype_fuel_no, :ptype_fuel_name, :ptype_fuel_desp)";
    // The table and column names given here are matched whatever their letter case. The statement
    // writes the table name in lower case and the columns in the spelling the description uses, in
    // the order the caller listed them.
    QTest::newRow("listed columns, spelt as described")
        << "SERVICE1" << QStringList{"serv_no", "Qty", "SPR_NO"}
        << "insert into service1 (SERV_NO, QTY, SPR_NO) values (:pserv_no, :pqty, :pspr_no)";
}

void SchemaStatementsTest::insertSql()
{
    QFETCH(QString, table);
    QFETCH(QStringList, columns);
    QFETCH(QString, sql);
    // The data rows give an empty list rather than no argument, so "every column" is reached
    // through the explicit empty list as well.
    QCOMPARE(Schema::insertSql(table, columns), sql);
}

void SchemaStatementsTest::updateSql_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("setColumns");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("keyParams");
    QTest::addColumn<QString>("sql");
    // With no key parameter given, the key binds as its own parameter, so :ptype_no appears once
    // in SET and once in WHERE. The SET list also rewrites the key column with the same value.
    QTest::newRow("every column, key bound as itself")
        << "type" << QStringList() << QStringList{"type_no"} << QStringList()
        << "update type set TYPE_NO = :ptype_no, TYPE_NAME = :ptype_name where TYPE_NO = :ptype_no";
    // A separate key parameter lets WHERE match the old value while SET writes the new one. This
    // is how a row's own code is renamed.
    QTest::newRow("key that the update changes")
        << "brand" << QStringList() << QStringList{"BRAND"} << QStringList{"pold_brand"}
        << "update brand set BRAND = :pbrand where BRAND = :pold_brand";
    // Several keys are joined with "and" in the order given. An empty keyParams list binds each
    // key as itself.
    QTest::newRow("some columns, two keys")
        << "order0" << QStringList{"TOTAL", "TAX", "SUM_TOTAL"} << QStringList{"INV_NO", "OF_NO"} << QStringList()
        << "update order0 set TOTAL = :ptotal, TAX = :ptax, SUM_TOTAL = :psum_total "
           "where INV_NO = :pinv_no and OF_NO = :pof_no";
    // The AUTO column is never in SET, even when every column is requested, but it can still serve
    // as the key. Here the explicit "pauto" equals the default name.
    QTest::newRow("auto column never set") << "service1" << QStringList() << QStringList{"AUTO"}
                                           << QStringList{"pauto"}
                                           << "update service1 set SERV_NO = :pserv_no, QTY = :pqty, "
                                              "SPR_NO = :pspr_no, DESCRIP = :pdescrip, U_NAME = :pu_name, "
                                              "WARN_TERM = :pwarn_term, WARN_DATE = :pwarn_date, "
                                              "P_PERU = :pp_peru, DISC = :pdisc, SUM = :psum, "
                                              "TAX_RATE = :ptax_rate, CUT_STOCK = :pcut_stock, "
                                              "STK_POST = :pstk_post where AUTO = :pauto";
}

void SchemaStatementsTest::updateSql()
{
    QFETCH(QString, table);
    QFETCH(QStringList, setColumns);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, keyParams);
    QFETCH(QString, sql);
    QCOMPARE(Schema::updateSql(table, setColumns, keys, keyParams), sql);
}

void SchemaStatementsTest::bindValuesFillsTheRest()
{
    // Keys in any letter case; columns not given get their type's empty value, in statement order.
    const SqlParams p = Schema::bindValues(QStringLiteral("fill"), {},
                                           QVariantMap{{"pro_no", "T01"}, {"FUEL_COUNT", 12.5}});
    // Parameter names are gathered in order, because the statements depend on position as well as
    // name.
    QStringList names;
    for (const auto &kv : p)
        names << kv.first;
    // These are fill's columns without USE_AUTO, which the database fills, so 11 of its 12 columns
    // remain.
    QCOMPARE(names, QStringList({"puse_no", "puse_date", "peuse_date", "ppro_no", "ppro_name", "ptime_beg",
                                 "pfuel_count", "pper_no", "pstk_post", "pmeter_beg", "pmeter_end"}));
    // Index 3 is ppro_no, given through the lower-case key "pro_no". Index 6 is pfuel_count, given
    // as "FUEL_COUNT".
    QCOMPARE(p.at(3).second, QVariant(QStringLiteral("T01")));
    QCOMPARE(p.at(6).second, QVariant(12.5));
    QCOMPARE(p.at(0).second, QVariant(QString(QLatin1String(""))));  // text
    QVERIFY(!p.at(0).second.isNull());                               // empty, not NULL
    // Index 2, peuse_date, is the date twin of USE_DATE. Left unset, it gets a null value rather
    // than an empty one.
    QVERIFY(p.at(2).second.isNull());                                // date twin
    // Index 8, pstk_post, is an integer column and defaults to 0. Index 9, pmeter_beg, is a float
    // column and defaults to 0.0.
    QCOMPARE(p.at(8).second, QVariant(0));                           // integer
    QCOMPARE(p.at(9).second, QVariant(0.0));                         // float

    // With columns listed, only those are bound, in the listed order. A QVariantHash is accepted
    // as well as a QVariantMap.
    const SqlParams some = Schema::bindValues(QStringLiteral("order0"), {"TOTAL", "INV_NO"},
                                              QVariantHash{{"inv_no", "PO013000001"}});
    QCOMPARE(some.size(), 2);
    // TOTAL had no value, so it gets its float default of 0.0.
    QCOMPARE(some.at(0), (std::pair<QString, QVariant>(QStringLiteral("ptotal"), 0.0)));
    QCOMPARE(some.at(1), (std::pair<QString, QVariant>(QStringLiteral("pinv_no"), QStringLiteral("PO013000001"))));
}

// A name the description lacks is a slip in the code, not a database failure: the windows'
// mapping of DbError to messages must never see it.
void SchemaStatementsTest::programmingErrorsAreNotDbErrors()
{
    // An unknown table is refused.
    QVERIFY_THROWS_EXCEPTION(std::logic_error, Schema::insertSql(QStringLiteral("nosuch")));
    // A misspelt column is refused.
    QVERIFY_THROWS_EXCEPTION(std::logic_error, Schema::insertSql(QStringLiteral("type"), {"TYPE_NOO"}));
    // The same column given twice in different letter case counts as a duplicate, because names
    // match case-insensitively.
    QVERIFY_THROWS_EXCEPTION(std::logic_error, Schema::insertSql(QStringLiteral("type"), {"TYPE_NO", "type_no"}));
    // An update with no key is refused, so a WHERE clause is always built.
    QVERIFY_THROWS_EXCEPTION(std::logic_error, Schema::updateSql(QStringLiteral("type"), {}, {}));
    // There are two key parameters for one key, so the counts must agree.
    QVERIFY_THROWS_EXCEPTION(std::logic_error,
                             Schema::updateSql(QStringLiteral("type"), {}, {"TYPE_NO"}, {"pa", "pb"}));
    // A key that is not a described column is refused like any other unknown name.
    QVERIFY_THROWS_EXCEPTION(std::logic_error, Schema::updateSql(QStringLiteral("type"), {}, {"NAME"}));
    // A misspelt key, a value for a column the statement does not name, one column given twice.
    QVERIFY_THROWS_EXCEPTION(std::logic_error,
                             Schema::bindValues(QStringLiteral("type"), {}, QVariantMap{{"TYPE_NOO", "1"}}));
    QVERIFY_THROWS_EXCEPTION(std::logic_error, Schema::bindValues(QStringLiteral("type"), {"TYPE_NO"},
                                                                  QVariantMap{{"TYPE_NAME", "x"}}));
    QVERIFY_THROWS_EXCEPTION(std::logic_error, Schema::bindValues(QStringLiteral("type"), {},
                                                                  QVariantMap{{"TYPE_NO", "1"}, {"type_no", "2"}}));

    // The same checks then run against a real database, to show that they fire before anything is
    // written.
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    c.open(db.path());
    // insertRow validates the table and the value names before it writes.
    QVERIFY_THROWS_EXCEPTION(std::logic_error, Schema::insertRow(c, QStringLiteral("nosuch"), {}));
    QVERIFY_THROWS_EXCEPTION(std::logic_error, Schema::insertRow(c, QStringLiteral("type"), {{"TYPE_NOO", "1"}}));
    // RowInserter checks the table in its constructor, and set() checks each column name.
    QVERIFY_THROWS_EXCEPTION(std::logic_error, RowInserter(c, QStringLiteral("nosuch")));
    RowInserter ins(c, QStringLiteral("type"));
    QVERIFY_THROWS_EXCEPTION(std::logic_error, ins.set(QStringLiteral("TYPE_NOO"), 1));
    // None of the refused calls above left a row behind.
    QCOMPARE(c.scalar(QStringLiteral("select count(*) from type")).toInt(), 0);
}

// The vehicle register's 32 columns: a new vehicle from some of its boxes, then a change of its
// code, written by the statements the description gives.
void SchemaStatementsTest::wideRowInsertedAndUpdatedFromTheDescription()
{
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    c.open(db.path());
    const QString project = QStringLiteral("project");
    // The insert names every column except any left to the database. The key "fp" matches the
    // column FP whatever its letter case.
    c.execWrite(Schema::insertSql(project),
                Schema::bindValues(project, {},
                                   QVariantMap{{"pro_no", "1กข1234"}, {"PRO_NAME", QStringLiteral("รถกระบะ")},
                                               {"fp", "1"}}));
    // Columns not given still appear in the row, 32 in all.
    QSqlRecord r = c.rows(QStringLiteral("select * from project")).first();
    QCOMPARE(r.count(), 32);
    QCOMPARE(r.value("PRO_NO").toString(), QStringLiteral("1กข1234"));
    QCOMPARE(r.value("PRO_NAME").toString(), QStringLiteral("รถกระบะ"));
    QCOMPARE(r.value("FP").toString(), QStringLiteral("1"));
    // A text column that is not given is stored as an empty string, not as NULL.
    QCOMPARE(r.value("PRO_CUST").toString(), QString(QLatin1String("")));
    QVERIFY(!r.value("PRO_CUST").isNull());

    // bindValues covers every column here, so PRO_NAME, which is not given, is bound empty and
    // overwrites the earlier name.
    SqlParams p = Schema::bindValues(project, {}, QVariantMap{{"PRO_NO", "1กข9999"}, {"PRO_SN", "SN-1"}});
    // The old key is appended after the column values so that WHERE can find the row under its
    // previous code.
    p.push_back({QStringLiteral("pold_pro_no"), QStringLiteral("1กข1234")});
    // execWrite returns the number of rows changed, and exactly one row matches the old code.
    QCOMPARE(c.execWrite(Schema::updateSql(project, {}, {"PRO_NO"}, {"pold_pro_no"}), p), 1);
    r = c.rows(QStringLiteral("select * from project")).first();
    QCOMPARE(r.value("PRO_NO").toString(), QStringLiteral("1กข9999"));
    QCOMPARE(r.value("PRO_SN").toString(), QStringLiteral("SN-1"));
    QCOMPARE(r.value("PRO_NAME").toString(), QString(QLatin1String(""))); // every column is rewritten

    // Only the listed columns change; the key bound as itself, one parameter used twice.
    c.execWrite(Schema::updateSql(project, {"PRO_NAME", "PRO_NO"}, {"PRO_NO"}),
                Schema::bindValues(project, {"PRO_NAME", "PRO_NO"},
                                   QVariantMap{{"PRO_NO", "1กข9999"}, {"PRO_NAME", QStringLiteral("รถตู้")}}));
    // PRO_SN, which is outside the listed columns, keeps the value from the earlier update.
    r = c.rows(QStringLiteral("select * from project")).first();
    QCOMPARE(r.value("PRO_NAME").toString(), QStringLiteral("รถตู้"));
    QCOMPARE(r.value("PRO_SN").toString(), QStringLiteral("SN-1"));
}

RODANZA_TEST(SchemaStatementsTest)
#include "SchemaStatementsTest.moc"
