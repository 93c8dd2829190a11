#pragma once

#include <QString>

class QFormLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QWidget;

// Small builders shared by the hand-laid windows: a named text box, and a caption that is the
// buddy of the box it names (keyboard users jump to it; tests find the box by its caption).
namespace FormHelpers {
QLineEdit *lineBox(const QString &objectName, int maxLength);
QLabel *captionFor(const QString &text, QWidget *buddy);
// A form row "caption  box", with an optional widget after the box.
void addCaptionedRow(QFormLayout *form, const QString &caption, QWidget *box, QWidget *extra = nullptr);
} // namespace FormHelpers
