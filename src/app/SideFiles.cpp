/*
 * Copies every file kept under the :/install/ resource prefix into a folder on disk. names() walks
 * that resource tree, subfolders included, and install() copies each entry that is not already in
 * the folder, creating subfolders as needed.
 */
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

namespace {
const QString root = QStringLiteral(":/install/");
}

QStringList names()
{
    initResources();
    QStringList out;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next().mid(root.size());
    return out;
}

QStringList install(const QString &folder)
{
    QStringList written;
    for (const QString &relative : names()) {
        const QString source = root + relative;
        const QString target = QDir(folder).filePath(relative);
        // Existing files are never overwritten and are left out of the returned list.
        if (QFileInfo::exists(target))
            continue;
        QDir().mkpath(QFileInfo(target).absolutePath());
        // A failed copy is skipped without a word and is not returned.
        if (QFile::copy(source, target)) {
            // Copies taken from resources come out read-only; this gives the owner write access
            // and others read.
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                              | QFile::ReadOther);
            written << target;
        }
    }
    return written;
}

} // namespace SideFiles
