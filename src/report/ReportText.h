#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

// Text measured in millimetres on a fixed high-resolution device, so that a layout comes out
// the same for the screen, the printer and PDF.
namespace Report::Text {

QFont printFont(double points, bool bold);
// Height of one line of text in the print font.
double lineHeightMm(double points, bool bold);
double widthMm(const QString &text, double points, bool bold);
// Breaks text into lines no wider than widthMm, at word boundaries (Thai words included) and
// at line breaks in the text.
QStringList wrap(const QString &text, double widthMm, double points, bool bold);

} // namespace Report::Text
