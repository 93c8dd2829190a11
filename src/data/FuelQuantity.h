#pragma once

#include <QHash>
#include <QString>

class Connection;

// Litres left in a tank. It is never stored: it is the intake booked on the tank (fill rows whose
// PRO_NO is the tank's code) minus what was dispensed from it (fuel rows whose TANK_NO is the
// code), over every row whatever its date; an empty FUEL_COUNT counts as 0 and the result may be
// negative. A row whose code names no tank counts for none. Every window and report works it
// out here, for one tank or for the whole tank list in one statement.
namespace FuelQuantity {

// The column the tank lists carry the litres in.
inline const QString litresColumn = QStringLiteral("LITRES_LEFT");

// One tank; a code that is no tank's counts its rows from 0 all the same.
double tankLitres(Connection &c, const QString &tankCode);
// Its statement, with the tank code bound to :mpro_no1 and :mpro_no2.
QString tankLitresSql();

// For lists and reports: left joins of the grouped sums to the tank row aliased `alias`, and
// the litres expression over them. Use both in one statement:
//   "select t.tank_fuel_no, " + litresExpression() + " as litres_left from tank_fuel t " + litresJoins()
QString litresJoins(const QString &alias = QStringLiteral("t"));
QString litresExpression();

// Every tank with its litres left as LITRES_LEFT, in the table's own order (the auto number).
QString tanksWithLitresSql();

// Code -> litres left for every tank, read in one statement.
QHash<QString, double> allTanks(Connection &c);

} // namespace FuelQuantity
