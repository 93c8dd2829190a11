#pragma once

#include "data/DbError.h"

#include <QDateTime>
#include <QString>
#include <QVector>

#include <atomic>
#include <functional>

// Copies of the database kept in the "backup" folder beside it, named by the date and time they
// were made (dat_serv50-yyyyMMdd-HHmmss.abs for the file, NAME-yyyyMMdd-HHmmss.dump for a
// server database). The file is copied with the engine's online backup a few megabytes at a
// step with a pause between steps, so that other stations' saves get in while it copies; a
// server database is dumped with pg_dump in its custom format. Each copy is checked (the
// engine's integrity check and this program's tables; a dump must list its data) before it
// counts: one that fails is kept under a name ending in -damaged and never pushes a good copy
// out. Of the good copies the newest of each of the last days, weeks and months are kept (7, 4
// and 12 unless rodanza.ini says otherwise), so a damaged week cannot erase the last good month.
// Failures throw DbError whose text is for the user; a copy that failed part-way leaves no
// file, and what a killed run left is removed by the next one.
namespace DatabaseBackup {

inline const QString folderName = QStringLiteral("backup");
// The mark of a copy that failed its check: NAME-yyyyMMdd-HHmmss-damaged.abs.
inline const QString damagedMark = QStringLiteral("-damaged");
// Written into the backup folder when the newest copy failed its check (its text is the
// warning), removed by the next good one: the next start warns the administrators with it.
inline const QString failedNoteName = QStringLiteral("check-failed.txt");

// How many good copies are kept: the newest of each of the last `daily` days, `weekly` weeks
// and `monthly` months that have one; of the copies that failed their check, the newest
// `damaged`.
struct Retention
{
    int daily = 7;
    int weekly = 4;
    int monthly = 12;
    int damaged = 3;
};
// [backup] keep_daily, keep_weekly, keep_monthly in rodanza.ini of the working folder; a value
// that is not a whole number from 1 to 1000 keeps the default.
Retention retention();

// The backup folder of a database folder (which ends in a separator or not).
QString folderOf(const QString &databaseFolder);

struct Entry
{
    QString path;
    QDateTime made;
    qint64 size = 0;
    bool damaged = false; // failed its check
};
// The backups of the folder, newest first.
QVector<Entry> list(const QString &databaseFolder);

// Follows a backup while it copies, and stops it. The file is copied a few megabytes at a step;
// `step` is called after each with the share done (0-1000), on the thread that makes the backup.
// `stop` may be set from any thread: the copy ends at the next step (a server dump within a
// moment) and make() throws Stopped, leaving no file.
struct Progress
{
    std::function<void(int perMille)> step;
    std::atomic_bool stop{false};
};

class Stopped : public DbError
{
public:
    Stopped();
};

// A copy that failed its check: kept as NAME-...-damaged, told in the text.
class CheckFailed : public DbError
{
public:
    CheckFailed(const QString &kept, const QString &findings);
};

// Makes a backup of the folder's database now, checks it and prunes by retention(); gives its
// path. Throws CheckFailed when the copy failed its check. It opens handles of its own, so it
// may run in a thread of its own; two at once on one folder take turns.
QString make(const QString &databaseFolder, const QDateTime &now = QDateTime::currentDateTime(),
             Progress *progress = nullptr);
// Whether a backup of the folder was made on that day (a damaged one too: the automatic backup
// does not copy a damaged file again and again).
bool madeOn(const QString &databaseFolder, const QDate &day);
// Removes the copies that retention does not keep.
void prune(const QString &databaseFolder, const Retention &keep = retention());
// The warning left by the newest copy that failed its check; empty when there is none.
QString failedNote(const QString &databaseFolder);

// Checks a backup (it opens as a database of this program, passes the engine's integrity
// check, is of this program's version or older) and only then puts it in place of the folder's
// database, keeping the replaced one beside it; gives where the replaced database is kept
// (empty when there was none). Refuses with nothing replaced when the backup fails a check or
// the database is in use. The next start brings an older backup up to date.
QString restore(const QString &databaseFolder, const QString &backupFile);

// pg_dump and pg_restore as found on the PATH or in the server's install folders; empty if none.
QString serverTool(const QString &name);

} // namespace DatabaseBackup
