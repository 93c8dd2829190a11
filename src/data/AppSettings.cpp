#include "data/AppSettings.h"

#include "data/DatabaseServer.h"

#include <QDir>

namespace {
QString g_folder;
QString g_path;
int g_lockWaitMs = 3000;
int g_userLevel = 0;
int g_jobKind = 0;
} // namespace

namespace AppSettings {

QString databaseFolder() { return g_folder; }

void setDatabaseFolder(const QString &folder)
{
    g_folder = folder;
    // A folder with a connection file has its data on the server.
    g_path = DatabaseServer::databasePathIn(folder);
}

QString databasePath() { return g_path; }
void setDatabasePath(const QString &path) { g_path = path; }

int maxConnections() { return 5; }
bool multiUser() { return true; }

int lockWaitMs() { return g_lockWaitMs; }
void setLockWaitMs(int ms) { g_lockWaitMs = ms; }

int userLevel() { return g_userLevel; }
void setUserLevel(int level) { g_userLevel = level; }

int jobKind() { return g_jobKind; }
void setJobKind(int kind) { g_jobKind = kind; }

QString normaliseFolder(const QString &raw)
{
    QString folder = raw;
    while (folder.endsWith(QLatin1Char('\n')) || folder.endsWith(QLatin1Char('\r')))
        folder.chop(1);
    folder = folder.trimmed();
    if (folder.isEmpty())
        return folder;
    if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
        folder += QDir::separator() == QLatin1Char('\\') ? QStringLiteral("\\") : QStringLiteral("/");
    return folder;
}

} // namespace AppSettings
