#include "ui/WindowHost.h"

#include "ui/DataWindow.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace {
QPointer<QMdiArea> g_area;
}

namespace WindowHost {

void setArea(QMdiArea *area)
{
    g_area = area;
    if (!area)
        return;
    QObject::connect(area, &QMdiArea::subWindowActivated, area, [](QMdiSubWindow *sub) {
        if (!sub)
            return;
        if (auto *dw = qobject_cast<DataWindow *>(sub->widget()))
            dw->activated();
    });
}

QMdiArea *area()
{
    return g_area;
}

QWidget *open(QWidget *w)
{
    auto *dw = qobject_cast<DataWindow *>(w);
    if (g_area) {
        QMdiSubWindow *sub = g_area->addSubWindow(w);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWindowTitle(w->windowTitle());
        QObject::connect(w, &QWidget::windowTitleChanged, sub, &QWidget::setWindowTitle);
        if (dw && dw->fixedPosition())
            sub->move(*dw->fixedPosition());
        sub->show();
        return w;
    }
    if (dw && dw->fixedPosition())
        w->move(*dw->fixedPosition());
    w->show();
    return w;
}

} // namespace WindowHost
