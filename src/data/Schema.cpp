#include "data/Schema.h"

#include "data/Connection.h"
#include "data/DbError.h"

#include <QHash>
#include <stdexcept>

namespace Schema {

namespace {

ColumnSpec T(const char *name, int size) { return {QString::fromLatin1(name), ColumnType::Text, size}; }
ColumnSpec F(const char *name) { return {QString::fromLatin1(name), ColumnType::Float, 0}; }
ColumnSpec S(const char *name) { return {QString::fromLatin1(name), ColumnType::SmallInt, 0}; }
ColumnSpec I(const char *name) { return {QString::fromLatin1(name), ColumnType::Integer, 0}; }
ColumnSpec A(const char *name) { return {QString::fromLatin1(name), ColumnType::AutoInc, 0}; }
ColumnSpec D(const char *name) { return {QString::fromLatin1(name), ColumnType::Date, 0}; }
ColumnSpec M(const char *name) { return {QString::fromLatin1(name), ColumnType::Memo, 0}; }
ColumnSpec P(const char *name) { return {QString::fromLatin1(name), ColumnType::Picture, 0}; }

// A run of numbered columns of one type: PREFIX1 ... PREFIX9.
void numbered(QVector<ColumnSpec> &cols, const char *stem, int first, int last, ColumnType type,
              int size = 0)
{
    for (int i = first; i <= last; ++i)
        cols.push_back({QString::fromLatin1(stem) + QString::number(i), type, size});
}

TableSpec market()
{
    // PASSWD holds an Argon2id hash string (about 100 characters), never the password itself.
    QVector<ColumnSpec> c{T("USRNAME", 16), T("PASSWD", 128), T("NAME", 40), T("POSITION", 20)};
    numbered(c, "AC", 1, 30, ColumnType::SmallInt);
    return {QStringLiteral("market"), c};
}

TableSpec sevrsys()
{
    QVector<ColumnSpec> c{T("SERV_NO", 2)};
    numbered(c, "PREFIX", 1, 4, ColumnType::Text, 4);
    numbered(c, "LINE", 1, 4, ColumnType::Text, 30);
    c << S("AFTER_FI") << S("BLANK") << T("REMARK1", 100) << T("REMARK2", 100)
      << T("REMARK3", 100) << T("CATAGORY", 1) << T("F_PER1", 1) << T("F_PER2", 1)
      << T("F_PER3", 1) << T("MAKER_NO", 5);
    numbered(c, "HEAD", 1, 4, ColumnType::Text, 80);
    c << S("PAPER") << S("PAPER1") << S("TYPE1") << S("TYPE2") << S("LOGO")
      << T("PRN_PREVIEW", 1) << T("PRN_LOGO", 1) << F("PRN_TOP") << F("PRN_LEFT")
      << T("COM_PORT", 1) << T("SKIN_SERVICE", 1) << T("AUTO_FILL", 1) << T("AUTO_USE", 1);
    return {QStringLiteral("sevrsys"), c};
}

TableSpec norimsys()
{
    QVector<ColumnSpec> c{T("OF_NO", 2),    T("OF_NAME", 80), T("OF_ADD1", 80), T("OF_ADD2", 80),
                          T("OF_ADD3", 80), T("OF_ADD4", 80), T("OF_ZIP", 5),   T("OF_ADD5", 1),
                          T("OF_TAXID", 13), T("OF_TEL", 25), T("OF_FAX", 25),  T("OF_EMAIL", 50),
                          P("OF_MENU"),     T("OF_PHEAD", 1), T("OF_STATE", 1)};
    numbered(c, "PREFIX", 1, 9, ColumnType::Text, 4);
    numbered(c, "LINE", 1, 5, ColumnType::Text, 1);
    numbered(c, "VIEW", 1, 4, ColumnType::Text, 1);
    numbered(c, "HEAD", 1, 4, ColumnType::Text, 80);
    numbered(c, "FOOT", 1, 4, ColumnType::Text, 80);
    c << P("OF_LOGO") << F("PRN_TOP") << F("PRN_LEFT") << T("PRN_PREVIEW", 1) << T("PRN_LOGO", 1)
      << T("COM_PORT", 1) << T("SKIN_BUSINESS", 1) << T("SKIN_SERVICE", 1) << T("SKIN_RENT", 1);
    return {QStringLiteral("norimsys"), c};
}

// Owners and suppliers share one layout.
QVector<ColumnSpec> customerColumns()
{
    return {T("CUST_NO", 5),    T("CUST_FLAG", 1),  T("CUST_HEAD", 6),  T("CUST_NAME", 100),
            T("CUST_CARD", 13), T("CUST_BIRTH", 10), T("CUST_ATTN", 50), T("CUST_ADD1", 80),
            T("CUST_ADD2", 80), T("CUST_ADD3", 80), T("CUST_ADD4", 80), T("CUST_ADD5", 1),
            T("CUST_ZIP", 5),   T("CUST_TEL", 25),  T("CUST_FAX", 25),  T("CUST_CRE", 6),
            F("CUST_DISC"),     T("CUST_GROUP", 1)};
}

TableSpec product()
{
    QVector<ColumnSpec> c{T("PRO_NO", 15),   T("PRO_NAME", 50),  T("ATTRIB", 20),   T("PRO_GROUP", 5),
                          F("PRO_BPRICE"),   F("PRO_SPRICE"),    F("PRO_RPRICE"),   F("EARN"),
                          F("FINE"),         T("F_VAT", 1),      T("WARN_TERM", 10), F("PRO_TOTAL"),
                          T("PRO_UNIT", 10), T("PRO_PACK", 15),  F("PRO_RORDER"),   T("LAST_BUY", 10),
                          T("LAST_SALE", 10), T("INVEN_NO", 2),  T("INV_NO", 11),   T("FP", 1)};
    numbered(c, "PRO_SP", 2, 5, ColumnType::Float);
    c << T("CUT_STOCK", 1) << F("TAX_RATE");
    return {QStringLiteral("product"), c};
}

TableSpec service()
{
    return {QStringLiteral("service"),
            {T("SERV_NO", 11),   T("PBILL", 11),      T("OF_NO", 2),       T("SERV_DATE", 10),
             T("CUST_NO", 10),   T("CUST_NAME", 80),  T("CUST_CRE", 10),   F("DISCOUNT"),
             F("SDISC"),         S("TAX"),            F("STAX"),           T("TYPE", 45),
             T("BRAND", 45),     T("MODEL", 45),      T("COLOR", 15),      T("SER_NO1", 45),
             T("SER_NO2", 45),   T("LOCATE", 40),     T("STATUS", 100),    T("DAMAGE", 100),
             T("RECIEVE_NO", 4), T("MAKER_NO", 10),   T("MAKER_NAME", 45), F("MAKER_PERC"),
             F("FOR_MAKER"),     T("EVAL_DATE", 10),  T("FINI_DATE", 10),  T("RECV_DATE", 10),
             T("DUE_DATE", 10),  F("SUM"),            F("TOTAL"),          S("PROCESS"),
             T("REM", 200),      T("REM2", 150),      F("EARNEST"),        F("SERVICE"),
             F("SPART"),         T("FP", 1),          T("F_OK", 1),        S("FG_OK"),
             T("WARN_TERM", 10), T("WARN_DATE", 10),  T("SPR_NO", 13),     T("TYPE_BUSINESS", 1),
             T("FG_BILL", 20)}};
}

TableSpec scale()
{
    QVector<ColumnSpec> c{I("AUTO")};
    numbered(c, "SCALE", 1, 8, ColumnType::Float);
    c << T("ATTRIB", 20);
    return {QStringLiteral("scale"), c};
}

TableSpec order0()
{
    return {QStringLiteral("order0"),
            {T("INV_NO", 11),     T("OF_NO", 2),       T("RET_NO", 11),     T("REF_BILL", 11),
             T("P_BILL", 11),     T("INV_TYPE", 1),    T("INV_DATE", 10),   T("WARN_DATE", 10),
             T("RET_DATE", 10),   T("CUST_NO", 5),     T("CUST_NAME", 100), T("CUST_CARD", 13),
             T("CUST_BIRTH", 10), T("SALE_NO", 13),    T("SALE_NAME", 50),  T("REF_ORDER", 20),
             F("TAX_RATE"),       F("TOTAL"),          F("TAX"),            F("SUM_TOTAL"),
             T("DUE_DATE", 10),   T("GET_BILL", 10),   S("FG_BILL"),        T("GET_MONEY", 10),
             S("FG_MONEY"),       T("MONEY_OK", 10),   S("FG_OK"),          T("CUST_CRE", 6),
             F("CUST_DISC"),      F("EARN"),           F("DISCOUNT"),       T("ID_CODE2", 20),
             T("ID_CODE3", 20),   T("ID_CODE4", 20),   T("ID_CODE1", 20),   T("FP", 1),
             T("FG_END", 1),      T("FG_BYE", 1),      T("INV_TIME", 11)}};
}

// What was done to the database as a whole (OperationsLog): restore, copy to the server,
// repair, compaction. OPS_TOKEN is set on the rows that fence the content (OperationsLog).
TableSpec operationsLog()
{
    return {QStringLiteral("ops_log"),
            {A("OPS_NO"), T("OPS_TIME", 19), T("OPS_KIND", 20), T("OPS_OS_USER", 50), T("OPS_USER", 50),
             T("OPS_FILE", 255), T("OPS_NOTE", 255), T("OPS_TOKEN", 40)}};
}

QVector<TableSpec> buildTables()
{
    QVector<TableSpec> t;
    t << market() << sevrsys() << norimsys();
    t << TableSpec{QStringLiteral("type_fuel"),
                   {A("Type_Fuel_Auto"), T("Type_Fuel_No", 3), T("Type_Fuel_Name", 40),
                    T("Type_Fuel_Desp", 100)}};
    t << TableSpec{QStringLiteral("type"), {T("TYPE_NO", 5), T("TYPE_NAME", 45)}};
    t << TableSpec{QStringLiteral("brand"), {T("BRAND", 45)}};
    t << TableSpec{QStringLiteral("customer"), customerColumns()};
    t << TableSpec{QStringLiteral("person"),
                   {T("PER_NO", 10),   T("PER_NAME", 50), T("PER_POSI", 50), T("PER_CARD", 13),
                    T("PER_BIRTH", 10), T("PER_ADD1", 80), T("PER_ADD2", 80), T("PER_ADD3", 80),
                    T("PER_ADD4", 80), T("PER_ADD5", 1),  T("PER_ZIP", 5),   T("PER_TEL", 25),
                    T("PER_FAX", 25),  F("PER_SALARY"),   T("PER_COM", 6),   T("PER_GROUP", 1)}};
    t << product();
    t << TableSpec{QStringLiteral("supply"), customerColumns()};
    t << TableSpec{QStringLiteral("maker"),
                   {T("MAK_NO", 10), T("MAK_NAME", 50), F("MAK_COM"), T("MAK_ADD1", 80),
                    T("MAK_ADD2", 80), T("MAK_ADD3", 80), T("MAK_ADD4", 80), T("MAK_ZIP", 5),
                    T("MAK_TEL", 25), F("SALARY")}};
    t << TableSpec{QStringLiteral("sale"),
                   {T("SALE_NO", 5), T("SALE_NAME", 80), F("SALE_COM"), T("SALE_ADD1", 80),
                    T("SALE_ADD2", 80), T("SALE_ADD3", 80), T("SALE_ADD4", 80), T("SALE_ZIP", 5),
                    T("SALE_TEL", 25), F("SALARY")}};
    t << TableSpec{QStringLiteral("project"),
                   {T("PRO_NO", 15),       T("PRO_NAME", 50),    T("PRO_PICT", 16),
                    T("LICENSE_BEG", 10),  T("PROVINCE", 40),    T("PRO_TYPE", 50),
                    T("PRO_DESP", 50),     T("PRO_BRAND", 50),   T("PRO_MODEL", 50),
                    T("PRO_YEAR", 10),     T("PRO_COLOR", 20),   T("PRO_SN", 30),
                    T("SN_POINT", 20),     T("ENGINE_MODEL", 30), T("ENGINE_NO", 30),
                    T("ENGINE_POINT", 20), T("FUEL_TYPE", 30),   T("GAS_NO", 30),
                    T("CYLINDER", 2),      T("CC", 10),          T("HORSE_POWER", 5),
                    T("WHELL", 30),        T("WEIGHT", 10),      T("WEIGHT_CARRY", 10),
                    T("WEIGHT_ALL", 10),   T("SEAT", 5),         T("PRO_GROUP", 5),
                    T("WARN_BEG", 10),     T("WARN_END", 20),    T("PRO_CUST", 10),
                    T("PRO_STATUS", 1),    T("FP", 1)}};
    t << TableSpec{QStringLiteral("use"),
                   {A("USE_AUTO"),      T("PRO_NO", 15),    T("PRO_NAME", 40),  T("USE_FOR", 100),
                    T("USE_DATE", 10),  D("EUSE_DATE"),     T("TIME_BEG", 10),  T("TIME_END", 20),
                    T("POINT_BEG", 40), T("POINT_END", 40), T("METER_BEG", 20), T("METER_END", 20),
                    T("PER_NO", 10),    M("USE_REM"),       I("METER_COUNT")}};
    t << TableSpec{QStringLiteral("accident"),
                   {A("ACC_AUTO"), T("ACC_NO", 3), T("ACC_NAME", 100), T("ACC_LOCATE", 100),
                    T("ACC_DATE", 10), D("EACC_DATE"), T("ACC_TIME", 10), T("ACC_PRO", 15),
                    T("ACC_PER", 10), M("ACC_REM")}};
    t << TableSpec{QStringLiteral("tank_fuel"),
                   {A("TANK_FUEL_AUTO"), T("TANK_FUEL_NO", 3), T("TANK_FUEL_NAME", 40),
                    T("TANK_FUEL_TYPE", 30), T("TANK_FUEL_DESP", 100)}};
    t << TableSpec{QStringLiteral("head_fuel"),
                   {A("HEAD_FUEL_AUTO"), T("HEAD_FUEL_NO", 3), T("HEAD_FUEL_NAME", 40),
                    T("HEAD_FUEL_TYPE", 30), T("HEAD_FUEL_DESP", 100), T("TANK_FUEL_NO", 3)}};
    t << TableSpec{QStringLiteral("fill"),
                   {A("USE_AUTO"), T("USE_NO", 11), T("USE_DATE", 10), D("EUSE_DATE"),
                    T("PRO_NO", 15), T("PRO_NAME", 40), T("TIME_BEG", 10), F("FUEL_COUNT"),
                    T("PER_NO", 10), I("STK_POST"), F("METER_BEG"), F("METER_END")}};
    t << TableSpec{QStringLiteral("fuel"),
                   {A("FUEL_AUTO"),     T("FUEL_NO", 5),   T("FUEL_NAME", 20), T("FUEL_TYPE", 30),
                    T("FUEL_DATE", 10), D("EFUEL_DATE"),   T("FUEL_FOR", 100), F("FUEL_BEG"),
                    F("FUEL_END"),      F("FUEL_COUNT"),   T("FUEL_STATUS", 1), T("PRO_NO", 15),
                    T("TANK_NO", 5),    I("STK_POST"),     T("FUEL_TIME", 10)}};
    t << service();
    t << TableSpec{QStringLiteral("service1"),
                   {A("AUTO"),          T("SERV_NO", 11),   F("QTY"),    T("SPR_NO", 15),
                    T("DESCRIP", 45),   T("U_NAME", 10),    T("WARN_TERM", 10),
                    T("WARN_DATE", 10), F("P_PERU"),        F("DISC"),   F("SUM"),
                    F("TAX_RATE"),      T("CUT_STOCK", 1),  F("STK_POST")}};
    t << scale();
    t << order0();
    t << TableSpec{QStringLiteral("order1"),
                   {A("AUTO"),        T("INV_NO", 11),    T("PRO_NO", 15),   T("PRO_NAME", 50),
                    T("ATTRIB", 40),  T("ATTRIB2", 40),   F("PRO_QTY"),      T("PRO_UNIT", 10),
                    F("UNIT_PRICE"),  F("EARN"),          T("WARN_DATE", 10), F("DISCOUNT"),
                    T("V_STATUS", 1), F("PRICE"),         F("S_PRICE"),      S("FG_BILL"),
                    T("P_BILL", 11),  F("TAX_RATE"),      F("TAX"),          F("TOTAL"),
                    T("CUT_STOCK", 1), F("STK_POST")}};
    t << operationsLog();
    return t;
}

IndexSpec U(const char *table, const char *expr, const char *name)
{
    return {QString::fromLatin1(name), QString::fromLatin1(table), QString::fromLatin1(expr), true};
}
IndexSpec X(const char *table, const char *expr, const char *name)
{
    return {QString::fromLatin1(name), QString::fromLatin1(table), QString::fromLatin1(expr), false};
}

// Parenthesised so that the server takes it as an index expression too.
const char *const kServiceDateKey = "(substr(SERV_DATE, 7, 4) || substr(SERV_DATE, 4, 2) || substr(SERV_DATE, 1, 2))";

QVector<IndexSpec> buildIndexes()
{
    return {
        // Login names match whatever the letter case; lower() folds the same way in both engines.
        U("market", "lower(USRNAME)", "market_usrname"),
        // Codes the user types as a register's key, and document numbers.
        U("type", "TYPE_NO", "type_no"),
        U("brand", "BRAND", "brand_name"),
        U("customer", "CUST_NO", "customer_no"),
        U("person", "PER_NO", "person_no"),
        // A part code is one code whatever its letter case (see StockQuantity).
        U("product", "upper(PRO_NO)", "product_no"),
        // The parts register saves and deletes a part by its code as stored and lists the parts
        // in code order.
        X("product", "PRO_NO", "product_code"),
        U("supply", "CUST_NO", "supply_no"),
        U("maker", "MAK_NO", "maker_no"),
        U("sale", "SALE_NO", "sale_no"),
        U("project", "PRO_NO", "project_no"),
        U("tank_fuel", "TANK_FUEL_NO", "tank_fuel_no"),
        U("head_fuel", "HEAD_FUEL_NO", "head_fuel_no"),
        U("service", "SERV_NO", "service_no"),
        U("order0", "INV_NO", "order0_no"),
        // Codes other rows are looked up by; log lists read one vehicle in date order, reports
        // take date ranges.
        X("project", "PRO_CUST", "project_cust"),
        X("head_fuel", "TANK_FUEL_NO", "head_fuel_tank"),
        X("use", "PRO_NO, EUSE_DATE", "use_pro_date"),
        X("use", "EUSE_DATE", "use_date"),
        X("accident", "ACC_PRO, EACC_DATE", "accident_pro_date"),
        X("accident", "EACC_DATE", "accident_date"),
        X("fill", "PRO_NO, EUSE_DATE", "fill_tank_date"),
        X("fill", "EUSE_DATE", "fill_date"),
        X("fuel", "PRO_NO, EFUEL_DATE", "fuel_pro_date"),
        X("fuel", "EFUEL_DATE", "fuel_date"),
        // The litres-left sums read tank code and litres from the index alone.
        X("fill", "PRO_NO, FUEL_COUNT", "fill_tank_litres"),
        X("fuel", "TANK_NO, FUEL_COUNT", "fuel_tank"),
        // The usage report reads its rows in chunks along its order, so each chunk starts from
        // an index (by fuel type, by start meter; the auto number tells equal keys apart).
        X("fuel", "FUEL_TYPE, FUEL_AUTO", "fuel_type_auto"),
        X("fuel", "FUEL_BEG, FUEL_AUTO", "fuel_beg_auto"),
        // The parts lists in name order read a block of parts from it, not all of them sorted.
        X("product", "PRO_NAME, PRO_NO", "product_name_no"),
        X("service", "SER_NO1", "service_ser_no1"),
        X("service", "CUST_NO", "service_cust"),
        // The job window lists the jobs of one head (head and tax digit), and a new job's
        // number is the highest of its head plus one: both read this range.
        X("service", "substr(SERV_NO, 1, 5), SERV_NO", "service_head"),
        X("service1", "SERV_NO", "service1_serv_no"),
        // The stock sums find a part's lines by its code in capitals, then flag and quantity; the
        // stored code at the end lets the sums of every part read the index alone (an engine
        // that cannot take upper(code) from the index works it out from the code).
        X("service1", "upper(SPR_NO), STK_POST, QTY, SPR_NO", "service1_spr_no"),
        // The job reports take ranges of received dates, kept as dd/mm/yyyy text: the index is on
        // the same yyyymmdd expression as their statements. Jobs waiting to be handed back.
        X("service", kServiceDateKey, "service_date_key"),
        X("service", "PROCESS, SERV_NO", "service_process"),
        X("service", "CUST_NAME", "service_cust_name"),
        X("order0", "CUST_NO", "order0_cust"),
        X("order0", "substr(INV_NO, 1, 5), INV_NO", "order0_head"),
        X("order1", "INV_NO", "order1_inv_no"),
        X("order1", "upper(PRO_NO), STK_POST, PRO_QTY, PRO_NO", "order1_pro_no"),
    };
}

const QString &kPgVersionTable = serverVersionTable;

void writeVersion(Connection &c, int version)
{
    if (c.engine() == Connection::Engine::SQLite) {
        // A pragma takes no parameters; the value is our own integer.
        c.exec(QStringLiteral("PRAGMA user_version = %1").arg(version)).finish();
    } else {
        // A file from before versioning has no version table yet.
        c.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (version INTEGER)").arg(kPgVersionTable))
            .finish();
        c.execWrite(QStringLiteral("delete from %1").arg(kPgVersionTable));
        c.execWrite(QStringLiteral("insert into %1 (version) values (:pversion)")
                        .arg(kPgVersionTable),
                    {{QStringLiteral("pversion"), version}});
    }
}

bool tableExists(Connection &c, const QString &name)
{
    if (c.engine() == Connection::Engine::SQLite)
        return c.scalar(QStringLiteral("select count(*) from sqlite_master where type = 'table' "
                                       "and lower(name) = lower(:pname)"),
                        {{QStringLiteral("pname"), name}})
                   .toInt()
               > 0;
    return c.scalar(QStringLiteral("select count(*) from information_schema.tables "
                                   "where table_schema = current_schema() and table_name = lower(:pname)"),
                    {{QStringLiteral("pname"), name}})
               .toInt()
           > 0;
}

bool isEmpty(Connection &c, const QString &table)
{
    return c.scalar(QStringLiteral("select count(*) from %1").arg(table)).toInt() == 0;
}

// The single rows every installation starts with; a table that already has its row is left alone.
void insertSettingsRows(Connection &c)
{
    const QVariantMap sevrsysRow{
        {"SERV_NO", "01"},
        {"PREFIX1", "SERV"},
        {"PREFIX2", "SALE"},
        {"PREFIX3", "BUYN"},
        {"PREFIX4", "BUYV"},
        {"LINE1", QStringLiteral("ใบรับ")},
        {"LINE2", QStringLiteral("ใบเสร็จ/ใบคืน")},
        {"LINE3", QStringLiteral("ใบเสร็จ/ใบกำกับ")},
        {"LINE4", QStringLiteral("ใบกำกับภาษี")},
        {"REMARK1", QStringLiteral("กรุณานำใบรับนี้มาแสดงในวันรับพาหนะคืน")},
        {"REMARK2", QStringLiteral("ได้รับพาหนะคืนในสภาพเรียบร้อยแล้ว")},
        {"CATAGORY", "0"},
        {"F_PER1", "0"},
        {"F_PER2", "0"},
        {"F_PER3", "0"},
        {"PAPER", 1},
        {"PAPER1", 1},
        {"PRN_PREVIEW", "1"},
        {"PRN_LOGO", "0"},
        {"COM_PORT", "1"},
        {"SKIN_SERVICE", "0"},
        {"AUTO_FILL", "0"},
        {"AUTO_USE", "0"},
    };
    // The address is the installer's to type in the establishment window.
    const QVariantMap norimsysRow{
        {"OF_NO", "01"},
        {"OF_NAME", QStringLiteral("สำนักงานยานพาหนะ")},
        {"PRN_PREVIEW", "1"},
        {"PRN_LOGO", "0"},
        {"COM_PORT", "1"},
    };
    QVariantMap scaleRow{{"AUTO", 1}};
    for (int i = 1; i <= 8; ++i)
        scaleRow.insert(QStringLiteral("SCALE%1").arg(i), 1.0);

    if (isEmpty(c, QStringLiteral("sevrsys")))
        insertRow(c, QStringLiteral("sevrsys"), sevrsysRow);
    if (isEmpty(c, QStringLiteral("norimsys")))
        insertRow(c, QStringLiteral("norimsys"), norimsysRow);
    if (isEmpty(c, QStringLiteral("scale")))
        insertRow(c, QStringLiteral("scale"), scaleRow);
}

} // namespace

QStringList TableSpec::columnNames() const
{
    QStringList out;
    for (const ColumnSpec &col : columns)
        out << col.name;
    return out;
}

const ColumnSpec *TableSpec::column(const QString &name) const
{
    for (const ColumnSpec &col : columns)
        if (col.name.compare(name, Qt::CaseInsensitive) == 0)
            return &col;
    return nullptr;
}

const QVector<TableSpec> &tables()
{
    static const QVector<TableSpec> t = buildTables();
    return t;
}

const TableSpec *table(const QString &name)
{
    for (const TableSpec &t : tables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

const QVector<IndexSpec> &indexes()
{
    static const QVector<IndexSpec> i = buildIndexes();
    return i;
}

QStringList tableNames()
{
    QStringList out;
    for (const TableSpec &t : tables())
        out << t.name;
    return out;
}

QString sqlType(const ColumnSpec &col, Connection::Engine engine)
{
    const bool lite = engine == Connection::Engine::SQLite;
    switch (col.type) {
    case ColumnType::Text:
        // SQLite keeps the declared width only as documentation; the server is not told it
        // either, so that a text one engine keeps is never refused by the other. "C": text
        // compares and sorts by code point and lower()/upper() fold ASCII only, as in SQLite,
        // whatever the server database's own collation (a Thai one reorders leading vowels).
        return lite ? QStringLiteral("VARCHAR(%1)").arg(col.size) : QStringLiteral("VARCHAR COLLATE \"C\"");
    case ColumnType::Float:
        return QStringLiteral("DOUBLE PRECISION");
    case ColumnType::SmallInt:
        return QStringLiteral("SMALLINT");
    case ColumnType::Integer:
        return QStringLiteral("INTEGER");
    case ColumnType::AutoInc:
        // AUTOINCREMENT: a deleted row's number is never given out again.
        return lite ? QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT")
                    : QStringLiteral("INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY");
    case ColumnType::Date:
        return QStringLiteral("DATE");
    case ColumnType::Memo:
        return lite ? QStringLiteral("TEXT") : QStringLiteral("TEXT COLLATE \"C\"");
    case ColumnType::Picture:
        return lite ? QStringLiteral("BLOB") : QStringLiteral("BYTEA");
    }
    return QString();
}

QString createTableSql(const TableSpec &t, Connection::Engine engine)
{
    QStringList cols;
    for (const ColumnSpec &col : t.columns)
        cols << col.name + QLatin1Char(' ') + sqlType(col, engine);
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(t.name, cols.join(QStringLiteral(", ")));
}

QString createIndexSql(const IndexSpec &i)
{
    return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
        .arg(i.unique ? QStringLiteral("UNIQUE ") : QString(), i.name, i.table, i.expression);
}

QVariant emptyValue(const ColumnSpec &col)
{
    switch (col.type) {
    case ColumnType::Text:
        return QString(QLatin1String(""));
    case ColumnType::Float:
        return 0.0;
    case ColumnType::SmallInt:
    case ColumnType::Integer:
        return 0;
    default:
        return QVariant();
    }
}

namespace {

const TableSpec &knownTable(const QString &name)
{
    const TableSpec *t = table(name);
    if (!t)
        throw std::logic_error("Schema: no table " + name.toStdString());
    return *t;
}

const ColumnSpec &knownColumn(const TableSpec &t, const QString &name)
{
    const ColumnSpec *col = t.column(name);
    if (!col)
        throw std::logic_error("Schema: no column " + name.toStdString() + " in " + t.name.toStdString());
    return *col;
}

// The listed columns as the description has them; every column but the auto-increment one
// when none are listed.
QVector<const ColumnSpec *> listedColumns(const TableSpec &t, const QStringList &names)
{
    QVector<const ColumnSpec *> out;
    if (names.isEmpty()) {
        for (const ColumnSpec &col : t.columns)
            if (col.type != ColumnType::AutoInc)
                out << &col;
        return out;
    }
    for (const QString &name : names) {
        const ColumnSpec *col = &knownColumn(t, name);
        if (out.contains(col))
            throw std::logic_error("Schema: column " + col->name.toStdString() + " named twice for "
                                   + t.name.toStdString());
        out << col;
    }
    return out;
}

template <class Values>
SqlParams bindListed(const QString &tableName, const QStringList &columns, const Values &values)
{
    const TableSpec &t = knownTable(tableName);
    const QVector<const ColumnSpec *> cols = listedColumns(t, columns);
    QHash<const ColumnSpec *, QVariant> given;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        const ColumnSpec *col = &knownColumn(t, it.key());
        if (!cols.contains(col))
            throw std::logic_error("Schema: a value for " + col->name.toStdString()
                                   + ", which the statement does not name");
        if (given.contains(col))
            throw std::logic_error("Schema: two values for " + col->name.toStdString());
        given.insert(col, it.value());
    }
    SqlParams out;
    out.reserve(cols.size());
    for (const ColumnSpec *col : cols)
        out.push_back({paramName(col->name), given.contains(col) ? given.value(col) : emptyValue(*col)});
    return out;
}

} // namespace

QString paramName(const QString &column)
{
    return QStringLiteral("p") + column.toLower();
}

QString insertSql(const QString &tableName, const QStringList &columns)
{
    const TableSpec &t = knownTable(tableName);
    QStringList names, params;
    for (const ColumnSpec *col : listedColumns(t, columns)) {
        names << col->name;
        params << QLatin1Char(':') + paramName(col->name);
    }
    return QStringLiteral("insert into %1 (%2) values (%3)")
        .arg(t.name, names.join(QStringLiteral(", ")), params.join(QStringLiteral(", ")));
}

QString updateSql(const QString &tableName, const QStringList &setColumns,
                  const QStringList &keyColumns, const QStringList &keyParams)
{
    const TableSpec &t = knownTable(tableName);
    // An update without a key would rewrite every row of the table.
    if (keyColumns.isEmpty())
        throw std::logic_error("Schema: an update of " + t.name.toStdString() + " without a key");
    if (!keyParams.isEmpty() && keyParams.size() != keyColumns.size())
        throw std::logic_error("Schema: key parameters do not match the key columns of "
                               + t.name.toStdString());
    QStringList sets, where;
    for (const ColumnSpec *col : listedColumns(t, setColumns))
        sets << QStringLiteral("%1 = :%2").arg(col->name, paramName(col->name));
    const QVector<const ColumnSpec *> keys = listedColumns(t, keyColumns);
    for (int i = 0; i < keys.size(); ++i)
        where << QStringLiteral("%1 = :%2").arg(
            keys.at(i)->name, keyParams.isEmpty() ? paramName(keys.at(i)->name) : keyParams.at(i));
    return QStringLiteral("update %1 set %2 where %3")
        .arg(t.name, sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" and ")));
}

