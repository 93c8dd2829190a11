#pragma once

#include "data/DbError.h"

#include <QStringList>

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

// Logical names of this program's open connections to the file at path.
QStringList connectionsOpenOn(const QString &path);

// Checks the file and rebuilds its indexes. Returns what the check found, one finding a line,
// followed by the result of a second check after the rebuild; empty when the file was sound.
QString repair(const QString &path);

// Rewrites the file without its free space. The compacted copy is written beside the file and
// checked (engine check, same row count in every table) before its pages replace the file's in
// one transaction, so a failure or a crash part-way leaves the original as it was. Throws
// DbError on failure.
void compact(const QString &path);

// Name of the copy compaction writes beside the file.
QString compactCopyPath(const QString &path);

} // namespace DatabaseMaintenance
