#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

// A picture of one of the program's message boxes as the clerk sees it over a window: the
// window dimmed, the box (built as the real prompts build it) in its middle. For screenshots
// of questions and refusals that tests answer through scripted prompts.
namespace MessageBoxPicture {
bool saveOver(QWidget *window, QMessageBox::Icon icon, const QString &text, QMessageBox::StandardButtons buttons,
              QMessageBox::StandardButton byDefault, const QString &path);
}
