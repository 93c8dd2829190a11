/*
 * Seeds the fuel tables for tests by inserting rows through Schema::insertRow, on a connection
 * that the test owns and opens on the settings' database path. Each row that carries a date stores
 * the date text as given next to its parsed QDate, and fixed times are written with it. setAutoUse
 * changes the working-system setting, and count reads back a single figure.
 */
#include "FuelFixture.h"

#include "core/ThaiDate.h"
#include "data/AppSettings.h"
#include "data/Schema.h"

namespace FuelFixture {

namespace {
QDate twin(const QString &date)
{
    // A date the Thai parser rejects becomes zeroDate() instead of an empty value, so the row
    // still gets a date.
    return thaidate::parseThaiDate(date).value_or(zeroDate());
}
} // namespace

void open(Connection &c)
{
    c.open(AppSettings::databasePath());
}

void tank(Connection &c, const QString &code, const QString &name)
{
    Schema::insertRow(c, QStringLiteral("tank_fuel"), {{"TANK_FUEL_NO", code}, {"TANK_FUEL_NAME", name}});
}

void dispenser(Connection &c, const QString &name, const QString &fuelType, const QString &tankCode)
{
    // The dispenser number is the last three characters of its name, so a name ending in 012 gets
    // number 012.
    Schema::insertRow(c, QStringLiteral("head_fuel"),
                      {{"HEAD_FUEL_NO", name.right(3)}, {"HEAD_FUEL_NAME", name}, {"HEAD_FUEL_TYPE", fuelType},
                       {"TANK_FUEL_NO", tankCode}});
}

void vehicle(Connection &c, const QString &code, const QString &name)
{
    Schema::insertRow(c, QStringLiteral("project"), {{"PRO_NO", code}, {"PRO_NAME", name}});
}

void intake(Connection &c, const QString &tankCode, const QString &date, double litres)
{
    // An intake row stores the tank code in the column that other tables use for a vehicle code,
    // and names the row with a prefix plus that code.
    Schema::insertRow(c, QStringLiteral("fill"),
                      {{"PRO_NO", tankCode}, {"PRO_NAME", QStringLiteral("ถัง ") + tankCode}, {"USE_DATE", date},
                       {"EUSE_DATE", twin(date)}, {"TIME_BEG", QStringLiteral("07:00")}, {"FUEL_COUNT", litres}});
}

void dispensing(Connection &c, const QString &vehicle, const QString &tankCode, const QString &date, double litres,
                const QVariant &fuelType, double begin, double end)
{
    Schema::insertRow(c, QStringLiteral("fuel"),
                      {{"PRO_NO", vehicle}, {"TANK_NO", tankCode}, {"FUEL_DATE", date}, {"EFUEL_DATE", twin(date)},
                       {"FUEL_NAME", QStringLiteral("หัวจ่าย ") + tankCode}, {"FUEL_TYPE", fuelType},
                       {"FUEL_TIME", QStringLiteral("08:00")}, {"FUEL_BEG", begin}, {"FUEL_END", end},
                       {"FUEL_COUNT", litres}});
}

void setAutoUse(Connection &c, const QString &value)
{
    // There is no where clause, so every sevrsys row gets the value.
    c.execWrite(QStringLiteral("update sevrsys set auto_use = :v"), {{QStringLiteral("v"), value}});
}

int count(Connection &c, const QString &sqlCount)
{
    // A result that is not a number reads as 0.
    return c.scalar(sqlCount).toInt();
}

} // namespace FuelFixture
