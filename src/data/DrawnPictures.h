#pragma once

#include <QColor>
#include <QImage>
#include <QString>

// Pictures the program draws itself for a new database folder and for the demonstration data,
// so that nothing has to be shipped beside it. Text needs a QGuiApplication (fonts).
namespace DrawnPictures {

enum class VehicleShape { Sedan, Pickup, Van, Truck, Bus, Motorcycle };

// Grey picture with a car outline and "ไม่มีรูป": shown where a vehicle has no photograph.
QImage placeholder();
// A side view of a vehicle in its colour, with its registration plate below.
QImage vehicle(VehicleShape shape, const QColor &colour, const QString &plate);
// Round emblem with a short text (the establishment's initials), for logo.bmp.
QImage logo(const QString &shortText);
// Wide picture with a vehicle and a caption, for the pictures of the job and purchase windows.
QImage banner(const QString &caption, const QColor &colour);

} // namespace DrawnPictures
