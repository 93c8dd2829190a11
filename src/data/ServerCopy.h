#pragma once

#include <QString>
#include <QVector>
#include <utility>

class Connection;

// Moving an office from the database file to a server: every row of the file into an empty
// server database.
namespace ServerCopy {

// Rows per table, in the order of the schema.
using Counts = QVector<std::pair<QString, qint64>>;

// Whether the server database holds no table at all (in its current schema).
bool isEmpty(Connection &server);

// Copies every row of every table of the database file at filePath into the empty server
// database open on server, in one transaction: the tables and indexes, the rows with their
// auto numbers, the auto numbers set to go on after the copied ones, the version stamp, and a
// check that every table holds as many rows as in the file. The file is only read. Any failure
// rolls all of it back, so the server database is left empty, and throws DbError with a Thai
// text saying what failed (which table and row when a row is refused). A file that is not ours,
// or not of this program's version, is refused before anything is written.
Counts copyFileToServer(const QString &filePath, Connection &server);

} // namespace ServerCopy
