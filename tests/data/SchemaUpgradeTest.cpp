/*
 * Checks the stepwise upgrade of database files. Each fixture builder writes the tables, indexes
 * and rows an older program left, and makeFile stamps the result with a user_version. The tests
 * open it with their own Connection, call Schema::upgrade, then compare the stamp, every table,
 * each index's stored creating SQL and chosen rows against Schema's description. Some tests read
 * SQLite query plans before and after the upgrade to show the rebuilt indexes are used. Others
 * pass hand-made step lists to check that only steps above the stored version run, in order,
 * inside one transaction, and that a failure or a newer file leaves the file as it was.
 */
#include "QueryPlan.h"
#include "TempDatabase.h"
#include "TestMain.h"

#include "data/Connection.h"
#include "data/DbError.h"
#include "data/DocumentNumbers.h"
#include "data/Schema.h"
#include "data/StockQuantity.h"

#include <QFile>
#include <QTest>
#include <stdexcept>

namespace {

// A database file as an older program left it: raw statements, then its version stamp.
void makeFile(const QString &path, const QStringList &statements, int version)
{
    Connection c(QStringLiteral("fixture"));
    // create makes a new file at path, and the statements run in list order, so a fixture must
    // create a table before inserting into it.
    c.create(path);
    for (const QString &sql : statements)
        c.exec(sql).finish();
    // The stamp is written after the layout and rows, so the finished file reads as the older one;
    // version 0 writes the same value a never-stamped file reports.
    c.exec(QStringLiteral("PRAGMA user_version = %1").arg(version)).finish();
}

// The current layout with the first version-1 stock indexes, which named the code alone.
QStringList versionOneStatements()
{
    // Starts from the full current description, then replaces two stock-line indexes with their
    // single-column form, so the indexes differ from the description in those two only.
    QStringList out;
    for (const Schema::TableSpec &t : Schema::tables())
        out << Schema::createTableSql(t, Connection::Engine::SQLite);
    for (const Schema::IndexSpec &i : Schema::indexes())
        out << Schema::createIndexSql(i);
    // An index must be dropped before one of the same name can be created again. The rows give
    // part P1 a job line (flag 1, quantity 2) and a purchase line (flag 2, quantity 5) for the sum
    // and kept-row checks.
    out << QStringLiteral("DROP INDEX service1_spr_no") << QStringLiteral("DROP INDEX order1_pro_no")
        << QStringLiteral("CREATE INDEX service1_spr_no ON service1 (SPR_NO)")
        << QStringLiteral("CREATE INDEX order1_pro_no ON order1 (PRO_NO)")
        << QStringLiteral("insert into sevrsys (SERV_NO, PREFIX1) values ('01', 'JOB_')")
        << QStringLiteral("insert into norimsys (OF_NO) values ('01')")
        << QStringLiteral("insert into scale (AUTO) values (1)")
        << QStringLiteral("insert into service1 (SERV_NO, SPR_NO, QTY, STK_POST) values ('JOB_1000001', 'P1', 2, 1)")
        << QStringLiteral("insert into order1 (INV_NO, PRO_NO, PRO_QTY, STK_POST) values ('BUYN3000001', 'P1', 5, 2)");
    return out;
}

// The current layout without the job reports' indexes, with a job received on 01/03/2567.
QStringList versionTwoStatements()
{
    QStringList out;
    for (const Schema::TableSpec &t : Schema::tables())
        out << Schema::createTableSql(t, Connection::Engine::SQLite);
    // Keeps every index whose name does not start with service_, plus three named ones. For
    // example, service_no is written, while any other service_ index is left for the upgrade to
    // create.
    for (const Schema::IndexSpec &i : Schema::indexes())
        if (!i.name.startsWith(QLatin1String("service_")) || i.name == QLatin1String("service_no")
            || i.name == QLatin1String("service_ser_no1") || i.name == QLatin1String("service_cust"))
            out << Schema::createIndexSql(i);
    out << QStringLiteral("insert into sevrsys (SERV_NO, PREFIX1) values ('01', 'JOB_')")
        << QStringLiteral("insert into norimsys (OF_NO) values ('01')")
        << QStringLiteral("insert into scale (AUTO) values (1)")
        << QStringLiteral("insert into service (SERV_NO, SERV_DATE, PROCESS) values ('JOB_1000001', '01/03/2567', 1)");
    return out;
}

// The current layout with the version-3 fuel indexes: dispensing by tank code alone, intake by
// tank and date only; a delivery of 100 litres into tank 001 and 30 litres drawn from it.
QStringList versionThreeStatements()
{
    QStringList out;
    for (const Schema::TableSpec &t : Schema::tables())
        out << Schema::createTableSql(t, Connection::Engine::SQLite);
    // Both fuel indexes are held back. fuel_tank is recreated below on the tank code alone, and
    // fill_tank_litres is left absent, so the upgrade must both rebuild one index and add the
    // other.
    for (const Schema::IndexSpec &i : Schema::indexes())
        if (i.name != QLatin1String("fuel_tank") && i.name != QLatin1String("fill_tank_litres"))
            out << Schema::createIndexSql(i);
    // The fill row keeps the tank code in PRO_NO, the column the fill query below groups by.
    out << QStringLiteral("CREATE INDEX fuel_tank ON fuel (TANK_NO)")
        << QStringLiteral("insert into sevrsys (SERV_NO, PREFIX1) values ('01', 'JOB_')")
        << QStringLiteral("insert into norimsys (OF_NO) values ('01')")
        << QStringLiteral("insert into scale (AUTO) values (1)")
        << QStringLiteral("insert into fuel (TANK_NO, FUEL_COUNT) values ('001', 30)")
        << QStringLiteral("insert into fill (PRO_NO, FUEL_COUNT) values ('001', 100)");
    return out;
}

// A version-4 file whose register holds codes that differ only in letter case, each with lines
// written with exactly its code (the register matched letter case then), and the version-4
// indexes on the codes as they are.
QStringList versionFourStatements()
{
    QStringList out;
    for (const Schema::TableSpec &t : Schema::tables())
        out << Schema::createTableSql(t, Connection::Engine::SQLite);
    // These three indexes are recreated below on the raw codes, as version 4 had them; every other
    // index is written as described.
    const QStringList byCode{"product_no", "service1_spr_no", "order1_pro_no"};
    for (const Schema::IndexSpec &i : Schema::indexes())
        if (!byCode.contains(i.name))
            out << Schema::createIndexSql(i);
    // product_no is unique on the exact code, so 'ab-12', 'AB-12' and 'Ab-12' can all be stored.
    // The 15-character pair checks the renaming that must trim a code to make room for its suffix.
    out << QStringLiteral("CREATE UNIQUE INDEX product_no ON product (PRO_NO)")
        << QStringLiteral("CREATE INDEX service1_spr_no ON service1 (SPR_NO, STK_POST, QTY)")
        << QStringLiteral("CREATE INDEX order1_pro_no ON order1 (PRO_NO, STK_POST, PRO_QTY)")
        << QStringLiteral("insert into sevrsys (SERV_NO, PREFIX1) values ('01', 'JOB_')")
        << QStringLiteral("insert into norimsys (OF_NO) values ('01')")
        << QStringLiteral("insert into scale (AUTO) values (1)")
        << QStringLiteral("insert into product (PRO_NO, PRO_NAME, PRO_TOTAL) values "
                          "('ab-12', 'small', 2), ('AB-12', 'capital', 1), ('Ab-12', 'mixed', 0), "
                          "('ABCDEFGHIJKLMNO', 'long', 0), ('abcdefghijklmno', 'long small', 0), ('P9', 'alone', 0)")
        << QStringLiteral("insert into order1 (INV_NO, PRO_NO, PRO_QTY, STK_POST) values "
                          "('BUYN3000001', 'AB-12', 10, 2), ('BUYN3000001', 'Ab-12', 4, 2), "
                          "('BUYN3000001', 'abcdefghijklmno', 7, 2)")
        << QStringLiteral("insert into service1 (SERV_NO, SPR_NO, QTY, STK_POST) values ('JOB_1000001', 'ab-12', 1, 1)");
    return out;
}

// A version-5 file: no index on the documents' heads, stock line indexes without the stored
// code; a job and a purchase of part P1 with a line each.
QStringList versionFiveStatements()
{
    QStringList out;
    for (const Schema::TableSpec &t : Schema::tables())
        out << Schema::createTableSql(t, Connection::Engine::SQLite);
    // Five described indexes are held back. The two head indexes and product_code are left out,
    // and the two stock-line indexes are rebuilt below on upper(code), as version 5 had them.
    const QStringList changed{"service_head", "order0_head", "product_code", "service1_spr_no", "order1_pro_no"};
    for (const Schema::IndexSpec &i : Schema::indexes())
        if (!changed.contains(i.name))
            out << Schema::createIndexSql(i);
    // The job line names 'p1' in lower case against product 'P1'. P1's expected on-hand of 4 after
    // the upgrade equals 1 + 5 − 2, so that line must be counted despite the case difference.
    out << QStringLiteral("CREATE INDEX service1_spr_no ON service1 (upper(SPR_NO), STK_POST, QTY)")
        << QStringLiteral("CREATE INDEX order1_pro_no ON order1 (upper(PRO_NO), STK_POST, PRO_QTY)")
        << QStringLiteral("insert into sevrsys (SERV_NO, PREFIX1) values ('01', 'SERV')")
        << QStringLiteral("insert into norimsys (OF_NO) values ('01')")
        << QStringLiteral("insert into scale (AUTO) values (1)")
        << QStringLiteral("insert into product (PRO_NO, PRO_TOTAL) values ('P1', 1)")
        << QStringLiteral("insert into service (SERV_NO) values ('SERV1000007')")
        << QStringLiteral("insert into service1 (SERV_NO, SPR_NO, QTY, STK_POST) values ('SERV1000007', 'p1', 2, 1)")
        << QStringLiteral("insert into order0 (INV_NO) values ('BUYN3000004')")
        << QStringLiteral("insert into order1 (INV_NO, PRO_NO, PRO_QTY, STK_POST) values ('BUYN3000004', 'P1', 5, 2)");
    return out;
}

// A file from before versioning: two tables of its own with a row each, no index, no stamp.
QStringList versionZeroStatements()
{
    // sevrsys already holds its one row, so the upgrade must add the other tables without writing
    // a second settings row.
    return {QStringLiteral("create table customer (CUST_NO varchar(5), CUST_NAME varchar(100))"),
            QStringLiteral("insert into customer values ('C1', 'x')"),
            QStringLiteral("create table sevrsys (SERV_NO varchar(2), PREFIX1 varchar(4))"),
            QStringLiteral("insert into sevrsys values ('01', 'OLD_')")};
}

// Gives the CREATE statement SQLite keeps for the named index, for comparison with
// Schema::createIndexSql.
QString indexSql(Connection &c, const QString &name)
{
    return c.scalar(QStringLiteral("select sql from sqlite_master where type = 'index' and name = :pname"),
                    {{QStringLiteral("pname"), name}})
        .toString();
}

// Index and table names are unique in sqlite_master, so a count of exactly 1 means the table is
// present.
bool hasTable(Connection &c, const QString &name)
{
    return c.scalar(QStringLiteral("select count(*) from sqlite_master where type = 'table' and name = :pname"),
                    {{QStringLiteral("pname"), name}})
               .toInt()
           == 1;
}

// Gives the whole file for a before/after byte comparison. A file that cannot be opened gives an
// empty array, which the newer-file test rejects before comparing.
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Each private slot is one Qt Test case; a slot ending in _data feeds rows to the slot of the same
// name without that suffix.
class SchemaUpgradeTest : public QObject
{
    Q_OBJECT
private slots:
    void stepsAreNumberedWithoutGaps();
    void versionState_data();
    void versionState();
    void upgradeBringsEveryOlderFileToTheDescription_data();
    void upgradeBringsEveryOlderFileToTheDescription();
    void versionOneStockIndexesCoverTheSums();
    void versionThreeFuelIndexesCoverTheLitresLeft();
    void partCodesClashingInLetterCaseKeepTheirStock();
    void versionFiveDocumentHeadsAndPartSumsReadIndexes();
    void onlyMissingStepsRunInOrder();
    void failingStepRollsEverythingBack();
    void newerFileRefusedAndUntouched();
};

void SchemaUpgradeTest::stepsAreNumberedWithoutGaps()
{
    // Steps must carry versions 1, 2, 3… in list order, and the current version is the number of
    // steps. Pinning it at 8 means adding a step also needs this number changed.
    const QVector<Schema::UpgradeStep> &steps = Schema::upgradeSteps();
    for (int i = 0; i < steps.size(); ++i)
        QCOMPARE(steps.at(i).version, i + 1);
    QCOMPARE(Schema::currentVersion(), steps.size());
    QCOMPARE(Schema::currentVersion(), 8);
}

void SchemaUpgradeTest::versionState_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<Schema::VersionState>("state");
    // The rows cover both sides of current: 0 and current − 1 are Older, current is Current and
    // current + 1 is Newer.
    QTest::newRow("before versioning") << 0 << Schema::VersionState::Older;
    QTest::newRow("one step behind") << Schema::currentVersion() - 1 << Schema::VersionState::Older;
    QTest::newRow("current") << Schema::currentVersion() << Schema::VersionState::Current;
    QTest::newRow("newer") << Schema::currentVersion() + 1 << Schema::VersionState::Newer;
}

