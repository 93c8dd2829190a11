/*
 * Lets plain Enter, from the main keyboard or the keypad, click a focused, enabled push or tool
 * button. It does this through one event filter on the application.
 */
#include "ui/ButtonKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

namespace {
class EnterClicks : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // Only the keypad modifier is ignored; with Shift, Ctrl or Alt held, the key goes on
        // unchanged.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto *button = qobject_cast<QAbstractButton *>(watched);
        if (!button || !button->isEnabled() || !button->hasFocus())
            return false;
        if (auto *push = qobject_cast<QPushButton *>(button)) {
            // A dialog's buttons already take Enter themselves.
            if (push->autoDefault() || push->isDefault())
                return false;
        } else if (!qobject_cast<QToolButton *>(button)) {
            return false; // a choice or a tick box: Enter goes on to the window
        }
        // An auto-repeated Enter is swallowed without a click, so holding the key clicks only
        // once.
        if (!key->isAutoRepeat())
            button->click();
        return true;
    }
};
} // namespace

namespace ButtonKeys {

void install(QCoreApplication *app)
{
    // The static pointer makes any later install call do nothing. The filter is a child of app,
    // which owns it.
    static EnterClicks *filter = nullptr;
    if (filter)
        return;
    filter = new EnterClicks(app);
    app->installEventFilter(filter);
}

} // namespace ButtonKeys
