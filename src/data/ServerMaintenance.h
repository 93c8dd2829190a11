#pragma once

#include <QString>

// The server's own equivalents of the file's Repair and Compact, for a server database (the
// path is its connection file). The server keeps its pages itself and serves other users
// throughout; nothing in the database folder is touched.
namespace ServerMaintenance {

// Rebuilds the program's indexes (REINDEX). Returns what was done, in Thai.
QString reindex(const QString &connectionFile);

// Frees the space of deleted rows and renews the planner's figures of the program's tables
// (VACUUM ANALYZE). Returns what was done, in Thai.
QString vacuum(const QString &connectionFile);

} // namespace ServerMaintenance
