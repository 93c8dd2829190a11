#include "data/DatabaseMaintenance.h"

#include "data/Connection.h"
#include "data/DatabaseCheck.h"
#include "data/DatabaseFiles.h"
#include "data/DatabaseSalvage.h"
#include "data/OperationsLog.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>

#include <QSqlDriver>

#include <sqlite3.h>

namespace {

const QString inUseText = QStringLiteral(
    "ขณะนี้ มีหน้าต่างอื่น หรือเครื่องอื่น กำลังใช้ฐานข้อมูลอยู่ จึงยังตรวจซ่อมฐานข้อมูลไม่ได้\n"
    "ปิดหน้าต่างอื่น ๆ และโปรแกรมที่เครื่องอื่นก่อน แล้วลองใหม่อีกครั้ง ... ");

QString canonical(const QString &path)
{
    const QFileInfo fi(path);
    const QString c = fi.canonicalFilePath();
    return c.isEmpty() ? fi.absoluteFilePath() : c;
}

// Holds the file for this program alone from construction to destruction: a connection in
// exclusive locking mode that has taken the exclusive lock and keeps it between statements.
class ExclusiveUse
{
public:
    explicit ExclusiveUse(const QString &path) : m_conn(QStringLiteral("d_exclusive"))
    {
        if (!DatabaseMaintenance::connectionsOpenOn(path).isEmpty())
            throw DatabaseMaintenance::FileInUse();
        // A damage check running in the background gives way; this work checks the pages too.
        DatabaseCheck::stopDamageChecks();
        try {
            m_conn.open(path);
            m_conn.exec(QStringLiteral("PRAGMA busy_timeout = 0")).finish();
            m_conn.exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE")).finish();
            // Fails at once if any other connection holds any lock on the file.
            m_conn.exec(QStringLiteral("BEGIN EXCLUSIVE")).finish();
            m_conn.exec(QStringLiteral("COMMIT")).finish();
        } catch (const DbError &e) {
            if (e.isLock())
                throw DatabaseMaintenance::FileInUse();
            if (e.kind() == DbError::Kind::Damaged || e.kind() == DbError::Kind::NotDatabase)
                throw DbError(e.kind(), QStringLiteral("แฟ้มฐานข้อมูลเสียหายจนอ่านรายชื่อตารางไม่ได้ จึงตรวจซ่อมและกู้ข้อมูลไม่ได้ "
                                                       "แฟ้มยังอยู่อย่างเดิม\n%1").arg(QDir::toNativeSeparators(path)));
            throw;
        }
        // Another program's file, or a newer version's, is not ours to rewrite.
        const QString why = DatabaseCheck::refusal(m_conn);
        if (!why.isEmpty())
            throw DatabaseMaintenance::Refused(why);
    }
    Connection &conn() { return m_conn; }
    // A run of this kind killed after its last commit leaves its journal behind, spent (a
    // connection in exclusive mode keeps it until it closes); a hot one was rolled back by the
    // first reading. For a run that writes nothing: the spent one goes once this connection
    // has written and closes.
    void dropSpentJournal(const QString &path)
    {
        if (!QFileInfo::exists(path + QStringLiteral("-journal")))
            return;
        try {
            const QVariant version = m_conn.scalar(QStringLiteral("PRAGMA user_version"));
            m_conn.exec(QStringLiteral("PRAGMA user_version = %1").arg(version.toInt())).finish();
        } catch (const DbError &) {
            // left for the next writer, which replaces it
        }
    }
    void release() { m_conn.close(); }

private:
    Connection m_conn;
};

// The engine's findings can run to a hundred lines; the first ones say what kind of damage.
QStringList shortened(const QStringList &findings)
{
    constexpr int shown = 12;
    if (findings.size() <= shown)
        return findings;
    return findings.mid(0, shown) << QStringLiteral("... และอีก %1 รายการ").arg(findings.size() - shown);
}

// What a failed check or rebuild says to the user.
QString said(const DbError &e)
{
    // The engine's words add nothing to these two for a clerk.
    if (e.kind() == DbError::Kind::Damaged)
        return QStringLiteral("พบหน้าข้อมูลที่เสียหาย อ่านต่อไม่ได้");
    if (e.kind() == DbError::Kind::NotDatabase)
        return QStringLiteral("ไม่ใช่แฟ้มฐานข้อมูล");
    return e.text();
}

QStringList integrityFindings(Connection &c)
{
    QStringList out;
    try {
        for (const auto &r : c.rows(QStringLiteral("PRAGMA integrity_check")))
            out << r.value(0).toString();
    } catch (const DbError &e) {
        out = QStringList{said(e)};
    }
    if (out == QStringList{QStringLiteral("ok")})
        out.clear();
    return out;
}

QHash<QString, qint64> rowCounts(Connection &c)
{
    QHash<QString, qint64> out;
    const auto tables = c.rows(QStringLiteral(
        "select name from sqlite_master where type = 'table' and name not like 'sqlite_%'"));
    for (const auto &t : tables) {
        QString name = t.value(0).toString();
        const QString quoted = QLatin1Char('"') + name.replace(QLatin1Char('"'), QStringLiteral("\"\""))
                               + QLatin1Char('"');
        out.insert(t.value(0).toString(),
                   c.scalar(QStringLiteral("select count(*) from ") + quoted).toLongLong());
    }
    return out;
}

sqlite3 *nativeHandle(Connection &c)
{
    sqlite3 *h = c.sqliteHandle();
    if (!h)
        throw std::logic_error("no native database handle");
    return h;
}

// Replaces every page of target's database with source's, with the engine's backup.
void copyInto(Connection &source, Connection &target)
{
    sqlite3 *to = nativeHandle(target);
    sqlite3_backup *backup = sqlite3_backup_init(to, "main", nativeHandle(source), "main");
    if (!backup)
        throw DbError(DbError::Kind::Other, QString::fromUtf8(sqlite3_errmsg(to)));
    const int stepped = sqlite3_backup_step(backup, -1);
    const int finished = sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE || finished != SQLITE_OK)
        throw DbError(stepped == SQLITE_BUSY || stepped == SQLITE_LOCKED ? DbError::Kind::Lock : DbError::Kind::Other,
                      QString::fromUtf8(sqlite3_errmsg(to)));
}

} // namespace

