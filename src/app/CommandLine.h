#pragma once

#include <QStringList>

// The program's command line:
//   rodanza                                  the program, on the folder named by app_path.txt
//   rodanza --create-database FOLDER [--admin-name NAME]
//                                            a new empty database folder; asks the first
//                                            administrator's name and password (the password
//                                            is read from standard input when it is no terminal)
//   rodanza --demo FOLDER [--scale N]        a new database folder filled with a demo organisation
//   rodanza --screenshot FILE                starts, saves a picture of the main window, ends
//   rodanza report NAME --pdf FILE [...]     writes a report to PDF ("report --list" names them)
namespace CommandLine {
bool isHeadlessCommand(int argc, char **argv);
int run(const QStringList &args);
} // namespace CommandLine
