/*
 * Builds a new database folder and names the copies kept beside a database. createDatabaseFolder
 * refuses an existing database file, makes the folders, creates the file and its tables through a
 * Connection, draws the pictures and writes app_path.txt last, collecting each path it wrote.
 * appPathFile prefers the file named once at start-up through setStartupAppPathFile over the
 * database folder's own. datedCopyPath and datedCopyPattern share one naming scheme, so the
 * pattern also matches the copies.
 */
#include "data/DatabaseFiles.h"

#include "data/AppSettings.h"
#include "data/Connection.h"
#include "data/DbError.h"
#include "data/DrawnPictures.h"
#include "data/Schema.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace DatabaseFiles
{

namespace
{

// Empty until start-up sets it; from then on appPathFile returns it.
QString g_startupAppPathFile;

// An existing file is kept and not added to made, so the list holds only files this call wrote; a
// failed save throws and leaves earlier files in place.
void saveImage(const QImage &img, const QString &path, const char *format, QStringList &made)
{
    if (QFileInfo::exists(path))
        return;
    if (!img.save(path, format, 90))
        throw DbError(DbError::Kind::Other, QStringLiteral("บันทึกรูป %1 ไม่ได้").arg(QDir::toNativeSeparators(path)));
    made << path;
}

const QString pictureFolder = QStringLiteral("picture");
const QString logoFile = QStringLiteral("logo.bmp");
const QString jobBanner = QStringLiteral("service.jpg");
const QString purchaseBanner = QStringLiteral("service2.jpg");

} // namespace

QStringList madeNames()
{
    return {AppSettings::databaseFileName, AppSettings::appPathFileName, pictureFolder, logoFile, jobBanner,
            purchaseBanner};
}

QString appPathFile()
{
    if (!g_startupAppPathFile.isEmpty())
        return g_startupAppPathFile;
    return AppSettings::databaseFolder() + AppSettings::appPathFileName;
}

void setStartupAppPathFile(const QString &file)
{
    g_startupAppPathFile = file;
}

QString datedCopyPath(const QString &databasePath, const QString &tag)
{
    const QFileInfo db(databasePath);
    // completeBaseName keeps every dot but the last, so a.b.abs with tag v5 gives stem a.b-v5-
    // followed by the timestamp, and suffix .abs.
    const QString stem = db.completeBaseName() + QLatin1Char('-') + tag + QLatin1Char('-')
                         + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString suffix = db.suffix().isEmpty() ? QString() : QLatin1Char('.') + db.suffix();
    QString path = db.dir().filePath(stem + suffix);
    // Copies made in the same second get -2, -3 and so on before the suffix; the first free name
    // is used.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = db.dir().filePath(stem + QLatin1Char('-') + QString::number(n) + suffix);
    return path;
}

QString datedCopyPattern(const QString &databaseFileName)
{
    const QFileInfo db(databaseFileName);
    // Matches every name datedCopyPath builds, and any other name that starts with the stem and a
    // dash.
    return db.completeBaseName() + QStringLiteral("-*") + (db.suffix().isEmpty() ? QString() : QLatin1Char('.') + db.suffix());
}

QString folderText(const QString &folder)
{
    // cleanPath drops . and .. parts and doubled separators; one trailing separator is then added
    // if missing.
    QString text = QDir::toNativeSeparators(QDir::cleanPath(QDir(folder).absolutePath()));
    if (!text.endsWith(QDir::separator()))
        text += QDir::separator();
    return text;
}

QStringList createDatabaseFolder(const QString &folder)
{
    // Made absolute first, so the database path, the messages and app_path.txt all name the same
    // full folder.
    const QDir dir(QDir(folder).absolutePath());
    const QString dbPath = dir.filePath(AppSettings::databaseFileName);
    if (QFileInfo::exists(dbPath))
        throw DbError(DbError::Kind::Other, QStringLiteral("มีแฟ้มฐานข้อมูลอยู่แล้ว %1").arg(QDir::toNativeSeparators(dbPath)));
    // mkpath also makes missing parents and succeeds when the folder already exists.
    if (!QDir().mkpath(dir.path()) || !QDir().mkpath(dir.filePath(pictureFolder)))
        throw DbError(DbError::Kind::Other, QStringLiteral("สร้างโฟลเดอร์ %1 ไม่ได้").arg(QDir::toNativeSeparators(dir.path())));

    QStringList made;
    {
        Connection c(QStringLiteral("d_create"));
        try {
            c.create(dbPath);
            Schema::create(c);
            c.close();
        } catch (...) {
            // A half-made file would make the next attempt refuse.
            c.close();
            QFile::remove(dbPath);
            throw;
        }
    }
    // Added only after creation succeeds, so the list starts with the database.
    made << dbPath;

    saveImage(DrawnPictures::placeholder(), dir.filePath(pictureFolder + QStringLiteral("/temp.jpg")), "JPG", made);
    saveImage(DrawnPictures::logo(QStringLiteral("ยานพาหนะ")), dir.filePath(logoFile),
              "BMP", made);
    saveImage(DrawnPictures::banner(QStringLiteral("งานซ่อมบำรุง"), QColor(0, 110, 120)),
              dir.filePath(jobBanner), "JPG", made);
    saveImage(DrawnPictures::banner(QStringLiteral("ซื้ออะไหล่เข้าสต็อก"), QColor(150, 80, 20)),
              dir.filePath(purchaseBanner), "JPG", made);

    // The whole text is the folder: no line break after it.
    const QString appPath = dir.filePath(AppSettings::appPathFileName);
    // QSaveFile writes to a temporary file and replaces app_path.txt only on commit, so a failure
    // leaves no partial file.
    QSaveFile f(appPath);
    if (!f.open(QIODevice::WriteOnly) || f.write(folderText(dir.path()).toUtf8()) < 0 || !f.commit())
        throw DbError(DbError::Kind::Other, QStringLiteral("บันทึก %1 ไม่ได้").arg(QDir::toNativeSeparators(appPath)));
    made << appPath;
    // If a picture or app_path.txt fails, the database and earlier pictures stay on disk and a
    // DbError is thrown instead of this list.
    return made;
}

} // namespace DatabaseFiles
