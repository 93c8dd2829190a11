/*
 * Decides, before any window opens the database, whether the program may work on it, and scans its
 * pages for damage afterwards. atStartup sends a connection file to checkServer. It sends a plain
 * file through readable and hasDatabaseHeader, then to check, which opens it on a private
 * connection, asks refusal about ownership and version, upgrades an older file after a dated
 * backup, and checks missingTables and writability. Each outcome is a Result built by verdict,
 * whose usable and pagesChecked tell the caller whether a DamageCheck is still needed. DamageCheck
 * objects register in a process-wide list, so stopDamageChecks can interrupt every scan and wait
 * for each run() to end.
 */
#include "data/DatabaseCheck.h"

#include "data/AppSettings.h"
#include "data/Connection.h"
#include "data/DatabaseFiles.h"
#include "data/DatabaseMaintenance.h"
#include "data/DatabaseServer.h"
#include "data/DbError.h"
#include "data/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include <sqlite3.h>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace DatabaseCheck {

namespace {

// Tail added to the messages for files the program refuses without changing them; its leading line
// break puts it on a line of its own.
const QString untouched = QStringLiteral("\nโปรแกรมจึงไม่เปิดใช้แฟ้มนี้ และไม่ได้เปลี่ยนแปลงแฟ้มนี้");

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Every Result of this file is built here, so currentVersion is filled in whatever the verdict;
// other fields keep their defaults until the caller sets them.
Result verdict(Verdict v, const QString &message)
{
    Result r;
    r.verdict = v;
    r.message = message;
    r.currentVersion = Schema::currentVersion();
    return r;
}

Result missing(const QString &path)
{
    const QFileInfo file(path);
    // A missing folder is told apart from a missing file, so the message names the folder itself
    // when the whole folder is gone.
    if (!file.dir().exists())
        return verdict(Verdict::Missing,
                       QStringLiteral("ไม่พบโฟลเดอร์ฐานข้อมูล %1\nตรวจดูชื่อโฟลเดอร์ในแฟ้ม app_path.txt")
                           .arg(native(file.dir().path())));
    return verdict(Verdict::Missing, QStringLiteral("ไม่พบแฟ้มฐานข้อมูล %1\nตรวจดูชื่อโฟลเดอร์ในแฟ้ม app_path.txt")
                                         .arg(native(path)));
}

Result noPermission(const QString &path)
{
    return verdict(Verdict::NoPermission,
                   QStringLiteral("ไม่มีสิทธิ์เข้าถึงแฟ้มฐานข้อมูล %1\n"
                                  "ขอสิทธิ์อ่านและเขียนโฟลเดอร์นี้จากผู้ดูแลเครื่อง แล้วเปิดโปรแกรมใหม่")
                       .arg(native(path)));
}

Result notDatabase(const QString &path)
{
    return verdict(Verdict::NotDatabase,
                   QStringLiteral("แฟ้ม %1 ไม่ใช่แฟ้มฐานข้อมูล").arg(native(path)) + untouched);
}

// Whether the file is there and may be read, told apart the way the system tells them: a folder
// that may not be searched hides its files, which is not the same as their being gone.
std::optional<Result> readable(const QString &path)
{
#ifdef Q_OS_UNIX
    // stat and open are called directly so that errno can tell EACCES, where the folder may not be
    // searched or the file not read, from a path that is really absent.
    const QByteArray p = QFile::encodeName(path);
    struct stat st;
    if (::stat(p.constData(), &st) != 0)
        return errno == EACCES ? noPermission(path) : missing(path);
    // A folder, device or other non-regular file at the path is reported as not a database rather
    // than as missing.
    if (!S_ISREG(st.st_mode))
        return notDatabase(path);
    // Opening proves read permission on the file itself; the descriptor is closed at once because
    // only the answer is wanted.
    const int fd = ::open(p.constData(), O_RDONLY);
    if (fd < 0)
        return errno == EACCES || errno == EPERM ? noPermission(path) : missing(path);
    ::close(fd);
#else
    // Without errno, a failed open is taken as a permission problem once existence and file type
    // have passed.
    const QFileInfo info(path);
    if (!info.exists())
        return missing(path);
    if (!info.isFile())
        return notDatabase(path);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return noPermission(path);
#endif
    // nullopt means the file passed; any Result is the reason to stop.
    return std::nullopt;
}

// The engine's file header; an empty file is no database either (the engine would take it for
// a new, empty one).
bool hasDatabaseHeader(const QString &path)
{
    // A file that cannot be opened counts as headerless here; atStartup calls readable() first, so
    // permission problems are already reported.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // QByteArray with length 16 keeps the terminating zero byte after the 15 characters, matching
    // the engine's 16-byte header; a shorter or empty file compares unequal.
    return f.read(16) == QByteArray("SQLite format 3", 16);
}

// Writing needs the file and a journal beside it, so the folder must take a new file too.
bool folderTakesNewFiles(const QString &path)
{
    // QTemporaryFile fills XXXXXX with a unique suffix and removes the probe when it goes out of
    // scope, so nothing is left behind; a folder that refuses new files makes open() fail.
    QTemporaryFile probe(QFileInfo(path).dir().filePath(QStringLiteral(".rodanza-write-check-XXXXXX")));
    return probe.open();
}

// Found names are upper-cased before comparing, so the expected columns must be given in upper
// case. A missing table yields no rows and fails for any non-empty list. An empty list passes.
bool hasColumns(Connection &c, const QString &table, const QStringList &columns)
{
    QStringList found;
    const QString sql = c.isServer() ? QStringLiteral("select column_name from information_schema.columns "
                                                      "where table_schema = current_schema() and table_name = :ptable")
                                     : QStringLiteral("select name from pragma_table_info(:ptable)");
    for (const auto &r : c.rows(sql, {{QStringLiteral("ptable"), table}}))
        found << r.value(0).toString().toUpper();
    for (const QString &col : columns)
        if (!found.contains(col))
            return false;
    return true;
}

// The engine answers a sound file with the single row ok, which becomes an empty list; anything
// else is returned as the findings.
QStringList quickCheckFindings(Connection &c)
{
    QStringList out;
    for (const auto &r : c.rows(QStringLiteral("PRAGMA quick_check")))
        out << r.value(0).toString();
    if (out == QStringList{QStringLiteral("ok")})
        out.clear();
    return out;
}

Result damaged(const QString &path)
{
    return verdict(Verdict::Damaged,
                   QStringLiteral("ตรวจพบว่าแฟ้มฐานข้อมูล %1 เสียหาย\n"
                                  "ให้ใช้เมนู Password → ตรวจซ่อมฐานข้อมูล แล้วกด Repair ก่อนทำงานต่อ")
                       .arg(native(path)));
}

// Maps an error from opening to a verdict; CannotOpen is reported as a permission problem. Damage
// found while opening counts as a page check already done. Other kinds are rethrown: atStartup
// turns a lock into Ready and anything else into NotDatabase.
Result fromOpenError(const DbError &e, const QString &path)
{
    switch (e.kind()) {
    case DbError::Kind::NotDatabase:
        return notDatabase(path);
    case DbError::Kind::Damaged: {
        Result r = damaged(path);
        r.pagesChecked = true;
        return r;
    }
    case DbError::Kind::CannotOpen:
        return noPermission(path);
    default:
        throw e;
    }
}

// A file that may only be read is refused before anything is written. Otherwise a dated copy
// tagged with the stored version (stored 5 gives tag v5) is made by online backup, then the schema
// is upgraded; if either throws, the copy is removed and the verdict is NotUpgraded, with a lock
// reported as another station using the file.
Result upgrade(Connection &c, const QString &path, int stored, bool writable)
{
    const int current = Schema::currentVersion();
    const QString older = QStringLiteral("แฟ้มฐานข้อมูลนี้เป็นรุ่น %1 ซึ่งเก่ากว่าโปรแกรมนี้ (รุ่น %2) ต้องปรับก่อนใช้งาน\n")
                              .arg(stored)
                              .arg(current);
    if (!writable)
        return verdict(Verdict::NotUpgraded,
                       older + QStringLiteral("แต่แฟ้มนี้เปิดได้เพื่ออ่านอย่างเดียว จึงปรับไม่ได้ "
                                              "ขอสิทธิ์เขียนโฟลเดอร์นี้จากผู้ดูแลเครื่อง แล้วเปิดโปรแกรมใหม่")
                           + untouched);
    const QString copy = DatabaseFiles::datedCopyPath(path, QStringLiteral("v%1").arg(stored));
    try {
        DatabaseMaintenance::backupTo(c, copy);
        Schema::upgrade(c);
    } catch (const DbError &e) {
        // The upgrade ran in one transaction and was rolled back: the copy is not needed.
        QFile::remove(copy);
        const QString why = e.isLock()
                                ? QStringLiteral("มีเครื่องอื่นกำลังใช้ฐานข้อมูลอยู่ ปิดโปรแกรมที่เครื่องอื่นแล้วเปิดโปรแกรมใหม่อีกครั้ง")
                                : QStringLiteral("ปรับไม่สำเร็จ: ") + e.text();
        return verdict(Verdict::NotUpgraded, older + why + untouched);
    }
    Result r = verdict(Verdict::Upgraded,
                       QStringLiteral("ปรับแฟ้มฐานข้อมูลจากรุ่น %1 เป็นรุ่น %2 แล้ว\nสำเนาแฟ้มก่อนปรับเก็บไว้ที่ %3")
                           .arg(stored)
                           .arg(current)
                           .arg(native(copy)));
    // copyPath is set only on success, since the copy is deleted on failure.
    r.copyPath = copy;
    r.storedVersion = stored;
    return r;
}

// refusal runs before anything that writes, so a foreign or newer file returns before any upgrade.
// The damage scan precedes the upgrade. missingTables runs only for a current file, since an older
// one gains its tables from the upgrade.
Result check(Connection &c, const QString &path)
{
    try {
        c.open(path);
    } catch (const DbError &e) {
        return fromOpenError(e, path);
    }
    if (const QString why = refusal(c); !why.isEmpty()) {
        // Read to choose the verdict and to report it: with stored 9 and current 8 the file is
        // Newer, while a foreign file at any version is NotOurs.
        const int stored = Schema::storedVersion(c);
        // The problem first (the status line shows the first line), then the file.
        Result r = verdict(stored > Schema::currentVersion() ? Verdict::Newer : Verdict::NotOurs,
                           why.section(QLatin1Char('\n'), 0, 0) + QStringLiteral("\nแฟ้ม %1\n").arg(native(path))
                               + why.section(QLatin1Char('\n'), 1));
        r.storedVersion = stored;
        return r;
    }
    const int stored = Schema::storedVersion(c);
    // Writing needs both the engine to have opened main read-write and the folder to take a new
    // file for the journal; sqlite3_db_readonly gives 0 for read-write.
    const bool writable = !sqlite3_db_readonly(c.sqliteHandle(), "main") && folderTakesNewFiles(path);
    if (Schema::versionState(c) == Schema::VersionState::Older) {
        // A read-only older file skips the scan, since upgrade refuses it without writing
        // anything.
        if (!writable)
            return upgrade(c, path, stored, writable);
        // Damage first: an upgrade would write into damaged pages. Once per new version, so
        // this start may take the time to read the whole file.
        try {
            // Damage stops the upgrade and gives Damaged, which is usable, so the file stays at
            // its old version until Repair.
            if (!quickCheckFindings(c).isEmpty()) {
                Result r = damaged(path);
                r.pagesChecked = true;
                return r;
            }
        } catch (const DbError &e) {
            // Damage can also surface as an exception from the check itself rather than as
            // findings.
            if (e.kind() == DbError::Kind::Damaged) {
                Result r = damaged(path);
                r.pagesChecked = true;
                return r;
            }
            throw; // a lock here also stops the upgrade, which would wait for it too
        }
        Result r = upgrade(c, path, stored, writable);
        // Every result of this branch counts as page-checked, including NotUpgraded, because the
        // quick check above covered the whole file.
        r.pagesChecked = true;
        return r;
    }
    // Reached only at the current version; an older file has returned above.
    if (const QStringList lacking = missingTables(c); !lacking.isEmpty()) {
        Result r = verdict(Verdict::NotOurs,
                           QStringLiteral("แฟ้มฐานข้อมูล %1 ไม่มีตาราง %2").arg(native(path), lacking.join(QStringLiteral(", ")))
                               + untouched);
        r.storedVersion = stored;
        return r;
    }
    // Ready carries no message; ReadOnly is still usable, so the windows open it for viewing.
    Result r = writable ? verdict(Verdict::Ready, QString())
                        : verdict(Verdict::ReadOnly,
                                  QStringLiteral("แฟ้มฐานข้อมูล %1 เปิดได้เพื่ออ่านอย่างเดียว\n"
                                                 "ดูข้อมูลได้ แต่บันทึกหรือแก้ไขข้อมูลไม่ได้ "
                                                 "ขอสิทธิ์เขียนโฟลเดอร์นี้จากผู้ดูแลเครื่อง")
                                      .arg(native(path)));
    r.storedVersion = stored;
    return r;
}

// A server database: no file to look at, no pages to check (the server keeps its own); it must
// answer, be ours and of our version, and may be upgraded in place by the numbered steps in one
// transaction (a copy of a server database is its administrator's, not a workstation's).
Result checkServer(Connection &c, const QString &path)
{
    // A lock while connecting is rethrown for atStartup to treat as busy. A reachable server
    // without our database is NotOurs, and any other failure is Missing, with the server's own
    // text.
    try {
        c.open(path);
    } catch (const DbError &e) {
        if (e.isLock())
            throw;
        return verdict(e.kind() == DbError::Kind::NotDatabase ? Verdict::NotOurs : Verdict::Missing, e.text());
    }
    // Taken once and used in every message where check would name the file path.
    const QString where = c.whereText();
    if (const QString why = refusal(c); !why.isEmpty()) {
        const int stored = Schema::storedVersion(c);
        Result r = verdict(stored > Schema::currentVersion() ? Verdict::Newer : Verdict::NotOurs,
                           why.section(QLatin1Char('\n'), 0, 0) + QStringLiteral("\n%1\n").arg(where)
                               + why.section(QLatin1Char('\n'), 1));
        r.storedVersion = stored;
        return r;
    }
    const int stored = Schema::storedVersion(c);
    // Writable means the session is not read-only and this user may insert into the use table; the
    // one-row answer converts to a boolean.
    const bool writable =
        c.scalar(QStringLiteral("select current_setting('transaction_read_only') = 'off' "
                                "and has_table_privilege(:ptable, 'INSERT')"),
                 {{QStringLiteral("ptable"), QStringLiteral("use")}})
            .toBool();
    if (Schema::versionState(c) == Schema::VersionState::Older) {
        const QString older = QStringLiteral("ฐานข้อมูลบน%1 เป็นรุ่น %2 ซึ่งเก่ากว่าโปรแกรมนี้ (รุ่น %3) ต้องปรับก่อนใช้งาน\n")
                                  .arg(where)
                                  .arg(stored)
                                  .arg(Schema::currentVersion());
        if (!writable)
            return verdict(Verdict::NotUpgraded,
                           older + QStringLiteral("แต่ผู้ใช้นี้เขียนฐานข้อมูลไม่ได้ จึงปรับไม่ได้ "
                                                  "ให้ผู้ดูแลเซิร์ฟเวอร์ปรับ หรือให้สิทธิ์เขียน"));
        // Unlike check, neither a damage scan nor a copy comes before the upgrade here.
        try {
            Schema::upgrade(c);
        } catch (const DbError &e) {
            return verdict(Verdict::NotUpgraded,
                           older + (e.isLock() ? QStringLiteral("มีเครื่องอื่นกำลังใช้ฐานข้อมูลอยู่ ลองเปิดโปรแกรมใหม่อีกครั้ง")
                                               : QStringLiteral("ปรับไม่สำเร็จ: ") + e.text())
                               + QStringLiteral("\nฐานข้อมูลยังเป็นเหมือนเดิม"));
        }
        Result r = verdict(Verdict::Upgraded, QStringLiteral("ปรับฐานข้อมูลบน%1 จากรุ่น %2 เป็นรุ่น %3 แล้ว")
                                                  .arg(where)
                                                  .arg(stored)
                                                  .arg(Schema::currentVersion()));
        r.storedVersion = stored;
        return r;
    }
    if (const QStringList lacking = missingTables(c); !lacking.isEmpty()) {
        Result r = verdict(Verdict::NotOurs, QStringLiteral("ฐานข้อมูลบน%1 ไม่มีตาราง %2")
                                                 .arg(where, lacking.join(QStringLiteral(", "))));
        r.storedVersion = stored;
        return r;
    }
    Result r = writable ? verdict(Verdict::Ready, QString())
                        : verdict(Verdict::ReadOnly,
                                  QStringLiteral("ฐานข้อมูลบน%1 เปิดได้เพื่ออ่านอย่างเดียว\n"
                                                 "ดูข้อมูลได้ แต่บันทึกหรือแก้ไขข้อมูลไม่ได้ "
                                                 "ขอสิทธิ์เขียนจากผู้ดูแลเซิร์ฟเวอร์")
                                      .arg(where));
    r.storedVersion = stored;
    return r;
}

} // namespace

