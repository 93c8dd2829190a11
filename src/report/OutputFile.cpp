/*
 * Decides whether an output file may be written, and writes it so that it appears whole. check()
 * first resolves the target with landingPath. It then refuses a folder, a file covered by
 * ownedNames or by the start-up files, and, unless replace is given, anything already there.
 * write() and Batch fill temporary files beside their targets and move them into place only after
 * all are filled. ownedNames is rebuilt on each call from the database modules' names plus those
 * given to addOwnedNames.
 */
#include "report/OutputFile.h"

#include "data/AppSettings.h"
#include "data/DatabaseBackup.h"
#include "data/DatabaseFiles.h"
#include "data/DatabaseMaintenance.h"
#include "data/DatabaseServer.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace OutputFile {

namespace {

#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
// Names are compared as the platform's usual file system does: without case on Windows and macOS.
constexpr Qt::CaseSensitivity fileNameCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity fileNameCase = Qt::CaseSensitive;
#endif

QStringList &addedNames()
{
    // A static that only grows: addOwnedNames appends to it and nothing removes from it.
    static QStringList names; // the help pages and the about text, added by the application
    return names;
}

// Where writing to path would really land: symbolic links followed (also a dangling one, which
// the writer would follow too), then the folder made canonical.
QString landingPath(const QString &path)
{
    QFileInfo fi(path);
    // Hops are capped at 32, so a loop of links still ends. A dangling link is followed to where
    // its target would be.
    for (int hops = 0; hops < 32 && fi.isSymLink(); ++hops)
        fi = QFileInfo(fi.symLinkTarget());
    const QString folder = QFileInfo(fi.absolutePath()).canonicalFilePath();
    // A folder that does not exist yet has no canonical path; the cleaned absolute path is used
    // instead, so a new target can still be compared.
    if (folder.isEmpty())
        return QDir::cleanPath(fi.absoluteFilePath());
    return QDir(folder).filePath(fi.fileName());
}

QString canonicalFolder(const QString &folder)
{
    const QFileInfo fi(folder);
    const QString c = fi.canonicalFilePath();
    // The same fallback as in landingPath applies when the folder cannot be made canonical.
    return c.isEmpty() ? QDir::cleanPath(fi.absoluteFilePath()) : c;
}

bool samePath(const QString &a, const QString &b)
{
    return a.compare(b, fileNameCase) == 0;
}

bool isOwned(const QString &landing, const QString &databaseFolder)
{
    // The start-up files in the working folder, and the app_path.txt the start-up read.
    QStringList startup{QDir::current().filePath(AppSettings::appPathFileName),
                        QDir::current().filePath(AppSettings::settingsFileName)};
    if (!DatabaseFiles::appPathFile().isEmpty())
        startup << DatabaseFiles::appPathFile();
    for (const QString &file : startup) {
        if (samePath(landing, landingPath(file)))
            return true;
    }
    if (databaseFolder.isEmpty())
        return false;
    // The trailing slash means that folder /data/db does not take in /data/db2/x.
    const QString folder = canonicalFolder(databaseFolder) + QLatin1Char('/');
    if (!landing.startsWith(folder, fileNameCase))
        return false;
    // For example, landing /data/db/pictures/a.png under /data/db/ gives pictures/a.png. An owned
    // name "pictures" matches it through the "pictures/" prefix.
    const QString relative = landing.mid(folder.size());
    for (const QString &name : ownedNames()) {
        if (name.contains(QLatin1Char('*'))) {
            const QRegularExpression pattern(
                QRegularExpression::wildcardToRegularExpression(name),
                fileNameCase == Qt::CaseInsensitive ? QRegularExpression::CaseInsensitiveOption
                                                    : QRegularExpression::NoPatternOption);
            if (pattern.match(relative).hasMatch())
                return true;
        } else if (samePath(relative, name) || relative.startsWith(name + QLatin1Char('/'), fileNameCase)) {
            return true;
        }
    }
    return false;
}

} // namespace

void addOwnedNames(const QStringList &relativeNames)
{
    for (const QString &n : relativeNames) {
        // Backslashes become slashes and "." and ".." are resolved, so one name given in two
        // spellings is stored once.
        const QString clean = QDir::cleanPath(QDir::fromNativeSeparators(n));
        if (!addedNames().contains(clean))
            addedNames() << clean;
    }
}

QStringList ownedNames()
{
    const QString db = AppSettings::databaseFileName;
    QStringList names = DatabaseFiles::madeNames();
    // The engine's journals beside the database, the copy Compact works on, and the copies that
    // Repair and upgrades keep.
    names << db + QStringLiteral("-journal") << db + QStringLiteral("-wal") << db + QStringLiteral("-shm")
          << DatabaseMaintenance::compactCopyPath(db) << DatabaseFiles::datedCopyPattern(db)
          << AppSettings::settingsFileName << DatabaseServer::connectionFileName << DatabaseBackup::folderName;
    names += addedNames();
    // Added names come after the built-in ones, and repeats between the two are dropped.
    names.removeDuplicates();
    return names;
}

