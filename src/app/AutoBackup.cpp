#include "app/AutoBackup.h"

#include "data/AppSettings.h"
#include "data/DatabaseBackup.h"
#include "platform/Prompts.h"

#include <QApplication>
#include <QDate>

namespace AutoBackup {

namespace {

bool &enabledFlag()
{
    static bool on = true;
    return on;
}

void make(bool onlyIfNoneToday)
{
    if (!enabled() || AppSettings::databasePath().isEmpty())
        return; // no database the check let the windows use
    const QString folder = AppSettings::databaseFolder();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString failure;
    try {
        if (!onlyIfNoneToday || !DatabaseBackup::madeOn(folder, QDate::currentDate()))
            DatabaseBackup::make(folder);
    } catch (const DbError &e) {
        failure = e.text();
    } catch (const std::exception &e) {
        failure = QString::fromLocal8Bit(e.what());
    }
    QApplication::restoreOverrideCursor();
    if (!failure.isEmpty())
        Prompts::get().error(failedText(failure));
}

} // namespace

bool enabled()
{
    return enabledFlag();
}

void setEnabled(bool on)
{
    enabledFlag() = on;
}

void atStartup()
{
    make(true);
}

void atClose()
{
    make(false);
}

QString failedText(const QString &why)
{
    return QStringLiteral("สำรองข้อมูลอัตโนมัติไม่สำเร็จ\n%1").arg(why);
}

} // namespace AutoBackup
