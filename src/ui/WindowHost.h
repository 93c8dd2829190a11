#pragma once

class QMdiArea;
class QPoint;
class QSize;
class QWidget;

// Where child windows open: inside the main window's frame area when there is one, as
// top-level windows otherwise (tests). The frame calls DataWindow::activated on activation.
namespace WindowHost {
void setArea(QMdiArea *area);
QMdiArea *area();
// Shows w as a child window at its fixed position (if it has one), or the nearest place where it
// fits in the frame area, and returns it. A window larger than the area (a 1366 x 768 screen)
// still opens whole: the area then scrolls.
QWidget *open(QWidget *w);
// Where a window of size wants to be placed in an area of that size: moved left and up only as
// far as it must to fit, never past the top left corner.
QPoint fittingPosition(const QPoint &wanted, const QSize &window, const QSize &area);
} // namespace WindowHost
