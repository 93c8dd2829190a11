#pragma once

#include <QString>

// A database on a PostgreSQL server instead of the file in the database folder.
//
// The database folder keeps its pictures, logo and help pages either way. When it holds the
// connection file (database-server.txt) with a libpq connection string or URI, the program
// opens that server database instead of dat_serv50.abs: the path of the connection file is
// then the database path that windows open. The file never holds a password: libpq finds it
// itself in PGPASSWORD, the user's password file (~/.pgpass, PGPASSFILE) or a service file.
namespace DatabaseServer {

inline const QString connectionFileName = QStringLiteral("database-server.txt");

// Whether path names a connection file (by its file name) rather than a database file.
bool isConnectionFile(const QString &path);

// The database path of a folder: its connection file when it has one, else its database file.
// folder ends in a separator.
QString databasePathIn(const QString &folder);

// One server as a connection string names it.
struct Target
{
    QString conninfo;       // as written, without a password
    QString connectOptions; // keyword='value' pairs for Qt's QPSQL driver
    QString host;           // as libpq will take them (the string, else PGHOST and so on)
    QString port;
    QString dbname;
    QString user;

    // "เซิร์ฟเวอร์ db1 พอร์ต 5432 ฐานข้อมูล rodanza": names the server, never a password.
    QString description() const;
};

// Parses a libpq connection string (keyword=value pairs) or URI (postgresql://...). Refuses
// (DbError, kind CannotOpen, Thai text) one that libpq cannot read, or that carries a password.
// source names where the text came from, for the message.
Target parse(const QString &conninfo, const QString &source = QString());

// Reads and parses a connection file: lines starting with # are notes, the other lines make
// up the connection string. Refuses a missing or empty file as parse() refuses bad text.
Target readConnectionFile(const QString &path);

// Writes the connection file of folder (after parse() accepted conninfo); returns its path.
QString writeConnectionFile(const QString &folder, const QString &conninfo);

// Why the server refused a connection, in Thai and naming the server: not reachable, no
// password available, or login or database name refused; with libpq's own detail under it.
// Probes the server once more to tell these apart.
QString connectFailureText(const Target &t);

// The message for a server database that holds none of the program's tables.
QString noSchemaText(const Target &t);

} // namespace DatabaseServer
