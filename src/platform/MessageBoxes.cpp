#include "platform/MessageBoxes.h"

#include "core/AppTexts.h"

#include <QApplication>
#include <QGridLayout>
#include <QSpacerItem>

namespace MessageBoxes {

int titleWidth(const QString &title, const QWidget *box)
{
    // The title bar's own font is the window manager's; the application font at a tenth more is
    // a fair stand-in. The room for the frame's buttons and icon comes on top.
    QFont f = box ? box->font() : QApplication::font();
    f.setPointSizeF(f.pointSizeF() * 1.1);
    return QFontMetrics(f).horizontalAdvance(title) + 140;
}

void setUp(QMessageBox &box, QMessageBox::Icon icon, const QString &text, QMessageBox::StandardButtons buttons)
{
    box.setIcon(icon);
    box.setWindowTitle(AppTexts::programTitle);
    box.setText(text);
    box.setStandardButtons(buttons);
    // A message box keeps its own layout and ignores a minimum width; a spacer across its grid
    // is what widens it.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addItem(new QSpacerItem(titleWidth(AppTexts::programTitle, &box), 0, QSizePolicy::Minimum,
                                      QSizePolicy::Expanding),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace MessageBoxes
