/*
 * Exercises the database connection wrapper against a temporary database: opening bad files, bound
 * parameters, transactions that roll back, lock reporting between two connections, auto-numbered
 * keys, date twins and the mapping of engine error codes to kinds. Most cases open a fresh
 * TempDatabase, open a Connection on its path, build the table t with makeTable and then write and
 * read through execWrite, scalar and rows. Cases with two connections on one file show what each
 * one sees of the other's transactions.
 */
#include "ScriptedPrompts.h"
#include "TempDatabase.h"
#include "TestMain.h"

#include "data/AppSettings.h"
#include "data/Connection.h"
#include "data/Schema.h"
#include "data/DateTwin.h"

#include <QSqlQueryModel>
#include <QTest>

// QTest runs each private slot as one case; a slot ending in _data feeds rows to the slot of the
// same name without it.
class ConnectionTest : public QObject
{
    Q_OBJECT
private slots:
    void openingMissingFileFailsAndCreatesNothing();
    void openingAFileThatIsNoDatabaseFails();
    void parametersAreBoundNotSpliced();
    void transactionRollsBackUnlessCommitted();
    void lockHeldByAnotherConnectionIsReportedAsLock();
    void openModelDoesNotBlockAnotherWriter();
    void autoNumbersAreAssigned();
    void dateTwinSortsIncompleteDatesFirst();
    void failuresSayTheirKind();
    void kindsOfServerCodes_data();
    void kindsOfServerCodes();
};

namespace {
// The auto-number column's SQL type is asked of Schema for the connection's engine, so the same
// table works on either engine; code is unique so a repeated code can raise a duplicate-key
// failure.
void makeTable(Connection &c)
{
    const QString autoType = Schema::sqlType({QStringLiteral("t_auto"), Schema::ColumnType::AutoInc}, c.engine());
    c.execWrite(QStringLiteral("create table t (t_auto %1, code varchar(5) unique, name varchar(40), d date)")
                    .arg(autoType));
}
} // namespace

void ConnectionTest::openingMissingFileFailsAndCreatesNothing()
{
    TempDatabase db;
    const QString missing = db.folder() + QStringLiteral("nothing.abs");
    Connection c(QStringLiteral("t"));
    // Opening must not create the file as a side effect, and a failed open leaves the connection
    // closed.
    QVERIFY_THROWS_EXCEPTION(DbError, c.open(missing));
    QVERIFY(!QFile::exists(missing));
    QVERIFY(!c.isOpen());
}

void ConnectionTest::openingAFileThatIsNoDatabaseFails()
{
    TempDatabase db;
    const QString junk = db.folder() + QStringLiteral("junk.abs");
    QFile f(junk);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' make a file of page size whose header is no database header.
    f.write(QByteArray(4096, 'x'));
    f.close();
    Connection c(QStringLiteral("t"));
    try {
        c.open(junk);
        QFAIL("opened a file that is no database");
    } catch (const DbError &e) {
        QCOMPARE(e.kind(), DbError::Kind::NotDatabase);
    }
}

void ConnectionTest::parametersAreBoundNotSpliced()
{
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    c.open(db.path());
    makeTable(c);
    // Spliced into the statement, this text would end the insert and drop the table; bound, it is
    // stored and read back unchanged.
    const QString hostile = QStringLiteral("x'); drop table t; --");
    c.execWrite(QStringLiteral("insert into t (code, name) values (:pcode, :pname)"),
                {{"pcode", "A1"}, {"pname", hostile}});
    QCOMPARE(c.scalar(QStringLiteral("select name from t where code = :pcode"), {{"pcode", "A1"}}).toString(),
             hostile);
    // A query that finds no row gives an invalid QVariant, not an empty string.
    QVERIFY(!c.scalar(QStringLiteral("select name from t where code = :pcode"), {{"pcode", "zz"}}).isValid());
}

