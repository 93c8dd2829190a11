#include "data/ServerCopy.h"

#include "data/Connection.h"
#include "data/DatabaseCheck.h"
#include "data/DbError.h"
#include "data/OperationsLog.h"
#include "data/Schema.h"

#include <QDir>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <libpq-fe.h>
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

QSqlQuery readAll(Connection &file, const Schema::TableSpec &t)
{
    QSqlQuery rows(file.database());
    rows.setForwardOnly(true); // a million rows are read once, not kept
    const QString sql = QStringLiteral("select %1 from %2").arg(t.columnNames().join(QStringLiteral(", ")), t.name);
    if (!rows.exec(sql))
        throw DbError::fromSql(rows.lastError(), sql);
    return rows;
}

// Copies one table's rows, every column, auto numbers included, one insert a row; gives how
// many. Slow on a large table, but it names the row the server refuses.
qint64 copyTableByRow(Connection &file, Connection &server, const Schema::TableSpec &t)
{
    const QStringList columns = t.columnNames();
    const QString insert = Schema::insertSql(t.name, columns);
    QSqlQuery ins(server.database());
    if (!ins.prepare(insert))
        throw DbError::fromSql(ins.lastError(), insert);
    QSqlQuery rows = readAll(file, t);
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

// One value in COPY's text form: \N for NULL, the separators and backslash escaped.
void appendCopyValue(QByteArray &out, const QVariant &v, Schema::ColumnType type)
{
    if (v.isNull()) {
        out += "\\N";
        return;
    }
    QByteArray text;
    if (type == Schema::ColumnType::Picture) {
        text = "\\x" + v.toByteArray().toHex();
    } else if (v.typeId() == QMetaType::Double) {
        // The shortest text that reads back as the same double.
        text = QByteArray::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    } else if (v.typeId() == QMetaType::QDate) {
        text = v.toDate().toString(Qt::ISODate).toLatin1();
    } else {
        text = v.toString().toUtf8();
    }
    for (const char ch : std::as_const(text)) {
        switch (ch) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += ch;
        }
    }
}

// The whole table through one COPY: a large table goes over in seconds instead of one round
// trip a row. False when the server refused it (the caller rolls back and goes row by row to
// name the row); the transaction is then in a failed state.
bool copyTableAtOnce(Connection &file, PGconn *pg, const Schema::TableSpec &t, qint64 *count)
{
    const QByteArray copy = QStringLiteral("COPY %1 (%2) FROM STDIN").arg(t.name, t.columnNames().join(QStringLiteral(", "))).toUtf8();
    PGresult *start = PQexec(pg, copy.constData());
    const bool started = PQresultStatus(start) == PGRES_COPY_IN;
    PQclear(start);
    if (!started)
        return false;
    QVector<Schema::ColumnType> types;
    for (const Schema::ColumnSpec &col : t.columns)
        types << col.type;
    QSqlQuery rows = readAll(file, t);
    QByteArray buffer;
    buffer.reserve(1 << 20);
    qint64 n = 0;
    bool sent = true;
    while (sent && rows.next()) {
        ++n;
        for (int i = 0; i < types.size(); ++i) {
            if (i)
                buffer += '\t';
            appendCopyValue(buffer, rows.isNull(i) ? QVariant() : rows.value(i), types.at(i));
        }
        buffer += '\n';
        if (buffer.size() >= (1 << 20)) {
            sent = PQputCopyData(pg, buffer.constData(), int(buffer.size())) == 1;
            buffer.clear();
        }
    }
    if (rows.lastError().isValid()) {
        PQputCopyEnd(pg, "the file could not be read");
        while (PGresult *r = PQgetResult(pg))
            PQclear(r);
        throw DbError::fromSql(rows.lastError());
    }
    if (sent && !buffer.isEmpty())
        sent = PQputCopyData(pg, buffer.constData(), int(buffer.size())) == 1;
    sent = PQputCopyEnd(pg, nullptr) == 1 && sent;
    bool ok = sent;
    while (PGresult *r = PQgetResult(pg)) {
        if (PQresultStatus(r) != PGRES_COMMAND_OK)
            ok = false;
        PQclear(r);
    }
    *count = n;
    return ok;
}