// Damaged counts as usable, since its message sends the user to Repair inside the program;
// Missing, NoPermission, NotDatabase, NotOurs, Newer and NotUpgraded do not.
bool Result::usable() const
{
    switch (verdict) {
    case Verdict::Ready:
    case Verdict::Upgraded:
    case Verdict::ReadOnly:
    case Verdict::Damaged:
        return true;
    default:
        return false;
    }
}

// Names are compared in lower case, so the server's and the engine's spellings match
// Schema::tableNames whatever their case; the result keeps Schema's spelling and order.
QStringList missingTables(Connection &c)
{
    QStringList present;
    const QString sql = c.isServer() ? QStringLiteral("select table_name from information_schema.tables "
                                                      "where table_schema = current_schema()")
                                     : QStringLiteral("select name from sqlite_master where type = 'table'");
    for (const auto &r : c.rows(sql))
        present << r.value(0).toString().toLower();
    // A file of a version before the operations log gets it from its upgrade.
    const bool beforeLog = Schema::storedVersion(c) < 7;
    QStringList out;
    for (const QString &t : Schema::tableNames())
        if (!present.contains(t.toLower()) && !(beforeLog && t == QLatin1String("ops_log")))
            out << t;
    return out;
}

// Ownership is tested before the version, so a foreign database is called foreign whatever version
// it carries. An empty result means the file may be used.
QString refusal(Connection &c)
{
    // Users, settings and establishment have been in every version of the file; a database
    // without them (or with tables of those names but other columns) belongs to another program.
    const bool ours = hasColumns(c, QStringLiteral("market"), {QStringLiteral("USRNAME"), QStringLiteral("PASSWD"), QStringLiteral("AC1")})
                      && hasColumns(c, QStringLiteral("sevrsys"), {QStringLiteral("SERV_NO")})
                      && hasColumns(c, QStringLiteral("norimsys"), {QStringLiteral("OF_NAME")});
    if (!ours)
        return QStringLiteral("แฟ้มนี้เป็นฐานข้อมูลของโปรแกรมอื่น ไม่ใช่ฐานข้อมูลของโปรแกรมนี้") + untouched;
    // Only a newer version refuses here; an older one is left to the caller, which may upgrade it.
    if (Schema::versionState(c) == Schema::VersionState::Newer)
        return Schema::newerVersionText(Schema::storedVersion(c));
    return QString();
}

