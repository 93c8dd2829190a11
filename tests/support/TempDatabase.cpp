#include "TempDatabase.h"

#include "data/AppSettings.h"
#include "data/Connection.h"
#include "data/Schema.h"

#include <QDir>

TempDatabase::TempDatabase()
    : m_oldFolder(AppSettings::databaseFolder()), m_oldPath(AppSettings::databasePath())
{
    Connection c(QStringLiteral("t_create"));
    c.create(path());
    Schema::create(c);
    c.close();
    QDir(m_dir.path()).mkdir(QStringLiteral("picture"));
    AppSettings::setDatabaseFolder(folder());
    // Tests that meet a lock should not wait for it long.
    AppSettings::setLockWaitMs(50);
}

TempDatabase::~TempDatabase()
{
    AppSettings::setDatabaseFolder(m_oldFolder);
    AppSettings::setDatabasePath(m_oldPath);
}

QString TempDatabase::folder() const
{
    return m_dir.path() + QLatin1Char('/');
}

QString TempDatabase::path() const
{
    return folder() + AppSettings::databaseFileName;
}
