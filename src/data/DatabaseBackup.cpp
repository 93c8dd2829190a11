#include "data/DatabaseBackup.h"

#include "data/AppSettings.h"
#include "data/Connection.h"
#include "data/DatabaseCheck.h"
#include "data/DatabaseMaintenance.h"
#include "data/DatabaseServer.h"
#include "data/OperationsLog.h"
#include "data/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSaveFile>
#include <QSettings>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <QSet>
#include <chrono>
#include <thread>

#include <sqlite3.h>

#ifdef Q_OS_LINUX
#include <signal.h>
#include <sys/prctl.h>
#endif

namespace DatabaseBackup {

namespace {

const QString stampFormat = QStringLiteral("yyyyMMdd-HHmmss");

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// NAME-yyyyMMdd-HHmmss[-N].abs or .dump; the time is in the name so that a copy moved between
// machines keeps it.
const QRegularExpression &namePattern()
{
    static const QRegularExpression re(QStringLiteral("^(.+)-(\\d{8}-\\d{6})(?:-(\\d+))?(-damaged)?\\.(abs|dump)$"));
    return re;
}

QString databasePathOf(const QString &databaseFolder)
{
    return DatabaseServer::databasePathIn(AppSettings::normaliseFolder(databaseFolder));
}

bool stopAsked(const Progress *progress)
{
    return progress && progress->stop;
}

// A server tool stops when this program does, killed or stopped, instead of going on to
// dump or restore behind the user's back.
void dieWithUs(QProcess &p)
{
#ifdef Q_OS_LINUX
    p.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
#else
    Q_UNUSED(p);
#endif
}

// Runs a server tool; its error output when it fails.
QString runTool(const QString &program, const QStringList &args, int timeoutMs, const Progress *progress = nullptr)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    dieWithUs(p);
    p.start(program, args);
    if (!p.waitForStarted(10000))
        return QStringLiteral("เริ่ม %1 ไม่ได้").arg(native(program));
    // In slices, so that a stop is seen while it runs.
    constexpr int sliceMs = 100;
    bool finished = false;
    for (int waited = 0; !finished && waited < timeoutMs && !stopAsked(progress); waited += sliceMs)
        finished = p.waitForFinished(sliceMs) || p.state() == QProcess::NotRunning;
    if (!finished) {
        p.kill();
        p.waitForFinished(5000);
        if (stopAsked(progress))
            throw Stopped();
        return QStringLiteral("%1 ทำงานนานเกินไป จึงหยุดไว้").arg(QFileInfo(program).fileName());
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        const QString said = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
        return said.isEmpty() ? QStringLiteral("%1 จบด้วยรหัส %2").arg(QFileInfo(program).fileName()).arg(p.exitCode())
                              : said;
    }
    return QString();
}

constexpr int toolTimeoutMs = 30 * 60 * 1000;

QString targetName(const QString &folder, const QString &stem, const QString &suffix, const QDateTime &now)
{
    const QString base = stem + QLatin1Char('-') + now.toString(stampFormat);
    QString path = QDir(folder).filePath(base + suffix);
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = QDir(folder).filePath(QStringLiteral("%1-%2%3").arg(base).arg(n).arg(suffix));
    return path;
}

void dumpServer(const DatabaseServer::Target &t, const QString &target, const Progress *progress = nullptr)
{
    const QString pgDump = serverTool(QStringLiteral("pg_dump"));
    if (pgDump.isEmpty())
        throw DbError(DbError::Kind::Other,
                      QStringLiteral("ไม่พบโปรแกรม pg_dump ในเครื่องนี้ จึงสำรองฐานข้อมูลบนเซิร์ฟเวอร์ไม่ได้ "
                                     "(ติดตั้ง postgresql-client)"));
    const QString part = target + QStringLiteral(".part");
    QString why;
    try {
        why = runTool(pgDump, {QStringLiteral("--format=custom"), QStringLiteral("--file=") + part,
                               QStringLiteral("--dbname=") + t.conninfo},
                      toolTimeoutMs, progress);
    } catch (const Stopped &) {
        QFile::remove(part);
        throw;
    }
    if (!why.isEmpty() || !QFile::rename(part, target)) {
        QFile::remove(part);
        throw DbError(DbError::Kind::Other,
                      QStringLiteral("สำรองฐานข้อมูลบนเซิร์ฟเวอร์ %1 ไม่สำเร็จ\n%2").arg(t.description(), why));
    }
}

// Copies the file page by page with the engine's online backup, on handles of its own: a few
// megabytes at a step, so that other stations' writes get in between (the copy starts over
// when one does) and a stop is seen. Leaves no target behind when it fails.
void copyFile(const QString &source, const QString &target, Progress *progress)
{
    sqlite3 *from = nullptr;
    sqlite3 *to = nullptr;
    auto closeBoth = [&] {
        sqlite3_close_v2(from);
        sqlite3_close_v2(to);
    };
    auto failed = [&](DbError::Kind kind, sqlite3 *said) {
        const DbError e(kind, QString::fromUtf8(sqlite3_errmsg(said)));
        closeBoth();
        QFile::remove(target);
        throw e;
    };
    // Read-write, as a station opens it: a journal left hot by a station that died mid-save is
    // rolled back first, as the next writer would (read-only, the engine refuses the file).
    if (sqlite3_open_v2(source.toUtf8().constData(), &from, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(from);
        from = nullptr;
        if (sqlite3_open_v2(source.toUtf8().constData(), &from, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            failed(DbError::Kind::CannotOpen, from);
    }
    if (sqlite3_open_v2(target.toUtf8().constData(), &to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
        != SQLITE_OK)
        failed(DbError::Kind::CannotOpen, to);
    sqlite3_busy_timeout(from, 100);
    sqlite3_backup *backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup)
        failed(DbError::Kind::Other, to);
    // Two megabytes at 4 KB pages, then a pause: the source is locked only while a step reads,
    // so the other stations' saves get in between.
    constexpr int pagesAStep = 512;
    constexpr int pauseMs = 10;
    // Other stations may hold the file for a while: up to ten lock waits in all.
    const int busyLimitMs = std::max(AppSettings::lockWaitMs(), 1000) * 10;
    int busyMs = 0;
    // A write by another station makes the copy start over; when that keeps happening, the rest
    // is copied in one step, holding the writers off for that while.
    int restarts = 0;
    int lastLeft = -1;
    int rc = SQLITE_OK;
    while (true) {
        if (stopAsked(progress)) {
            sqlite3_backup_finish(backup);
            closeBoth();
            QFile::remove(target);
            throw Stopped();
        }
        rc = sqlite3_backup_step(backup, restarts >= 3 ? -1 : pagesAStep);
        if (rc == SQLITE_DONE)
            break;
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
            if (busyMs >= busyLimitMs)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            busyMs += 50;
            continue;
        }
        if (rc != SQLITE_OK)
            break;
        const int total = sqlite3_backup_pagecount(backup);
        const int left = sqlite3_backup_remaining(backup);
        if (lastLeft >= 0 && left > lastLeft)
            ++restarts;
        lastLeft = left;
        if (progress && progress->step)
            progress->step(total > 0 ? int(qint64(total - left) * 1000 / total) : 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
    }
    const int finished = sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE || finished != SQLITE_OK)
        failed(rc == SQLITE_BUSY || rc == SQLITE_LOCKED ? DbError::Kind::Lock : DbError::Kind::Other, to);
    if (sqlite3_close_v2(to) != SQLITE_OK) {
        to = nullptr;
        failed(DbError::Kind::Other, from);
    }
    to = nullptr;
    closeBoth();
    if (progress && progress->step)
        progress->step(1000);
}

// What is wrong with a copy of the file: the engine's integrity check, then whether it is a
// whole database of this program. Empty when it is sound.
QString findingsOfFile(const QString &copy)
{
    Connection c(QStringLiteral("d_backup_check"));
    try {
        c.open(copy);
        QStringList found;
        for (const auto &r : c.rows(QStringLiteral("PRAGMA integrity_check(20)")))
            found << r.value(0).toString();
        if (found != QStringList{QStringLiteral("ok")})
            return found.join(QLatin1Char('\n'));
        if (const QString why = DatabaseCheck::refusal(c); !why.isEmpty())
            return why;
        if (const QStringList missing = DatabaseCheck::missingTables(c); !missing.isEmpty())
            return QStringLiteral("ไม่มีตาราง %1").arg(missing.join(QStringLiteral(", ")));
    } catch (const DbError &e) {
        return e.text().isEmpty() ? QStringLiteral("เปิดแฟ้มสำรองไม่ได้") : e.text();
    }
    return QString();
}

// A dump is whole when pg_restore reads its table of contents and it holds the version's data.
QString findingsOfDump(const QString &dump)
{
    const QString pgRestore = serverTool(QStringLiteral("pg_restore"));
    if (pgRestore.isEmpty())
        return QString(); // nothing to check it with; pg_dump said it finished
    QProcess listing;
    dieWithUs(listing);
    listing.start(pgRestore, {QStringLiteral("--list"), dump});
    listing.waitForFinished(toolTimeoutMs);
    const QString contents = QString::fromUtf8(listing.readAllStandardOutput());
    if (listing.exitStatus() != QProcess::NormalExit || listing.exitCode() != 0
        || !contents.contains(QStringLiteral("TABLE DATA public ") + Schema::serverVersionTable))
        return QStringLiteral("pg_restore อ่านรายการข้อมูลในแฟ้มไม่ได้ครบ");
    return QString();
}

// The name a copy that failed its check is kept under.
QString damagedName(const QString &target)
{
    const QFileInfo fi(target);
    QString path = fi.dir().filePath(fi.completeBaseName() + damagedMark + QLatin1Char('.') + fi.suffix());
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = fi.dir().filePath(QStringLiteral("%1-%2%3.%4").arg(fi.completeBaseName()).arg(n).arg(damagedMark, fi.suffix()));
    return path;
}

// What killed runs left: the partial copies and the engine's journals of them. Called with the
// folder's backup lock held, so no other run is writing them.
void removeLitter(const QString &folder)
{
    const QDir dir(folder);
    for (const QString &name : dir.entryList({QStringLiteral("*.part"), QStringLiteral("*.part-journal"),
                                              QStringLiteral("*.part-wal"), QStringLiteral("*.part-shm")},
                                             QDir::Files | QDir::Hidden))
        QFile::remove(dir.filePath(name));
}

// One backup at a time per folder, across processes: a second waits its turn. A run that was
// killed leaves a lock that is taken over (same machine: its process is gone; another machine:
// after hours).
class FolderLock
{
public:
    FolderLock(const QString &folder, const Progress *progress)
        : m_lock(QDir(folder).filePath(QStringLiteral(".backup.lock")))
    {
        m_lock.setStaleLockTime(6 * 60 * 60 * 1000);
        // In slices, so that a stop (the program closing) is seen while it waits.
        bool locked = false;
        for (int waited = 0; !locked && waited < toolTimeoutMs; waited += 200) {
            if (stopAsked(progress))
                throw Stopped();
            locked = m_lock.tryLock(200);
        }
        if (!locked)
            throw DbError(DbError::Kind::Lock, QStringLiteral("เครื่องอื่นกำลังสำรองข้อมูลอยู่ในโฟลเดอร์ %1 จึงยังสำรองไม่ได้ ลองใหม่ภายหลัง")
                                                   .arg(native(folder)));
    }

private:
    QLockFile m_lock;
};

void writeFailedNote(const QString &folder, const QString &text)
{
    QSaveFile f(QDir(folder).filePath(failedNoteName));
    if (f.open(QIODevice::WriteOnly)) {
        f.write(text.toUtf8());
        f.commit();
    }
}

int keepSetting(const QSettings &settings, const char *key, int fallback)
{
    bool ok = false;
    const int n = settings.value(QLatin1String(key)).toString().trimmed().toInt(&ok);
    return ok && n >= 1 && n <= 1000 ? n : fallback;
}

} // namespace

CheckFailed::CheckFailed(const QString &kept, const QString &findings)
    : DbError(DbError::Kind::Damaged,
              QStringLiteral("สำรองข้อมูลแล้ว แต่แฟ้มสำรองไม่ผ่านการตรวจความสมบูรณ์ ฐานข้อมูลอาจเสียหาย\n"
                             "แฟ้มสำรองนี้เก็บไว้ในชื่อ %1 และไม่นับเป็นแฟ้มสำรองที่ใช้ได้ แฟ้มสำรองที่ดีก่อนหน้านี้ยังเก็บไว้ทั้งหมด\n"
                             "ให้ผู้ดูแลระบบตรวจซ่อมฐานข้อมูล (Repair) โดยเร็ว\n%2")
                  .arg(native(kept), findings))
{
}

Retention retention()
{
    const QSettings settings(QDir::current().filePath(AppSettings::settingsFileName), QSettings::IniFormat);
    Retention r;
    r.daily = keepSetting(settings, "backup/keep_daily", r.daily);
    r.weekly = keepSetting(settings, "backup/keep_weekly", r.weekly);
    r.monthly = keepSetting(settings, "backup/keep_monthly", r.monthly);
    return r;
}

QString failedNote(const QString &databaseFolder)
{
    QFile f(QDir(folderOf(databaseFolder)).filePath(failedNoteName));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

Stopped::Stopped() : DbError(DbError::Kind::Other, QStringLiteral("หยุดสำรองข้อมูลแล้ว")) {}

QString folderOf(const QString &databaseFolder)
{
    return QDir(AppSettings::normaliseFolder(databaseFolder)).filePath(folderName);
}

QString serverTool(const QString &name)
{
    QString found = QStandardPaths::findExecutable(name);
    if (!found.isEmpty())
        return found;
    // Debian keeps the tools of each server version in its own folder; the newest first.
    QDir versions(QStringLiteral("/usr/lib/postgresql"));
    QStringList entries = versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(entries.begin(), entries.end(), [](const QString &a, const QString &b) { return a.toInt() > b.toInt(); });
    for (const QString &v : entries) {
        found = QStandardPaths::findExecutable(name, {versions.filePath(v + QStringLiteral("/bin"))});
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

QVector<Entry> list(const QString &databaseFolder)
{
    // With the number a second one of the same second took (-2, -3...).
    QVector<std::pair<Entry, int>> found;
    const QDir dir(folderOf(databaseFolder));
    for (const QFileInfo &fi : dir.entryInfoList(QDir::Files)) {
        const QRegularExpressionMatch m = namePattern().match(fi.fileName());
        if (!m.hasMatch())
            continue;
        const QDateTime made = QDateTime::fromString(m.captured(2), stampFormat);
        if (!made.isValid())
            continue;
        found.push_back({{fi.absoluteFilePath(), made, fi.size(), !m.captured(4).isEmpty()},
                         m.captured(3).isEmpty() ? 1 : m.captured(3).toInt()});
    }
    std::sort(found.begin(), found.end(), [](const auto &a, const auto &b) {
        if (a.first.made != b.first.made)
            return a.first.made > b.first.made;
        return a.second != b.second ? a.second > b.second : a.first.path > b.first.path;
    });
    QVector<Entry> out;
    for (const auto &f : found)
        out.push_back(f.first);
    return out;
}

bool madeOn(const QString &databaseFolder, const QDate &day)
{
    for (const Entry &e : list(databaseFolder))
        if (e.made.date() == day)
            return true;
    return false;
}

void prune(const QString &databaseFolder, const Retention &keep)
{
    const QVector<Entry> all = list(databaseFolder);
    QSet<QString> kept;
    // The newest good copy of each of the last `count` periods that have one.
    const auto keepNewestOf = [&](int count, const std::function<qint64(const QDate &)> &period) {
        QSet<qint64> seen;
        for (const Entry &e : all) {
            if (e.damaged)
                continue;
            const qint64 p = period(e.made.date());
            if (seen.contains(p))
                continue;
            if (seen.size() >= count)
                break;
            seen.insert(p);
            kept.insert(e.path);
        }
    };
    keepNewestOf(keep.daily, [](const QDate &d) { return d.toJulianDay(); });
    keepNewestOf(keep.weekly, [](const QDate &d) {
        int year = 0;
        const int week = d.weekNumber(&year);
        return qint64(year) * 100 + week;
    });
    keepNewestOf(keep.monthly, [](const QDate &d) { return qint64(d.year()) * 100 + d.month(); });
    int damaged = 0;
    for (const Entry &e : all)
        if (e.damaged && damaged++ < keep.damaged)
            kept.insert(e.path);
    for (const Entry &e : all)
        if (!kept.contains(e.path))
            QFile::remove(e.path);
}

QString make(const QString &databaseFolder, const QDateTime &now, Progress *progress)
{
    const QString path = databasePathOf(databaseFolder);
    const QString folder = folderOf(databaseFolder);
    if (!QDir().mkpath(folder))
        throw DbError(DbError::Kind::Other, QStringLiteral("สร้างโฟลเดอร์สำรองข้อมูล %1 ไม่ได้").arg(native(folder)));
    const FolderLock turn(folder, progress);
    removeLitter(folder);
    QString target;
    QString findings;
    if (DatabaseServer::isConnectionFile(path)) {
        const DatabaseServer::Target t = DatabaseServer::readConnectionFile(path);
        const QString stem = t.dbname.isEmpty() ? QStringLiteral("server") : t.dbname;
        target = targetName(folder, stem, QStringLiteral(".dump"), now);
        dumpServer(t, target, progress);
        findings = findingsOfDump(target);
        if (!findings.isEmpty()) {
            const QString kept = damagedName(target);
            QFile::rename(target, kept);
            target = kept;
        }
    } else {
        if (!QFileInfo::exists(path))
            throw DbError(DbError::Kind::CannotOpen, QStringLiteral("ไม่พบแฟ้มฐานข้อมูล %1").arg(native(path)));
        target = targetName(folder, QFileInfo(path).completeBaseName(), QStringLiteral(".abs"), now);
        const QString part = target + QStringLiteral(".part");
        QFile::remove(part);
        copyFile(path, part, progress);
        findings = findingsOfFile(part);
        if (!findings.isEmpty())
            target = damagedName(target);
        if (!QFile::rename(part, target)) {
            QFile::remove(part);
            throw DbError(DbError::Kind::Other, QStringLiteral("บันทึกแฟ้มสำรอง %1 ไม่ได้").arg(native(target)));
        }
    }
    if (!findings.isEmpty()) {
        const QString kept = target;
        const CheckFailed failure(kept, findings);
        writeFailedNote(folder, failure.text());
        prune(databaseFolder);
        throw failure;
    }
    QFile::remove(QDir(folder).filePath(failedNoteName));
    prune(databaseFolder);
    return target;
}

QString restore(const QString &databaseFolder, const QString &backupFile)
{
    const QString path = databasePathOf(databaseFolder);
    if (!QFileInfo(backupFile).isFile())
        throw DbError(DbError::Kind::CannotOpen, QStringLiteral("ไม่พบแฟ้มสำรอง %1").arg(native(backupFile)));
    if (!DatabaseServer::isConnectionFile(path))
        return DatabaseMaintenance::restoreFrom(path, backupFile);

    // A server database: the archive is read whole first (a damaged one fails), the database as
    // it stands is dumped beside the backups, then the archive replaces it in one transaction.
    const DatabaseServer::Target t = DatabaseServer::readConnectionFile(path);
    const QString pgRestore = serverTool(QStringLiteral("pg_restore"));
    if (pgRestore.isEmpty())
        throw DbError(DbError::Kind::Other, QStringLiteral("ไม่พบโปรแกรม pg_restore ในเครื่องนี้ จึงนำข้อมูลสำรองกลับมาไม่ได้"));
    QProcess listing;
    dieWithUs(listing);
    listing.start(pgRestore, {QStringLiteral("--list"), backupFile});
    listing.waitForFinished(toolTimeoutMs);
    const QString contents = QString::fromUtf8(listing.readAllStandardOutput());
    if (listing.exitStatus() != QProcess::NormalExit || listing.exitCode() != 0
        || !contents.contains(QStringLiteral("TABLE DATA public ") + Schema::serverVersionTable))
        throw DbError(DbError::Kind::Damaged,
                      QStringLiteral("แฟ้ม %1 ไม่ใช่แฟ้มสำรองที่สมบูรณ์ของโปรแกรมนี้ จึงไม่นำกลับมาใช้ "
                                     "ฐานข้อมูลยังอยู่อย่างเดิม").arg(native(backupFile)));
    // Its version, read from the archive: a newer program's is not put back.
    QProcess version;
    dieWithUs(version);
    version.start(pgRestore, {QStringLiteral("--data-only"), QStringLiteral("--table=") + Schema::serverVersionTable,
                              QStringLiteral("--file=-"), backupFile});
    version.waitForFinished(toolTimeoutMs);
    const QStringList lines = QString::fromUtf8(version.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (int i = 0; i + 1 < lines.size(); ++i) {
        if (lines.at(i).startsWith(QLatin1String("COPY ")) && lines.at(i + 1).trimmed().toInt() > Schema::currentVersion())
            throw DbError(DbError::Kind::Other, Schema::newerVersionText(lines.at(i + 1).trimmed().toInt()));
    }
    const QString folder = folderOf(databaseFolder);
    QDir().mkpath(folder);
    // The stations' saves wait for the write turn, held here from before the database is dumped
    // until the row that fences the restored content is in: no save lands in the dump's gap, or
    // in the restored content before the stations can see that it was replaced.
    Connection fence(QStringLiteral("d_restore_fence"));
    fence.open(path);
    const SqlParams turn{{QStringLiteral("pturn"), OperationsLog::serverWriteTurnKey()}};
    fence.exec(QStringLiteral("select pg_advisory_lock(:pturn)"), turn).finish();
    const FolderLock backups(folder, nullptr);
    removeLitter(folder); // what a killed backup or restore left
    const QString stem = (t.dbname.isEmpty() ? QStringLiteral("server") : t.dbname) + QStringLiteral("-replaced");
    const QString kept = targetName(folder, stem, QStringLiteral(".dump"), QDateTime::currentDateTime());
    dumpServer(t, kept);
    const QString why = runTool(pgRestore, {QStringLiteral("--clean"), QStringLiteral("--if-exists"),
                                            QStringLiteral("--single-transaction"), QStringLiteral("--exit-on-error"),
                                            QStringLiteral("--no-owner"), QStringLiteral("--dbname=") + t.conninfo,
                                            backupFile},
                                toolTimeoutMs);
    if (!why.isEmpty())
        throw DbError(DbError::Kind::Other,
                      QStringLiteral("นำข้อมูลสำรองกลับมาไม่สำเร็จ ฐานข้อมูลยังอยู่อย่างเดิม\n%1").arg(why));
    OperationsLog::record(fence, OperationsLog::Kind::Restore, backupFile);
    fence.exec(QStringLiteral("select pg_advisory_unlock(:pturn)"), turn).finish();
    return kept;
}

} // namespace DatabaseBackup
