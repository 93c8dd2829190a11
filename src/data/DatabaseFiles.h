#pragma once

#include <QString>
#include <QStringList>

// A new database folder as the program expects to find it.
namespace DatabaseFiles {

// Makes folder (and its parents) if needed, then in it: the database file with every table and
// the settings rows, the folder picture with the placeholder temp.jpg, the pictures the
// establishment, job and purchase windows show (logo.bmp, service.jpg, service2.jpg) and
// app_path.txt naming the folder. Refuses (DbError) when the folder already holds a database
// file; picture files already there are kept. Gives the paths it wrote, database first.
QStringList createDatabaseFolder(const QString &folder);

// The names createDatabaseFolder writes, relative to the folder (the picture folder as a whole).
QStringList madeNames();

// The folder as app_path.txt holds it: absolute, native separators, one trailing separator.
QString folderText(const QString &folder);

// The app_path.txt that the start-up read. The database-choice and repair windows read and
// write this same file, so that they act on the database that is open and the choice lands where
// the next start looks for it; a workstation's own app_path.txt may name a shared folder that
// holds another one. Until the start-up has named it (tests, the command line) it is the one in
// the database folder.
QString appPathFile();
void setStartupAppPathFile(const QString &file);

// A name beside the database file for a copy of it that is kept: dat_serv50-TAG-yyyyMMdd-HHmmss.abs
// (with -2, -3, ... when that name is taken).
QString datedCopyPath(const QString &databasePath, const QString &tag);
// The wildcard pattern of those names for the database file name (dat_serv50-*.abs).
QString datedCopyPattern(const QString &databaseFileName);

} // namespace DatabaseFiles