SqlParams bindValues(const QString &table, const QStringList &columns, const QVariantMap &values)
{
    return bindListed(table, columns, values);
}

SqlParams bindValues(const QString &table, const QStringList &columns, const QVariantHash &values)
{
    return bindListed(table, columns, values);
}

void insertRow(Connection &c, const QString &table, const QVariantMap &values)
{
    c.execWrite(insertSql(table), bindValues(table, {}, values));
}

void create(Connection &c)
{
    Transaction tx(c);
    createObjects(c, true);
    tx.commit();
}

void createObjects(Connection &c, bool settingsRows)
{
    for (const TableSpec &t : tables())
        c.exec(createTableSql(t, c.engine())).finish();
    for (const IndexSpec &i : indexes())
        c.exec(createIndexSql(i)).finish();
    if (settingsRows)
        insertSettingsRows(c);
    writeVersion(c, currentVersion());
}

namespace {

// Step 1: a file from before versioning. Adds the tables and indexes it lacks and the
// settings rows; what is there stays as it is.
void addMissingTables(Connection &c)
{
    for (const TableSpec &t : tables())
        if (!tableExists(c, t.name))
            c.exec(createTableSql(t, c.engine())).finish();
    for (const IndexSpec &i : indexes())
        c.exec(createIndexSql(i).replace(QStringLiteral("INDEX "), QStringLiteral("INDEX IF NOT EXISTS ")))
            .finish();
    insertSettingsRows(c);
}

// Step 2: the first version-1 files indexed the stock lines by code alone; the on-hand sums
// read code, flag and quantity from the index alone. The shapes are written out here rather
// than taken from the description, so that the step does the same whatever later steps change.
void coverStockSums(Connection &c)
{
    const IndexSpec covering[] = {
        {QStringLiteral("service1_spr_no"), QStringLiteral("service1"), QStringLiteral("SPR_NO, STK_POST, QTY")},
        {QStringLiteral("order1_pro_no"), QStringLiteral("order1"), QStringLiteral("PRO_NO, STK_POST, PRO_QTY")},
    };
    for (const IndexSpec &i : covering) {
        c.exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(i.name)).finish();
        c.exec(createIndexSql(i)).finish();
    }
}

