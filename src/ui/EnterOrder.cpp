/*
 * Event filter that turns Enter or Return in registered widgets into either a move to the next
 * widget of its chain or a per-widget handler. watch() installs the filter once per widget, and
 * for an editable combo box also on its inner line edit, recording in m_owner which registered
 * widget a key event belongs to. addChain() fills m_next, setHandler() fills m_handlers, and
 * eventFilter() consults both on each key press.
 */
#include "ui/EnterOrder.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QKeyEvent>
#include <QLineEdit>

EnterOrder::EnterOrder(QObject *parent) : QObject(parent) {}

void EnterOrder::watch(QWidget *w)
{
    if (m_owner.contains(w))
        return;
    m_owner.insert(w, w);
    w->installEventFilter(this);
    if (auto *combo = qobject_cast<QComboBox *>(w)) {
        if (QLineEdit *edit = combo->lineEdit()) {
            m_owner.insert(edit, w);
            edit->installEventFilter(this);
        }
    }
}

void EnterOrder::addChain(const QVector<QWidget *> &boxes)
{
    for (int i = 0; i < boxes.size(); ++i) {
        watch(boxes[i]);
        // A box already linked by an earlier chain keeps its first successor; the last box of a
        // list gets no entry, so next() returns null for it.
        if (i + 1 < boxes.size() && !m_next.contains(boxes[i]))
            m_next.insert(boxes[i], boxes[i + 1]);
    }
}

void EnterOrder::setHandler(QWidget *w, std::function<void()> fn)
{
    watch(w);
    m_handlers.insert(w, std::move(fn));
}

QWidget *EnterOrder::next(QWidget *w) const
{
    return m_next.value(w);
}

void EnterOrder::moveOn(QWidget *w)
{
    if (QWidget *n = next(w))
        n->setFocus(Qt::TabFocusReason);
}

bool EnterOrder::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    QWidget *w = m_owner.value(watched);
    if (!w)
        return false;
    if (auto *combo = qobject_cast<QComboBox *>(w); combo && combo->view()->isVisible())
        return false; // Enter picks from the open list
    const auto h = m_handlers.constFind(w);
    // A several-line box with nowhere to move on keeps Enter for a new line.
    if (h == m_handlers.constEnd() && !next(w)
        && (qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w)))
        return false;
    // A handler wins over the chain, so a box with both runs only the handler; returning true
    // consumes the key so the widget never sees Enter.
    if (h != m_handlers.constEnd())
        (*h)();
    else
        moveOn(w);
    return true;
}
