#pragma once

#include "report/ReportCommand.h"

#include <QString>
#include <QStringList>

// The program's command line. Every command and its options are described once, in the table in
// CommandLine.cpp (the report command's in report/ReportCommand); the usage is printed from it
// and the arguments are checked against it before anything else is set up:
//   rodanza                                  the program, on the folder named by app_path.txt
//   rodanza --create-database FOLDER [--admin-name NAME] [--server CONNINFO]
//   rodanza --copy-to-server FOLDER CONNINFO
//   rodanza --demo FOLDER [--scale N]
//   rodanza --screenshot FILE [--force]
//   rodanza --backup FOLDER,  rodanza --restore FOLDER BACKUPFILE
//   rodanza report NAME --pdf FILE [...]     ("report --list" names the reports)
//   rodanza --help | -h,  rodanza --version
namespace CommandLine {

enum class Command { Window, Help, Version, CreateDatabase, CopyToServer, Demo, Screenshot, Report, Backup, Restore };

struct Request
{
    Command command = Command::Window;
    QString error;   // what is wrong with the arguments; the command is not run
    QString operand; // FOLDER or FILE of the command
    QString adminName;
    QString server;  // a libpq connection string: --server, or the CONNINFO of --copy-to-server
    QString backupFile; // the BACKUPFILE of --restore
    int scale = 1;
    bool force = false;
    ReportCommand::Request report;
};

constexpr int minScale = 1;
constexpr int maxScale = 100;

// Reads the program's arguments (the program's name first). The report kinds must be registered.
Request parse(const QStringList &args);
// Every command and option.
QString usage();

// Whether the request is answered without any window system: the usage, the version and a
// mistake in the arguments.
bool needsNoApplication(const Request &request);
// Whether it shows windows on the screen (the others run offscreen).
bool needsDisplay(const Request &request);

// Answers a request that needs no application (printing to the standard streams).
int answer(const Request &request);
// Runs a parsed request; all but answer()'s need a QApplication. Returns the exit code: 0 done,
// 1 failed, 2 the arguments were not understood.
int run(const Request &request);
// parse() and run() in one.
int run(const QStringList &args);

} // namespace CommandLine