namespace DatabaseMaintenance {

FileInUse::FileInUse() : DbError(DbError::Kind::Lock, inUseText) {}

Refused::Refused(const QString &text) : DbError(DbError::Kind::Other, text) {}

void backupTo(Connection &source, const QString &target)
{
    Connection copy(QStringLiteral("d_backup"));
    try {
        copy.create(target);
        copyInto(source, copy);
        copy.close();
    } catch (...) {
        copy.close();
        QFile::remove(target);
        throw;
    }
}

QStringList connectionsOpenOn(const QString &path)
{
    const QString target = canonical(path);
    QStringList out;
    for (const QString &name : QSqlDatabase::connectionNames()) {
        const QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isOpen() && db.driverName() == QLatin1String("QSQLITE")
            && canonical(db.databaseName()) == target)
            out << name.section(QLatin1Char('#'), 0, 0);
    }
    return out;
}

QString compactCopyPath(const QString &path)
{
    return path + QStringLiteral(".compact");
}

namespace {
QByteArray fileHash(const QString &path)
{
    QFile f(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!f.open(QIODevice::ReadOnly) || !hash.addData(&f))
        return {};
    return hash.result();
}

// A copy kept earlier beside the file whose content is the file's own, or an empty text.
QString keptCopyOf(const QString &path)
{
    const QFileInfo db(path);
    const QString pattern = db.completeBaseName() + QLatin1Char('-') + salvageCopyTag + QStringLiteral("-*")
                            + (db.suffix().isEmpty() ? QString() : QLatin1Char('.') + db.suffix());
    QByteArray ours;
    for (const QFileInfo &copy : db.dir().entryInfoList({pattern}, QDir::Files)) {
        if (copy.size() != db.size())
            continue;
        if (ours.isEmpty())
            ours = fileHash(path);
        if (!ours.isEmpty() && fileHash(copy.filePath()) == ours)
            return copy.filePath();
    }
    return QString();
}
} // namespace

