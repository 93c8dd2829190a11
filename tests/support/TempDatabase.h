#pragma once

#include <QString>
#include <QTemporaryDir>

// A database folder in a temporary directory with every table and the settings rows, set as
// the process-wide database. Removed with the object.
class TempDatabase
{
public:
    TempDatabase();
    ~TempDatabase();

    QString folder() const;  // ends in a separator
    QString path() const;    // the database file

private:
    QTemporaryDir m_dir;
    QString m_oldFolder;
    QString m_oldPath;
};