// Step 3: the job reports' indexes, on the received date as yyyymmdd and on the status, and the
// owner's name that the repair history searches. Written
// out here for the same reason as step 2.
void indexJobReports(Connection &c)
{
    const IndexSpec added[] = {
        {QStringLiteral("service_date_key"), QStringLiteral("service"),
         QStringLiteral("(substr(SERV_DATE, 7, 4) || substr(SERV_DATE, 4, 2) || substr(SERV_DATE, 1, 2))")},
        {QStringLiteral("service_process"), QStringLiteral("service"), QStringLiteral("PROCESS, SERV_NO")},
        {QStringLiteral("service_cust_name"), QStringLiteral("service"), QStringLiteral("CUST_NAME")},
    };
    // A file from before versioning got them from step 1 already.
    for (const IndexSpec &i : added)
        c.exec(createIndexSql(i).replace(QStringLiteral("INDEX "), QStringLiteral("INDEX IF NOT EXISTS "))).finish();
}

// Step 4: the litres left in the tanks are summed from the intake and dispensing indexes
// alone, without reading a million rows of the tables.
void coverFuelSums(Connection &c)
{
    const IndexSpec covering[] = {
        {QStringLiteral("fill_tank_litres"), QStringLiteral("fill"), QStringLiteral("PRO_NO, FUEL_COUNT")},
        {QStringLiteral("fuel_tank"), QStringLiteral("fuel"), QStringLiteral("TANK_NO, FUEL_COUNT")},
    };
    for (const IndexSpec &i : covering) {
        c.exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(i.name)).finish();
        c.exec(createIndexSql(i)).finish();
    }
}