void SchemaUpgradeTest::versionState()
{
    QFETCH(int, version);
    QFETCH(Schema::VersionState, state);
    TempDatabase db;
    const QString path = db.folder() + QStringLiteral("v.abs");
    // The fixture's tables do not matter here; only the stamp passed to makeFile decides the
    // state.
    makeFile(path, versionZeroStatements(), version);
    Connection c(QStringLiteral("t"));
    c.open(path);
    QCOMPARE(Schema::versionState(c), state);
    QCOMPARE(Schema::storedVersion(c), version); // only read
}

void SchemaUpgradeTest::upgradeBringsEveryOlderFileToTheDescription_data()
{
    QTest::addColumn<QStringList>("fixture");
    QTest::addColumn<int>("version");
    // After the upgrade each query must count exactly 1, the row the fixture wrote.
    QTest::addColumn<QString>("keptRow"); // a query that must still find its row
    QTest::newRow("version 0") << versionZeroStatements() << 0
                               << "select count(*) from customer where cust_name = 'x'";
    QTest::newRow("version 1") << versionOneStatements() << 1
                               << "select count(*) from order1 where pro_no = 'P1' and pro_qty = 5";
    // The substr calls rearrange a dd/mm/yyyy SERV_DATE into yyyymmdd, taking characters 7–10,
    // then 4–5, then 1–2, so the job row must keep its date text unchanged.
    QTest::newRow("version 2") << versionTwoStatements() << 2
                               << "select count(*) from service where substr(serv_date, 7, 4) || "
                                  "substr(serv_date, 4, 2) || substr(serv_date, 1, 2) = '25670301'";
    QTest::newRow("version 3") << versionThreeStatements() << 3
                               << "select count(*) from fuel where tank_no = '001' and fuel_count = 30";
    QTest::newRow("version 4") << versionFourStatements() << 4
                               << "select count(*) from product where pro_no = 'P9'";
    QTest::newRow("version 5") << versionFiveStatements() << 5
                               << "select count(*) from order1 where pro_no = 'P1' and pro_qty = 5";
}

