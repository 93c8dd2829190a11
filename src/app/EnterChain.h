#pragma once

#include <QObject>
#include <QVector>

class QWidget;

// Enter in a box moves the cursor to the next item of a list; with wrap on, Enter in the last
// item returns to the first, otherwise the last item keeps its own Enter.
class EnterChain : public QObject
{
    Q_OBJECT
public:
    static EnterChain *install(QObject *owner, const QVector<QWidget *> &boxes, bool wrap = false);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    EnterChain(QObject *owner, const QVector<QWidget *> &boxes, bool wrap);
    QVector<QWidget *> m_boxes;
    bool m_wrap;
};
