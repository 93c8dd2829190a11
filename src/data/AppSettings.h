#pragma once

#include <QString>

// Process-wide settings fixed at start-up and read by every window when it is created.
namespace AppSettings {

inline const QString databaseFileName = QStringLiteral("dat_serv50.abs");
inline const QString appPathFileName = QStringLiteral("app_path.txt");
// Settings of this installation, beside app_path.txt in the working folder (INI format).
inline const QString settingsFileName = QStringLiteral("rodanza.ini");

// Folder of the database file, ending in a separator (may be empty when app_path.txt failed).
QString databaseFolder();
void setDatabaseFolder(const QString &folder);

// Folder + file name (the connection file when the folder has one, see DatabaseServer). Set
// together with the folder, or alone by the database-choice window.
QString databasePath();
void setDatabasePath(const QString &path);

int maxConnections(); // 5
bool multiUser();     // on

// Milliseconds a statement waits for another connection's lock before it is reported as locked.
// The embedded engine takes it as its busy timeout; a server connection takes the same
// value as its lock timeout (lock_timeout).
int lockWaitMs();
void setLockWaitMs(int ms);

// Where the lock wait comes from: the environment variable wins over the settings file
// ([database] lock_wait_ms), which wins over the default.
inline const char lockWaitVariable[] = "RODANZA_LOCK_WAIT_MS";
inline const QString lockWaitKey = QStringLiteral("database/lock_wait_ms");
constexpr int defaultLockWaitMs = 5000;
constexpr int maxLockWaitMs = 600000;
// Reads the lock wait from the environment or the settings file in folder (the working folder
// when empty). A value that is not a whole number of milliseconds from 0 to maxLockWaitMs is
// ignored; what was wrong with it is returned (empty when nothing was).
QString loadLockWait(const QString &folder = QString());

// The device of the cash drawer's port COM1 (on Linux /dev/ttyS0 unless set): the environment
// variable wins over the settings file ([cash_drawer] com1=/dev/ttyUSB0). Hands it to the cash
// drawer and returns it.
inline const char cashDrawerVariable[] = "RODANZA_COM1";
inline const QString cashDrawerKey = QStringLiteral("cash_drawer/com1");
QString loadCashDrawerPort(const QString &folder = QString());

int userLevel(); // 0 = nobody logged in, 1-5
void setUserLevel(int level);

int jobKind();
void setJobKind(int kind);

// Folder text as read from app_path.txt: a trailing line break is not part of it, and a
// missing trailing separator is added.
QString normaliseFolder(const QString &raw);

} // namespace AppSettings
