/*
 * Static streams are built on first use, so every caller shares one stream each for stdout and
 * stderr.
 */
#include "platform/Console.h"

namespace Console {

QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}

QTextStream &err()
{
    static QTextStream s(stderr);
    return s;
}

} // namespace Console
