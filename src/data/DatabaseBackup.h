#pragma once

#include "data/DbError.h"

#include <QDateTime>
#include <QString>
#include <QVector>

#include <atomic>
#include <functional>

// Copies of the database kept in the "backup" folder beside it, named by the date and time they
// were made (dat_serv50-yyyyMMdd-HHmmss.abs for the file, NAME-yyyyMMdd-HHmmss.dump for a
// server database), the newest 30 kept. The file is copied with the engine's online backup, so
// the copy is consistent while other stations go on working; a server database is dumped with
// pg_dump in its custom format. Failures throw DbError whose text is for the user; a copy that
// failed part-way leaves no file.
namespace DatabaseBackup {

inline const QString folderName = QStringLiteral("backup");
constexpr int keptCount = 30;

// The backup folder of a database folder (which ends in a separator or not).
QString folderOf(const QString &databaseFolder);

struct Entry
{
    QString path;
    QDateTime made;
    qint64 size = 0;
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

// Makes a backup of the folder's database now and keeps the newest keptCount; gives its path.
// It opens handles of its own, so it may run in a thread of its own.
QString make(const QString &databaseFolder, const QDateTime &now = QDateTime::currentDateTime(),
             Progress *progress = nullptr);
// Whether a backup of the folder was made on that day.
bool madeOn(const QString &databaseFolder, const QDate &day);
// Removes all but the newest keep backups.
void prune(const QString &databaseFolder, int keep = keptCount);

// Checks a backup (it opens as a database of this program, passes the engine's integrity
// check, is of this program's version or older) and only then puts it in place of the folder's
// database, keeping the replaced one beside it; gives where the replaced database is kept
// (empty when there was none). Refuses with nothing replaced when the backup fails a check or
// the database is in use. The next start brings an older backup up to date.
QString restore(const QString &databaseFolder, const QString &backupFile);

// pg_dump and pg_restore as found on the PATH or in the server's install folders; empty if none.
QString serverTool(const QString &name);

} // namespace DatabaseBackup
