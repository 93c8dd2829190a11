#pragma once

#include <QTextStream>

// The program's standard output and error streams for the commands that run without windows.
namespace Console {
QTextStream &out();
QTextStream &err();
} // namespace Console
