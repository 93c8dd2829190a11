#pragma once

class QWidget;

namespace FramePlacement {
// Centres w's child window in the main window's frame area and leaves it only the close
// button in its title bar. Does nothing for a window shown on its own (tests).
void centreFixed(QWidget *w);
// Centres w's child window in the frame area, unless it opened where the user last put it.
void centreInFrame(QWidget *w);
// Resizes w's child window to w's size after w showed or hid a part of itself.
void fitToContents(QWidget *w);
// Closes w's child window (and with it w), or w itself when it has none.
void closeWindow(QWidget *w);
} // namespace FramePlacement