void ConnectionTest::transactionRollsBackUnlessCommitted()
{
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    c.open(db.path());
    makeTable(c);
    try {
        // The second insert throws before commit, so tx is destroyed uncommitted and both inserts
        // are rolled back; the count of 0 below checks that the first one went too.
        Transaction tx(c);
        c.execWrite(QStringLiteral("insert into t (code) values ('A')"));
        c.execWrite(QStringLiteral("insert into t (code) values ('A')")); // duplicate key
        tx.commit();
        QFAIL("duplicate key accepted");
    } catch (const DbError &e) {
        // A duplicate key is a failure of its own, not a lock that a caller would wait out and
        // retry.
        QVERIFY(!e.isLock());
    }
    QCOMPARE(c.scalar(QStringLiteral("select count(*) from t")).toInt(), 0);
    {
        Transaction tx(c);
        c.execWrite(QStringLiteral("insert into t (code) values ('B')"));
        tx.commit();
    }
    // A separate connection sees the row, so the commit reached the file.
    Connection other(QStringLiteral("t2"));
    other.open(db.path());
    QCOMPARE(other.scalar(QStringLiteral("select count(*) from t")).toInt(), 1);
}

void ConnectionTest::lockHeldByAnotherConnectionIsReportedAsLock()
{
    TempDatabase db;
    Connection a(QStringLiteral("a"));
    Connection b(QStringLiteral("b"));
    a.open(db.path());
    b.open(db.path());
    makeTable(a);

    // a keeps its uncommitted write open, so b's write meets a's lock.
    Transaction held(a);
    a.execWrite(QStringLiteral("insert into t (code) values ('A')"));
    bool locked = false;
    try {
        Transaction tx(b);
        b.execWrite(QStringLiteral("insert into t (code) values ('B')"));
        tx.commit();
    } catch (const DbError &e) {
        locked = e.isLock();
    }
    QVERIFY(locked);
    // After the lock failure b must have left its transaction, or the Transaction on b below could
    // not begin.
    QVERIFY(!b.inTransaction());
    held.commit();

    // Once the lock is gone the same write succeeds.
    Transaction tx(b);
    b.execWrite(QStringLiteral("insert into t (code) values ('B')"));
    tx.commit();
    // Both connections' rows, A from a and B from b, are there once a's lock is gone.
    QCOMPARE(a.scalar(QStringLiteral("select count(*) from t")).toInt(), 2);
}

void ConnectionTest::openModelDoesNotBlockAnotherWriter()
{
    TempDatabase db;
    Connection a(QStringLiteral("a"));
    Connection b(QStringLiteral("b"));
    a.open(db.path());
    b.open(db.path());
    makeTable(a);
    {
        Transaction fill(a);
        for (int i = 0; i < 500; ++i)
            a.execWrite(QStringLiteral("insert into t (code) values (:p)"), {{"p", QString::number(i)}});
        fill.commit();
    }
    QSqlQueryModel model;
    // The model reports all 500 rows, so the read is complete while b writes; b's commit below
    // must succeed with the model still alive.
    a.fillModel(&model, QStringLiteral("select * from t order by t_auto"));
    QCOMPARE(model.rowCount(), 500);
    Transaction tx(b);
    b.execWrite(QStringLiteral("insert into t (code) values ('new')"));
    tx.commit();
}

void ConnectionTest::autoNumbersAreAssigned()
{
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    c.open(db.path());
    makeTable(c);
    c.execWrite(QStringLiteral("insert into t (code) values ('A')"));
    c.execWrite(QStringLiteral("insert into t (code) values ('B')"));
    const auto rows = c.rows(QStringLiteral("select t_auto from t order by code"));
    QCOMPARE(rows.size(), 2);
    // Only distinct numbers are required, not any start value or step.
    QVERIFY(rows[0].value(0).toInt() != rows[1].value(0).toInt());
}

