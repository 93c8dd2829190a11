#include "report/ReportLayout.h"

#include <QPageSize>
#include <algorithm>

namespace Report {

QSizeF PageSetup::sizeMm() const
{
    QSizeF s;
    switch (size) {
    case PageSize::Letter: s = QSizeF(215.9, 279.4); break;
    // Half a Letter sheet stands wider than tall, as it comes out of the printer.
    case PageSize::HalfLetter: s = QSizeF(215.9, 139.7); break;
    case PageSize::A4: s = QSizeF(210, 297); break;
    case PageSize::Custom: s = customMm; break;
    }
    return landscape ? s.transposed() : s;
}

QRectF PageSetup::printableMm() const
{
    const QSizeF s = sizeMm();
    return QRectF(marginsMm.left(), marginsMm.top(),
                  std::max(0.0, s.width() - marginsMm.left() - marginsMm.right()),
                  std::max(0.0, s.height() - marginsMm.top() - marginsMm.bottom()));
}

QPageLayout PageSetup::pageLayout() const
{
    // The page size as printed, in portrait terms, so that the painter's origin is the
    // paper's corner whatever the orientation.
    const QPageSize ps(sizeMm(), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    return QPageLayout(ps, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

PageSetup PageSetup::fromSettings(PageSize size, double topMm, double leftMm)
{
    PageSetup p;
    p.size = size;
    const double sheetBottom = size == PageSize::HalfLetter ? 22.0 : 12.5;
    // A top margin beyond the allowance would give a negative bottom margin; none is used then.
    const double top = std::max(0.0, topMm);
    const double left = std::max(0.0, leftMm);
    p.marginsMm = QMarginsF(left, top, left, std::max(0.0, sheetBottom - top));
    return p;
}

Item Item::label(const QRectF &mm, const QString &text)
{
    Item i;
    i.kind = Kind::Label;
    i.rect = mm;
    i.text = text;
    return i;
}

Item Item::field(const QRectF &mm, const QString &column)
{
    Item i;
    i.kind = Kind::Field;
    i.rect = mm;
    i.column = column;
    return i;
}

Item Item::field(const QRectF &mm, ValueFn value)
{
    Item i;
    i.kind = Kind::Field;
    i.rect = mm;
    i.value = std::move(value);
    return i;
}

Item Item::computed(const QRectF &mm, Aggregate agg, const QString &column, Scope scope)
{
    Item i = field(mm, column);
    i.kind = Kind::Computed;
    i.aggregate = agg;
    i.scope = scope;
    return i;
}

Item Item::computed(const QRectF &mm, Aggregate agg, ValueFn value, Scope scope)
{
    Item i = field(mm, std::move(value));
    i.kind = Kind::Computed;
    i.aggregate = agg;
    i.scope = scope;
    return i;
}

Item Item::system(const QRectF &mm, SystemField what)
{
    Item i;
    i.kind = Kind::System;
    i.rect = mm;
    i.systemField = what;
    return i;
}

Item Item::line(double x1, double y1, double x2, double y2)
{
    Item i;
    i.kind = Kind::Line;
    // A line keeps its direction in the rectangle: it runs from topLeft to bottomRight.
    i.rect = QRectF(QPointF(x1, y1), QPointF(x2, y2));
    return i;
}

Item Item::frame(const QRectF &mm)
{
    Item i;
    i.kind = Kind::Frame;
    i.rect = mm;
    return i;
}

Item Item::picture(const QRectF &mm, const QImage &image)
{
    Item i;
    i.kind = Kind::Picture;
    i.rect = mm;
    i.image = image;
    return i;
}

Item Item::barcode(const QRectF &mm, const QString &code)
{
    Item i;
    i.kind = Kind::Barcode;
    i.rect = mm;
    i.text = code;
    return i;
}

Item Item::barcodeField(const QRectF &mm, const QString &column)
{
    Item i;
    i.kind = Kind::Barcode;
    i.rect = mm;
    i.column = column;
    return i;
}

} // namespace Report
