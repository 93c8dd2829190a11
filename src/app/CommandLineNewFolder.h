#pragma once

#include "app/CommandLine.h"

class QTextStream;

namespace CommandLine {

// --create-database FOLDER and --demo FOLDER: the new database folder is made in a hidden folder
// beside FOLDER and moved into place only when it is complete, so that a run that fails or is
// stopped half-way leaves nothing that would block the next one (a hidden folder left by a
// killed run is removed by the next run). Files already in FOLDER are kept, app_path.txt
// excepted; a database already there is refused. Returns the exit code.
int makeDatabaseFolder(const Request &request, QTextStream &out, QTextStream &err);

} // namespace CommandLine
