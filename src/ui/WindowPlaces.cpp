/*
 * Keeps one rectangle per window class in an INI file, under the key windows/<class>. follow()
 * puts a Follower on a newly opened subwindow and, if a rectangle was stored, fits it to the frame
 * area, applies it and marks the subwindow with a property that restored() reads. The Follower
 * writes back through store() only when moves or resizes came between a mouse press and its
 * release.
 */
#include "ui/WindowPlaces.h"

#include "ui/WindowHost.h"

#include <QDir>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>
#include <QStandardPaths>

namespace WindowPlaces {

namespace {
QString g_file;
const char restoredProperty[] = "rodanzaPlaceRestored";

QString key(const QString &windowClass)
{
    return QStringLiteral("windows/%1").arg(windowClass);
}

// Watches a child window for the user's moves and resizes: the frame reports a drag of its
// title bar or edge as moves or resizes between a press and a release of the mouse, while the
// program's own placing comes without either.
class Follower : public QObject
{
public:
    Follower(QMdiSubWindow *sub, const QString &windowClass) : QObject(sub), m_sub(sub), m_class(windowClass)
    {
        sub->installEventFilter(this);
    }

protected:
    // Always returns false, so the subwindow still handles every event itself; the filter only
    // watches.
    bool eventFilter(QObject *, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
            m_pressed = true;
            // Each press starts a fresh gesture, so a click on the title bar that moves nothing
            // stores nothing.
            m_changed = false;
            break;
        case QEvent::Move:
        case QEvent::Resize:
            // Moves that come from maximising or minimising are not a place the user chose and are
            // ignored.
            if (m_pressed && !(m_sub->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)))
                m_changed = true;
            break;
        case QEvent::MouseButtonRelease:
            if (m_pressed && m_changed)
                store(m_class, m_sub->geometry());
            m_pressed = m_changed = false;
            break;
        default:
            break;
        }
        return false;
    }

private:
    QMdiSubWindow *m_sub;
    QString m_class;
    bool m_pressed = false;
    bool m_changed = false;
};
} // namespace

QString file()
{
    // An empty path means no file was set, so the default under the generic configuration folder
    // is used.
    if (g_file.isEmpty())
        return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
            .filePath(QStringLiteral("rodanza/windows.ini"));
    return g_file;
}

void setFile(const QString &path)
{
    g_file = path;
}

std::optional<QRect> stored(const QString &windowClass)
{
    const QVariant v = QSettings(file(), QSettings::IniFormat).value(key(windowClass));
    const QRect r = v.toRect();
    // A missing key, or a stored rectangle with no width or height, counts as nothing stored.
    if (!v.isValid() || r.width() <= 0 || r.height() <= 0)
        return std::nullopt;
    return r;
}

void store(const QString &windowClass, const QRect &place)
{
    QSettings s(file(), QSettings::IniFormat);
    s.setValue(key(windowClass), place);
}

QRect fitted(const QRect &place, const QSize &minimum, const QSize &area)
{
    // Each side is clamped to the area, then raised back to the minimum: a width of 900 in an
    // 800-wide area with minimum 300 gives 800, and minimum 850 in a 600-wide area gives 850,
    // which the position step then puts at x 0.
    const QSize size(qMax(minimum.width(), qMin(place.width(), area.width())),
                     qMax(minimum.height(), qMin(place.height(), area.height())));
    return QRect(WindowHost::fittingPosition(place.topLeft(), size, area), size);
}

bool follow(QMdiSubWindow *sub)
{
    QWidget *w = sub->widget();
    if (!w || w->objectName().isEmpty() || !sub->mdiArea())
        return false;
    const QString windowClass = w->objectName();
    new Follower(sub, windowClass);
    const auto place = stored(windowClass);
    if (!place)
        return false;
    QSize minimum = sub->minimumSizeHint().expandedTo(sub->minimumSize());
    // A window of fixed size keeps it.
    if (w->minimumSize() == w->maximumSize())
        minimum = sub->size();
    // A fixed-size window takes only the stored top left with its current size, so a stored size
    // never reshapes it.
    const QRect r = fitted(w->minimumSize() == w->maximumSize() ? QRect(place->topLeft(), sub->size()) : *place,
                           minimum, sub->mdiArea()->viewport()->size());
    sub->setGeometry(r);
    sub->setProperty(restoredProperty, true);
    return true;
}

bool restored(const QMdiSubWindow *sub)
{
    return sub && sub->property(restoredProperty).toBool();
}

} // namespace WindowPlaces
