#pragma once

#include <QRect>
#include <QString>
#include <optional>

class QMdiSubWindow;

// The place and size each window was last given by the user, kept per window class for the
// user of this machine and used the next time that window opens. A window the user never moved
// or resized keeps its own place.
namespace WindowPlaces {

// The settings file (an INI file in the user's configuration folder unless set; tests set
// their own).
QString file();
void setFile(const QString &path);

std::optional<QRect> stored(const QString &windowClass);
void store(const QString &windowClass, const QRect &place);

// Where a stored place goes in an area of that size: no larger than the area, and moved only
// as far as it must to lie within it.
QRect fitted(const QRect &place, const QSize &minimum, const QSize &area);

// Puts sub (holding a window whose objectName is its class) at its stored place, if there is
// one, and from then on stores the place the user drags or resizes it to. Returns whether a
// stored place was applied.
bool follow(QMdiSubWindow *sub);
// Whether follow() put sub at a stored place: the window then does not centre itself.
bool restored(const QMdiSubWindow *sub);

} // namespace WindowPlaces
