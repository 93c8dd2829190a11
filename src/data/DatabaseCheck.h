#pragma once

#include <QString>
#include <QStringList>

#include <atomic>
#include <mutex>

struct sqlite3;

class Connection;

// What the program finds when it looks at the database file before any window uses it. The
// checks tell the user in plain words what is wrong instead of letting the first window fail
// with the engine's text; none of them changes the file, except that an older file is brought
// up to date (after a copy of it is made beside it).
namespace DatabaseCheck {

enum class Verdict {
    Ready,        // nothing to say
    Upgraded,     // an older file was brought up to date; the copy made before is kept
    ReadOnly,     // opens for reading; nothing can be saved
    Damaged,      // opens, but its pages are damaged: Repair should be run
    Missing,      // no file (or no folder) there
    NoPermission, // the file or its folder may not be read
    NotDatabase,  // the file is not a database at all
    NotOurs,      // a database, but of another program (our tables are missing)
    Newer,        // made by a newer program: refused untouched
    NotUpgraded,  // older, and the upgrade could not be made: refused, left as it was
};

struct Result
{
    Verdict verdict = Verdict::Ready;
    QString message;    // for the user, in Thai; empty when Ready
    QString copyPath;   // Upgraded: the copy made before the upgrade
    int storedVersion = 0;
    int currentVersion = 0;
    // Whether the pages were looked at for damage already; when not, a DamageCheck does it
    // once the windows are up.
    bool pagesChecked = false;

    // Whether windows may work on the file (Ready, Upgraded, ReadOnly, Damaged).
    bool usable() const;
};

// A connection file (a server database) is checked for the same, but for the file's own
// checks: that the server answers, that the database is ours and of our version (an older
// one is upgraded in place), whether it may be written.
// Checks the database file at path, in this order: that it is there and may be read, that it
// is a database, that it is ours, its version, whether it may be written. These read a few
// pages only; damage anywhere in the file is DamageCheck's, after start-up, except before an
// upgrade (which must not write into damaged pages). An older file that may be written is
// copied beside itself with the engine's online backup and then upgraded by the numbered steps
// in one transaction.
Result atStartup(const QString &path);

// Whether start-up left the damage check of its result to a DamageCheck.
bool needsDamageCheck(const Result &startup);

// The engine's quick check of every table and index of the file, which reads the whole file
// (seconds for a large one), one table at a time. It runs on its own read-only handle, so a thread of its own may run it while
// the windows work; stop() may be called from any thread and makes run() end soon.
class DamageCheck
{
public:
    explicit DamageCheck(const QString &path);
    ~DamageCheck();
    DamageCheck(const DamageCheck &) = delete;
    DamageCheck &operator=(const DamageCheck &) = delete;

    // Damaged with the message start-up gives for it; Ready when the pages are sound, and also
    // when stopped or when other stations keep the file busy past the lock wait (the next
    // start checks again).
    Result run();
    void stop();
    bool stopped() const { return m_stop; }

private:
    static int busyWait(void *check, int tries);

    QString m_path;
    int m_waitMs;
    std::atomic_bool m_stop{false};
    std::mutex m_handleMutex;
    sqlite3 *m_handle = nullptr;
    std::mutex m_runMutex; // held by run() from start to end
    friend void stopDamageChecks();
};

// Stops every damage check of the process and waits until each has let go of its file: for the
// work that needs the file to itself (repair, compaction, restore).
void stopDamageChecks();

// For a file already open: the reason this program must not work on it (not ours, made by a
// newer program), or an empty text.
QString refusal(Connection &c);

// Our tables that the open database lacks.
QStringList missingTables(Connection &c);

} // namespace DatabaseCheck
