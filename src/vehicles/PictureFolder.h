#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// Vehicle photographs live as files in the folder "picture" of the database folder; a row names
// its file by file name only.
namespace PictureFolder {

inline const QString placeholderName = QStringLiteral("temp.jpg");

// The folder, ending in a separator.
QString folder();
// A name that stays inside the folder: no separators, no "..", no drive or absolute path.
bool isSafeName(const QString &name);
// The file's full path, or an empty text for a name that would reach outside the folder.
QString pathOf(const QString &name);
// The *.jpg files of the folder, by name.
QStringList jpgFiles();
// Loads a photograph by name; a null image when the name is unsafe or the file does not load.
QImage load(const QString &name);

} // namespace PictureFolder
