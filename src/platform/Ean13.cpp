/*
 * Wraps libzint for EAN-13 codes. checkDigit and isValid check a code without the library.
 * encode() copies zint's vector output into a Symbol. modules() turns the Symbol's bars into a
 * string of module bits. paint() encodes again and scales the bars and digits into a target
 * rectangle.
 */
#include "platform/Ean13.h"

#include "core/Fonts.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <zint.h>

#include <algorithm>
#include <cmath>

namespace Ean13 {

// Even indexes weigh 1 and odd ones 3. For "000000000001", the sum is 3 and (10-3)%10 gives '7'.
// The outer %10 turns a multiple of ten into '0'. A short string adds only the digits it has.
QChar checkDigit(const QString &first12)
{
    int sum = 0;
    for (int i = 0; i < 12 && i < first12.size(); ++i)
        sum += first12.at(i).digitValue() * (i % 2 == 0 ? 1 : 3);
    return QChar(QLatin1Char(char('0' + (10 - sum % 10) % 10)));
}

bool isValid(const QString &code)
{
    if (code.size() != 13)
        return false;
    // Anything other than ASCII 0–9 is rejected here, so checkDigit never sees the -1 that
    // digitValue returns for a non-digit.
    for (const QChar c : code) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return code.at(12) == checkDigit(code.left(12));
}

Symbol encode(const QString &code)
{
    Symbol out;
    // Only twelve characters are sent; zint computes the thirteenth, which comes back in out.text.
    const QByteArray data = code.left(12).toLatin1();
    zint_symbol *z = ZBarcode_Create();
    if (!z) {
        out.error = QStringLiteral("zint: out of memory");
        return out;
    }
    z->symbology = BARCODE_EANX;
    z->show_hrt = 1;
    const int rc = ZBarcode_Encode_and_Buffer_Vector(
        z, reinterpret_cast<const unsigned char *>(data.constData()), int(data.size()), 0);
    // On failure, out.ok stays false and the zint message becomes out.error; the symbol is freed
    // on both paths.
    if (rc >= ZINT_ERROR || !z->vector) {
        out.error = QString::fromLatin1(z->errtxt);
        ZBarcode_Delete(z);
        return out;
    }
    out.ok = true;
    out.text = QString::fromLatin1(reinterpret_cast<const char *>(z->text));
    out.size = QSizeF(z->vector->width, z->vector->height);
    // The narrowest bar is taken as one module, since an EAN bar is one to four modules wide.
    double minWidth = 1e9;
    for (zint_vector_rect *r = z->vector->rectangles; r; r = r->next) {
        out.bars.push_back(QRectF(r->x, r->y, r->width, r->height));
        minWidth = std::min<double>(minWidth, r->width);
    }
    // With no bars, moduleWidth keeps its default of 1 rather than the 1e9 start value.
    if (!out.bars.isEmpty())
        out.moduleWidth = minWidth;
    for (zint_vector_string *s = z->vector->strings; s; s = s->next) {
        out.digits.push_back({QPointF(s->x, s->y), QString::fromUtf8(reinterpret_cast<const char *>(s->text), s->length),
                              s->halign});
        // When there are several strings, the last one's font size wins.
        out.fontSize = s->fsize;
    }
    ZBarcode_Delete(z);
    return out;
}

QString modules(const Symbol &s)
{
    if (s.bars.isEmpty())
        return QString();
    QVector<QRectF> bars = s.bars;
    std::sort(bars.begin(), bars.end(), [](const QRectF &a, const QRectF &b) { return a.x() < b.x(); });
    const double x0 = bars.first().x();
    // For bars at x 0 (width 1) and x 2 (width 2), with a module of 1, this gives 4 modules,
    // "1011". The gap at index 1 stays '0'.
    const int count = int(std::lround((bars.last().right() - x0) / s.moduleWidth));
    QString m(count, QLatin1Char('0'));
    for (const QRectF &b : bars) {
        const int from = int(std::lround((b.x() - x0) / s.moduleWidth));
        const int n = int(std::lround(b.width() / s.moduleWidth));
        // The bound stops rounding from writing past the end of the string.
        for (int i = from; i < from + n && i < count; ++i)
            m[i] = QLatin1Char('1');
    }
    return m;
}

void paint(QPainter &painter, const QRectF &target, const QString &code)
{
    const Symbol s = encode(code);
    // A failed encode draws nothing and reports nothing.
    if (!s.ok || s.size.isEmpty())
        return;
    const double sx = target.width() / s.size.width();
    const double sy = target.height() / s.size.height();
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (const QRectF &b : s.bars)
        painter.drawRect(QRectF(target.x() + b.x() * sx, target.y() + b.y() * sy, b.width() * sx, b.height() * sy));

    QFont f(Fonts::printFamily);
    // Without a device, 96 dpi is assumed.
    const double dpi = painter.device() ? painter.device()->logicalDpiY() : 96;
    // The digits keep their proportions when the symbol is stretched one way only.
    const double px = s.fontSize * std::min(sx, sy);
    // Converts device pixels to points: 24 px at 96 dpi is 18 pt, and the size never drops below 1
    // pt.
    f.setPointSizeF(std::max(1.0, px * 72.0 / dpi));
    painter.setFont(f);
    painter.setPen(Qt::black);
    const QFontMetricsF fm(f, painter.device());
    for (const Symbol::Digits &d : s.digits) {
        const double w = fm.horizontalAdvance(d.text);
        double x = target.x() + d.pos.x() * sx;
        // zint's halign 0 centres the text on pos and 2 ends it there; 1 leaves x at pos.
        if (d.halign == 0)
            x -= w / 2;
        else if (d.halign == 2)
            x -= w;
        painter.drawText(QPointF(x, target.y() + d.pos.y() * sy), d.text);
    }
    painter.restore();
}

} // namespace Ean13