// Copies one table's rows, every column, auto numbers included; gives how many.
qint64 copyTable(Connection &file, Connection &server, const Schema::TableSpec &t)
{
    PGconn *pg = server.serverHandle();
    if (!pg)
        return copyTableByRow(file, server, t);
    server.exec(QStringLiteral("SAVEPOINT copy_table")).finish();
    qint64 n = 0;
    if (copyTableAtOnce(file, pg, t, &n)) {
        server.exec(QStringLiteral("RELEASE SAVEPOINT copy_table")).finish();
        return n;
    }
    server.exec(QStringLiteral("ROLLBACK TO SAVEPOINT copy_table")).finish();
    return copyTableByRow(file, server, t);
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

// Every row of the file into the empty server database, in one transaction; the counts of
// every table checked on both sides.
Counts copyRows(Connection &file, Connection &server)
{
    Counts counts;
    // One moment of the file: a read transaction (the fence keeps every station's saves out
    // already; the others may go on reading).
    file.exec(QStringLiteral("BEGIN")).finish();
    try {
        Transaction tx(server);
        Schema::createObjects(server, false);
        // The indexes are built once over the copied rows, faster than kept up row by row.
        // The file's own unique indexes already keep its rows apart.
        for (const Schema::IndexSpec &i : Schema::indexes())
            server.exec(QStringLiteral("drop index %1").arg(i.name)).finish();
        for (const Schema::TableSpec &t : Schema::tables()) {
            const qint64 n = copyTable(file, server, t);
            continueAutoNumbers(server, t);
            counts.push_back({t.name, n});
        }
        server.exec(QStringLiteral("set local maintenance_work_mem = '256MB'")).finish();
        for (const Schema::IndexSpec &i : Schema::indexes())
            server.exec(Schema::createIndexSql(i)).finish();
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

// Whether the server database holds the copy that the fencing row with token began.
bool holdsCopy(Connection &server, const QString &token)
{
    return !token.isEmpty() && server.scalar(QStringLiteral("select to_regclass('ops_log') is not null")).toBool()
           && server.scalar(QStringLiteral("select count(*) from ops_log where OPS_TOKEN = :ptoken"),
                            {{QStringLiteral("ptoken"), token}})
                      .toInt()
                  > 0;
}

// Takes the fencing row of a copy that failed out of the file again, without the fence check
// that would refuse it.
void unmark(Connection &file, const QString &token)
{
    try {
        file.exec(QStringLiteral("BEGIN IMMEDIATE")).finish();
        file.execWrite(QStringLiteral("delete from ops_log where OPS_TOKEN = :ptoken"), {{QStringLiteral("ptoken"), token}});
        file.exec(QStringLiteral("COMMIT")).finish();
    } catch (const DbError &) {
        try {
            file.exec(QStringLiteral("ROLLBACK")).finish();
        } catch (const DbError &) {
        }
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
    const QString shownFile = QDir::toNativeSeparators(filePath);
    try {
        file.open(filePath);
    } catch (const DbError &e) {
        if (e.kind() != DbError::Kind::NotDatabase && e.kind() != DbError::Kind::Damaged)
            throw;
        throw refused(QStringLiteral("แฟ้ม %1 ไม่ใช่ฐานข้อมูลของโปรแกรมนี้ หรือเสียหายจนเปิดไม่ได้ จึงไม่คัดลอก").arg(shownFile));
    }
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
    // A run that was stopped after it fenced the file goes on with the same copy: the file has
    // taken no save since, and the server holds nothing or the whole copy.
    const OperationsLog::Fence fence = OperationsLog::newestFence(file);
    const bool resumed = fence.kind == OperationsLog::kindName(OperationsLog::Kind::ServerCopy);
    const bool copied = resumed && holdsCopy(server, fence.token);
    if (!copied && !isEmpty(server))
        throw refused(QStringLiteral("ฐานข้อมูลบน%1 ไม่ว่าง จึงไม่คัดลอกลงไป\n"
                                     "ให้ผู้ดูแลเซิร์ฟเวอร์สร้างฐานข้อมูลใหม่ที่ว่างไว้ก่อน")
                          .arg(server.whereText()));

    // The fence: a row that marks the file as moved, written under the file's write lock (after
    // every save in progress) and committed before the copy starts, so no station saves into
    // the file once the copy has read it; each one refuses its next save and says why.
    const QString token =
        resumed ? fence.token : OperationsLog::record(file, OperationsLog::Kind::ServerCopy, filePath, server.whereText());

    Counts counts;
    if (copied) {
        // Only the check is left to do.
        for (const Schema::TableSpec &t : Schema::tables()) {
            const qint64 there = countOf(server, t.name);
            const qint64 here = countOf(file, t.name);
            if (there != here)
                throw refused(QStringLiteral("จำนวนแถวของตาราง %1 ไม่ตรงกัน (แฟ้ม %2 แถว เซิร์ฟเวอร์ %3 แถว)")
                                  .arg(t.name)
                                  .arg(here)
                                  .arg(there));
            counts.push_back({t.name, here});
        }
    } else {
        try {
            counts = copyRows(file, server);
        } catch (...) {
            // Nothing reached the server: the file is the office's database again.
            if (!resumed)
                unmark(file, token);
            throw;
        }
    }
    // Freshly copied rows are not yet marked all-visible, so every index-only read would still
    // visit the table for each row (a job list of 180,000 numbers took 0.7 s instead of 0.07 s)
    // until autovacuum comes by; VACUUM runs outside a transaction.
    for (const Schema::TableSpec &t : Schema::tables())
        server.exec(QStringLiteral("vacuum (analyze) %1").arg(t.name)).finish();
    return counts;
}

bool holdsCopyOf(const QString &filePath, Connection &server)
{
    Connection file(QStringLiteral("d_copy_file"));
    file.open(filePath);
    const OperationsLog::Fence fence = OperationsLog::newestFence(file);
    return fence.kind == OperationsLog::kindName(OperationsLog::Kind::ServerCopy) && holdsCopy(server, fence.token);
}

} // namespace ServerCopy