void SchemaUpgradeTest::upgradeBringsEveryOlderFileToTheDescription()
{
    QFETCH(QStringList, fixture);
    QFETCH(int, version);
    QFETCH(QString, keptRow);
    TempDatabase db;
    const QString path = db.folder() + QStringLiteral("old.abs");
    makeFile(path, fixture, version);
    Connection c(QStringLiteral("t"));
    c.open(path);
    // Runs, against the real step list, every step above the fixture's stamp.
    Schema::upgrade(c);

    QCOMPARE(Schema::storedVersion(c), Schema::currentVersion());
    QCOMPARE(Schema::versionState(c), Schema::VersionState::Current);
    for (const QString &t : Schema::tableNames())
        QVERIFY2(hasTable(c, t), qPrintable(t));
    // Every index as the description creates it (SQLite keeps the creating statement).
    for (const Schema::IndexSpec &i : Schema::indexes())
        QCOMPARE(indexSql(c, i.name), Schema::createIndexSql(i));
    QCOMPARE(c.scalar(keptRow).toInt(), 1);
    // The settings row that was there is kept, not doubled; the missing ones are added.
    QCOMPARE(c.scalar(QStringLiteral("select count(*) from sevrsys")).toInt(), 1);
    // Every fixture but version 0 inserted one scale row. Version 0 has no scale table at all, so
    // the upgrade must create it with one row.
    QCOMPARE(c.scalar(QStringLiteral("select count(*) from scale")).toInt(), 1);

    // A second upgrade finds nothing to do.
    Schema::upgrade(c);
    // If the second run inserted the settings row again, this count would be 2.
    QCOMPARE(c.scalar(QStringLiteral("select count(*) from sevrsys")).toInt(), 1);
}

