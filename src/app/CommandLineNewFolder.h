#pragma once

#include "app/CommandLine.h"

class QTextStream;

namespace CommandLine {

// --create-database FOLDER and --demo FOLDER: the new database folder is made in a hidden folder
// beside FOLDER and moved into place only when it is complete, so that a run that fails or is
// stopped half-way leaves nothing that would block the next one (a hidden folder left by a
// killed run is removed by the next run). Files already in FOLDER are kept, app_path.txt
// excepted; a database already there is refused. Returns the exit code.
// With --server CONNINFO the data goes into that empty server database instead of a file, in
// one transaction (nothing is left there when it fails), and the folder gets the connection file.
int makeDatabaseFolder(const Request &request, QTextStream &out, QTextStream &err);

// --copy-to-server FOLDER CONNINFO: every row of the folder's database file into the empty server
// database (ServerCopy), then the folder's connection file names the server. The file is only
// read. Returns the exit code.
int copyToServer(const Request &request, QTextStream &out, QTextStream &err);

} // namespace CommandLine
