#include "TempDatabase.h"
#include "TestMain.h"

#include "data/Connection.h"
#include "data/Schema.h"

#include <QTest>

namespace {

// Columns as the engine keeps them: SQLite as declared, the server folded to lower case.
QStringList storedColumns(Connection &c, const QString &table)
{
    QStringList out;
    // On the server, the table name is compared as given with table_name, so callers pass it in
    // lower case. ordinal_position keeps the declared order.
    if (c.isServer()) {
        for (const QSqlRecord &r : c.rows(QStringLiteral("select column_name from information_schema.columns "
                                                         "where table_schema = current_schema() and "
                                                         "table_name = :pt order by ordinal_position"),
                                          {{QStringLiteral("pt"), table}}))
            out << r.value(0).toString();
        return out;
    }
    for (const QSqlRecord &r : c.rows(QStringLiteral("PRAGMA table_info(%1)").arg(table)))
        out << r.value(QStringLiteral("name")).toString();
    return out;
}

// The names a test expects, as that engine keeps them.
QStringList asStored(Connection &c, QStringList names)
{
    // Only the server folds names. Type_Fuel_No stays as written in the file engine and becomes
    // type_fuel_no on the server.
    if (c.isServer())
        for (QString &n : names)
            n = n.toLower();
    return names;
}

QString declaredType(Connection &c, const QString &table, const QString &column)
{
    // coalesce turns a null collation into an empty suffix, because concatenating a null gives
    // null. A text column therefore reads as "character varying collate C" and a bytea column as
    // plain "bytea". The column name is lowered with lower(:pc) to match the catalogue.
    if (c.isServer())
        return c.scalar(QStringLiteral("select data_type || coalesce(' collate ' || collation_name, '') "
                                       "from information_schema.columns where table_schema = current_schema() "
                                       "and table_name = :pt and column_name = lower(:pc)"),
                        {{QStringLiteral("pt"), table}, {QStringLiteral("pc"), column}})
            .toString();
    // The file engine keeps each column's declared type text, such as "VARCHAR(128)", and the name
    // is matched whatever its letter case.
    for (const QSqlRecord &r : c.rows(QStringLiteral("PRAGMA table_info(%1)").arg(table)))
        if (r.value(QStringLiteral("name")).toString().compare(column, Qt::CaseInsensitive) == 0)
            return r.value(QStringLiteral("type")).toString();
    // An unknown column yields an empty string, which fails any comparison with an expected type.
    return QString();
}

QStringList words(const char *text)
{
    // SkipEmptyParts drops the empty pieces that doubled spaces would otherwise make when literals
    // are joined.
    return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

class SchemaTest : public QObject
{
    Q_OBJECT
private slots:
    void everyTableIsCreated();
    void columnsInStoredOrder_data();
    void columnsInStoredOrder();
    void wideTablesSpotCheck_data();
    void wideTablesSpotCheck();
    void columnTypes();
    void uniqueKeysRefuseDuplicates_data();
    void uniqueKeysRefuseDuplicates();
    void loginNameUniqueWhateverTheCase();
    void autoIncrementGivesDistinctNumbers();
    void settingsRowsAndVersion();
    void upgradeOfUnversionedFileAddsMissingTables();
};

void SchemaTest::everyTableIsCreated()
{
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    c.open(db.path());
    QStringList stored;
    // The server query leaves out the version-stamp table, and the file query leaves out the
    // engine's internal sqlite_ tables, so only the application's tables are compared.
    const QString sql = c.isServer()
                            ? QStringLiteral("select table_name from information_schema.tables where "
                                             "table_schema = current_schema() and table_name <> 'rodanza_version'")
                            : QStringLiteral("select name from sqlite_master where type = 'table' and "
                                             "name not like 'sqlite_%'");
    for (const QSqlRecord &r : c.rows(sql))
        stored << r.value(0).toString();
    // Both lists are sorted, so catalogue order does not matter. The comparison still requires
    // exactly these 25 tables with no extras.
    stored.sort();
    QStringList expected = words("market sevrsys norimsys type_fuel type brand customer person "
                                 "product supply maker sale project use accident tank_fuel "
                                 "head_fuel fill fuel service service1 scale order0 order1 ops_log");
    expected.sort();
    QCOMPARE(stored, expected);
}

void SchemaTest::columnsInStoredOrder_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns");
    // The mixed-case names show that the file engine keeps the declared spelling, which asStored
    // folds on the server.
    QTest::newRow("type_fuel") << "type_fuel"
                               << words("Type_Fuel_Auto Type_Fuel_No Type_Fuel_Name Type_Fuel_Desp");
    QTest::newRow("type") << "type" << words("TYPE_NO TYPE_NAME");
    QTest::newRow("brand") << "brand" << words("BRAND");
    const QStringList cust = words(
        "CUST_NO CUST_FLAG CUST_HEAD CUST_NAME CUST_CARD CUST_BIRTH CUST_ATTN CUST_ADD1 CUST_ADD2 "
        "CUST_ADD3 CUST_ADD4 CUST_ADD5 CUST_ZIP CUST_TEL CUST_FAX CUST_CRE CUST_DISC CUST_GROUP");
    QTest::newRow("customer") << "customer" << cust;
    // supply is checked against the same 18 columns as customer.
    QTest::newRow("supply") << "supply" << cust;
    QTest::newRow("person") << "person"
                            << words("PER_NO PER_NAME PER_POSI PER_CARD PER_BIRTH PER_ADD1 PER_ADD2 "
                                     "PER_ADD3 PER_ADD4 PER_ADD5 PER_ZIP PER_TEL PER_FAX PER_SALARY "
                                     "PER_COM PER_GROUP");
    QTest::newRow("maker") << "maker"
                           << words("MAK_NO MAK_NAME MAK_COM MAK_ADD1 MAK_ADD2 MAK_ADD3 MAK_ADD4 "
                                    "MAK_ZIP MAK_TEL SALARY");
    QTest::newRow("sale") << "sale"
                          << words("SALE_NO SALE_NAME SALE_COM SALE_ADD1 SALE_ADD2 SALE_ADD3 "
                                   "SALE_ADD4 SALE_ZIP SALE_TEL SALARY");
    QTest::newRow("use") << "use"
                         << words("USE_AUTO PRO_NO PRO_NAME USE_FOR USE_DATE EUSE_DATE TIME_BEG "
                                  "TIME_END POINT_BEG POINT_END METER_BEG METER_END PER_NO USE_REM "
                                  "METER_COUNT");
    QTest::newRow("accident") << "accident"
                              << words("ACC_AUTO ACC_NO ACC_NAME ACC_LOCATE ACC_DATE EACC_DATE "
                                       "ACC_TIME ACC_PRO ACC_PER ACC_REM");
    QTest::newRow("tank_fuel") << "tank_fuel"
                               << words("TANK_FUEL_AUTO TANK_FUEL_NO TANK_FUEL_NAME TANK_FUEL_TYPE "
                                        "TANK_FUEL_DESP");
    QTest::newRow("head_fuel") << "head_fuel"
                               << words("HEAD_FUEL_AUTO HEAD_FUEL_NO HEAD_FUEL_NAME HEAD_FUEL_TYPE "
                                        "HEAD_FUEL_DESP TANK_FUEL_NO");
    QTest::newRow("fill") << "fill"
                          << words("USE_AUTO USE_NO USE_DATE EUSE_DATE PRO_NO PRO_NAME TIME_BEG "
                                   "FUEL_COUNT PER_NO STK_POST METER_BEG METER_END");
    QTest::newRow("fuel") << "fuel"
                          << words("FUEL_AUTO FUEL_NO FUEL_NAME FUEL_TYPE FUEL_DATE EFUEL_DATE "
                                   "FUEL_FOR FUEL_BEG FUEL_END FUEL_COUNT FUEL_STATUS PRO_NO TANK_NO "
                                   "STK_POST FUEL_TIME");
    QTest::newRow("service1") << "service1"
                              << words("AUTO SERV_NO QTY SPR_NO DESCRIP U_NAME WARN_TERM WARN_DATE "
                                       "P_PERU DISC SUM TAX_RATE CUT_STOCK STK_POST");
    QTest::newRow("scale") << "scale"
                           << words("AUTO SCALE1 SCALE2 SCALE3 SCALE4 SCALE5 SCALE6 SCALE7 SCALE8 "
                                    "ATTRIB");
    QTest::newRow("order1") << "order1"
                            << words("AUTO INV_NO PRO_NO PRO_NAME ATTRIB ATTRIB2 PRO_QTY PRO_UNIT "
                                     "UNIT_PRICE EARN WARN_DATE DISCOUNT V_STATUS PRICE S_PRICE "
                                     "FG_BILL P_BILL TAX_RATE TAX TOTAL CUT_STOCK STK_POST");
    QTest::newRow("product") << "product"
                             << words("PRO_NO PRO_NAME ATTRIB PRO_GROUP PRO_BPRICE PRO_SPRICE "
                                      "PRO_RPRICE EARN FINE F_VAT WARN_TERM PRO_TOTAL PRO_UNIT "
                                      "PRO_PACK PRO_RORDER LAST_BUY LAST_SALE INVEN_NO INV_NO FP "
                                      "PRO_SP2 PRO_SP3 PRO_SP4 PRO_SP5 CUT_STOCK TAX_RATE");
}

void SchemaTest::columnsInStoredOrder()
{
    QFETCH(QString, table);
    QFETCH(QStringList, columns);
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    c.open(db.path());
    // The comparison covers count, order and spelling, so a column added, dropped or moved fails
    // here.
    QCOMPARE(storedColumns(c, table), asStored(c, columns));
}

// Wide tables: the column count and the position of columns that windows and reports rely on.
void SchemaTest::wideTablesSpotCheck_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("firstColumns");
    QTest::addColumn<QStringList>("lastColumns");
    QTest::newRow("market") << "market" << 34 << words("USRNAME PASSWD NAME POSITION AC1 AC2")
                            << words("AC29 AC30");
    QTest::newRow("sevrsys") << "sevrsys" << 36
                             << words("SERV_NO PREFIX1 PREFIX2 PREFIX3 PREFIX4 LINE1 LINE2 LINE3 "
                                      "LINE4 AFTER_FI BLANK REMARK1 REMARK2 REMARK3 CATAGORY F_PER1 "
                                      "F_PER2 F_PER3 MAKER_NO HEAD1 HEAD2 HEAD3 HEAD4 PAPER PAPER1")
                             << words("LOGO PRN_PREVIEW PRN_LOGO PRN_TOP PRN_LEFT COM_PORT "
                                      "SKIN_SERVICE AUTO_FILL AUTO_USE");
    QTest::newRow("norimsys") << "norimsys" << 50
                              << words("OF_NO OF_NAME OF_ADD1 OF_ADD2 OF_ADD3 OF_ADD4 OF_ZIP OF_ADD5 "
                                       "OF_TAXID OF_TEL OF_FAX OF_EMAIL OF_MENU OF_PHEAD OF_STATE "
                                       "PREFIX1")
                              << words("FOOT4 OF_LOGO PRN_TOP PRN_LEFT PRN_PREVIEW PRN_LOGO COM_PORT "
                                       "SKIN_BUSINESS SKIN_SERVICE SKIN_RENT");
    QTest::newRow("project") << "project" << 32
                             << words("PRO_NO PRO_NAME PRO_PICT LICENSE_BEG PROVINCE PRO_TYPE")
                             << words("SEAT PRO_GROUP WARN_BEG WARN_END PRO_CUST PRO_STATUS FP");
    QTest::newRow("service") << "service" << 45
                             << words("SERV_NO PBILL OF_NO SERV_DATE CUST_NO CUST_NAME CUST_CRE "
                                      "DISCOUNT SDISC TAX STAX TYPE BRAND MODEL COLOR SER_NO1")
                             << words("EVAL_DATE FINI_DATE RECV_DATE DUE_DATE SUM TOTAL PROCESS REM "
                                      "REM2 EARNEST SERVICE SPART FP F_OK FG_OK WARN_TERM WARN_DATE "
                                      "SPR_NO TYPE_BUSINESS FG_BILL");
    QTest::newRow("order0") << "order0" << 39
                            << words("INV_NO OF_NO RET_NO REF_BILL P_BILL INV_TYPE INV_DATE")
                            << words("FG_OK CUST_CRE CUST_DISC EARN DISCOUNT ID_CODE2 ID_CODE3 "
                                     "ID_CODE4 ID_CODE1 FP FG_END FG_BYE INV_TIME");
}

