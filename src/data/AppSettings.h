#pragma once

#include <QString>

// Process-wide settings fixed at start-up and read by every window when it is created.
namespace AppSettings {

inline const QString databaseFileName = QStringLiteral("dat_serv50.abs");
inline const QString appPathFileName = QStringLiteral("app_path.txt");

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
int lockWaitMs();
void setLockWaitMs(int ms);

int userLevel(); // 0 = nobody logged in, 1-5
void setUserLevel(int level);

int jobKind();
void setJobKind(int kind);

// Folder text as read from app_path.txt: a trailing line break is not part of it, and a
// missing trailing separator is added.
QString normaliseFolder(const QString &raw);

} // namespace AppSettings
