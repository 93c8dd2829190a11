#pragma once

#include <QMessageBox>

// The program's message boxes: titled with the program title, never narrower than the title
// needs, so that the window manager does not cut it to "Rod…3.0".
namespace MessageBoxes {
// The width a box must have for its title to show whole in the frame's title bar.
int titleWidth(const QString &title, const QWidget *box);
// Builds a box for text; the caller shows it.
void setUp(QMessageBox &box, QMessageBox::Icon icon, const QString &text, QMessageBox::StandardButtons buttons);
} // namespace MessageBoxes
