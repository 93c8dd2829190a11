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

} // namespace DatabaseFiles
