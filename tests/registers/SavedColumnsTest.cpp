// What each register and log writes when it saves: the columns its insert and update name and
// the key its update finds the row by. The statements are made from the boxes; a box that lost
// its place in them would save the record without that column.
#include "TempDatabase.h"
#include "TestMain.h"

#include "fuel/TRef_Fill.h"
#include "fuel/TRef_Fuel.h"
#include "fuel/TRef_Head_Fuel.h"
#include "fuel/TRef_Tank.h"
#include "registers/TRef_Cust_Sql.h"
#include "registers/TRef_Drive.h"
#include "registers/TRef_Maker_Sql.h"
#include "registers/TRef_Part_Sql.h"
#include "registers/TRef_Sale_Sql.h"
#include "registers/TRef_Supply_Sql.h"
#include "registers/TRef_Type_Fuel.h"
#include "registers/TRef_Type_Vehicle.h"
#include "vehicles/TRef_Accident.h"
#include "vehicles/TRef_Use.h"

#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <memory>

namespace {
// The window's insert and update statements.
using Make = std::function<QPair<QString, QString>()>;

// Returns a function rather than the statements, so the window is built only when its data row
// runs, after columnsWritten has set up TempDatabase.
template <class Window>
Make statementsOf()
{
    return [] {
        // The window lives only long enough to read both statements; unique_ptr deletes it when
        // the lambda returns.
        std::unique_ptr<Window> w(new Window);
        return qMakePair(w->insertStatement(), w->updateStatement());
    };
}

// The names inside the first pair of brackets, lower case and sorted.
QStringList bracketed(const QString &sql, const QString &after)
{
    // Finds the first "(" after the first occurrence of after. For example, "insert into type
    // (type_no, type_name) values (:ptype_no, :ptype_name)" gives [type_name, type_no] for "type"
    // and [:ptype_name, :ptype_no] for "values".
    const int from = sql.indexOf(QLatin1Char('('), sql.indexOf(after));
    const int to = sql.indexOf(QLatin1Char(')'), from);
    QStringList names;
    for (const QString &n : sql.mid(from + 1, to - from - 1).split(QLatin1Char(',')))
        names << n.trimmed().toLower();
    names.sort();
    return names;
}

// Collects the columns of an update's set clause, lower case and sorted. On a badly named
// parameter it returns one message instead, so the QCOMPARE fails and prints that message.
QStringList setColumns(const QString &sql)
{
    static const QRegularExpression set(QStringLiteral("(\\w+) = :(\\w+)"));
    // The where clause is cut off first, because its "CUST_NO = :pocust_no" would fail the
    // parameter rule below. Without " where ", mid(0, -1) keeps the whole statement.
    const QString sets = sql.mid(0, sql.indexOf(QStringLiteral(" where ")));
    QStringList names;
    for (auto it = set.globalMatch(sets); it.hasNext();) {
        const auto m = it.next();
        // Every column is bound by its own parameter name, as the register's hooks name them.
        if (m.captured(2) != QLatin1Char('p') + m.captured(1).toLower())
            return {QStringLiteral("parameter ") + m.captured(2) + QStringLiteral(" for ") + m.captured(1)};
        names << m.captured(1).toLower();
    }
    names.sort();
    return names;
}
} // namespace

// Needed so QTest::addColumn<Make> and QFETCH can carry the function through the data table.
Q_DECLARE_METATYPE(Make)

class SavedColumnsTest : public QObject
{
    Q_OBJECT
private slots:
    void columnsWritten_data();
    void columnsWritten();
};

