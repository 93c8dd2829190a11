#include "platform/SaveFileChooser.h"

#include <QFileDialog>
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
    if (hook())
        return hook()(suggested);
    const QString name = QFileDialog::getSaveFileName(parent, caption, suggested, filters);
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

Hook setHook(Hook h)
{
    return std::exchange(hook(), std::move(h));
}

} // namespace SaveFileChooser
