#include "vehicles/PictureFolder.h"

#include "data/AppSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

namespace PictureFolder {

QString folder()
{
    return AppSettings::databaseFolder() + QStringLiteral("picture/");
}

bool isSafeName(const QString &name)
{
    if (name.trimmed().isEmpty())
        return false;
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

bool installPlaceholder(const QString &databaseFolder)
{
    const QString dir = QDir(databaseFolder).filePath(QStringLiteral("picture"));
    QDir().mkpath(dir);
    const QString file = QDir(dir).filePath(placeholderName);
    if (QFileInfo::exists(file))
        return true;
    QImage img(320, 240, QImage::Format_RGB32);
    img.fill(QColor(0xe8, 0xe8, 0xe8));
    QPainter p(&img);
    p.setPen(QPen(QColor(0x99, 0x99, 0x99), 3));
    p.drawRect(img.rect().adjusted(8, 8, -9, -9));
    // A plain car outline: the placeholder only says "no photograph yet".
    p.drawRoundedRect(70, 110, 180, 50, 10, 10);
    p.drawRoundedRect(110, 80, 100, 40, 10, 10);
    p.setBrush(QColor(0x99, 0x99, 0x99));
    p.drawEllipse(95, 145, 30, 30);
    p.drawEllipse(195, 145, 30, 30);
    p.end();
    return img.save(file, "JPG");
}

} // namespace PictureFolder
