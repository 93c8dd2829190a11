#pragma once

#include "data/Connection.h"

#include <QString>
#include <QTemporaryDir>

// A database folder in a temporary directory with every table and the settings rows, set as
// the process-wide database. Removed with the object.
//
// Under the server engine (RODANZA_TEST_ENGINE=postgres, the "_postgres" runs of CTest) the
// database is a fresh database on the test server (RODANZA_TEST_SERVER, a keyword=value
// connection string of a user that may create databases), named by the folder's connection
// file, with the tables made by Schema::create; it is dropped with the object.
class TempDatabase
{
public:
    TempDatabase();
    ~TempDatabase();
    TempDatabase(const TempDatabase &) = delete;
    TempDatabase &operator=(const TempDatabase &) = delete;

    QString folder() const;  // ends in a separator
    QString path() const;    // the database file, or the folder's connection file
    bool isServer() const { return m_serverDb.size() > 0; }
    Connection::Engine engine() const;
    // The server database's name; empty for a file.
    const QString &serverDatabase() const { return m_serverDb; }

    // Whether this test process runs on the server engine.
    static bool serverEngine();
    // The test server's connection string (to its maintenance database); fails the test run
    // when the server engine is asked for and no server is named.
    static QString serverConninfo();
    // Makes an empty database on the test server and gives its connection string; the caller
    // drops it with dropServerDatabase().
    static QString createServerDatabase(const QString &name);
    static void dropServerDatabase(const QString &name);
    // Stamps the database open on c with version, as an older or newer program would have left
    // it (the file's user_version, the server's version table).
    static void stampVersion(Connection &c, int version);

private:
    QTemporaryDir m_dir;
    QString m_oldFolder;
    QString m_oldPath;
    QString m_serverDb;
};

// For a test about the database file itself (compaction, damage, file locks): skipped on the
// server engine, where there is no such file.
#define SKIP_ON_SERVER(why)                                                                   \
    do {                                                                                      \
        if (TempDatabase::serverEngine())                                                     \
            QSKIP("about the database file: " why);                                           \
    } while (false)