// Each branch uses a throwaway connection named d_check and closes it on every path. A lock
// becomes Ready with no message and pagesChecked false, so needsDamageCheck still asks for a scan.
Result atStartup(const QString &path)
{
    // An empty path is reported as missing, without a file name.
    if (path.isEmpty())
        return verdict(Verdict::Missing, QStringLiteral("ไม่ได้กำหนดแฟ้มฐานข้อมูล"));
    if (DatabaseServer::isConnectionFile(path)) {
        Connection c(QStringLiteral("d_check"));
        try {
            Result r = checkServer(c, path);
            r.pagesChecked = true; // the server keeps its own pages
            c.close();
            return r;
        } catch (const DbError &e) {
            c.close();
            if (e.isLock())
                return verdict(Verdict::Ready, QString()); // busy elsewhere: the windows will say so
            // Other server errors are reported as Missing with the error's own text.
            return verdict(Verdict::Missing, e.text());
        }
    }
    // Checks that need no engine run first; only a readable file with the header is opened.
    if (auto r = readable(path))
        return *r;
    if (!hasDatabaseHeader(path))
        return notDatabase(path);
    Connection c(QStringLiteral("d_check"));
    try {
        Result r = check(c, path);
        c.close();
        return r;
    } catch (const DbError &e) {
        c.close();
        if (e.isLock())
            return verdict(Verdict::Ready, QString()); // busy elsewhere: the windows will say so
        // Any other failure is NotDatabase, with the engine's text on a second line.
        return verdict(Verdict::NotDatabase, QStringLiteral("เปิดแฟ้มฐานข้อมูล %1 ไม่ได้\n%2").arg(native(path), e.text()));
    }
}

