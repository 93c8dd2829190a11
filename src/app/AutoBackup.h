#pragma once

#include <QString>

// The main window's automatic backups of the process database (DatabaseBackup): once a day at
// start-up and at every close. A failure is told in a box and never stops the program or its
// closing.
namespace AutoBackup {

// On unless turned off (the tests turn it off, but for those that test it).
bool enabled();
void setEnabled(bool on);

// At start-up: a backup when none was made today. At close: always one.
void atStartup();
void atClose();

// The box's text for a backup that failed.
QString failedText(const QString &why);

} // namespace AutoBackup