// The on-hand sums find a part's lines by an index search once the steps have run (step 2 made
// the index cover flag and quantity, step 3 put it on the code in capitals).
void SchemaUpgradeTest::versionOneStockIndexesCoverTheSums()
{
    TempDatabase db;
    const QString path = db.folder() + QStringLiteral("v1.abs");
    makeFile(path, versionOneStatements(), 1);
    Connection c(QStringLiteral("t"));
    c.open(path);
    // upper() on both sides can only be served by an index built on upper(SPR_NO). The bare SPR_NO
    // index of version 1 does not qualify.
    const QString sum = QStringLiteral("select sum(qty) from service1 where upper(spr_no) = upper('p1') and stk_post = 1");
    // Joins the detail text of every EXPLAIN QUERY PLAN row. It is rebuilt on each call, so it
    // reflects the indexes present at that moment.
    const auto plan = [&] {
        QString out;
        for (const QSqlRecord &r : c.rows(QStringLiteral("EXPLAIN QUERY PLAN ") + sum))
            out += r.value(QStringLiteral("detail")).toString();
        return out;
    };
    // Before the upgrade no index fits the upper() expression, so the plan names none.
    QVERIFY2(!plan().contains(QLatin1String("INDEX")), qPrintable(plan()));
    Schema::upgrade(c);
    // SQLite shows an equality on an indexed expression as <expr>=?. Both conditions must be
    // matched on the index's leading columns.
    QVERIFY2(plan().contains(QLatin1String("INDEX service1_spr_no (<expr>=? AND STK_POST=?)")), qPrintable(plan()));
    // Only P1's job line, with quantity 2 and flag 1, is summed; the purchase line has flag 2.
    QCOMPARE(c.scalar(sum).toDouble(), 2.0);
}

