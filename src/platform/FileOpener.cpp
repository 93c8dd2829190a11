/*
 * Lets the OS open a file or a web address through a seam that tests can replace. get() returns
 * the installed opener or a static SystemOpener.
 */
#include "platform/FileOpener.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {
class SystemOpener : public FileOpener
{
public:
    void open(const QString &target) override
    {
        // Only http and https prefixes count as addresses. Any other text is a path, and a
        // relative one is resolved against the current directory.
        if (target.startsWith(QLatin1String("http://")) || target.startsWith(QLatin1String("https://")))
            QDesktopServices::openUrl(QUrl(target));
        else
            QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(QDir::current(), target).absoluteFilePath()));
    }
};
FileOpener *g_installed = nullptr;
} // namespace

FileOpener &FileOpener::get()
{
    // Built on first use and kept for the life of the process; install(nullptr) makes get() return
    // it again.
    static SystemOpener real;
    return g_installed ? *g_installed : real;
}

void FileOpener::install(FileOpener *f)
{
    g_installed = f;
}
