#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

class Connection;

// Demonstration data: a Thai municipality's vehicle office over the last two years up to today,
// the same every time (fixed random seed).
namespace DemoData {

struct Summary
{
    QMap<QString, int> rows; // rows per table after the fill
    QStringList pictures;    // vehicle photographs written under picture/
};

// Runs inside the demo's transaction, after every other table is filled: the place where the
// caller adds the program users (market), which the demo itself never writes.
using UserHook = std::function<void(Connection &)>;

// Years of records the demo of a scale holds, up to today: two up to scale 20, then more as the
// organisation grows, ten at 100.
int yearsOf(int scale);

// Fills every table but market of a database made by Schema::create (its settings rows are
// read, the establishment row is replaced by the demo's). folder is the database folder; the
// vehicle photographs go to its picture folder. scale (1-100) multiplies the volume: at 1 a few
// dozen vehicles, a few hundred log rows and about 300 parts; at 100 ten years of 3,600
// vehicles, about a million dispensing and a million usage records and 180,000 jobs. Refuses
// (DbError) a database that already holds vehicles or parts. One transaction: all or nothing.
Summary fillDemo(Connection &c, const QString &folder, int scale, const UserHook &addUsers = {});

} // namespace DemoData