void SchemaTest::wideTablesSpotCheck()
{
    QFETCH(QString, table);
    QFETCH(int, count);
    QFETCH(QStringList, firstColumns);
    QFETCH(QStringList, lastColumns);
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    c.open(db.path());
    const QStringList cols = storedColumns(c, table);
    // The total count catches columns added or dropped between the two checked ends.
    QCOMPARE(cols.size(), count);
    QCOMPARE(cols.mid(0, firstColumns.size()), asStored(c, firstColumns));
    // mid from size minus the tail length gives the last columns. For project, 32 minus 7 starts
    // the slice at index 25.
    QCOMPARE(cols.mid(cols.size() - lastColumns.size()), asStored(c, lastColumns));
}

void SchemaTest::columnTypes()
{
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    c.open(db.path());
    // The file: as declared. The server: its own names, text by code point ("C") and no width.
    const bool server = c.isServer();
    // Wide enough for an Argon2id hash string.
    QCOMPARE(declaredType(c, "market", "PASSWD"),
             server ? QStringLiteral("character varying collate C") : QStringLiteral("VARCHAR(128)"));
    QCOMPARE(declaredType(c, "use", "EUSE_DATE"), server ? QStringLiteral("date") : QStringLiteral("DATE"));
    QCOMPARE(declaredType(c, "use", "USE_REM"), server ? QStringLiteral("text collate C") : QStringLiteral("TEXT"));
    QCOMPARE(declaredType(c, "norimsys", "OF_LOGO"), server ? QStringLiteral("bytea") : QStringLiteral("BLOB"));
    QCOMPARE(declaredType(c, "service", "PROCESS"), server ? QStringLiteral("smallint") : QStringLiteral("SMALLINT"));
    QCOMPARE(declaredType(c, "service1", "STK_POST"),
             server ? QStringLiteral("double precision") : QStringLiteral("DOUBLE PRECISION"));
    QCOMPARE(declaredType(c, "fill", "STK_POST"), server ? QStringLiteral("integer") : QStringLiteral("INTEGER"));
    QCOMPARE(declaredType(c, "customer", "CUST_NAME"),
             server ? QStringLiteral("character varying collate C") : QStringLiteral("VARCHAR(100)"));

    // A float column keeps fractions; a date twin bound as a date reads back as that date.
    c.execWrite(QStringLiteral("insert into fill (use_date, euse_date, fuel_count) "
                               "values ('31/12/2550', :pd, 12.75)"),
                {{QStringLiteral("pd"), QDate(2007, 12, 31)}});
    const QSqlRecord r = c.rows(QStringLiteral("select euse_date, fuel_count from fill")).first();
    // A date bound as a QDate into the date twin reads back as the same QDate on either engine.
    QCOMPARE(r.value(0).toDate(), QDate(2007, 12, 31));
    // Reading 12.75 back unchanged shows that fuel_count keeps fractions rather than rounding to
    // an integer.
    QCOMPARE(r.value(1).toDouble(), 12.75);
}

