#pragma once

#include <QStringList>

// The files that live beside the database for the help menu and the about window.
namespace SideFiles {
// Writes the help pages and the about text into folder, leaving files already there alone.
// Returns the files written.
QStringList install(const QString &folder);
// The files install() writes, relative to the folder.
QStringList names();
} // namespace SideFiles
