#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

// Another station on the same database: a helper of the test executable run as its own process,
// spoken to by lines on its input and output.
struct Station
{
    std::unique_ptr<QProcess> proc = std::make_unique<QProcess>();
    QByteArray pending;

    // Starts the command and waits for the helper to say "ready".
    bool start(const QStringList &command);
    // The next whole line of output, or a null text after ms without one.
    QString readLine(int ms);
};