void SchemaTest::uniqueKeysRefuseDuplicates_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    // Each pair is a table and the column that must stay unique. QTest names each data row after
    // its table.
    const char *keys[][2] = {
        {"type", "TYPE_NO"},       {"brand", "BRAND"},         {"customer", "CUST_NO"},
        {"person", "PER_NO"},      {"product", "PRO_NO"},      {"supply", "CUST_NO"},
        {"maker", "MAK_NO"},       {"sale", "SALE_NO"},        {"project", "PRO_NO"},
        {"tank_fuel", "TANK_FUEL_NO"}, {"head_fuel", "HEAD_FUEL_NO"}, {"service", "SERV_NO"},
        {"order0", "INV_NO"},
    };
    for (const auto &k : keys)
        QTest::newRow(k[0]) << QString::fromLatin1(k[0]) << QString::fromLatin1(k[1]);
}

void SchemaTest::uniqueKeysRefuseDuplicates()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    c.open(db.path());
    // Two distinct codes go in first, so the third insert fails only because of the duplicate.
    Schema::insertRow(c, table, {{column, QStringLiteral("A01")}});
    Schema::insertRow(c, table, {{column, QStringLiteral("A02")}});
    // A duplicate is a database failure, so it raises DbError, unlike the logic_error for unknown
    // names. The count of 2 shows that the failed insert wrote nothing.
    QVERIFY_THROWS_EXCEPTION(DbError, Schema::insertRow(c, table, {{column, QStringLiteral("A01")}}));
    QCOMPARE(c.scalar(QStringLiteral("select count(*) from %1").arg(table)).toInt(), 2);
}

