/*
 * Places, sizes and closes the QMdiSubWindow that directly holds a widget inside its QMdiArea.
 * Each function first looks up that sub-window as the widget's parent. When there is none, it does
 * nothing, or closes the widget itself.
 */
#include "ui/FramePlacement.h"

#include "ui/WindowPlaces.h"

#include <QMdiArea>
#include <QLayout>
#include <QMdiSubWindow>

namespace FramePlacement {

void centreFixed(QWidget *w)
{
    auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    if (!sub || !sub->mdiArea())
        return;
    sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                        | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    sub->adjustSize();
    const QRect area = sub->mdiArea()->viewport()->rect();
    // For example, an 800-wide viewport and a 300-wide window give x = 250; a window wider than
    // the viewport is clamped to 0 instead of going negative.
    sub->move(qMax(0, (area.width() - sub->width()) / 2), qMax(0, (area.height() - sub->height()) / 2));
    // Calling setWindowFlags hides the sub-window, so it has to be shown again here.
    sub->show();
}

void centreInFrame(QWidget *w)
{
    auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    if (!sub || !sub->mdiArea() || WindowPlaces::restored(sub))
        return;
    const QRect area = sub->mdiArea()->viewport()->rect();
    sub->move(qMax(0, (area.width() - sub->width()) / 2), qMax(0, (area.height() - sub->height()) / 2));
}

void fitToContents(QWidget *w)
{
    if (w->layout())
        w->layout()->activate();
    if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
        sub->adjustSize();
}

void closeWindow(QWidget *w)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
        sub->close();
    else
        w->close();
}

} // namespace FramePlacement
