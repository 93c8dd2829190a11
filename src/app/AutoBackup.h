#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QThread;
namespace DatabaseBackup {
struct Progress;
}

// The main window's automatic backups of the process database (DatabaseBackup): at most once a
// day, at start-up or else at close. A failure is told in a box and never stops the program or
// its closing; a copy that failed its check is told on the status line and, at the next start,
// to the administrators (levels 1 and 2) in a box.
namespace AutoBackup {

// On unless turned off (the tests turn it off, but for those that test it).
bool enabled();
void setEnabled(bool on);

// At close, when none was made today: while the program waits for it; a progress box shows
// when it takes long (a large file).
void atClose();

// The start-up backup, made when none was made today. Copying a large file takes seconds, so it
// runs in a thread of its own once the main window is up; a failure is told on the thread that
// started it.
class AtStartup : public QObject
{
    Q_OBJECT
public:
    explicit AtStartup(QObject *parent = nullptr);
    ~AtStartup() override; // stops a running copy and waits for it

    // Nothing when backups are off or no database may be used.
    void start();
    // Stops a running copy and waits for its thread: it leaves no file and says nothing.
    void stop();
    bool running() const { return m_thread != nullptr; }

signals:
    void finished();

private:
    void done(const QString &failure);

    std::shared_ptr<DatabaseBackup::Progress> m_progress;
    QThread *m_thread = nullptr;
};

// The box's text for a backup that failed.
QString failedText(const QString &why);

} // namespace AutoBackup
