#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVector>
#include <functional>

class QWidget;

// Enter moves the cursor from box to box in an order given once as lists of boxes. In each list
// Enter in a box moves to the box after it; Enter in the last box of a list does nothing, unless
// a handler says otherwise, except that a several-line box there keeps Enter for a new line.
// Editable drop-down lists take part like boxes.
class EnterOrder : public QObject
{
    Q_OBJECT
public:
    explicit EnterOrder(QObject *parent = nullptr);

    void addChain(const QVector<QWidget *> &boxes);
    // Enter in w runs fn instead of moving on (a test before the cursor leaves, a copy, ...).
    void setHandler(QWidget *w, std::function<void()> fn);

    QWidget *next(QWidget *w) const;
    // Puts the cursor in the box after w, when there is one.
    void moveOn(QWidget *w);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QWidget *w);

    QHash<QWidget *, QPointer<QWidget>> m_next;
    QHash<QWidget *, std::function<void()>> m_handlers;
    QHash<QObject *, QWidget *> m_owner; // a drop-down's inner edit box -> the drop-down
};
