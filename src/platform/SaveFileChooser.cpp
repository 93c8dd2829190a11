/*
 * Asks for a save file name, either through ThaiFileDialog or through a hook that tests install.
 */
#include "platform/SaveFileChooser.h"

#include "platform/ThaiFileDialog.h"

#include <utility>

namespace SaveFileChooser {

namespace {
Hook &hook()
{
    static Hook h;
    return h;
}
} // namespace

std::optional<QString> ask(QWidget *parent, const QString &caption, const QString &suggested, const QString &filters)
{
    // A hook, once set, replaces the dialog and receives only the suggested name.
    if (hook())
        return hook()(suggested);
    return ThaiFileDialog::saveFileName(parent, caption, suggested, filters);
}

Hook setHook(Hook h)
{
    // Returns the hook it replaces; an empty Hook brings back the dialog.
    return std::exchange(hook(), std::move(h));
}

} // namespace SaveFileChooser
