#pragma once

#include <QString>
#include <functional>
#include <optional>

class QWidget;

// The save-file box, as a seam tests replace with a function that gives the name.
namespace SaveFileChooser {

// The chosen file, or nothing when the user cancels. filters as QFileDialog takes them.
std::optional<QString> ask(QWidget *parent, const QString &caption, const QString &suggested,
                           const QString &filters);

using Hook = std::function<std::optional<QString>(const QString &suggested)>;
// Installs a hook that answers instead of the box (an empty one restores the box); gives the
// one it replaces.
Hook setHook(Hook hook);

} // namespace SaveFileChooser
