#pragma once

#include "data/Connection.h"

#include <QString>
#include <QVariant>

// Rows the fuel tests start from, written through a connection of the test's own.
namespace FuelFixture {
// Opens a connection on the process database.
void open(Connection &c);
void tank(Connection &c, const QString &code, const QString &name);
void dispenser(Connection &c, const QString &name, const QString &fuelType, const QString &tankCode);
void vehicle(Connection &c, const QString &code, const QString &name);
void intake(Connection &c, const QString &tankCode, const QString &date, double litres);
// A dispensing record as the window writes it; the fuel type may be left without a value.
void dispensing(Connection &c, const QString &vehicle, const QString &tankCode, const QString &date,
                double litres, const QVariant &fuelType = QStringLiteral("ดีเซล"), double begin = 0,
                double end = 0);
// The working-system setting of the litres rule: "1" computed, anything else typed.
void setAutoUse(Connection &c, const QString &value);
int count(Connection &c, const QString &sqlCount);
} // namespace FuelFixture