// Ready from a current file needs a scan; Damaged from fromOpenError, or any result after the
// pre-upgrade scan, does not.
bool needsDamageCheck(const Result &startup)
{
    return startup.usable() && !startup.pagesChecked;
}

namespace {

// Every live DamageCheck, guarded by g_checksMutex: constructors add and destructors remove, so
// stopDamageChecks reaches only objects still alive.
std::mutex g_checksMutex;
std::vector<DamageCheck *> g_checks;

} // namespace

// The lock wait is read once here and bounds how long busyWait keeps retrying.
DamageCheck::DamageCheck(const QString &path) : m_path(path), m_waitMs(AppSettings::lockWaitMs())
{
    std::lock_guard<std::mutex> hold(g_checksMutex);
    g_checks.push_back(this);
}

DamageCheck::~DamageCheck()
{
    std::lock_guard<std::mutex> hold(g_checksMutex);
    g_checks.erase(std::remove(g_checks.begin(), g_checks.end(), this), g_checks.end());
}

void stopDamageChecks()
{
    std::lock_guard<std::mutex> hold(g_checksMutex);
    // g_checksMutex is held throughout, so no check can be destroyed during the loop. Taking
    // m_runMutex after stop() waits until a run in progress has closed its handle; it is let go at
    // once.
    for (DamageCheck *check : g_checks) {
        check->stop();
        std::lock_guard<std::mutex> finished(check->m_runMutex);
    }
}

