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
// check that every table holds as many rows as in the file. Before the copy the file is marked
// as moved (OperationsLog): from then on no station saves into it, each says why. Any failure
// rolls the server back, so the server database is left empty, takes the mark off the file
// again, and throws DbError with a Thai text saying what failed (which table and row when a
// row is refused). A file that is not ours, or not of this program's version, is refused before
// anything is written. A run that was killed is finished by running it again: the marked file
// is copied again into the server database left empty, or the copy already committed there is
// checked.
Counts copyFileToServer(const QString &filePath, Connection &server);

// Whether the file at filePath was marked as moved by a copy that the server database holds
// whole (committed): the copy is done, whatever was saved on the server since.
bool holdsCopyOf(const QString &filePath, Connection &server);

} // namespace ServerCopy