QString repair(const QString &path)
{
    ExclusiveUse use(path);
    // What a Repair stopped part-way left: its new file is stale whether or not it got written.
    const QString fresh = path + QStringLiteral(".salvage");
    for (const QString &stale : {fresh, fresh + QStringLiteral("-journal")})
        QFile::remove(stale);
    const QFileInfo db(path);
    for (const QString &stale : db.dir().entryList({db.completeBaseName() + QLatin1Char('-') + salvageCopyTag + QStringLiteral("-*.part")},
                                                   QDir::Files))
        QFile::remove(db.dir().filePath(stale));
    QStringList log = integrityFindings(use.conn());
    if (log.isEmpty()) {
        OperationsLog::record(use.conn(), OperationsLog::Kind::Repair, path, QStringLiteral("ตรวจแล้วไม่พบปัญหา"));
        use.dropSpentJournal(path);
        return QString();
    }
    log = shortened(log);
    try {
        use.conn().exec(QStringLiteral("REINDEX")).finish();
    } catch (const DbError &e) {
        log << QStringLiteral("สร้างดัชนีใหม่ไม่ได้: ") + said(e);
    }
    const QStringList after = integrityFindings(use.conn());
    if (after.isEmpty()) {
        log << QStringLiteral("สร้างดัชนีใหม่แล้ว ตรวจซ้ำไม่พบปัญหา");
        OperationsLog::record(use.conn(), OperationsLog::Kind::Repair, path, log.last());
        return log.join(QLatin1Char('\n'));
    }
    log << QStringLiteral("ตรวจซ้ำหลังสร้างดัชนีใหม่ ยังพบปัญหา:") << shortened(after);

    // The damage is in the rows themselves: salvage what can be read. The file is held for
    // this program alone throughout, so the copy kept is what the salvage read.
    // A Repair stopped part-way (the machine went down) left its copy of the same damaged
    // content: that one serves, rather than one more full copy per attempt.
    QString kept = keptCopyOf(path);
    const bool made = kept.isEmpty();
    if (made)
        kept = DatabaseFiles::datedCopyPath(path, salvageCopyTag);
    // Copied under a passing name and then named: a copy cut short never passes for a whole one.
    const QString part = kept + QStringLiteral(".part");
    if (made && (!QFile::copy(path, part) || QFileInfo(part).size() != QFileInfo(path).size() || !QFile::rename(part, kept))) {
        QFile::remove(part);
        throw DbError(DbError::Kind::Other, QStringLiteral("เก็บสำเนาแฟ้มที่เสียหายไว้ที่ %1 ไม่ได้ จึงยังไม่กู้ข้อมูล แฟ้มยังอยู่อย่างเดิม")
                                                .arg(QDir::toNativeSeparators(kept)));
    }
    DatabaseSalvage::Result salvaged;
    bool written = false;
    try {
        salvaged = DatabaseSalvage::salvage(use.conn(), fresh);
        Connection check(QStringLiteral("d_salvage_check"));
        check.open(fresh);
        // Written over the damaged content through the engine, in one transaction of the
        // connection that holds the file, as compaction does: a crash part-way is rolled
        // back, and other copies of the program that have the file open go on with it.
        copyInto(check, use.conn());
        written = true;
        check.close();
        const QStringList now = integrityFindings(use.conn());
        if (!now.isEmpty())
            throw DbError(DbError::Kind::Damaged, QStringLiteral("ตรวจแฟ้มหลังกู้ข้อมูลแล้ว ยังพบปัญหา\n") + shortened(now).join(QLatin1Char('\n')));
    } catch (...) {
        QFile::remove(fresh);
        if (!written && made) // the file is as it was: no second copy of it is needed
            QFile::remove(kept);
        throw;
    }
    QFile::remove(fresh);

    log << QString() << QStringLiteral("กู้ข้อมูลที่ยังอ่านได้ลงแฟ้มใหม่แล้ว ตรวจแฟ้มใหม่ไม่พบปัญหา")
        << QStringLiteral("จำนวนรายการที่กู้ได้ แยกตามตาราง:");
    for (const DatabaseSalvage::TableResult &t : salvaged.tables) {
        if (t.recovered == 0 && !t.damaged && !t.unreadable && t.refused == 0)
            continue;
        QString line = QStringLiteral("   %1  %2 รายการ").arg(t.table).arg(t.recovered);
        if (t.unreadable)
            line += QStringLiteral("  (อ่านตารางนี้ไม่ได้เลย)");
        else if (t.damaged)
            line += QStringLiteral("  (บางส่วนเสียหาย อ่านไม่ได้)");
        if (t.refused > 0)
            line += QStringLiteral("  (รหัสซ้ำ บันทึกไม่ได้ %1 รายการ)").arg(t.refused);
        if (t.defaults)
            line += QStringLiteral("  (ใช้ค่าเริ่มต้นแทน)");
        log << line;
    }
    log << QStringLiteral("รวม %1 รายการ").arg(salvaged.recovered())
        << QStringLiteral("แฟ้มเดิมที่เสียหายเก็บไว้ที่ %1").arg(QDir::toNativeSeparators(kept));
    OperationsLog::record(use.conn(), OperationsLog::Kind::Repair, path,
                          QStringLiteral("กู้ข้อมูลได้ %1 รายการ แฟ้มเดิมเก็บไว้ที่ %2")
                              .arg(salvaged.recovered())
                              .arg(QDir::toNativeSeparators(kept)));
    return log.join(QLatin1Char('\n'));
}

