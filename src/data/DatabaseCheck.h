#pragma once

#include <QString>
#include <QStringList>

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

    // Whether windows may work on the file (Ready, Upgraded, ReadOnly, Damaged).
    bool usable() const;
};

// A connection file (a server database) is checked for the same, but for the file's own
// checks: that the server answers, that the database is ours and of our version (an older
// one is upgraded in place), whether it may be written.
// Checks the database file at path, in this order: that it is there and may be read, that it
// is a database, that it is ours, its version, damage (quick check), whether it may be written.
// An older file that may be written is copied beside itself with the engine's online backup and
// then upgraded by the numbered steps in one transaction.
Result atStartup(const QString &path);

// For a file already open: the reason this program must not work on it (not ours, made by a
// newer program), or an empty text.
QString refusal(Connection &c);

// Our tables that the open database lacks.
QStringList missingTables(Connection &c);

} // namespace DatabaseCheck