// Step 5: a part code is one code whatever its letter case, for the register, the job and
// purchase lines and every stock report alike, and the database refuses a second part whose
// code differs from one already there only in letter case. Parts that already clash keep
// their names, prices and lines: all but the first of them (in code order) get the code with
// "-2", "-3"... after it, and the lines written with exactly their old code follow them, so
// each keeps the quantity on hand that the register showed for it.
void partCodesIgnoreCase(Connection &c)
{
    const auto clashes = c.rows(QStringLiteral(
        "select pro_no, upper(pro_no) from product where upper(pro_no) in "
        "(select upper(pro_no) from product group by upper(pro_no) having count(*) > 1) "
        "order by upper(pro_no), pro_no"));
    QString group;
    for (const QSqlRecord &r : clashes) {
        const QString code = r.value(0).toString();
        // The engine's own capitals, as the index compares them.
        if (r.value(1).toString() != group) {
            group = r.value(1).toString(); // the first of a group keeps its code
            continue;
        }
        QString renamed;
        for (int n = 2;; ++n) {
            const QString suffix = QStringLiteral("-%1").arg(n);
            renamed = code.left(15 - int(suffix.size())) + suffix;
            if (c.scalar(QStringLiteral("select count(*) from product where upper(pro_no) = upper(:pcode)"),
                         {{QStringLiteral("pcode"), renamed}})
                    .toInt()
                == 0)
                break;
        }
        const SqlParams p{{QStringLiteral("pnew"), renamed}, {QStringLiteral("pold"), code}};
        c.execWrite(QStringLiteral("update product set pro_no = :pnew where pro_no = :pold"), p);
        c.execWrite(QStringLiteral("update service1 set spr_no = :pnew where spr_no = :pold"), p);
        c.execWrite(QStringLiteral("update order1 set pro_no = :pnew where pro_no = :pold"), p);
    }
    const IndexSpec byCode[] = {
        {QStringLiteral("product_no"), QStringLiteral("product"), QStringLiteral("upper(PRO_NO)"), true},
        {QStringLiteral("service1_spr_no"), QStringLiteral("service1"), QStringLiteral("upper(SPR_NO), STK_POST, QTY")},
        {QStringLiteral("order1_pro_no"), QStringLiteral("order1"), QStringLiteral("upper(PRO_NO), STK_POST, PRO_QTY")},
    };
    for (const IndexSpec &i : byCode) {
        c.exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(i.name)).finish();
        c.exec(createIndexSql(i)).finish();
    }
}

