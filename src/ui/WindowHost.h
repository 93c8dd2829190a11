#pragma once

class QMdiArea;
class QWidget;

// Where child windows open: inside the main window's frame area when there is one, as
// top-level windows otherwise (tests). The frame calls DataWindow::activated on activation.
namespace WindowHost {
void setArea(QMdiArea *area);
QMdiArea *area();
// Shows w as a child window at its fixed position (if it has one) and returns it.
QWidget *open(QWidget *w);
} // namespace WindowHost