Problem check(const QString &target, const QString &databaseFolder, bool replace)
{
    const QString landing = landingPath(target);
    const QFileInfo fi(landing);
    // The folder test runs on the landing path, so a link to a folder is refused too.
    if (fi.isDir())
        return Problem::Folder;
    if (isOwned(landing, databaseFolder))
        return Problem::Owned;
    const QFileInfo given(target);
    // Both names are tested: given.isSymLink catches a dangling link, whose exists() is false
    // although writing through it would create a file.
    if (!replace && (fi.exists() || given.exists() || given.isSymLink()))
        return Problem::Exists;
    return Problem::None;
}

QString problemText(Problem problem, const QString &target)
{
    const QString name = QDir::toNativeSeparators(target);
    switch (problem) {
    case Problem::None:
        break;
    case Problem::Owned:
        return QStringLiteral("%1 is one of the program's own files (database, settings, pictures or help); "
                              "not written")
            .arg(name);
    case Problem::Exists:
        return QStringLiteral("%1 exists; give --force to replace it").arg(name);
    case Problem::Folder:
        return QStringLiteral("%1 is a folder; give a file name").arg(name);
    }
    return QString();
}

bool write(const QVector<Piece> &pieces, QString *problem)
{
    // fail fills the message only when the caller passed a place for it, and always returns false.
    const auto fail = [problem](const QString &target, const QString &why) {
        if (problem)
            *problem = QStringLiteral("cannot write %1: %2").arg(QDir::toNativeSeparators(target), why);
        return false;
    };
    // Every QSaveFile stays alive until all are committed; an early return destroys the
    // uncommitted ones, and QSaveFile then discards their temporary files.
    std::vector<std::unique_ptr<QSaveFile>> files;
    for (const Piece &p : pieces) {
        files.push_back(std::make_unique<QSaveFile>(p.target));
        QSaveFile &f = *files.back();
        if (!f.open(QIODevice::WriteOnly))
            return fail(p.target, f.errorString());
        // A fill that wrote no bytes counts as a failure and is reported as "nothing written".
        if (!p.fill(f) || f.size() == 0 || f.error() != QFileDevice::NoError)
            return fail(p.target, f.error() != QFileDevice::NoError ? f.errorString() : QStringLiteral("nothing written"));
    }
    // Commits start only after every fill succeeded. A commit failing after earlier ones leaves
    // those earlier targets replaced.
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!files[i]->commit())
            return fail(pieces.at(int(i)).target, files[i]->errorString());
    }
    return true;
}

bool write(const QString &target, const std::function<bool(QIODevice &)> &fill, QString *problem)
{
    return write(QVector<Piece>{{target, fill}}, problem);
}

Batch::~Batch()
{
    // Only files still listed are removed; commit takes each off the list as it renames it.
    for (const auto &[temporary, target] : m_written)
        QFile::remove(temporary);
}

bool Batch::fail(const QString &target, const QString &why)
{
    m_problem = QStringLiteral("cannot write %1: %2").arg(QDir::toNativeSeparators(target), why);
    return false;
}

bool Batch::add(const QString &target, const std::function<bool(QIODevice &)> &fill)
{
    const QFileInfo fi(target);
    // For report.pdf the temporary file is report.pdf.XXXXXX in the same folder, so the rename
    // stays within one file system.
    QTemporaryFile f(fi.absoluteDir().filePath(fi.fileName() + QStringLiteral(".XXXXXX")));
    // Auto-removal is off so the file outlives this object; the destructor or commit removes it.
    f.setAutoRemove(false);
    if (!f.open())
        return fail(target, f.errorString());
    // The file is recorded before it is filled, so a failed fill still leaves it for the
    // destructor to remove.
    m_written.push_back({f.fileName(), target});
    if (!fill(f) || !f.flush() || f.size() == 0 || f.error() != QFileDevice::NoError)
        return fail(target, f.error() != QFileDevice::NoError ? f.errorString() : QStringLiteral("nothing written"));
    // A temporary file is made readable by its owner only; the target gets a new file's rights.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    f.close();
    return true;
}

bool Batch::commit()
{
    // Each pair leaves the list before its rename. On a failure its temporary file is removed
    // here, and the destructor removes the rest.
    while (!m_written.isEmpty()) {
        const auto [temporary, target] = m_written.takeFirst();
        // rename() replaces the target in one step where the system can.
        // (Systems whose rename() keeps an existing target have it removed first.)
        if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0
            && !(QFile::remove(target) && QFile::rename(temporary, target))) {
            QFile::remove(temporary);
            return fail(target, QString::fromLocal8Bit(std::strerror(errno)));
        }
    }
    return true;
}

} // namespace OutputFile