// Step 6: the document windows and numbering read one head's documents through an index
// instead of every document, the parts register finds a part by its stored code, and the stock
// line indexes carry the stored code so that the
// on-hand sums of all parts read the indexes alone (the re-order report, the parts lists).
void indexDocumentHeadsAndCoverPartSums(Connection &c)
{
    const IndexSpec added[] = {
        {QStringLiteral("service_head"), QStringLiteral("service"), QStringLiteral("substr(SERV_NO, 1, 5), SERV_NO")},
        {QStringLiteral("order0_head"), QStringLiteral("order0"), QStringLiteral("substr(INV_NO, 1, 5), INV_NO")},
        {QStringLiteral("product_code"), QStringLiteral("product"), QStringLiteral("PRO_NO")},
    };
    // A file from before versioning got them from step 1 already.
    for (const IndexSpec &i : added)
        c.exec(createIndexSql(i).replace(QStringLiteral("INDEX "), QStringLiteral("INDEX IF NOT EXISTS "))).finish();
    const IndexSpec covering[] = {
        {QStringLiteral("service1_spr_no"), QStringLiteral("service1"), QStringLiteral("upper(SPR_NO), STK_POST, QTY, SPR_NO")},
        {QStringLiteral("order1_pro_no"), QStringLiteral("order1"), QStringLiteral("upper(PRO_NO), STK_POST, PRO_QTY, PRO_NO")},
    };
    for (const IndexSpec &i : covering) {
        c.exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(i.name)).finish();
        c.exec(createIndexSql(i)).finish();
    }
}

