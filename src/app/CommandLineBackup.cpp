#include "app/CommandLineBackup.h"

#include "data/AppSettings.h"
#include "data/DatabaseBackup.h"
#include "data/DatabaseCheck.h"
#include "data/DatabaseServer.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace CommandLine {

namespace {
QString shown(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}
} // namespace

int backupNow(const Request &r, QTextStream &out, QTextStream &err)
{
    try {
        // The checks the program makes at its start, which also open the file as a writer
        // does: a journal left hot by a station that died mid-save is rolled back, and an
        // empty file or another program's is refused with the check's words.
        const QString path = DatabaseServer::databasePathIn(AppSettings::normaliseFolder(r.operand));
        const DatabaseCheck::Result check = DatabaseCheck::atStartup(path);
        if (!check.usable()) {
            err << check.message << Qt::endl;
            return 1;
        }
        const QString made = DatabaseBackup::make(r.operand);
        out << shown(made) << Qt::endl;
        return 0;
    } catch (const DbError &e) {
        err << e.text() << Qt::endl;
        return 1;
    }
}

int restoreBackup(const Request &r, QTextStream &out, QTextStream &err)
{
    try {
        const QString kept = DatabaseBackup::restore(r.operand, r.backupFile);
        out << QStringLiteral("นำแฟ้มสำรอง %1 กลับมาใช้แล้ว").arg(shown(r.backupFile)) << Qt::endl;
        if (!kept.isEmpty())
            out << QStringLiteral("ฐานข้อมูลเดิมเก็บไว้ที่ %1").arg(shown(kept)) << Qt::endl;
        return 0;
    } catch (const DbError &e) {
        err << e.text() << Qt::endl;
        return 1;
    }
}

} // namespace CommandLine
