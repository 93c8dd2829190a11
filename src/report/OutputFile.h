#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

class QIODevice;

// Files that reports, pictures and screenshots are written to. A written file never lands on
// one the program keeps in its database folder (the database and its journals, app_path.txt,
// the pictures, the help pages...), replaces an existing file only when asked, and appears
// whole or not at all: it is written beside its place and renamed into it.
namespace OutputFile {

enum class Problem {
    None,
    Owned,  // one of the program's own files
    Exists, // a file is there and replacing it was not asked for
    Folder, // the name is a folder
};

// Adds names the program keeps in a database folder, relative to it; a folder's name covers
// everything under it, a name with "*" is a wildcard pattern. The database's own files, app_path.txt, the pictures and what the
// new-folder command writes are known already.
void addOwnedNames(const QStringList &relativeNames);
QStringList ownedNames();

// Whether target may be written for a database in databaseFolder (empty: none known). Names are
// compared after symbolic links, "." and ".." are resolved. app_path.txt and the settings file
// in the working folder count as the program's own too.
Problem check(const QString &target, const QString &databaseFolder, bool replace);
// The problem in words for the command line.
QString problemText(Problem problem, const QString &target);

// One file to write: fill writes its content and returns false on failure.
struct Piece
{
    QString target;
    std::function<bool(QIODevice &)> fill;
};

// Writes each piece into a temporary file in its target's folder and, once every one is
// written, renames them into place. False when one failed: no target was touched (unless
// renaming one failed after others were in place); problem then names the file and why.
bool write(const QVector<Piece> &pieces, QString *problem = nullptr);
bool write(const QString &target, const std::function<bool(QIODevice &)> &fill, QString *problem = nullptr);

// Files made one after another as their content comes (the pages of a long report, which are
// not known before it is laid out), each written whole into a temporary file beside its target
// and closed; commit() renames them all into place. Files not committed are removed.
class Batch
{
public:
    Batch() = default;
    ~Batch();
    Batch(const Batch &) = delete;
    Batch &operator=(const Batch &) = delete;

    // False when the file cannot be written; problem() then names it and why.
    bool add(const QString &target, const std::function<bool(QIODevice &)> &fill);
    bool commit();
    QString problem() const { return m_problem; }

private:
    bool fail(const QString &target, const QString &why);
    QVector<std::pair<QString, QString>> m_written; // temporary file, target
    QString m_problem;
};

} // namespace OutputFile
