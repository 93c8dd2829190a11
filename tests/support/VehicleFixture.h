#pragma once

#include "data/Connection.h"

#include <QString>
#include <QVariantMap>

// Rows the vehicle tests start from, written through a connection of the test's own.
namespace VehicleFixture {
// Opens a connection on the process database.
void open(Connection &c);
void vehicle(Connection &c, const QString &code, const QString &name, const QVariantMap &more = {});
void driver(Connection &c, const QString &code, const QString &name);
void owner(Connection &c, const QString &code, const QString &name);
void use(Connection &c, const QString &proNo, const QString &date, const QString &perNo,
         const QString &purpose = QString());
void accident(Connection &c, const QString &proNo, const QString &date, const QVariant &perNo,
              const QString &what = QString());
// A small JPEG of one colour in the picture folder (or at an absolute path).
void picture(const QString &fileName, Qt::GlobalColor colour = Qt::red);
int count(Connection &c, const QString &sqlCount, const SqlParams &p = {});
} // namespace VehicleFixture
