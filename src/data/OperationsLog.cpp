/*
 * Writes and reads the ops_log table of whole-database operations, and keeps for each connection
 * name the fence it took: whether the log existed and the newest fencing token. record appends a
 * row in its own transaction and accepts the fence before and after, so a connection's own restore
 * or server copy does not fence it out. acceptFence stores the current fence, checkFence compares
 * it with the table and throws, and forgetFence drops it. The per-connection map is guarded by one
 * mutex.
 */
#include "data/OperationsLog.h"

#include "data/Connection.h"
#include "data/Schema.h"

#include <QDir>
#include <QHash>
#include <QMutex>
#include <QSqlQuery>
#include <QUuid>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif

namespace OperationsLog {

namespace {

QString &programUserName()
{
    // A function-local static, so setProgramUser and programUser share one name for the whole
    // process.
    static QString name;
    return name;
}

// A name never accepted reads back as a default Taken with logPresent false, which checkFence lets
// through.
struct Taken
{
    bool logPresent = false;
    QString token;
};

// By connection name; connections live on several threads (background checks and backups).
QMutex g_takenMutex;
QHash<QString, Taken> &taken()
{
    static QHash<QString, Taken> t;
    return t;
}

} // namespace

QString kindName(Kind kind)
{
    switch (kind) {
    case Kind::Restore: return QStringLiteral("restore");
    case Kind::ServerCopy: return QStringLiteral("server");
    case Kind::Repair: return QStringLiteral("repair");
    case Kind::Compact: return QStringLiteral("compact");
    }
    return QString();
}

QString kindText(const QString &name)
{
    if (name == QLatin1String("restore"))
        return QStringLiteral("นำข้อมูลสำรองกลับมา");
    if (name == QLatin1String("server"))
        return QStringLiteral("คัดลอกไปยังเซิร์ฟเวอร์");
    if (name == QLatin1String("repair"))
        return QStringLiteral("ตรวจซ่อม");
    if (name == QLatin1String("compact"))
        return QStringLiteral("บีบอัดแฟ้ม");
    // An unknown name is shown as it is.
    return name;
}

void setProgramUser(const QString &name)
{
    programUserName() = name;
}

QString programUser()
{
    return programUserName();
}

QString systemUser()
{
    // Environment variables are tried in this order and blank ones are skipped. On Unix the
    // password entry of the real user id is the fallback; elsewhere the result is empty.
    for (const char *name : {"USER", "USERNAME", "LOGNAME"}) {
        const QString v = qEnvironmentVariable(name).trimmed();
        if (!v.isEmpty())
            return v;
    }
#ifdef Q_OS_UNIX
    if (const passwd *pw = getpwuid(getuid()))
        return QString::fromLocal8Bit(pw->pw_name);
#endif
    return QString();
}

Fence newestFence(Connection &c)
{
    Fence f;
    // The existence test differs by engine: to_regclass on the server, sqlite_master in a SQLite
    // file.
    f.logPresent = c.isServer()
                       ? c.scalar(QStringLiteral("select to_regclass('ops_log') is not null")).toBool()
                       : c.scalar(QStringLiteral("select count(*) from sqlite_master where type = 'table' and name = 'ops_log'"))
                                 .toInt()
                             > 0;
    if (!f.logPresent)
        return f;
    // Only rows with a non-empty token are fences, so repair and compact rows never move it; the
    // highest OPS_NO is the newest.
    const auto rows = c.rows(QStringLiteral("select OPS_KIND, OPS_TOKEN from ops_log where OPS_TOKEN <> '' "
                                            "order by OPS_NO desc limit 1"));
    if (!rows.isEmpty()) {
        f.kind = rows.first().value(0).toString();
        f.token = rows.first().value(1).toString();
    }
    return f;
}

QString record(Connection &c, Kind kind, const QString &file, const QString &note)
{
    // A database of a version before the log (an older backup just restored) gets the table
    // now, as its upgrade would give it.
    if (!newestFence(c).logPresent)
        c.exec(Schema::createTableSql(*Schema::table(QStringLiteral("ops_log")), c.engine())).finish();
    const bool fencing = kind == Kind::Restore || kind == Kind::ServerCopy;
    // Only restores and server copies get a token, a UUID without braces; the other kinds store an
    // empty token.
    const QString token = fencing ? QUuid::createUuid().toString(QUuid::WithoutBraces) : QString();
    // The content c holds now is the one it works on, whatever the row before said.
    acceptFence(c);
    Transaction tx(c);
    Schema::insertRow(c, QStringLiteral("ops_log"),
                      {{QStringLiteral("OPS_TIME"), QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
                       {QStringLiteral("OPS_KIND"), kindName(kind)},
                       {QStringLiteral("OPS_OS_USER"), systemUser().left(50)},
                       {QStringLiteral("OPS_USER"), programUser().left(50)},
                       {QStringLiteral("OPS_FILE"), QDir::toNativeSeparators(file).right(255)},
                       {QStringLiteral("OPS_NOTE"), note.left(255)},
                       {QStringLiteral("OPS_TOKEN"), token}});
    tx.commit();
    // Takes the new token as this connection's own. Other connections still hold the old one, so
    // their next check differs and refuses.
    acceptFence(c);
    return token;
}

QVector<Entry> list(Connection &c, int limit)
{
    QVector<Entry> out;
    if (!newestFence(c).logPresent)
        return out;
    const auto rows = c.rows(QStringLiteral("select OPS_NO, OPS_TIME, OPS_KIND, OPS_OS_USER, OPS_USER, OPS_FILE, OPS_NOTE "
                                            "from ops_log order by OPS_NO desc limit :plimit"),
                             {{QStringLiteral("plimit"), limit}});
    for (const auto &r : rows)
        out.push_back({r.value(0).toInt(), r.value(1).toString(), r.value(2).toString(), r.value(3).toString(),
                       r.value(4).toString(), r.value(5).toString(), r.value(6).toString()});
    return out;
}

void acceptFence(Connection &c)
{
    const Fence f = newestFence(c);
    const QMutexLocker lock(&g_takenMutex);
    // Any earlier entry under the same connection name is replaced.
    taken().insert(c.database().connectionName(), {f.logPresent, f.token});
}

void forgetFence(Connection &c)
{
    const QMutexLocker lock(&g_takenMutex);
    taken().remove(c.database().connectionName());
}

void checkFence(Connection &c)
{
    // Copied under the lock, which is released before the query, so the mutex is never held across
    // database work.
    Taken mine;
    {
        const QMutexLocker lock(&g_takenMutex);
        mine = taken().value(c.database().connectionName());
    }
    if (!mine.logPresent)
        return; // a database before the log: nothing can have fenced it
    QString kind, token;
    {
        QSqlQuery q = c.exec(QStringLiteral("select OPS_KIND, OPS_TOKEN from ops_log where OPS_TOKEN <> '' "
                                            "order by OPS_NO desc limit 1"));
        if (q.next()) {
            kind = q.value(0).toString();
            token = q.value(1).toString();
        }
    }
    // Checked before the token: a SQLite file whose newest fence is a server copy refuses every
    // save, even on a connection that accepted that very fence.
    if (kind == kindName(Kind::ServerCopy) && !c.isServer())
        throw DbError(DbError::Kind::Other, movedText(c.whereText()));
    // Example: a connection accepted token A, then a restore elsewhere wrote B; B differs from A,
    // so the save is refused. With no fencing row at all, both tokens are empty and the save
    // passes.
    if (token != mine.token)
        throw DbError(DbError::Kind::Other, replacedText(c.whereText()));
}

QString replacedText(const QString &where)
{
    return QStringLiteral("ฐานข้อมูล %1 ถูกแทนที่ด้วยข้อมูลสำรอง (นำข้อมูลสำรองกลับมา) หลังจากที่โปรแกรมนี้เปิดไว้ "
                          "ข้อมูลที่เห็นอยู่เป็นของเดิม จึงไม่บันทึก\n"
                          "กรุณาปิดโปรแกรมแล้วเปิดใหม่")
        .arg(where);
}

QString movedText(const QString &where)
{
    return QStringLiteral("แฟ้มฐานข้อมูล %1 ถูกคัดลอกไปใช้บนเซิร์ฟเวอร์แล้ว จึงไม่บันทึกลงแฟ้มนี้อีก\n"
                          "กรุณาปิดโปรแกรมแล้วเปิดใหม่ เพื่อใช้ฐานข้อมูลบนเซิร์ฟเวอร์")
        .arg(where);
}

} // namespace OperationsLog