// Step 7: the operations log, whose fencing rows let every program see that the content it had
// open was replaced (a restore) or moved to a server. Its shape is the one operationsLog() gave
// when the step was written; a file from before versioning has it from step 1.
void addOperationsLog(Connection &c)
{
    if (!tableExists(c, QStringLiteral("ops_log")))
        c.exec(createTableSql(operationsLog(), c.engine())).finish();
}

// Step 8: the usage report's chunks by fuel type and by start meter, and the parts lists' by
// name, each start from an index instead of sorting the whole table again for every chunk.
void indexUsageOrders(Connection &c)
{
    const IndexSpec added[] = {
        {QStringLiteral("fuel_type_auto"), QStringLiteral("fuel"), QStringLiteral("FUEL_TYPE, FUEL_AUTO")},
        {QStringLiteral("fuel_beg_auto"), QStringLiteral("fuel"), QStringLiteral("FUEL_BEG, FUEL_AUTO")},
        {QStringLiteral("product_name_no"), QStringLiteral("product"), QStringLiteral("PRO_NAME, PRO_NO")},
    };
    // A file from before versioning got them from step 1 already.
    for (const IndexSpec &i : added)
        c.exec(createIndexSql(i).replace(QStringLiteral("INDEX "), QStringLiteral("INDEX IF NOT EXISTS "))).finish();
}

} // namespace

