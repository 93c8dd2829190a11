/*
 * Snapshots a window's box contents when an entry begins and keeps the list as a dynamic property
 * on that EntryLifecycle object. A later fresh snapshot is compared with it to tell whether typing
 * would be lost. remember() must run at each entry's begin, because inWindow() reads only what it
 * left. The agreement to drop is a separate flag kept on the window itself.
 */
#include "ui/UnsavedEntry.h"

#include "ui/EntryLifecycle.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace {
const char *const kAtBegin = "rodanzaBoxesAtBegin";
const char *const kDropAgreed = "rodanzaDropAgreed";

// What every box of the window holds, in one list: text boxes, drop-downs, choices and ticks.
QStringList boxesNow(const QWidget *window)
{
    QStringList out;
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        if (auto *e = qobject_cast<const QLineEdit *>(w))
            out << e->text();
        else if (auto *c = qobject_cast<const QComboBox *>(w))
            out << c->currentText();
        else if (auto *p = qobject_cast<const QPlainTextEdit *>(w))
            out << p->toPlainText();
        else if (auto *t = qobject_cast<const QTextEdit *>(w))
            out << t->toPlainText();
        else if (auto *b = qobject_cast<const QAbstractButton *>(w); b && b->isCheckable())
            out << QString::number(b->isChecked());
    }
    return out;
}
} // namespace

namespace UnsavedEntry {

void remember(EntryLifecycle *entry, const QWidget *window)
{
    entry->setProperty(kAtBegin, boxesNow(window));
}

bool inWindow(const QWidget *window)
{
    QStringList now;
    bool read = false;
    for (const EntryLifecycle *entry : window->findChildren<EntryLifecycle *>()) {
        if (!entry->isEntering())
            continue;
        // The window's boxes are read at most once, and only when some entry is under way.
        if (!read) {
            now = boxesNow(window);
            read = true;
        }
        if (now != entry->property(kAtBegin).toStringList())
            return true;
    }
    return false;
}

void agreeToDrop(QWidget *window)
{
    window->setProperty(kDropAgreed, true);
}

bool dropAgreed(const QWidget *window)
{
    return window->property(kDropAgreed).toBool();
}

} // namespace UnsavedEntry
