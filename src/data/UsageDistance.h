#pragma once

#include "core/FuelEconomy.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <optional>
#include <string_view>

class Connection;

// The distance of a usage record, worked out from its two odometer readings, which the log keeps
// as the text typed. A record counts only where both readings are numbers and the end is not
// below the start; the others are data problems for the user to put right, never guessed at.
namespace UsageDistance {

// Kilometres of the row of table `use` in the statement (columns meter_beg, meter_end); NULL
// where the record does not count.
QString distanceSql(const Connection &c);
// Why a row does not count: 0 it counts, 1 a reading is no number, 2 the end is below the start.
QString problemSql(const Connection &c);
enum Problem { None = 0, NotNumber = 1, Backwards = 2 };

// Whether a text column holds a plain reading (digits, at most one point, blanks around): a
// pattern each engine writes its own way, kept here. numberSql() gives its value, to be used
// only where the test passed (the server refuses to convert any other text).
QString isNumberTextSql(const Connection &c, const QString &column);
QString numberSql(const QString &column);

// The same test and value worked out here, for a reading read as typed (UTF-8): blanks are
// spaces only, digits ASCII only, as the engines' trim and patterns take them.
std::optional<double> plainNumber(std::string_view text);
// What distanceSql() gives for a record's two readings; nothing where the record does not count.
std::optional<double> distance(std::string_view begin, std::string_view end);

// Distance and litres dispensed of each vehicle month whose records' date twins lie from
// from to to (the month taken from the date text), sorted by vehicle and month, sums rounded
// as roundedSql() rounds them. A month with only one of the two still shows.
FuelEconomy::MonthTable vehicleMonths(Connection &c, const QDate &from, const QDate &to);

} // namespace UsageDistance
