#pragma once

#include <QFont>
#include <QRectF>
#include <QString>
#include <QStringList>

// Text measured in millimetres on a fixed high-resolution device, so that a layout comes out
// the same for the screen, the printer and PDF.
namespace Report::Text {

QFont printFont(double points, bool bold);
// Height of one line of text in the print font.
double lineHeightMm(double points, bool bold);
double widthMm(const QString &text, double points, bool bold);
// The ascent of the print font: where a line's baseline sits under its top.
double ascentMm(double points, bool bold);
// The ink of a line of text, from its origin on the baseline (up is negative).
QRectF inkMm(const QString &text, double points, bool bold);
// Whether text fits in widthMm on one line.
bool fits(const QString &text, double widthMm, double points, bool bold);
// The largest size, at most points, at which each of the lines is no wider than widthMm.
double shrunkToFit(const QStringList &lines, double widthMm, double points, bool bold);
// Breaks text into lines no wider than widthMm, at word boundaries (Thai words included) and
// at line breaks in the text. A word wider than widthMm (a code, an amount) is never broken:
// it has a line of its own, wider than asked.
QStringList wrap(const QString &text, double widthMm, double points, bool bold);

} // namespace Report::Text