const QVector<UpgradeStep> &upgradeSteps()
{
    static const QVector<UpgradeStep> steps{
        {1, QStringLiteral("tables, indexes and settings rows of a file from before versioning"),
         addMissingTables},
        {2, QStringLiteral("stock line indexes cover the on-hand sums"), coverStockSums},
        {3, QStringLiteral("job report indexes: received date as yyyymmdd, status, owner name"), indexJobReports},
        {4, QStringLiteral("intake and dispensing indexes cover the litres-left sums"), coverFuelSums},
        {5, QStringLiteral("part codes are one code whatever their letter case"), partCodesIgnoreCase},
        {6, QStringLiteral("document heads and stored part codes indexed; stock line indexes cover the sums of all parts"),
         indexDocumentHeadsAndCoverPartSums},
        {7, QStringLiteral("operations log: restores, copies to the server, repairs and compactions"), addOperationsLog},
        {8, QStringLiteral("usage log indexed by fuel type and by start meter, parts by name"), indexUsageOrders},
    };
    return steps;
}

int currentVersion()
{
    return upgradeSteps().last().version;
}

VersionState versionState(Connection &c)
{
    const int stored = storedVersion(c);
    if (stored < currentVersion())
        return VersionState::Older;
    return stored == currentVersion() ? VersionState::Current : VersionState::Newer;
}

