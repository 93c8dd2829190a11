/*
 * Writes jobs and job lines straight into the service and service1 tables through
 * Schema::insertRow, with none of the windows' own checks in between, and sets the category row.
 * Tests call open first, so the connection points at AppSettings::databasePath; every other helper
 * writes through that connection.
 */
#pragma once

#include "data/AppSettings.h"
#include "data/Connection.h"
#include "data/Schema.h"

#include <QVariantMap>

// Jobs and job lines written straight into the tables, as the job and parts windows leave them.
namespace JobFixture {

inline void open(Connection &c)
{
    c.open(AppSettings::databasePath());
}

// more is taken by value so the fixed columns overwrite any keys of the same name the caller
// passed: a SERV_NO inside more gives way to number.
inline void job(Connection &c, const QString &number, const QString &date, int process, QVariantMap more = {})
{
    more.insert(QStringLiteral("SERV_NO"), number);
    more.insert(QStringLiteral("SERV_DATE"), date);
    more.insert(QStringLiteral("PROCESS"), process);
    // A RECV_DATE given by the caller is kept; otherwise the column gets the spaced slash text.
    if (!more.contains(QStringLiteral("RECV_DATE")))
        more.insert(QStringLiteral("RECV_DATE"), QStringLiteral("  /  /    "));
    Schema::insertRow(c, QStringLiteral("service"), more);
}

inline void line(Connection &c, const QString &job, const QString &part, double qty, double price)
{
    // SUM is stored as qty times price, so the line agrees with its own amounts: 3 at 100 stores
    // 300. STK_POST is always 1.0.
    Schema::insertRow(c, QStringLiteral("service1"),
                      {{QStringLiteral("SERV_NO"), job}, {QStringLiteral("SPR_NO"), part},
                       {QStringLiteral("DESCRIP"), QStringLiteral("ชื่อ ") + part}, {QStringLiteral("QTY"), qty},
                       {QStringLiteral("U_NAME"), QStringLiteral("ชิ้น")}, {QStringLiteral("P_PERU"), price},
                       {QStringLiteral("SUM"), qty * price}, {QStringLiteral("STK_POST"), 1.0}});
}

inline void setCategory(Connection &c, const QString &category)
{
    // The update has no where clause, so every row of sevrsys takes the category.
    c.execWrite(QStringLiteral("update sevrsys set catagory = :pcat"), {{QStringLiteral("pcat"), category}});
}

} // namespace JobFixture
