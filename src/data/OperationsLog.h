#pragma once

#include <QDateTime>
#include <QString>
#include <QVector>

class Connection;

// What was done to the database as a whole (restore, copy to the server, repair, compaction),
// kept in its table ops_log: who did it (the operating-system user and, in a window, the
// program user), when, on which file.
//
// A restore and a copy to the server also fence the content: their row carries a new token.
// Every connection remembers the newest token when it opens and checks it again at the start
// of each save transaction (Connection::begin, through acceptFence and checkFence), so a program that had the database open before
// a restore, or before the file was copied to a server, refuses its next save and says why
// instead of writing into content it never saw, or into a file no one will read again.
namespace OperationsLog {

enum class Kind { Restore, ServerCopy, Repair, Compact };

// The name the table keeps: restore, server, repair, compact.
QString kindName(Kind kind);
// The Thai name the data-tools window shows.
QString kindText(const QString &kindName);

// The program user logged in at this station (the windows set it at login); empty for the
// command line, which has no login.
void setProgramUser(const QString &name);
QString programUser();
// The operating-system user running the program.
QString systemUser();

struct Entry
{
    int number = 0;
    QString time; // yyyy-MM-dd HH:mm:ss, local time
    QString kind;
    QString systemUser;
    QString programUser;
    QString file;
    QString note;
};

// Adds a row in a transaction of its own on c, which holds the database (the content it wrote
// is accepted as its own first). A fencing row (restore, copy to the server) gets a new token,
// which c then takes as its own. Gives the row's token (empty for the others). Does nothing on
// a database that has no log yet (an older version's, until it is upgraded at its next start).
QString record(Connection &c, Kind kind, const QString &file, const QString &note = QString());

// The newest rows first.
QVector<Entry> list(Connection &c, int limit = 200);

// The newest fencing row: its kind and token; both empty when there is none.
struct Fence
{
    bool logPresent = false;
    QString kind;
    QString token;
};
Fence newestFence(Connection &c);

// The fence of one connection, kept for it by name (Connection calls these): the newest token
// when it took the content, and whether the database has a log at all.
// acceptFence: takes the content as it is now as the one c works on; done at opening, and by
// the work that replaces the content itself.
void acceptFence(Connection &c);
// With the write turn taken (at the start of a save's transaction): throws DbError with the
// user's text when the content was replaced since c took it, or the file was moved to a server.
void checkFence(Connection &c);
void forgetFence(Connection &c);

// The server's advisory lock that stands for the write turn (Connection::begin); work that
// replaces the content holds it for its session so that no save gets in between.
qint64 serverWriteTurnKey();

// What a refused save says.
QString replacedText(const QString &where);
QString movedText(const QString &where);

} // namespace OperationsLog