void SavedColumnsTest::columnsWritten_data()
{
    QTest::addColumn<Make>("make");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("columns"); // written, in any order
    QTest::addColumn<QString>("where");   // the update's condition

    // Owners and suppliers write the same columns into different tables, so one list serves both
    // rows.
    const QString customer = "cust_no,cust_name,cust_add1,cust_add2,cust_add4,cust_zip,cust_tel,cust_fax,cust_cre,cust_disc,cust_group";
    QTest::newRow("owners") << statementsOf<TRef_Cust_Sql>() << "customer" << customer
                            << "CUST_NO = :pocust_no";
    QTest::newRow("suppliers") << statementsOf<TRef_Supply_Sql>() << "supply" << customer
                               << "CUST_NO = :pocust_no";
    QTest::newRow("drivers") << statementsOf<TRef_Drive>() << "person"
                             << "per_no,per_name,per_add1,per_add2,per_add4,per_zip,per_tel,per_fax,per_salary,per_com,per_group"
                             << "PER_NO = :poper_no";
    QTest::newRow("mechanics") << statementsOf<TRef_Maker_Sql>() << "maker"
                               << "mak_no,mak_name,mak_add1,mak_add2,mak_add4,mak_zip,mak_tel,salary,mak_com"
                               << "MAK_NO = :pomak_no";
    QTest::newRow("staff") << statementsOf<TRef_Sale_Sql>() << "sale"
                           << "sale_no,sale_name,sale_add1,sale_add2,sale_add4,sale_zip,sale_tel,salary,sale_com"
                           << "SALE_NO = :posale_no";
    QTest::newRow("parts") << statementsOf<TRef_Part_Sql>() << "product"
                           << "pro_no,pro_name,pro_unit,pro_group,tax_rate,pro_bprice,pro_sprice,pro_sp2,pro_sp3,pro_sp4,"
                              "pro_sp5,pro_rorder,warn_term"
                           << "PRO_NO = :popro_no";
    // The condition is compared verbatim with endsWith, so the mixed-case parameter name here must
    // match exactly.
    QTest::newRow("vehicle types") << statementsOf<TRef_Type_Vehicle>() << "type" << "type_no,type_name"
                                   << "TYPE_NO = :pold_Type_no";
    // The fuel registers find their row by an _AUTO column that is not among the columns written.
    QTest::newRow("fuel types") << statementsOf<TRef_Type_Fuel>() << "type_fuel"
                                << "type_fuel_no,type_fuel_name,type_fuel_desp" << "Type_Fuel_Auto = :pType_Fuel_Auto";
    QTest::newRow("tanks") << statementsOf<TRef_Tank>() << "tank_fuel"
                           << "tank_fuel_no,tank_fuel_name,tank_fuel_desp" << "TANK_FUEL_AUTO = :pTank_Fuel_Auto";
    QTest::newRow("dispensers") << statementsOf<TRef_Head_Fuel>() << "head_fuel"
                                << "head_fuel_no,head_fuel_name,head_fuel_type,head_fuel_desp,tank_fuel_no"
                                << "HEAD_FUEL_AUTO = :pHead_Fuel_Auto";

    QTest::newRow("vehicle use") << statementsOf<TRef_Use>() << "use"
                                 << "pro_no,pro_name,use_date,euse_date,use_for,point_beg,point_end,time_beg,time_end,"
                                    "meter_beg,meter_end,per_no,use_rem"
                                 << "USE_AUTO = :puse_auto";
    QTest::newRow("accidents") << statementsOf<TRef_Accident>() << "accident"
                               << "acc_no,acc_name,acc_locate,acc_date,eacc_date,acc_time,acc_pro,acc_per,acc_rem"
                               << "ACC_AUTO = :pacc_auto";
    QTest::newRow("fuel intake") << statementsOf<TRef_Fill>() << "fill"
                                 << "pro_no,pro_name,use_date,euse_date,time_beg,meter_beg,meter_end,fuel_count,per_no"
                                 << "USE_AUTO = :puse_auto";
    QTest::newRow("fuel use") << statementsOf<TRef_Fuel>() << "fuel"
                              << "fuel_no,fuel_name,fuel_type,fuel_date,efuel_date,fuel_time,fuel_for,fuel_beg,fuel_end,"
                                 "fuel_count,fuel_status,pro_no,tank_no"
                              << "FUEL_AUTO = :pfuel_auto";
}

void SavedColumnsTest::columnsWritten()
{
    QFETCH(Make, make);
    QFETCH(QString, table);
    QFETCH(QString, columns);
    QFETCH(QString, where);
    // Created before make() so each window is built while the temporary database exists, and it
    // stays until the row ends.
    TempDatabase db;
    const auto [insert, update] = make();
    QStringList expected = columns.split(QLatin1Char(','));
    expected.sort();

    // The trailing " (" makes the table name exact: "insert into type_fuel (" does not pass as
    // table "type".
    QVERIFY2(insert.startsWith(QStringLiteral("insert into ") + table + QStringLiteral(" (")), qPrintable(insert));
    QCOMPARE(bracketed(insert, table), expected);
    QStringList params = bracketed(insert, QStringLiteral("values"));
    // Once the two-character ":p" is stripped, each value must name its own column, in the same
    // sorted set as the column list.
    for (QString &p : params)
        p.remove(0, 2); // ":p"
    QCOMPARE(params, expected);

    QVERIFY2(update.startsWith(QStringLiteral("update ") + table + QStringLiteral(" set ")), qPrintable(update));
    // The set clause must write exactly the insert's columns, each bound by its own "p"-prefixed
    // parameter.
    QCOMPARE(setColumns(update), expected);
    // endsWith means nothing may follow the condition, and the key parameter must match exactly.
    QVERIFY2(update.endsWith(QStringLiteral(" where ") + where), qPrintable(update));
}

RODANZA_TEST(SavedColumnsTest)
#include "SavedColumnsTest.moc"