void ConnectionTest::dateTwinSortsIncompleteDatesFirst()
{
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    c.open(db.path());
    makeTable(c);
    // Records any prompt shown while it lives, so the test can check that none was shown.
    ScriptedPrompts prompts;
    const QStringList texts = {QStringLiteral("31/12/2550"), QStringLiteral("1/2/2550"),
                               QStringLiteral("01/01/2550")};
    int n = 0;
    for (const QString &t : texts)
        c.execWrite(QStringLiteral("insert into t (code, name, d) values (:pcode, :pname, :pd)"),
                    {{"pcode", QString::number(n++)}, {"pname", t}, {"pd", dateTwin(t)}});
    const auto rows = c.rows(QStringLiteral("select name from t order by d"));
    // 1/2/2550 comes first although 01/01/2550 is the earlier day; the last row is 31/12/2550.
    QCOMPARE(rows[0].value(0).toString(), QStringLiteral("1/2/2550"));
    QCOMPARE(rows[2].value(0).toString(), QStringLiteral("31/12/2550"));
    // The twin is worked out silently; telling the user is the window's part.
    QVERIFY(prompts.texts().isEmpty());
    // With both bounds the same day, exactly one row must have 31 December 2007 as its twin.
    QCOMPARE(c.scalar(QStringLiteral("select count(*) from t where d between :b and :e"),
                      {{"b", QDate(2007, 12, 31)}, {"e", QDate(2007, 12, 31)}}).toInt(), 1);
}

void ConnectionTest::failuresSayTheirKind()
{
    // Kinds come from the engine's codes, so that a window never reads the engine's text.
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    c.open(db.path());
    makeTable(c);
    c.execWrite(QStringLiteral("create table nn (a varchar(5) not null)"));
    c.execWrite(QStringLiteral("insert into t (code) values ('A')"));
    // Gives Other when the statement does not throw or when the error text holds the statement, so
    // a leak of SQL into the user's text fails the comparisons below.
    const auto kindOf = [&](const QString &sql) {
        try {
            c.execWrite(sql);
        } catch (const DbError &e) {
            // The statement is kept for a developer, never in the text a user sees.
            if (e.text().contains(QLatin1String("insert")))
                return DbError::Kind::Other;
            return e.kind();
        }
        return DbError::Kind::Other;
    };
    // 'A' is already in t, so the unique code column rejects it.
    QCOMPARE(kindOf(QStringLiteral("insert into t (code) values ('A')")), DbError::Kind::Duplicate);
    QCOMPARE(kindOf(QStringLiteral("insert into nn (a) values (null)")), DbError::Kind::Constraint);
    // A missing table has no kind of its own.
    QCOMPARE(kindOf(QStringLiteral("insert into nosuch (a) values (1)")), DbError::Kind::Other);
    // A mistake of the program itself is no database failure.
    QVERIFY_THROWS_EXCEPTION(std::logic_error, Schema::insertRow(c, QStringLiteral("nosuch"), {}));
}

void ConnectionTest::kindsOfServerCodes_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("kind");
    // Codes of several failures may share one kind: lock not available, serialization and deadlock
    // are all Lock, so a caller retries each.
    QTest::newRow("lock not available") << "55P03" << int(DbError::Kind::Lock);
    QTest::newRow("serialization") << "40001" << int(DbError::Kind::Lock);
    QTest::newRow("deadlock") << "40P01" << int(DbError::Kind::Lock);
    QTest::newRow("unique") << "23505" << int(DbError::Kind::Duplicate);
    QTest::newRow("not null") << "23502" << int(DbError::Kind::Constraint);
    QTest::newRow("read-only transaction") << "25006" << int(DbError::Kind::ReadOnly);
    QTest::newRow("refused login") << "28P01" << int(DbError::Kind::CannotOpen);
    QTest::newRow("syntax") << "42601" << int(DbError::Kind::Other);
    // The SQLite rows are numeric codes, given here as text just like the server's codes.
    QTest::newRow("sqlite busy") << "5" << int(DbError::Kind::Lock);
    QTest::newRow("sqlite primary key") << "1555" << int(DbError::Kind::Duplicate);
    QTest::newRow("sqlite check") << "275" << int(DbError::Kind::Constraint);
    QTest::newRow("sqlite corrupt") << "11" << int(DbError::Kind::Damaged);
    // An empty code, as when no code is known, gives Other.
    QTest::newRow("none") << "" << int(DbError::Kind::Other);
}

void ConnectionTest::kindsOfServerCodes()
{
    QFETCH(QString, code);
    QFETCH(int, kind);
    // The kind is compared as an int because the data column was declared as int.
    QCOMPARE(int(DbError::kindOfCode(code)), kind);
}

RODANZA_TEST(ConnectionTest)
#include "ConnectionTest.moc"