// The litres-left sums read code and litres from the index alone once step 4 has run.
void SchemaUpgradeTest::versionThreeFuelIndexesCoverTheLitresLeft()
{
    TempDatabase db;
    const QString path = db.folder() + QStringLiteral("v3.abs");
    makeFile(path, versionThreeStatements(), 3);
    Connection c(QStringLiteral("t"));
    c.open(path);
    const auto plan = [&](const QString &sql) {
        QString out;
        for (const QSqlRecord &r : c.rows(QStringLiteral("EXPLAIN QUERY PLAN ") + sql))
            out += r.value(QStringLiteral("detail")).toString();
        return out;
    };
    // Both queries group by the tank code and sum litres. A covering index must therefore hold the
    // code first and the litres as well.
    const QString out = QStringLiteral("select tank_no, sum(fuel_count) from fuel group by tank_no");
    const QString in = QStringLiteral("select pro_no, sum(fuel_count) from fill group by pro_no");
    // Version 3's fuel_tank holds only TANK_NO, so the sum still has to read table rows.
    QVERIFY2(!plan(out).contains(QLatin1String("COVERING INDEX")), qPrintable(plan(out)));
    Schema::upgrade(c);
    QVERIFY2(plan(out).contains(QLatin1String("COVERING INDEX fuel_tank")), qPrintable(plan(out)));
    // fill_tank_litres did not exist before the upgrade, so only the plan after it is checked.
    QVERIFY2(plan(in).contains(QLatin1String("COVERING INDEX fill_tank_litres")), qPrintable(plan(in)));
    QCOMPARE(c.scalar(QStringLiteral("select sum(fuel_count) from fuel where tank_no = '001'")).toDouble(), 30.0);
}

