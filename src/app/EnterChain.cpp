/*
 * Moves keyboard focus along a fixed list of widgets on Return or Enter, by filtering key presses
 * on the boxes. The owner becomes the Qt parent, so the chain lives as long as the owner does.
 */
#include "app/EnterChain.h"

#include <QKeyEvent>
#include <QWidget>

EnterChain::EnterChain(QObject *owner, const QVector<QWidget *> &boxes, bool wrap)
    : QObject(owner), m_boxes(boxes), m_wrap(wrap)
{
    // Without wrap the last item (often a button) keeps its own Enter.
    for (int i = 0; i < m_boxes.size() - (wrap ? 0 : 1); ++i)
        m_boxes.at(i)->installEventFilter(this);
}

EnterChain *EnterChain::install(QObject *owner, const QVector<QWidget *> &boxes, bool wrap)
{
    return new EnterChain(owner, boxes, wrap);
}

bool EnterChain::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *k = static_cast<QKeyEvent *>(event);
    if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
        return false;
    // Without wrap the last box has no filter, so only with wrap on can the index reach the end
    // and go back to 0.
    const int i = m_boxes.indexOf(static_cast<QWidget *>(watched));
    if (i < 0)
        return false;
    int next = i + 1;
    if (next >= m_boxes.size())
        next = 0;
    m_boxes.at(next)->setFocus(Qt::OtherFocusReason);
    // Returning true consumes the key, so the box itself never gets this Enter.
    return true;
}
