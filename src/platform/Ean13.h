#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVector>

class QPainter;

// EAN-13 symbols through libzint: the bars and the digits under them.
namespace Ean13 {

// The check digit of the standard for the first twelve digits of a code.
QChar checkDigit(const QString &first12);
// Thirteen digits whose last is the right check digit: a code a scanner can read back.
bool isValid(const QString &code);

struct Symbol
{
    struct Digits
    {
        QPointF pos;   // baseline point, in symbol units
        QString text;
        int halign = 0; // 0 centre, 1 left, 2 right of pos
    };
    bool ok = false;
    QString error;
    QSizeF size;        // whole symbol with its quiet zones and digits, in symbol units
    double moduleWidth = 1; // symbol units per module
    QVector<QRectF> bars;
    QVector<Digits> digits;
    double fontSize = 0;    // symbol units
    QString text;           // the 13 digits the symbol carries
};

// Encodes the first twelve digits of code; the library adds the check digit.
Symbol encode(const QString &code);
// Modules of the symbol from its first bar to its last, '1' for a dark module.
QString modules(const Symbol &s);
// Draws the symbol stretched into target (device units), digits under the bars.
void paint(QPainter &painter, const QRectF &target, const QString &code);

} // namespace Ean13
