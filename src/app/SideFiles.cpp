#include "app/SideFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

// Static-library resources must be registered by hand, from the global namespace.
static void initResources()
{
    Q_INIT_RESOURCE(resources);
}

namespace SideFiles {

QStringList install(const QString &folder)
{
    initResources();
    QStringList written;
    const QString root = QStringLiteral(":/install/");
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString relative = source.mid(root.size());
        const QString target = QDir(folder).filePath(relative);
        if (QFileInfo::exists(target))
            continue;
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (QFile::copy(source, target)) {
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                              | QFile::ReadOther);
            written << target;
        }
    }
    return written;
}

} // namespace SideFiles
