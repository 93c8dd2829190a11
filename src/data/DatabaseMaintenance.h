#pragma once

#include "data/DbError.h"

#include <QStringList>

class Connection;

// Repair and compaction of the database file. Both need the file to themselves: they refuse,
// changing nothing, while another connection of this program has it open or any connection
// (of this or another copy of the program) holds a lock on it.
namespace DatabaseMaintenance {

// Thrown when the file is in use; its text is the message for the user.
class FileInUse : public DbError
{
public:
    FileInUse();
};

// Thrown when the file is not one this program may work on (another program's, a newer
// version's); nothing was done. Its text is the message for the user.
class Refused : public DbError
{
public:
    explicit Refused(const QString &text);
};

// Logical names of this program's open connections to the file at path.
QStringList connectionsOpenOn(const QString &path);

// Checks the file; a sound file is left as it is and gives an empty text. Otherwise the
// indexes are rebuilt and the file checked again; when it is still damaged, its readable rows
// are salvaged into a new file with the program's tables (DatabaseSalvage), which is checked
// and then written over the damaged content through the engine, after a copy of the damaged
// file is kept beside it under a dated name (salvageCopyTag). Returns what the checks found,
// one finding a line, and what was done: the rows salvaged per table and where the damaged
// file is kept. Throws FileInUse, Refused, or DbError when the file cannot be read at all.
QString repair(const QString &path);
inline const QString salvageCopyTag = QStringLiteral("damaged");

// Rewrites the file without its free space. The compacted copy is written beside the file and
// checked (engine check, same row count in every table) before its pages replace the file's in
// one transaction, so a failure or a crash part-way leaves the original as it was. Throws
// DbError on failure.
void compact(const QString &path);

// Name of the copy compaction writes beside the file.
QString compactCopyPath(const QString &path);

// Copies the database open on source into a new file at target with the engine's online
// backup (a consistent copy while other connections go on working). Throws DbError.
void backupTo(Connection &source, const QString &target);

// Puts the backup file in place of the database file at path, after checking the backup (a
// database of this program, not of a newer version, passing the engine's integrity check). The
// replaced content is first kept beside the file under a dated name (restoreCopyTag), which is
// returned; empty when there was no file. A file that opens is overwritten through the engine in
// one transaction and checked against the backup's row counts; one too damaged to open is moved
// aside whole. Throws Refused (a backup that fails a check: nothing replaced), FileInUse, or
// DbError.
QString restoreFrom(const QString &path, const QString &backupFile);
inline const QString restoreCopyTag = QStringLiteral("replaced");

} // namespace DatabaseMaintenance
