/*
 * Paints the program's own pictures with QPainter on new RGB32 images; each public function lays
 * its own background and text around a vehicle from drawVehicle. drawVehicle takes a body outline
 * from bodyPath, whose points are fractions of the box it is given. It then fills the body or only
 * strokes it, paints the windows of the same shape over a filled body, and sets the wheels on top
 * last. Each helper saves and restores the painter, so the pen and brush a caller set survive it.
 */
#include "data/DrawnPictures.h"

#include "core/Fonts.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace DrawnPictures
{

namespace
{

// Size of the vehicle pictures and of the placeholder shown in their place.
const QSize kPhotoSize(320, 240);

QFont screenFont(int pixelSize, bool bold = false)
{
    // A pixel size keeps the text the same size in the image whatever the screen's resolution.
    QFont f(Fonts::screenFamily);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

void wheel(QPainter &p, const QPointF &centre, qreal r, bool outlineOnly)
{
    p.save();
    // The outline draws tyre and hub as two unfilled circles with the caller's pen; otherwise a
    // dark tyre gets a grey hub half its radius.
    if (outlineOnly) {
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(centre, r, r);
        p.drawEllipse(centre, r * 0.45, r * 0.45);
    } else {
        p.setPen(QPen(QColor(30, 30, 30), 2));
        p.setBrush(QColor(40, 40, 40));
        p.drawEllipse(centre, r, r);
        p.setBrush(QColor(170, 170, 175));
        p.drawEllipse(centre, r * 0.5, r * 0.5);
    }
    p.restore();
}

// Body outline of a vehicle inside box (x to the right, y down), wheels resting on box.bottom().
QPainterPath bodyPath(VehicleShape shape, const QRectF &b, QVector<QPointF> *wheels, qreal *wheelR)
{
    // Fractions of the box to pixels: with a box 270 by 130 at (25, 40), Y(0.80) is 40 + 104 =
    // 144.
    const auto X = [&](qreal f) { return b.left() + f * b.width(); };
    const auto Y = [&](qreal f) { return b.top() + f * b.height(); };
    QPainterPath path;
    // Wheel centres at 0.80 with this radius put a wheel's bottom at 0.96 of the height: for a box
    // 130 high, r is 20.8 and the wheel reaches 124.8 below the top. The motorcycle sets r to 0.20
    // of the height instead.
    qreal r = b.height() * 0.16;
    switch (shape) {
    case VehicleShape::Sedan:
        path.moveTo(X(0.02), Y(0.80));
        path.lineTo(X(0.02), Y(0.55));
        path.lineTo(X(0.20), Y(0.48));
        path.lineTo(X(0.32), Y(0.28));
        path.lineTo(X(0.68), Y(0.28));
        path.lineTo(X(0.80), Y(0.48));
        path.lineTo(X(0.98), Y(0.55));
        path.lineTo(X(0.98), Y(0.80));
        *wheels = {{X(0.22), Y(0.80)}, {X(0.78), Y(0.80)}};
        break;
    case VehicleShape::Pickup:
        path.moveTo(X(0.02), Y(0.80));
        path.lineTo(X(0.02), Y(0.50));
        path.lineTo(X(0.18), Y(0.46));
        path.lineTo(X(0.28), Y(0.24));
        path.lineTo(X(0.52), Y(0.24));
        path.lineTo(X(0.54), Y(0.46));
        path.lineTo(X(0.98), Y(0.46));
        path.lineTo(X(0.98), Y(0.80));
        *wheels = {{X(0.20), Y(0.80)}, {X(0.78), Y(0.80)}};
        break;
    case VehicleShape::Van:
        path.moveTo(X(0.02), Y(0.80));
        path.lineTo(X(0.02), Y(0.45));
        path.lineTo(X(0.14), Y(0.18));
        path.lineTo(X(0.96), Y(0.18));
        path.lineTo(X(0.98), Y(0.25));
        path.lineTo(X(0.98), Y(0.80));
        *wheels = {{X(0.20), Y(0.80)}, {X(0.80), Y(0.80)}};
        break;
    case VehicleShape::Truck:
        path.moveTo(X(0.02), Y(0.80));
        path.lineTo(X(0.02), Y(0.40));
        path.lineTo(X(0.08), Y(0.22));
        path.lineTo(X(0.28), Y(0.22));
        path.lineTo(X(0.28), Y(0.08));
        path.lineTo(X(0.98), Y(0.08));
        path.lineTo(X(0.98), Y(0.80));
        *wheels = {{X(0.16), Y(0.80)}, {X(0.70), Y(0.80)}, {X(0.86), Y(0.80)}};
        break;
    case VehicleShape::Bus:
        // The bus body is a rounded rectangle from 0.10 to 0.80 of the height, with the wheel
        // centres on its lower edge.
        path.addRoundedRect(QRectF(X(0.02), Y(0.10), b.width() * 0.96, b.height() * 0.70), 10, 10);
        *wheels = {{X(0.18), Y(0.80)}, {X(0.80), Y(0.80)}};
        break;
    case VehicleShape::Motorcycle:
        r = b.height() * 0.20;
        // The motorcycle's frame runs from the rear wheel centre to the front one and back along
        // its lower edge.
        path.moveTo(X(0.22), Y(0.78));
        path.lineTo(X(0.40), Y(0.50));
        path.lineTo(X(0.62), Y(0.50));
        path.lineTo(X(0.70), Y(0.36));
        path.lineTo(X(0.76), Y(0.36));
        path.lineTo(X(0.80), Y(0.78));
        path.lineTo(X(0.70), Y(0.62));
        path.lineTo(X(0.40), Y(0.66));
        path.closeSubpath();
        *wheels = {{X(0.22), Y(0.78)}, {X(0.80), Y(0.78)}};
        break;
    }
    // Ends each line-drawn body with a straight edge back to its first point, along the wheel line
    // at 0.80.
    path.closeSubpath();
    *wheelR = r;
    return path;
}

void windows(QPainter &p, VehicleShape shape, const QRectF &b)
{
    const auto X = [&](qreal f) { return b.left() + f * b.width(); };
    const auto Y = [&](qreal f) { return b.top() + f * b.height(); };
    p.save();
    // One pen and glass fill serve every shape; the motorcycle has no glass and takes a thicker
    // dark pen for its fork and handlebar instead.
    p.setPen(QPen(QColor(60, 60, 70), 1.5));
    p.setBrush(QColor(190, 220, 240));
    switch (shape) {
    case VehicleShape::Sedan:
        p.drawPolygon(
            QPolygonF({{X(0.34), Y(0.33)}, {X(0.49), Y(0.33)}, {X(0.49), Y(0.47)}, {X(0.25), Y(0.47)}}));
        p.drawPolygon(
            QPolygonF({{X(0.51), Y(0.33)}, {X(0.66), Y(0.33)}, {X(0.75), Y(0.47)}, {X(0.51), Y(0.47)}}));
        break;
    case VehicleShape::Pickup:
        p.drawPolygon(
            QPolygonF({{X(0.30), Y(0.29)}, {X(0.49), Y(0.29)}, {X(0.50), Y(0.44)}, {X(0.22), Y(0.44)}}));
        break;
    case VehicleShape::Van:
        // Four side windows 0.14 of the width each, one every 0.18: the last runs from 0.78 to
        // 0.92.
        for (int i = 0; i < 4; ++i)
            p.drawRect(QRectF(X(0.24 + i * 0.18), Y(0.24), b.width() * 0.14, b.height() * 0.16));
        p.drawPolygon(
            QPolygonF({{X(0.15), Y(0.24)}, {X(0.21), Y(0.24)}, {X(0.21), Y(0.40)}, {X(0.08), Y(0.40)}}));
        break;
    case VehicleShape::Truck:
        p.drawPolygon(
            QPolygonF({{X(0.10), Y(0.27)}, {X(0.24), Y(0.27)}, {X(0.24), Y(0.42)}, {X(0.05), Y(0.42)}}));
        break;
    case VehicleShape::Bus:
        // Six windows 0.12 wide, one every 0.15, from 0.06 to 0.93 of the width.
        for (int i = 0; i < 6; ++i)
            p.drawRect(QRectF(X(0.06 + i * 0.15), Y(0.18), b.width() * 0.12, b.height() * 0.20));
        break;
    case VehicleShape::Motorcycle:
        p.setPen(QPen(QColor(40, 40, 40), 3));
        p.drawLine(QPointF(X(0.70), Y(0.36)), QPointF(X(0.66), Y(0.24)));
        p.drawLine(QPointF(X(0.62), Y(0.24)), QPointF(X(0.72), Y(0.24)));
        break;
    }
    p.restore();
}

void drawVehicle(QPainter &p, VehicleShape shape, const QRectF &box, const QColor &colour, bool outlineOnly)
{
    QVector<QPointF> wheels;
    qreal r = 0;
    const QPainterPath body = bodyPath(shape, box, &wheels, &r);
    p.save();
    if (outlineOnly) {
        p.setPen(QPen(QColor(110, 110, 110), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(body);
    } else {
        // A vertical gradient across the box, lighter at the top and darker at the bottom, with a
        // still darker edge.
        QLinearGradient g(box.topLeft(), box.bottomLeft());
        g.setColorAt(0, colour.lighter(135));
        g.setColorAt(1, colour.darker(125));
        p.setPen(QPen(colour.darker(180), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(g);
        p.drawPath(body);
        // Windows come after the body's fill so that they show on it.
        windows(p, shape, box);
    }
    // Wheels are drawn last, over the body's lower edge.
    for (const QPointF &w : wheels)
        wheel(p, w, r, outlineOnly);
    p.restore();
}

} // namespace

QImage placeholder()
{
    QImage img(kPhotoSize, QImage::Format_RGB32);
    // A grey ground with a frame inset 4 pixels, the car outline in the upper part and the text in
    // the band from y 170 to 220.
    img.fill(QColor(205, 205, 205));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(150, 150, 150), 2));
    p.drawRect(img.rect().adjusted(4, 4, -5, -5));
    drawVehicle(p, VehicleShape::Sedan, QRectF(50, 40, 220, 120), Qt::gray, true);
    p.setPen(QColor(90, 90, 90));
    p.setFont(screenFont(30, true));
    p.drawText(QRectF(0, 170, img.width(), 50), Qt::AlignCenter, QStringLiteral("ไม่มีรูป"));
    return img;
}

QImage vehicle(VehicleShape shape, const QColor &colour, const QString &plate)
{
    QImage img(kPhotoSize, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // A sharp step between 0.68 and 0.69 of the height parts sky from road; on 240 pixels the edge
    // lies between y 163 and 166.
    QLinearGradient sky(0, 0, 0, img.height());
    sky.setColorAt(0, QColor(170, 205, 235));
    sky.setColorAt(0.68, QColor(225, 235, 240));
    sky.setColorAt(0.69, QColor(120, 120, 125));
    sky.setColorAt(1, QColor(90, 90, 95));
    p.fillRect(img.rect(), sky);
    // Both boxes are centred on the 320-pixel width. The box is then moved down so that its
    // Y(0.80) meets y 163: for the 270 by 130 box that is 163 − 40 − 104 = 19 pixels.
    const QRectF box
        = shape == VehicleShape::Motorcycle ? QRectF(70, 40, 180, 130) : QRectF(25, 40, 270, 130);
    // Wheels stand on the road line.
    drawVehicle(p, shape, box.translated(0, 163 - box.top() - 0.80 * box.height()), colour, false);

    // A 140-pixel plate centred on the width: (320 − 140) / 2 = 90.
    const QRectF plateRect(90, 190, 140, 40);
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(plateRect, 4, 4);
    p.setFont(screenFont(22, true));
    p.drawText(plateRect, Qt::AlignCenter, plate);
    return img;
}

QImage logo(const QString &shortText)
{
    // A white square with a ring inset 8 pixels, a pickup in the ring's upper half and the text in
    // the band from y 92 to 132.
    QImage img(QSize(160, 160), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(20, 60, 130), 6));
    p.setBrush(QColor(225, 235, 250));
    p.drawEllipse(QRectF(8, 8, 144, 144));
    drawVehicle(p, VehicleShape::Pickup, QRectF(32, 30, 96, 56), QColor(20, 60, 130), false);
    p.setPen(QColor(20, 60, 130));
    p.setFont(screenFont(20, true));
    p.drawText(QRectF(16, 92, 128, 40), Qt::AlignCenter, shortText);
    return img;
}

QImage banner(const QString &caption, const QColor &colour)
{
    // A horizontal gradient runs from the colour lightened at the left to the colour itself at the
    // right. A near-white van sits on the left, and the caption wraps into the 105 pixels to the
    // right of it.
    QImage img(QSize(240, 120), QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, img.width(), 0);
    g.setColorAt(0, colour.lighter(160));
    g.setColorAt(1, colour);
    p.fillRect(img.rect(), g);
    drawVehicle(p, VehicleShape::Van, QRectF(10, 10, 120, 70), QColor(240, 240, 240), false);
    p.setPen(Qt::white);
    p.setFont(screenFont(18, true));
    p.drawText(QRectF(130, 10, 105, 70), Qt::AlignCenter | Qt::TextWordWrap, caption);
    return img;
}

} // namespace DrawnPictures