void SchemaTest::loginNameUniqueWhateverTheCase()
{
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    c.open(db.path());
    Schema::insertRow(c, QStringLiteral("market"), {{"USRNAME", "Admin"}, {"AC1", 1}});
    // Names that differ from "Admin" only in letter case are refused in both upper and lower case.
    QVERIFY_THROWS_EXCEPTION(DbError,
                             Schema::insertRow(c, QStringLiteral("market"), {{"USRNAME", "ADMIN"}}));
    QVERIFY_THROWS_EXCEPTION(DbError,
                             Schema::insertRow(c, QStringLiteral("market"), {{"USRNAME", "admin"}}));
    // A genuinely different name is still accepted, so the rule is not refusing every insert after
    // the first.
    Schema::insertRow(c, QStringLiteral("market"), {{"USRNAME", "admin2"}});
    QCOMPARE(c.scalar(QStringLiteral("select count(*) from market")).toInt(), 2);
}

void SchemaTest::autoIncrementGivesDistinctNumbers()
{
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    c.open(db.path());
    for (const char *table : {"use", "accident", "fill", "fuel", "service1", "order1", "type_fuel",
                              "tank_fuel", "head_fuel"}) {
        const QString t = QString::fromLatin1(table);
        // The first described column is taken as each table's identity column.
        const QString key = Schema::table(t)->columns.first().name;
        // Only the identity is left to the database; a code, where the table has a unique one, is given.
        const auto codeOf = [&](const char *code) {
            QVariantMap row;
            if (t == QLatin1String("tank_fuel") || t == QLatin1String("head_fuel"))
                row.insert(t.toUpper() + QStringLiteral("_NO"), QString::fromLatin1(code));
            return row;
        };
        Schema::insertRow(c, t, codeOf("1"));
        Schema::insertRow(c, t, codeOf("2"));
        // arg(key, t) fills %1 twice, in the select list and in order by, so the two numbers come
        // back sorted.
        const auto rows = c.rows(QStringLiteral("select %1 from %2 order by %1").arg(key, t));
        QCOMPARE(rows.size(), 2);
        QVERIFY2(!rows[0].value(0).isNull(), table);
        QVERIFY2(rows[0].value(0).toInt() != rows[1].value(0).toInt(), table);
        // A deleted line's number is not handed out again.
        const int last = rows[1].value(0).toInt();
        // The highest number is deleted before the third insert. A new maximum above it then shows
        // that the number is not reused.
        c.execWrite(QStringLiteral("delete from %1 where %2 = :pk").arg(t, key),
                    {{QStringLiteral("pk"), last}});
        Schema::insertRow(c, t, codeOf("3"));
        QVERIFY2(c.scalar(QStringLiteral("select max(%1) from %2").arg(key, t)).toInt() > last, table);
    }
}

