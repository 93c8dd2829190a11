/*
 * Resolves photograph names to files in one folder under the database folder, refusing any name
 * that could leave it before a path is built or an image is read.
 */
#include "vehicles/PictureFolder.h"

#include "data/AppSettings.h"

#include <QDir>
#include <QFileInfo>

namespace PictureFolder {

QString folder()
{
    return AppSettings::databaseFolder() + QStringLiteral("picture/");
}

bool isSafeName(const QString &name)
{
    if (name.trimmed().isEmpty())
        return false;
    // A separator, a drive colon or a NUL character could name a file elsewhere, so any of them
    // rejects the name.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name.contains(QLatin1Char(':')) || name.contains(QChar(0)))
        return false;
    if (name.contains(QStringLiteral("..")))
        return false;
    return !QDir::isAbsolutePath(name);
}

QString pathOf(const QString &name)
{
    return isSafeName(name) ? folder() + name : QString();
}

QStringList jpgFiles()
{
    return QDir(folder()).entryList({QStringLiteral("*.jpg"), QStringLiteral("*.JPG")},
                                    QDir::Files, QDir::Name | QDir::IgnoreCase);
}

QImage load(const QString &name)
{
    const QString path = pathOf(name);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return QImage();
    return QImage(path);
}

} // namespace PictureFolder
