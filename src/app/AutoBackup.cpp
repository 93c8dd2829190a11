#include "app/AutoBackup.h"

#include "data/AppSettings.h"
#include "data/DatabaseBackup.h"
#include "platform/Prompts.h"

#include <QApplication>
#include <QDate>
#include <QProgressDialog>
#include <QThread>

namespace AutoBackup {

namespace {

bool &enabledFlag()
{
    static bool on = true;
    return on;
}

bool wanted()
{
    return enabled() && !AppSettings::databasePath().isEmpty(); // a database the check let the windows use
}

// Why the backup failed, for a box; empty when it was made, and when it was made but failed its
// check: that one is told on the status line and to the administrators at the next start
// (DatabaseBackup::failedNote), not to whoever happens to be at the keyboard.
QString whyItFailed(const std::function<void()> &backup)
{
    try {
        backup();
    } catch (const DatabaseBackup::CheckFailed &) {
        return QString();
    } catch (const DbError &e) {
        return e.text();
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    }
    return QString();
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

void atClose()
{
    if (!wanted())
        return;
    const QString folder = AppSettings::databaseFolder();
    // Once a day per database: closing a station must not copy the whole file again and hold
    // the other stations' saves up meanwhile.
    if (DatabaseBackup::madeOn(folder, QDate::currentDate()))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Shows only when the copy would take longer than a moment; while shown, each step lets the
    // screen repaint, so a long copy does not look like a hung program.
    QProgressDialog box(QStringLiteral("กำลังสำรองข้อมูล ..."), QString(), 0, 1000);
    box.setObjectName(QStringLiteral("backupProgress"));
    box.setCancelButton(nullptr);
    box.setWindowModality(Qt::ApplicationModal);
    box.setMinimumDuration(500);
    box.setAutoClose(false);
    DatabaseBackup::Progress progress;
    progress.step = [&box](int perMille) { box.setValue(perMille); };
    const QString failure = whyItFailed([&] { DatabaseBackup::make(folder, QDateTime::currentDateTime(), &progress); });
    box.reset();
    QApplication::restoreOverrideCursor();
    if (!failure.isEmpty())
        Prompts::get().error(failedText(failure));
}

AtStartup::AtStartup(QObject *parent) : QObject(parent) {}

AtStartup::~AtStartup()
{
    stop();
}

void AtStartup::start()
{
    if (m_thread || !wanted())
        return;
    const QString folder = AppSettings::databaseFolder();
    auto progress = std::make_shared<DatabaseBackup::Progress>();
    m_progress = progress;
    m_thread = QThread::create([this, folder, progress] {
        QString failure = whyItFailed([&] {
            if (!DatabaseBackup::madeOn(folder, QDate::currentDate()))
                DatabaseBackup::make(folder, QDateTime::currentDateTime(), progress.get());
        });
        if (progress->stop)
            failure.clear();
        QMetaObject::invokeMethod(this, [this, failure] { done(failure); }, Qt::QueuedConnection);
    });
    m_thread->start(QThread::LowPriority);
}

void AtStartup::stop()
{
    if (!m_thread)
        return;
    m_progress->stop = true;
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
}

void AtStartup::done(const QString &failure)
{
    if (!m_thread)
        return; // stopped: nothing to say
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    if (!failure.isEmpty())
        Prompts::get().error(failedText(failure));
    emit finished();
}

QString failedText(const QString &why)
{
    return QStringLiteral("สำรองข้อมูลอัตโนมัติไม่สำเร็จ\n%1").arg(why);
}

} // namespace AutoBackup
