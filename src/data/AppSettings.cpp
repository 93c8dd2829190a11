/*
 * Keeps the process-wide settings in file-local variables that the setters and loaders write and
 * the getters return. Setting the database folder also recomputes the database path, so a later
 * setDatabasePath holds only until the folder is set again. Both loaders read the environment
 * first, then the INI file in the given or working folder, then fall back to a default.
 */
#include "data/AppSettings.h"

#include "data/DatabaseServer.h"
#include "platform/CashDrawer.h"

#include <QDir>
#include <QSettings>

namespace {
QString g_folder;
QString g_path;
// Starts at the default, so lockWaitMs has a value even if loadLockWait never runs.
int g_lockWaitMs = AppSettings::defaultLockWaitMs;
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

QString loadLockWait(const QString &folder)
{
    QString text, source;
    // A set but empty variable still wins: its text fails toInt, so the default is used and a
    // message returned.
    if (qEnvironmentVariableIsSet(lockWaitVariable)) {
        text = qEnvironmentVariable(lockWaitVariable);
        source = QString::fromLatin1(lockWaitVariable);
    } else {
        const QString file = QDir(folder.isEmpty() ? QDir::currentPath() : folder).filePath(settingsFileName);
        const QSettings settings(file, QSettings::IniFormat);
        // A missing key is not an error: the default is restored and no message is returned.
        if (!settings.contains(lockWaitKey)) {
            g_lockWaitMs = defaultLockWaitMs;
            return QString();
        }
        text = settings.value(lockWaitKey).toString();
        // Names the source as file, section and key, such as "...rodanza.ini [database]
        // lock_wait_ms".
        source = QStringLiteral("%1 [%2] %3").arg(QDir::toNativeSeparators(file), lockWaitKey.section('/', 0, 0),
                                                  lockWaitKey.section('/', 1));
    }
    bool ok = false;
    const int ms = text.trimmed().toInt(&ok);
    // Both ends are accepted: 0 and 600000 pass, while -1 or 600001 fall back.
    if (!ok || ms < 0 || ms > maxLockWaitMs) {
        g_lockWaitMs = defaultLockWaitMs;
        return QStringLiteral("%1: \"%2\" is not a lock wait in milliseconds (0 to %3); waiting %4 ms")
            .arg(source, text)
            .arg(maxLockWaitMs)
            .arg(defaultLockWaitMs);
    }
    g_lockWaitMs = ms;
    return QString();
}

QString loadCashDrawerPort(const QString &folder)
{
    // Unlike the lock wait, a blank variable counts as unset and the file is read.
    QString device = qEnvironmentVariable(cashDrawerVariable).trimmed();
    if (device.isEmpty()) {
        const QString file = QDir(folder.isEmpty() ? QDir::currentPath() : folder).filePath(settingsFileName);
        device = QSettings(file, QSettings::IniFormat).value(cashDrawerKey).toString().trimmed();
    }
    // Nothing set: the machine's own first port.
    CashDrawer::setDevice(QStringLiteral("COM1"), device);
    return CashDrawer::device(QStringLiteral("COM1"));
}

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
    // "/data/app" becomes "/data/app/" where the separator is '/'; a folder already ending in
    // either separator is kept.
    if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
        folder += QDir::separator() == QLatin1Char('\\') ? QStringLiteral("\\") : QStringLiteral("/");
    return folder;
}

} // namespace AppSettings