void SchemaTest::settingsRowsAndVersion()
{
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    c.open(db.path());
    // Each settings table is seeded with exactly one row when the database is created.
    for (const char *t : {"sevrsys", "norimsys", "scale"})
        QCOMPARE(c.scalar(QStringLiteral("select count(*) from %1").arg(QLatin1String(t))).toInt(), 1);
    const QSqlRecord s = c.rows(QStringLiteral("select * from sevrsys")).first();
    for (const char *p : {"PREFIX1", "PREFIX2", "PREFIX3", "PREFIX4"})
        QCOMPARE(s.value(QLatin1String(p)).toString().size(), 4);
    QCOMPARE(s.value("LINE1").toString(), QStringLiteral("ใบรับ"));
    QCOMPARE(s.value("LINE2").toString(), QStringLiteral("ใบเสร็จ/ใบคืน"));
    QCOMPARE(s.value("LINE3").toString(), QStringLiteral("ใบเสร็จ/ใบกำกับ"));
    QCOMPARE(s.value("F_PER1").toString(), QStringLiteral("0"));
    QCOMPARE(s.value("AUTO_USE").toString(), QStringLiteral("0"));
    QCOMPARE(s.value("PAPER").toInt(), 1);
    QCOMPARE(s.value("PAPER1").toInt(), 1);
    QVERIFY(!c.scalar(QStringLiteral("select of_name from norimsys")).toString().isEmpty());

    // A newly opened database is already stamped with the current version.
    QCOMPARE(Schema::storedVersion(c), Schema::currentVersion());
    // Running upgrade again must not seed a second settings row, which the count below confirms.
    Schema::upgrade(c); // nothing to do at the current version
    QCOMPARE(c.scalar(QStringLiteral("select count(*) from sevrsys")).toInt(), 1);
}