// m_stop is set before m_handleMutex is taken: a run that has not yet published its handle sees
// the flag before preparing its next statement, and one that has gets its current statement
// interrupted.
void DamageCheck::stop()
{
    m_stop = true;
    std::lock_guard<std::mutex> hold(m_handleMutex);
    if (m_handle)
        sqlite3_interrupt(m_handle);
}

Result DamageCheck::run()
{
    // Held until return so stopDamageChecks can wait on it.
    std::lock_guard<std::mutex> running(m_runMutex);
    // Ready with pagesChecked set is the answer for everything but damage found, so
    // needsDamageCheck would not ask for another scan.
    Result sound = verdict(Verdict::Ready, QString());
    sound.pagesChecked = true;
    // A connection file names a server database, which has no file here to scan.
    if (m_stop || m_path.isEmpty() || DatabaseServer::isConnectionFile(m_path))
        return sound;
    sqlite3 *h = nullptr;
    // A handle of its own, read-only and in serialized mode, so stop() may interrupt it from
    // another thread while this one steps.
    const int opened = sqlite3_open_v2(m_path.toUtf8().constData(), &h, SQLITE_OPEN_READONLY | SQLITE_OPEN_FULLMUTEX,
                                       nullptr);
    if (opened != SQLITE_OK) {
        // A failed open may still hand back a handle, which is closed here.
        sqlite3_close_v2(h);
        return sound; // start-up opened it a moment ago; what changed since is the windows' to say
    }
    {
        std::lock_guard<std::mutex> hold(m_handleMutex);
        // Published under m_handleMutex so stop() only interrupts a handle that is open.
        m_handle = h;
    }
    // busyWait receives this object as its first argument.
    sqlite3_busy_handler(h, &DamageCheck::busyWait, this);
    // One table (with its indexes) at a time: each statement holds the file's read lock only
    // while it runs, so the windows' saves wait for one table at most, not for the whole file.
    auto eachRow = [&](const char *sql, const std::function<void(sqlite3_stmt *)> &row) {
        // Returns the last code: SQLITE_DONE when all rows were read, else the error or
        // SQLITE_INTERRUPT. A stop before preparing skips the statement; finalizing the null
        // statement then is harmless.
        sqlite3_stmt *st = nullptr;
        int rc = m_stop ? SQLITE_INTERRUPT : sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
        while (rc == SQLITE_OK || rc == SQLITE_ROW) {
            rc = sqlite3_step(st);
            if (rc == SQLITE_ROW)
                row(st);
        }
        sqlite3_finalize(st);
        return rc;
    };
    auto text = [](sqlite3_stmt *st) {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    };
    // sqlite_master goes first so the schema table's own pages are checked too; the query appends
    // every table name after it.
    QStringList tables{QStringLiteral("sqlite_master")};
    int rc = eachRow("select name from sqlite_master where type = 'table'",
                     [&](sqlite3_stmt *st) { tables << text(st); });
    bool broken = false;
    for (const QString &table : qAsConst(tables)) {
        // Ends at the first table whose scan did not finish or found damage; if listing the tables
        // failed, none is scanned.
        if (rc != SQLITE_DONE || broken)
            break;
        QStringList findings;
        QString quoted = table;
        // Doubling inner quotes keeps the name one quoted identifier: a"b becomes "a""b".
        quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        rc = eachRow(QStringLiteral("PRAGMA quick_check(\"%1\")").arg(quoted).toUtf8().constData(),
                     [&](sqlite3_stmt *st) { findings << text(st); });
        // Only a finished scan with findings other than the single ok counts; no findings, or just
        // ok, is sound.
        broken = rc == SQLITE_DONE && !findings.isEmpty() && findings != QStringList{QStringLiteral("ok")};
    }
    // Extended codes keep the primary code in the low byte, so an extended corruption code still
    // matches. A scan that stopped on corruption or on a non-database counts as broken.
    const int primary = rc & 0xff;
    broken = broken || primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
    {
        std::lock_guard<std::mutex> hold(m_handleMutex);
        // Cleared before closing, so stop() cannot interrupt a closed handle.
        m_handle = nullptr;
    }
    sqlite3_close_v2(h);
    // Interrupted, or busy past the lock wait: nothing is known, and nothing is said.
    if (!broken || m_stop)
        return sound;
    Result r = damaged(m_path);
    r.pagesChecked = true;
    return r;
}

// Called by the engine while another holds the lock: 0 gives up with SQLITE_BUSY, 1 retries. tries
// counts from 0, so with a wait of 1000 ms and 20 ms naps it gives up on the 51st call, after
// about a second.
int DamageCheck::busyWait(void *check, int tries)
{
    auto *self = static_cast<DamageCheck *>(check);
    constexpr int napMs = 20;
    if (self->m_stop || tries * napMs >= self->m_waitMs)
        return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(napMs));
    // Checked again after the nap so a stop during it ends the wait at once.
    return self->m_stop ? 0 : 1;
}

} // namespace DatabaseCheck
