/*
 * Maps menu command names to window makers in one table built on first use, and answers every
 * lookup from that table. Each entry pairs a lambda that allocates a new window with the
 * QMetaObject of the class that lambda returns, which is worked out at compile time, so a caller
 * can learn a command's window class without constructing one. create, has, commands and
 * windowClass read the same table. A widget returned by create is not kept by the catalog, so the
 * caller decides its parent and its lifetime.
 */
#include "app/WindowCatalog.h"

#include <QHash>
#include <QWidget>
#include <functional>
#include <type_traits>

// Window headers, one line per window.
#include "app/TRef_Database.h"
#include "app/TRef_Office_Sql.h"
#include "app/TRef_Sys_Sql.h"
#include "app/Tdata_serv_tools.h"
#include "app/Tpasswd.h"
#include "fuel/TRef_Fill.h"
#include "fuel/TRef_Fuel.h"
#include "fuel/TRef_Head_Fuel.h"
#include "fuel/TRef_Tank.h"
#include "fuel/Trep_fuel.h"
#include "fuel/Trep_fuel_economy.h"
#include "fuel/Trep_stock_fuel.h"
#include "maintenance/TRecieve_Rent.h"
#include "stock/Tmobile_service.h"
#include "maintenance/TfMaster3.h"
#include "maintenance/TfMaster4.h"
#include "maintenance/TfMaster5.h"
#include "maintenance/TfMaster6.h"
#include "maintenance/Thistory_na.h"
#include "maintenance/Thistory_pt.h"
#include "maintenance/Thistory_sn.h"
#include "registers/TRef_Cust_Sql.h"
#include "registers/TRef_Drive.h"
#include "registers/TRef_Maker_Sql.h"
#include "registers/TRef_Part_Sql.h"
#include "registers/TRef_Sale_Sql.h"
#include "registers/TRef_Supply_Sql.h"
#include "registers/TRef_Type_Fuel.h"
#include "registers/TRef_Type_Vehicle.h"
#include "stock/TPoint.h"
#include "stock/Tfind_product_code.h"
#include "vehicles/TRef_Accident.h"
#include "vehicles/TRef_Project.h"
#include "vehicles/TRef_Use.h"
#include "vehicles/Trep_accident.h"
#include "vehicles/Trep_owner_month.h"
#include "vehicles/Trep_project.h"
#include "vehicles/Trep_project_use.h"

namespace {
// A window's maker, and its class read from the type the maker returns.
struct Factory
{
    // Accepts any no-argument callable and reads the class from its return type: for a maker
    // returning Tpasswd*, invoke_result_t is Tpasswd*, remove_pointer_t gives Tpasswd, and its
    // staticMetaObject is stored. The constructor is not explicit, so a bare lambda in the table's
    // brace list converts to a Factory. A maker whose returned class has no staticMetaObject, or
    // whose pointer does not convert to QWidget*, fails to compile.
    template <typename Make, typename = std::enable_if_t<std::is_invocable_v<Make>>>
    Factory(Make m)
        : windowClass(&std::remove_pointer_t<std::invoke_result_t<Make>>::staticMetaObject), make(m)
    {
    }
    // Points at a static meta-object, so it stays valid for the whole run.
    const QMetaObject *windowClass;
    std::function<QWidget *()> make;
};

// A function-local static, so the table is built once, on the first call from any of the lookups
// below, and is never changed afterwards.
const QHash<QString, Factory> &catalog()
{
    // Command name -> window. One line per command.
    static const QHash<QString, Factory> c = {
        {QStringLiteral("Login1"), [] { return new Tpasswd; }},
        {QStringLiteral("mmchose_data"), [] { return new TRef_Database; }},
        {QStringLiteral("mmdata_tools"), [] { return new Tdata_serv_tools; }},
        {QStringLiteral("N551"), [] { return new TRef_Office_Sql; }},
        {QStringLiteral("N18"), [] { return new TRef_Sys_Sql; }},
        {QStringLiteral("N19"), [] { return new TRef_Type_Fuel; }},
        {QStringLiteral("N44"), [] { return new TRef_Type_Vehicle; }},
        {QStringLiteral("mCustomer"), [] { return new TRef_Cust_Sql; }},
        {QStringLiteral("N43"), [] { return new TRef_Drive; }},
        {QStringLiteral("mPart"), [] { return new TRef_Part_Sql; }},
        {QStringLiteral("N22"), [] { return new TRef_Supply_Sql; }},
        {QStringLiteral("mm_maker"), [] { return new TRef_Maker_Sql; }},
        {QStringLiteral("N14"), [] { return new TRef_Sale_Sql; }},
        {QStringLiteral("N4"), [] { return new TRef_Tank; }},
        {QStringLiteral("mref_headfuel"), [] { return new TRef_Head_Fuel; }},
        {QStringLiteral("minstock_fuel"), [] { return new TRef_Fill; }},
        {QStringLiteral("muse_fuel"), [] { return new TRef_Fuel; }},
        {QStringLiteral("N5"), [] { return new Trep_stock_fuel; }},
        {QStringLiteral("N34"), [] { return new Trep_fuel; }},
        {QStringLiteral("mRepEconomy"), [] { return new Trep_fuel_economy; }},
        {QStringLiteral("mRep7"), [] { return new TPoint; }},
        {QStringLiteral("N1"), [] { return new Tfind_product_code; }},
        {QStringLiteral("mref_vihicle"), [] { return new TRef_Project; }},
        {QStringLiteral("muse_vehicle"), [] { return new TRef_Use; }},
        {QStringLiteral("muse_accident"), [] { return new TRef_Accident; }},
        {QStringLiteral("N35"), [] { return new Trep_project; }},
        {QStringLiteral("N7"), [] { return new Trep_project_use; }},
        {QStringLiteral("N13"), [] { return new Trep_accident; }},
        {QStringLiteral("mRepOwners"), [] { return new Trep_owner_month; }},
        {QStringLiteral("mRecieve"), [] { return new TRecieve_Rent; }},
        {QStringLiteral("mInstock"), [] { return new Tmobile_service; }},
        {QStringLiteral("N24"), [] { return new Thistory_pt; }},
        {QStringLiteral("SN1"), [] { return new Thistory_sn; }},
        {QStringLiteral("N27"), [] { return new Thistory_na; }},
        {QStringLiteral("mRep1"), [] { return new TfMaster3; }},
        {QStringLiteral("mRep2"), [] { return new TfMaster5; }},
        {QStringLiteral("mRep5"), [] { return new TfMaster4; }},
        {QStringLiteral("mRep6"), [] { return new TfMaster6; }},
    };
    return c;
}
} // namespace

namespace WindowCatalog {

QWidget *create(const QString &command)
{
    // One constFind serves both the presence test and the read; value() or operator[] would also
    // need Factory to be default-constructible, which it is not.
    const auto it = catalog().constFind(command);
    // An unknown command builds nothing and gives nullptr.
    return it == catalog().constEnd() ? nullptr : it->make();
}

bool has(const QString &command)
{
    // Checks the table alone; no window is created.
    return catalog().contains(command);
}

QStringList commands()
{
    // keys() come in the hash's own order, which is unspecified.
    QStringList names = catalog().keys();
    // The default sort is case-sensitive, so capitals come first: "mRep1", "Login1" and "N1" sort
    // to "Login1", "N1", "mRep1".
    names.sort();
    return names;
}

const QMetaObject *windowClass(const QString &command)
{
    // Same lookup as create, without calling the maker.
    const auto it = catalog().constFind(command);
    return it == catalog().constEnd() ? nullptr : it->windowClass;
}

} // namespace WindowCatalog