void compact(const QString &path)
{
    ExclusiveUse use(path);
    const QString copy = compactCopyPath(path);
    // A copy left by a compaction that stopped part-way is stale.
    if (QFileInfo::exists(copy) && !QFile::remove(copy))
        throw DbError(DbError::Kind::Other, QStringLiteral("ลบแฟ้มเดิม %1 ไม่ได้").arg(QDir::toNativeSeparators(copy)));

    try {
        const QStringList damage = integrityFindings(use.conn());
        if (!damage.isEmpty())
            throw DbError(DbError::Kind::Other, QStringLiteral("ฐานข้อมูลมีปัญหา ให้ใช้ Repair ก่อน\n") + damage.join(QLatin1Char('\n')));
        const auto before = rowCounts(use.conn());
        use.conn().exec(QStringLiteral("VACUUM INTO :pfile"), {{QStringLiteral("pfile"), copy}}).finish();
        {
            Connection check(QStringLiteral("d_compact_check"));
            check.open(copy);
            const QStringList found = integrityFindings(check);
            if (!found.isEmpty())
                throw DbError(DbError::Kind::Other, QStringLiteral("แฟ้มที่บีบอัดแล้วไม่สมบูรณ์\n") + found.join(QLatin1Char('\n')));
            if (rowCounts(check) != before)
                throw DbError(DbError::Kind::Other, QStringLiteral("แฟ้มที่บีบอัดแล้วมีจำนวนรายการไม่ตรงกับแฟ้มเดิม"));
            // Written back into the original file through the engine, in one transaction of the
            // connection that holds the file: a crash part-way is rolled back by the journal, and
            // every other connection, of this copy of the program or another, keeps using the
            // same file and sees the compacted content.
            copyInto(check, use.conn());
        }
        const QStringList after = integrityFindings(use.conn());
        if (!after.isEmpty() || rowCounts(use.conn()) != before)
            throw DbError(DbError::Kind::Other, QStringLiteral("บีบอัดแฟ้มฐานข้อมูลไม่สำเร็จ\n") + after.join(QLatin1Char('\n')));
        QFile::remove(copy);
        OperationsLog::record(use.conn(), OperationsLog::Kind::Compact, path);
    } catch (...) {
        QFile::remove(copy);
        throw;
    }
}

