/*
 * Holds a fixed list of registers, each with the tables and columns that copy its code or name.
 * For one row about to be deleted, it counts how many records still carry that row's value.
 * countUses reads the row's values and skips any still held by another row of the same register.
 * It then counts each use and merges counts that share a place text. refusalText turns the counts
 * into the Thai refusal message, and refusal chains the two.
 */
#include "data/RecordUses.h"

#include "data/Connection.h"

#include <QSet>

namespace RecordUses {

namespace {
// These place texts are what the clerk sees; uses that share one text are added into one count.
const QString kVehicleUses = QStringLiteral("บันทึกการใช้พาหนะ");
const QString kAccidents = QStringLiteral("บันทึกอุบัติเหตุ");
const QString kDispensing = QStringLiteral("การใช้งานเชื้อเพลิง (จ่ายออกจากถัง)");
const QString kIntake = QStringLiteral("การรับเชื้อเพลิงเข้าถัง");
const QString kJobs = QStringLiteral("งานซ่อมบำรุง");
const QString kJobLines = QStringLiteral("รายการอะไหล่ของงานซ่อม");
const QString kPurchases = QStringLiteral("ใบสั่งซื้ออะไหล่");
const QString kPurchaseLines = QStringLiteral("รายการในใบสั่งซื้ออะไหล่");
const QString kVehicles = QStringLiteral("ทะเบียนพาหนะ");
const QString kDispensers = QStringLiteral("หัวจ่ายเชื้อเพลิง");

// Only product sets anyCase, so only part codes are matched with both sides folded to capitals.
QVector<Register> build()
{
    auto u = [](const char *table, const char *column, const QString &place) {
        return Use{QString::fromLatin1(table), QString::fromLatin1(column), place};
    };
    return {
        {QStringLiteral("project"), QStringLiteral("PRO_NO"),
         {u("use", "PRO_NO", kVehicleUses), u("accident", "ACC_PRO", kAccidents), u("fuel", "PRO_NO", kDispensing),
          u("service", "SER_NO1", kJobs)}},
        {QStringLiteral("person"), QStringLiteral("PER_NO"),
         {u("use", "PER_NO", kVehicleUses), u("accident", "ACC_PER", kAccidents)}},
        {QStringLiteral("customer"), QStringLiteral("CUST_NO"),
         {u("project", "PRO_CUST", kVehicles), u("service", "CUST_NO", kJobs)}},
        // Vehicles carry their type's name, not its code.
        {QStringLiteral("type"), QStringLiteral("TYPE_NAME"), {u("project", "PRO_TYPE", kVehicles)}},
        // Dispensers carry the fuel type's name; dispensing records copy it, and the usage
        // report selects them by the names the register lists.
        {QStringLiteral("type_fuel"), QStringLiteral("TYPE_FUEL_NAME"),
         {u("head_fuel", "HEAD_FUEL_TYPE", kDispensers), u("fuel", "FUEL_TYPE", kDispensing)}},
        // Intake books on the tank's code in fill.PRO_NO (FuelQuantity).
        {QStringLiteral("tank_fuel"), QStringLiteral("TANK_FUEL_NO"),
         {u("head_fuel", "TANK_FUEL_NO", kDispensers), u("fill", "PRO_NO", kIntake), u("fuel", "TANK_NO", kDispensing)}},
        {QStringLiteral("head_fuel"), QStringLiteral("HEAD_FUEL_NAME"), {u("fuel", "FUEL_NAME", kDispensing)}},
        {QStringLiteral("product"), QStringLiteral("PRO_NO"),
         {u("service1", "SPR_NO", kJobLines), u("order1", "PRO_NO", kPurchaseLines)},
         true},
        {QStringLiteral("supply"), QStringLiteral("CUST_NO"), {u("order0", "CUST_NO", kPurchases)}},
        {QStringLiteral("maker"), QStringLiteral("MAK_NO"), {u("service", "MAKER_NO", kJobs)}},
        {QStringLiteral("sale"), QStringLiteral("SALE_NO"), {u("order0", "SALE_NO", kPurchases)}},
    };
}

// column = :name, or both sides folded when the register's codes ignore letter case.
QString match(const QString &column, const QString &param, bool anyCase)
{
    // Example: anyCase with column SPR_NO and param rv gives "upper(SPR_NO) = upper(:rv)";
    // otherwise it gives "SPR_NO = :rv".
    return anyCase ? QStringLiteral("upper(%1) = upper(:%2)").arg(column, param)
                   : QStringLiteral("%1 = :%2").arg(column, param);
}
} // namespace

const QVector<Register> &registers()
{
    // Built once on the first call and never changed afterwards, so the pointers registerOf
    // returns stay valid.
    static const QVector<Register> all = build();
    return all;
}

const Register *registerOf(const QString &table)
{
    // A table name matches in any letter case; the first register found wins.
    for (const Register &r : registers())
        if (r.table.compare(table, Qt::CaseInsensitive) == 0)
            return &r;
    return nullptr;
}

QVector<Count> countUses(Connection &c, const QString &table, const QString &keyColumn, const QVariant &key)
{
    QVector<Count> out;
    const Register *reg = registerOf(table);
    if (!reg)
        return out;
    // The values the row is referred to by, read from the row as it stands now.
    QSet<QString> values;
    // Table and column names are pasted into the text and only the key is bound. The set drops
    // repeated values, and a blank value is skipped, so no records are counted for it.
    for (const QString &v : c.texts(QStringLiteral(" select %1 from %2 where %3 = :rk ").arg(reg->column, reg->table, keyColumn),
                                   {{QStringLiteral("rk"), key}}))
        if (!v.trimmed().isEmpty())
            values.insert(v);
    for (const QString &value : std::as_const(values)) {
        const SqlParams p{{QStringLiteral("rv"), value}, {QStringLiteral("rk"), key}};
        // Another row of the register by that value still answers for the records.
        const int others = c.scalar(QStringLiteral(" select count(*) from %1 where %2 and not (%3 = :rk) ")
                                        .arg(reg->table, match(reg->column, QStringLiteral("rv"), reg->anyCase), keyColumn),
                                    p)
                               .toInt();
        if (others > 0)
            continue;
        for (const Use &use : reg->uses) {
            // Each use is matched with the register's own letter-case rule.
            const int n = c.scalar(QStringLiteral(" select count(*) from %1 where %2 ")
                                       .arg(use.table, match(use.column, QStringLiteral("rv"), reg->anyCase)),
                                   {{QStringLiteral("rv"), value}})
                              .toInt();
            if (n == 0)
                continue;
            // Two uses the clerk knows by one name (a vehicle's dispensing) add up.
            auto same = std::find_if(out.begin(), out.end(), [&](const Count &k) { return k.place == use.place; });
            if (same != out.end())
                same->count += n;
            else
                out.push_back({use.place, n});
        }
    }
    return out;
}

QString refusalText(const QVector<Count> &counts)
{
    if (counts.isEmpty())
        return QString();
    // A heading line, then one indented line per kind of use. A place with 12 records gives the
    // place text, two spaces, 12, and the Thai unit word.
    QStringList lines{QStringLiteral("ลบข้อมูลนี้ไม่ได้ เพราะยังมีข้อมูลอื่นอ้างถึงอยู่ :")};
    for (const Count &k : counts)
        lines << QStringLiteral("    %1  %2 รายการ").arg(k.place).arg(k.count);
    return lines.join(QLatin1Char('\n'));
}

QString refusal(Connection &c, const QString &table, const QString &keyColumn, const QVariant &key)
{
    // Empty counts give an empty text, which tells the caller the row may be deleted.
    return refusalText(countUses(c, table, keyColumn, key));
}

} // namespace RecordUses