// Step 5 on a register that already holds codes differing only in letter case: the first in
// code order keeps its code, the others get "-2", "-3"... (cut to fit 15 characters), their
// own lines follow them, and every part keeps the quantity on hand the register showed.
void SchemaUpgradeTest::partCodesClashingInLetterCaseKeepTheirStock()
{
    TempDatabase db;
    const QString path = db.folder() + QStringLiteral("v4.abs");
    makeFile(path, versionFourStatements(), 4);
    Connection c(QStringLiteral("t"));
    c.open(path);
    Schema::upgrade(c);
    QStringList codes;
    // Ordering by name gives a fixed order however the codes were renamed.
    for (const QSqlRecord &r : c.rows(QStringLiteral("select pro_no, pro_name from product order by pro_name")))
        codes << r.value(0).toString() + QLatin1Char('=') + r.value(1).toString();
    // In code order upper-case letters come first, so AB-12 < Ab-12 < ab-12; only AB-12 keeps its
    // code, and the others get -2 and -3. The 15-character 'abcdefghijklmno' is cut to 13
    // characters so that 13 + 2 for '-2' still makes 15.
    QCOMPARE(codes, (QStringList{"P9=alone", "AB-12=capital", "ABCDEFGHIJKLMNO=long",
                                 "abcdefghijklm-2=long small", "Ab-12-2=mixed", "ab-12-3=small"}));
    // Each figure equals the register's PRO_TOTAL plus its purchase lines less its job line: 1 +
    // 10 = 11, 0 + 4 = 4, 2 − 1 = 1 and 0 + 7 = 7. This shows the lines moved with their renamed
    // part.
    QCOMPARE(StockQuantity::partOnHand(c, QStringLiteral("AB-12")), 11.0);
    QCOMPARE(StockQuantity::partOnHand(c, QStringLiteral("Ab-12-2")), 4.0);
    QCOMPARE(StockQuantity::partOnHand(c, QStringLiteral("ab-12-3")), 1.0);
    QCOMPARE(StockQuantity::partOnHand(c, QStringLiteral("abcdefghijklm-2")), 7.0);
    // After the upgrade, codes are unique regardless of letter case, so 'p9' clashes with 'P9' and
    // the write throws.
    QVERIFY_THROWS_EXCEPTION(DbError, c.execWrite(QStringLiteral("insert into product (pro_no) values ('p9')")));
}

