#pragma once

#include <QString>

// The operating system's "open" action for a file or web address, as a seam tests replace.
class FileOpener
{
public:
    virtual ~FileOpener() = default;
    virtual void open(const QString &target) = 0;

    static FileOpener &get();
    static void install(FileOpener *f); // not owned; nullptr restores the real one
};