QString restoreFrom(const QString &path, const QString &backupFile)
{
    const auto refuse = [&](const QString &why) {
        throw Refused(QStringLiteral("แฟ้มสำรอง %1 ใช้ไม่ได้ จึงไม่นำกลับมาใช้ ฐานข้อมูลยังอยู่อย่างเดิม\n%2")
                          .arg(QDir::toNativeSeparators(backupFile), why));
    };
    if (canonical(path) == canonical(backupFile))
        refuse(QStringLiteral("เป็นแฟ้มฐานข้อมูลที่ใช้อยู่เอง"));
    Connection backup(QStringLiteral("d_restore_source"));
    QHash<QString, qint64> counts;
    try {
        backup.open(backupFile);
        const QStringList damage = integrityFindings(backup);
        if (!damage.isEmpty())
            refuse(shortened(damage).join(QLatin1Char('\n')));
        const QString why = DatabaseCheck::refusal(backup);
        if (!why.isEmpty())
            refuse(why);
        // A backup lacking any of the tables is no whole copy of a database of ours.
        const QStringList missing = DatabaseCheck::missingTables(backup);
        if (!missing.isEmpty())
            refuse(QStringLiteral("ไม่มีตาราง %1").arg(missing.join(QStringLiteral(", "))));
        counts = rowCounts(backup);
    } catch (const Refused &) {
        throw;
    } catch (const DbError &e) {
        refuse(said(e));
    }

    if (!connectionsOpenOn(path).isEmpty())
        throw FileInUse();
    // What a restore that was killed left: a copy of the replaced content that was never
    // finished, and the file it was restoring into.
    const QDir beside = QFileInfo(path).dir();
    for (const QString &name : beside.entryList({DatabaseFiles::datedCopyPattern(QFileInfo(path).fileName())
                                                     + QStringLiteral(".part*")},
                                                QDir::Files | QDir::Hidden))
        QFile::remove(beside.filePath(name));
    QString kept;
    if (QFileInfo::exists(path)) {
        try {
            ExclusiveUse use(path);
            kept = DatabaseFiles::datedCopyPath(path, restoreCopyTag);
            // Under a name of its own until it is whole: a killed restore leaves no half copy
            // that looks like a kept database.
            backupTo(use.conn(), kept + QStringLiteral(".part"));
            if (!QFile::rename(kept + QStringLiteral(".part"), kept)) {
                QFile::remove(kept + QStringLiteral(".part"));
                throw DbError(DbError::Kind::Other, QStringLiteral("เก็บฐานข้อมูลเดิมไว้ที่ %1 ไม่ได้ ฐานข้อมูลยังอยู่อย่างเดิม")
                                                        .arg(QDir::toNativeSeparators(kept)));
            }
            copyInto(backup, use.conn());
            if (!integrityFindings(use.conn()).isEmpty() || rowCounts(use.conn()) != counts) {
                // Put back what was there; the kept copy stays too.
                Connection previous(QStringLiteral("d_restore_previous"));
                previous.open(kept);
                copyInto(previous, use.conn());
                throw DbError(DbError::Kind::Other, QStringLiteral("นำข้อมูลสำรองกลับมาไม่สำเร็จ ฐานข้อมูลยังอยู่อย่างเดิม"));
            }
            // Still under the exclusive lock: the fencing row is in before any station can save,
            // and each one refuses its next save into the content it had open.
            OperationsLog::record(use.conn(), OperationsLog::Kind::Restore, backupFile);
            return kept;
        } catch (const DbError &e) {
            // A file that the engine cannot read at all is moved aside whole instead.
            if (e.kind() != DbError::Kind::Damaged && e.kind() != DbError::Kind::NotDatabase)
                throw;
            if (!kept.isEmpty())
                QFile::remove(kept);
        }
        kept = DatabaseFiles::datedCopyPath(path, restoreCopyTag);
        if (!QFile::rename(path, kept))
            throw DbError(DbError::Kind::Other, QStringLiteral("ย้ายแฟ้มฐานข้อมูลเดิมไปเก็บไว้ไม่ได้ ฐานข้อมูลยังอยู่อย่างเดิม"));
        // Its journals belong to it, not to the restored file.
        for (const QString &suffix : {QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")})
            if (QFileInfo::exists(path + suffix))
                QFile::rename(path + suffix, kept + suffix);
    }
    const QString part = path + QStringLiteral(".restoring");
    QFile::remove(part);
    QFile::remove(part + QStringLiteral("-journal"));
    try {
        backupTo(backup, part);
    } catch (...) {
        if (!kept.isEmpty())
            QFile::rename(kept, path);
        throw;
    }
    if (!QFile::rename(part, path)) {
        QFile::remove(part);
        if (!kept.isEmpty())
            QFile::rename(kept, path);
        throw DbError(DbError::Kind::Other, QStringLiteral("นำข้อมูลสำรองกลับมาไม่สำเร็จ ฐานข้อมูลยังอยู่อย่างเดิม"));
    }
    return kept;
}

} // namespace DatabaseMaintenance
