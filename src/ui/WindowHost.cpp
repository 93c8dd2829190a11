#include "ui/WindowHost.h"

#include "ui/DataWindow.h"
#include "ui/WindowPlaces.h"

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
    // A window taller or wider than a small screen's frame area can be scrolled to.
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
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
        sub->show();
        const QPoint wanted = dw && dw->fixedPosition() ? *dw->fixedPosition() : sub->pos();
        sub->move(fittingPosition(wanted, sub->size(), g_area->viewport()->size()));
        // Where the user last put a window of this class wins over its own place.
        WindowPlaces::follow(sub);
        return w;
    }
    if (dw && dw->fixedPosition())
        w->move(*dw->fixedPosition());
    w->show();
    return w;
}

QPoint fittingPosition(const QPoint &wanted, const QSize &window, const QSize &area)
{
    return {qMax(0, qMin(wanted.x(), area.width() - window.width())),
            qMax(0, qMin(wanted.y(), area.height() - window.height()))};
}

} // namespace WindowHost
