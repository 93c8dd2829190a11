#pragma once

#include <QString>
#include <QStringList>

class QWidget;
struct QMetaObject;

// The window each menu command opens. A command whose window does not exist yet opens nothing.
namespace WindowCatalog {
// A new instance of the command's window, or nullptr.
QWidget *create(const QString &command);
bool has(const QString &command);
// Every command that opens a window, sorted.
QStringList commands();
// The class of the command's window (its name is the window's objectName), known without making
// one; nullptr for a command without a window.
const QMetaObject *windowClass(const QString &command);
} // namespace WindowCatalog
