#include "data/DatabaseMaintenance.h"

#include "data/Connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#endif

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
            throw;
        }
    }
    Connection &conn() { return m_conn; }
    void release() { m_conn.close(); }

private:
    Connection m_conn;
};

QStringList integrityFindings(Connection &c)
{
    QStringList out;
    try {
        for (const auto &r : c.rows(QStringLiteral("PRAGMA integrity_check")))
            out << r.value(0).toString();
    } catch (const DbError &e) {
        out = QStringList{e.text()};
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

void syncFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        throw DbError(QStringLiteral("เปิดแฟ้ม %1 ไม่ได้: %2").arg(path, f.errorString()), false);
#ifdef Q_OS_WIN
    const bool ok = _commit(f.handle()) == 0;
#else
    const bool ok = ::fsync(f.handle()) == 0;
#endif
    if (!ok)
        throw DbError(QStringLiteral("บันทึกแฟ้ม %1 ลงดิสก์ไม่ได้").arg(path), false);
}

void syncFolder(const QString &folder)
{
#ifndef Q_OS_WIN
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(folder);
#endif
}

} // namespace

namespace DatabaseMaintenance {

FileInUse::FileInUse() : DbError(inUseText, true) {}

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

QString repair(const QString &path)
{
    ExclusiveUse use(path);
    QStringList log = integrityFindings(use.conn());
    if (log.isEmpty())
        return QString();
    try {
        use.conn().exec(QStringLiteral("REINDEX")).finish();
    } catch (const DbError &e) {
        log << QStringLiteral("สร้างดัชนีใหม่ไม่ได้: ") + e.text();
    }
    const QStringList after = integrityFindings(use.conn());
    if (after.isEmpty())
        log << QStringLiteral("สร้างดัชนีใหม่แล้ว ตรวจซ้ำไม่พบปัญหา");
    else
        log << QStringLiteral("ตรวจซ้ำหลังสร้างดัชนีใหม่ ยังพบปัญหา:") << after;
    return log.join(QLatin1Char('\n'));
}

void compact(const QString &path)
{
    ExclusiveUse use(path);
    const QString copy = compactCopyPath(path);
    // A copy left by a compaction that stopped part-way is stale.
    if (QFileInfo::exists(copy) && !QFile::remove(copy))
        throw DbError(QStringLiteral("ลบแฟ้มเดิม %1 ไม่ได้").arg(QDir::toNativeSeparators(copy)), false);

    try {
        const QStringList damage = integrityFindings(use.conn());
        if (!damage.isEmpty())
            throw DbError(QStringLiteral("ฐานข้อมูลมีปัญหา ให้ใช้ Repair ก่อน\n") + damage.join(QLatin1Char('\n')),
                          false);
        const auto before = rowCounts(use.conn());
        use.conn().exec(QStringLiteral("VACUUM INTO :pfile"), {{QStringLiteral("pfile"), copy}}).finish();
        {
            Connection check(QStringLiteral("d_compact_check"));
            check.open(copy);
            const QStringList found = integrityFindings(check);
            if (!found.isEmpty())
                throw DbError(QStringLiteral("แฟ้มที่บีบอัดแล้วไม่สมบูรณ์\n") + found.join(QLatin1Char('\n')), false);
            if (rowCounts(check) != before)
                throw DbError(QStringLiteral("แฟ้มที่บีบอัดแล้วมีจำนวนรายการไม่ตรงกับแฟ้มเดิม"), false);
        }
        syncFile(copy);
#ifdef Q_OS_WIN
        // Windows cannot replace a file that is open.
        use.release();
        if (!MoveFileExW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(copy).utf16()),
                         reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(path).utf16()),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            throw DbError(QStringLiteral("แทนที่แฟ้มฐานข้อมูลไม่ได้"), false);
#else
        // Replaced while the lock is still held, in one step: the file is the old one or the new.
        if (std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(path).constData()) != 0)
            throw DbError(QStringLiteral("แทนที่แฟ้มฐานข้อมูลไม่ได้"), false);
        syncFolder(QFileInfo(path).absolutePath());
#endif
    } catch (...) {
        QFile::remove(copy);
        throw;
    }
}

} // namespace DatabaseMaintenance
