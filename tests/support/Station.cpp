/*
 * Talks to a helper process by lines. start() launches it and succeeds only if its first output
 * line is "ready". readLine() collects stdout bytes in pending and splits off one line per call.
 */
#include "Station.h"

#include <QElapsedTimer>

bool Station::start(const QStringList &command)
{
    proc->start(command.first(), command.mid(1));
    return proc->waitForStarted(5000) && readLine(5000) == QLatin1String("ready");
}

QString Station::readLine(int ms)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        const int end = pending.indexOf('\n');
        if (end >= 0) {
            const QString line = QString::fromUtf8(pending.left(end));
            pending.remove(0, end + 1);
            return line;
        }
        // Gives up after ms, or at once when the process has stopped and left nothing to read, so
        // a dead helper does not use up the whole wait.
        if (clock.elapsed() > ms || (proc->state() != QProcess::Running && !proc->bytesAvailable()))
            return QString();
        proc->waitForReadyRead(50);
        pending += proc->readAllStandardOutput();
    }
}