// Step 6: the last job number and the on-hand sums of every part read indexes alone, and the
// numbers and quantities come out as before.
void SchemaUpgradeTest::versionFiveDocumentHeadsAndPartSumsReadIndexes()
{
    TempDatabase db;
    const QString path = db.folder() + QStringLiteral("v5.abs");
    makeFile(path, versionFiveStatements(), 5);
    Connection c(QStringLiteral("t"));
    c.open(path);
    // head supplies the named parameters the last-number SQL binds: the number's head and its
    // length.
    const QString lastJob = DocumentNumbers::lastSql(QStringLiteral("service"), QStringLiteral("SERV_NO"));
    const SqlParams head{{QStringLiteral("head_bill"), QStringLiteral("SERV1")},
                         {QStringLiteral("plength"), DocumentNumber::length}};
    const QString allParts = StockQuantity::partsWithOnHandSql();
    // Version 5 has no service_head, so the plan cannot use it. Nor can the all-parts sum be
    // served entirely from version 5's order1_pro_no index.
    QVERIFY2(!QueryPlan::usesIndex(QueryPlan::of(c, lastJob, head), QStringLiteral("service_head")),
             qPrintable(QueryPlan::of(c, lastJob, head)));
    QVERIFY2(!QueryPlan::of(c, allParts).contains(QLatin1String("COVERING INDEX order1_pro_no")),
             qPrintable(QueryPlan::of(c, allParts)));
    Schema::upgrade(c);
    QVERIFY2(QueryPlan::usesIndex(QueryPlan::of(c, lastJob, head), QStringLiteral("service_head")),
             qPrintable(QueryPlan::of(c, lastJob, head)));
    QVERIFY2(QueryPlan::of(c, allParts).contains(QLatin1String("COVERING INDEX order1_pro_no")),
             qPrintable(QueryPlan::of(c, allParts)));
    QVERIFY2(QueryPlan::of(c, allParts).contains(QLatin1String("COVERING INDEX service1_spr_no")),
             qPrintable(QueryPlan::of(c, allParts)));
    // The new indexes must not change the answers: the last job number is the one the fixture
    // wrote, and P1 comes out at 1 + 5 − 2.
    QCOMPARE(DocumentNumbers::last(c, QStringLiteral("service"), QStringLiteral("SERV_NO"), QStringLiteral("SERV1")),
             QStringLiteral("SERV1000007"));
    QCOMPARE(StockQuantity::allOnHand(c).value(QStringLiteral("P1")), 4.0);
}

void SchemaUpgradeTest::onlyMissingStepsRunInOrder()
{
    TempDatabase db;
    const QString path = db.folder() + QStringLiteral("v1.abs");
    // The file is stamped 1 and has no tables; the fake steps only record their number, so ran
    // shows exactly which steps ran.
    makeFile(path, {}, 1);
    Connection c(QStringLiteral("t"));
    c.open(path);
    QStringList ran;
    const auto step = [&ran](int n) {
        return Schema::UpgradeStep{n, QStringLiteral("test"), [&ran, n](Connection &conn) {
                                       // Every step must run inside the transaction the upgrade
                                       // opened.
                                       QVERIFY(conn.inTransaction());
                                       ran << QString::number(n);
                                   }};
    };
    // Stamp 1 marks step 1 as done, so only 2 then 3 run, and the stamp becomes the last step's
    // version.
    Schema::upgrade(c, {step(1), step(2), step(3)});
    QCOMPARE(ran, QStringList({"2", "3"}));
    QCOMPARE(Schema::storedVersion(c), 3);
    // The stored version now equals the list's last, so nothing runs and ran keeps its two
    // entries.
    Schema::upgrade(c, {step(1), step(2), step(3)});
    QCOMPARE(ran.size(), 2);
    // A list with a gap is a slip in the code.
    QVERIFY_THROWS_EXCEPTION(std::logic_error, Schema::upgrade(c, {step(1), step(3), step(4)}));
    // The rejected list leaves the stamp where the earlier run put it.
    QCOMPARE(Schema::storedVersion(c), 3);
}

