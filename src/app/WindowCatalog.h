#pragma once

#include <QString>

class QWidget;

// The window each menu command opens. A command whose window does not exist yet opens nothing.
namespace WindowCatalog {
// A new instance of the command's window, or nullptr.
QWidget *create(const QString &command);
bool has(const QString &command);
} // namespace WindowCatalog