QString newerVersionText(int storedVersion)
{
    return QStringLiteral("แฟ้มฐานข้อมูลนี้ถูกปรับเป็นรุ่น %1 โดยโปรแกรมรุ่นใหม่กว่า โปรแกรมนี้จึงเปิดใช้ไม่ได้ "
                          "กรุณาใช้โปรแกรมรุ่นใหม่กว่า (ข้อมูลในแฟ้มไม่ถูกเปลี่ยนแปลง)")
        .arg(storedVersion);
}

void upgrade(Connection &c)
{
    upgrade(c, upgradeSteps());
}

void upgrade(Connection &c, const QVector<UpgradeStep> &steps)
{
    for (int i = 0; i < steps.size(); ++i)
        if (steps.at(i).version != i + 1)
            throw std::logic_error("Schema: upgrade steps must be numbered 1, 2, ... without gaps");
    const int target = steps.isEmpty() ? 0 : steps.last().version;
    // Read before any transaction, so that a newer file is not even locked.
    int stored = storedVersion(c);
    if (stored > target)
        throw DbError(DbError::Kind::CannotOpen, newerVersionText(stored));
    if (stored == target)
        return;
    Transaction tx(c);
    // Another workstation may have upgraded the file while this one waited for the lock.
    stored = storedVersion(c);
    if (stored > target)
        throw DbError(DbError::Kind::CannotOpen, newerVersionText(stored));
    for (const UpgradeStep &step : steps)
        if (step.version > stored)
            step.run(c);
    if (stored < target)
        writeVersion(c, target);
    tx.commit();
}

int storedVersion(Connection &c)
{
    if (c.engine() == Connection::Engine::SQLite)
        return c.scalar(QStringLiteral("PRAGMA user_version")).toInt();
    if (!tableExists(c, kPgVersionTable))
        return 0;
    return c.scalar(QStringLiteral("select max(version) from %1").arg(kPgVersionTable))
        .toInt();
}

} // namespace Schema
