/*
 * Builds a screenshot of a message box over a window. The box is built, shown and grabbed, then
 * painted centred on a dimmed grab of the window, under a drawn title bar, and the result is saved
 * to the given path.
 */
#include "MessageBoxPicture.h"

#include "platform/MessageBoxes.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>

namespace MessageBoxPicture {

bool saveOver(QWidget *window, QMessageBox::Icon icon, const QString &text, QMessageBox::StandardButtons buttons,
              QMessageBox::StandardButton byDefault, const QString &path)
{
    QMessageBox box;
    MessageBoxes::setUp(box, icon, text, buttons);
    if (byDefault != QMessageBox::NoButton)
        box.setDefaultButton(byDefault);
    box.show();
    // Events are processed so the box is laid out before it is grabbed.
    QApplication::processEvents();
    const QPixmap shown = box.grab();
    const QString title = box.windowTitle();
    box.hide();

    const QPixmap behind = window->grab();
    // Room for a plain title bar over the box (no window manager draws one here).
    const int bar = 24;
    // The canvas is at least the window's size, and at least 20 pixels wider and taller than the
    // box plus its bar.
    QPixmap out(qMax(behind.width(), shown.width() + 20), qMax(behind.height(), shown.height() + bar + 20));
    out.fill(Qt::white);
    QPainter p(&out);
    p.drawPixmap(0, 0, behind);
    p.fillRect(out.rect(), QColor(0, 0, 0, 60));
    // For an 800x600 window and a 300x120 box, the frame sits at 250,228 and measures 300x144.
    const QRect frame((out.width() - shown.width()) / 2, (out.height() - shown.height() - bar) / 2, shown.width(),
                      shown.height() + bar);
    p.fillRect(frame.adjusted(0, 0, 0, -shown.height()), QColor(0x3c, 0x6e, 0xb4));
    p.setPen(Qt::white);
    p.drawText(frame.adjusted(8, 0, -8, -shown.height()), Qt::AlignVCenter | Qt::AlignLeft, title);
    p.drawPixmap(frame.left(), frame.top() + bar, shown);
    p.setPen(QColor(0x2a, 0x4e, 0x80));
    p.drawRect(frame.adjusted(0, 0, -1, -1));
    p.end();
    // Returns false when the picture cannot be written.
    return out.save(path);
}

} // namespace MessageBoxPicture
