#pragma once

#include "app/CommandLine.h"

class QTextStream;

namespace CommandLine {

// --backup FOLDER: after the start-up checks, one backup of the folder's database into its
// backup folder, checked and pruned (DatabaseBackup). Returns the exit code.
int backupNow(const Request &request, QTextStream &out, QTextStream &err);

// --restore FOLDER BACKUPFILE: the backup, once checked, in place of the folder's database; the
// replaced one is kept beside it. Returns the exit code.
int restoreBackup(const Request &request, QTextStream &out, QTextStream &err);

} // namespace CommandLine