// All steps run in one transaction: a step that fails takes the earlier ones back with it.
void SchemaUpgradeTest::failingStepRollsEverythingBack()
{
    TempDatabase db;
    const QString path = db.folder() + QStringLiteral("v0.abs");
    makeFile(path, versionZeroStatements(), 0);
    Connection c(QStringLiteral("t"));
    c.open(path);
    QVector<Schema::UpgradeStep> steps = Schema::upgradeSteps();
    // The extra step is numbered one past the real last, so all real steps run before it. Its
    // first statement succeeds and its second fails on a table that does not exist.
    steps.push_back({int(steps.size()) + 1, QStringLiteral("fails half way"), [](Connection &conn) {
                         conn.exec(QStringLiteral("create table half_done (x integer)")).finish();
                         conn.exec(QStringLiteral("create index broken on no_such_table (x)")).finish();
                     }});
    // The DbError from the failed index reaches the caller, with no transaction left open and the
    // stamp still 0.
    QVERIFY_THROWS_EXCEPTION(DbError, Schema::upgrade(c, steps));
    QVERIFY(!c.inTransaction());
    QCOMPARE(Schema::storedVersion(c), 0);
    QVERIFY(!hasTable(c, QStringLiteral("order1")));    // step 1's work
    QVERIFY(!hasTable(c, QStringLiteral("half_done"))); // the failing step's own
    // The version-0 tables keep exactly their one row each.
    QCOMPARE(c.scalar(QStringLiteral("select count(*) from customer")).toInt(), 1);
    QCOMPARE(c.scalar(QStringLiteral("select count(*) from sevrsys")).toInt(), 1);

    // Nothing is left half done: the real steps still bring it up to date.
    Schema::upgrade(c);
    QCOMPARE(Schema::storedVersion(c), Schema::currentVersion());
}

void SchemaUpgradeTest::newerFileRefusedAndUntouched()
{
    TempDatabase db;
    const QString path = db.folder() + QStringLiteral("newer.abs");
    // One past current, so versionState reports Newer.
    const int newer = Schema::currentVersion() + 1;
    makeFile(path, versionZeroStatements(), newer); // tables this program would add to
    const QByteArray before = bytesOf(path);
    QVERIFY(!before.isEmpty());
    {
        Connection c(QStringLiteral("t"));
        c.open(path);
        QCOMPARE(Schema::versionState(c), Schema::VersionState::Newer);
        // upgrade must throw before writing anything; reaching QFAIL means it went ahead.
        try {
            Schema::upgrade(c);
            QFAIL("a newer file was upgraded");
        } catch (const DbError &e) {
            QCOMPARE(e.kind(), DbError::Kind::CannotOpen);
            // The file's version is filled in through %1, and the check below makes sure that
            // number really appears in the text.
            QCOMPARE(e.text(), QStringLiteral("แฟ้มฐานข้อมูลนี้ถูกปรับเป็นรุ่น %1 โดยโปรแกรมรุ่นใหม่กว่า โปรแกรมนี้จึงเปิดใช้ไม่ได้ "
                   "กรุณาใช้โปรแกรมรุ่นใหม่กว่า (ข้อมูลในแฟ้มไม่ถูกเปลี่ยนแปลง)").arg(newer));
            QVERIFY(e.text().contains(QString::number(newer)));
        }
        QVERIFY(!c.inTransaction());
    }
    // The connection's scope has ended, so this compares what is on disk. Any write, even to the
    // stamp alone, would change the bytes.
    QCOMPARE(bytesOf(path), before);
}

RODANZA_TEST(SchemaUpgradeTest)
#include "SchemaUpgradeTest.moc"
