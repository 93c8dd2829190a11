#include "data/ServerMaintenance.h"

#include "data/Connection.h"
#include "data/DatabaseCheck.h"
#include "data/DbError.h"
#include "data/Schema.h"

namespace ServerMaintenance {

namespace {

void openOurs(Connection &c, const QString &connectionFile)
{
    c.open(connectionFile);
    // Another program's database, or a newer version's, is not ours to work on.
    const QString why = DatabaseCheck::refusal(c);
    if (!why.isEmpty())
        throw DbError(DbError::Kind::Other, why);
}

} // namespace

QString reindex(const QString &connectionFile)
{
    Connection c(QStringLiteral("d_h_tools_server"));
    openOurs(c, connectionFile);
    const QStringList tables = Schema::tableNames();
    // Every index of the program's tables: its keys, lookups and the identities' own. The
    // names come from our own description, never from user text.
    for (const QString &t : tables)
        c.exec(QStringLiteral("REINDEX TABLE %1").arg(t)).finish();
    return QStringLiteral("สร้างดัชนีของตารางบน%1 ใหม่แล้ว %2 ตาราง").arg(c.whereText()).arg(tables.size());
}

QString vacuum(const QString &connectionFile)
{
    Connection c(QStringLiteral("d_h_tools_server"));
    openOurs(c, connectionFile);
    const QStringList tables = Schema::tableNames();
    // Outside any transaction: VACUUM cannot run inside one.
    for (const QString &t : tables)
        c.exec(QStringLiteral("VACUUM ANALYZE %1").arg(t)).finish();
    return QStringLiteral("เก็บพื้นที่ว่างและปรับสถิติของตารางบน%1 แล้ว %2 ตาราง").arg(c.whereText()).arg(tables.size());
}

} // namespace ServerMaintenance