void SchemaTest::upgradeOfUnversionedFileAddsMissingTables()
{
    TempDatabase db;
    // The file is made with create rather than open, and the test then expects storedVersion 0,
    // meaning no version stamp.
    const QString path = db.folder() + QStringLiteral("old.abs");
    Connection c(QStringLiteral("t"));
    c.create(path);
    // An older file: a few tables of its own, rows kept, no version stamp.
    c.exec(QStringLiteral("create table customer (CUST_NO varchar(5), CUST_NAME varchar(100))")).finish();
    c.execWrite(QStringLiteral("insert into customer values ('C1', 'x')"));
    // A file without the version stamp reports version 0, which tells upgrade to add whatever is
    // missing.
    QCOMPARE(Schema::storedVersion(c), 0);
    Schema::upgrade(c);
    QCOMPARE(Schema::storedVersion(c), Schema::currentVersion());
    // The existing customer table and its row survive the upgrade.
    QCOMPARE(c.scalar(QStringLiteral("select count(*) from customer")).toInt(), 1);
    // Tables the upgrade adds get the same seed rows as a new database.
    QCOMPARE(c.scalar(QStringLiteral("select count(*) from sevrsys")).toInt(), 1);
    // The added order1 has the full 22 columns listed in columnsInStoredOrder.
    QCOMPARE(storedColumns(c, QStringLiteral("order1")).size(), 22);
}

RODANZA_TEST(SchemaTest)
#include "SchemaTest.moc"
