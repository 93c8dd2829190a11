#include "app/CommandLineBackup.h"

#include "data/AppSettings.h"
#include "data/DatabaseBackup.h"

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
        out << "restored " << shown(r.backupFile) << Qt::endl;
        if (!kept.isEmpty())
            out << "the replaced database is kept as " << shown(kept) << Qt::endl;
        return 0;
    } catch (const DbError &e) {
        err << e.text() << Qt::endl;
        return 1;
    }
}

} // namespace CommandLine
