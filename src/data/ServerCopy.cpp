#include "data/ServerCopy.h"

#include "data/Connection.h"
#include "data/DatabaseCheck.h"
#include "data/DbError.h"
#include "data/Schema.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <stdexcept>

namespace ServerCopy {

namespace {

DbError refused(const QString &text)
{
    return DbError(DbError::Kind::Other, text);
}

qint64 countOf(Connection &c, const QString &table)
{
    // Our own table names, never user text.
    return c.scalar(QStringLiteral("select count(*) from %1").arg(table)).toLongLong();
}

// Copies one table's rows, every column, auto numbers included; gives how many.
qint64 copyTable(Connection &file, Connection &server, const Schema::TableSpec &t)
{
    const QStringList columns = t.columnNames();
    const QString insert = Schema::insertSql(t.name, columns);
    // Prepared once for the whole table: one round trip a row.
    QSqlQuery ins(server.database());
    if (!ins.prepare(insert))
        throw DbError::fromSql(ins.lastError(), insert);
    QSqlQuery rows = file.exec(QStringLiteral("select %1 from %2").arg(columns.join(QStringLiteral(", ")), t.name));
    qint64 n = 0;
    while (rows.next()) {
        ++n;
        for (int i = 0; i < columns.size(); ++i)
            // NULL stays NULL here: the copy keeps the rows as they are.
            ins.bindValue(i, rows.isNull(i) ? QVariant() : rows.value(i));
        if (!ins.exec()) {
            const DbError e = DbError::fromSql(ins.lastError(), insert);
            throw DbError(e.kind(), QStringLiteral("คัดลอกตาราง %1 แถวที่ %2 ไปยังเซิร์ฟเวอร์ไม่ได้\n%3")
                                        .arg(t.name)
                                        .arg(n)
                                        .arg(e.text()));
        }
    }
    if (rows.lastError().isValid())
        throw DbError::fromSql(rows.lastError());
    return n;
}

// The server's auto numbers go on after the highest copied one, as the file's would.
void continueAutoNumbers(Connection &server, const Schema::TableSpec &t)
{
    for (const Schema::ColumnSpec &col : t.columns) {
        if (col.type != Schema::ColumnType::AutoInc)
            continue;
        server
            .exec(QStringLiteral("select setval(pg_get_serial_sequence(:ptable, :pcolumn), "
                                 "coalesce((select max(%1) from %2), 0) + 1, false)")
                      .arg(col.name, t.name),
                  {{QStringLiteral("ptable"), t.name.toLower()}, {QStringLiteral("pcolumn"), col.name.toLower()}})
            .finish();
    }
}

} // namespace

bool isEmpty(Connection &server)
{
    return server
               .scalar(QStringLiteral("select count(*) from pg_class c join pg_namespace n on n.oid = c.relnamespace "
                                      "where n.nspname = current_schema() and c.relkind in ('r', 'p', 'v', 'm', 'f')"))
               .toInt()
           == 0;
}

Counts copyFileToServer(const QString &filePath, Connection &server)
{
    if (!server.isServer())
        throw std::logic_error("ServerCopy: the target is not a server database");
    Connection file(QStringLiteral("d_copy_file"));
    file.open(filePath);
    const QString shownFile = QDir::toNativeSeparators(filePath);
    if (const QString why = DatabaseCheck::refusal(file); !why.isEmpty())
        throw refused(QStringLiteral("แฟ้ม %1\n%2").arg(shownFile, why));
    if (Schema::versionState(file) != Schema::VersionState::Current)
        throw refused(QStringLiteral("แฟ้ม %1 เป็นรุ่น %2 ไม่ใช่รุ่น %3 ของโปรแกรมนี้\n"
                                     "เปิดแฟ้มนี้ด้วยโปรแกรมนี้หนึ่งครั้งเพื่อปรับรุ่นก่อน แล้วจึงคัดลอก")
                          .arg(shownFile)
                          .arg(Schema::storedVersion(file))
                          .arg(Schema::currentVersion()));
    if (const QStringList lacking = DatabaseCheck::missingTables(file); !lacking.isEmpty())
        throw refused(QStringLiteral("แฟ้ม %1 ไม่มีตาราง %2").arg(shownFile, lacking.join(QStringLiteral(", "))));
    if (!isEmpty(server))
        throw refused(QStringLiteral("ฐานข้อมูลบน%1 ไม่ว่าง จึงไม่คัดลอกลงไป\n"
                                     "ให้ผู้ดูแลเซิร์ฟเวอร์สร้างฐานข้อมูลใหม่ที่ว่างไว้ก่อน")
                          .arg(server.whereText()));

    Counts counts;
    // One moment of the file: a read transaction, which takes no write lock, so the other
    // stations may go on reading (and, in WAL mode, writing) meanwhile.
    file.exec(QStringLiteral("BEGIN")).finish();
    try {
        Transaction tx(server);
        Schema::createObjects(server, false);
        for (const Schema::TableSpec &t : Schema::tables()) {
            const qint64 n = copyTable(file, server, t);
            continueAutoNumbers(server, t);
            counts.push_back({t.name, n});
        }
        for (const auto &[table, n] : counts) {
            const qint64 there = countOf(server, table);
            const qint64 here = countOf(file, table);
            if (there != n || here != n)
                throw refused(QStringLiteral("จำนวนแถวของตาราง %1 ไม่ตรงกัน (แฟ้ม %2 แถว เซิร์ฟเวอร์ %3 แถว)")
                                  .arg(table)
                                  .arg(here)
                                  .arg(there));
        }
        tx.commit();
    } catch (...) {
        file.exec(QStringLiteral("ROLLBACK")).finish();
        throw;
    }
    file.exec(QStringLiteral("ROLLBACK")).finish(); // nothing was written to it
    return counts;
}

} // namespace ServerCopy
