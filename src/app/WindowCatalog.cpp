#include "app/WindowCatalog.h"

#include <QHash>
#include <QWidget>
#include <functional>

// Window headers, one line per window.
#include "vehicles/TRef_Accident.h"
#include "vehicles/TRef_Project.h"
#include "vehicles/TRef_Use.h"

namespace {
using Factory = std::function<QWidget *()>;

const QHash<QString, Factory> &catalog()
{
    // Command name -> window. One line per command.
    static const QHash<QString, Factory> c = {
        {QStringLiteral("mref_vihicle"), [] { return new TRef_Project; }},
        {QStringLiteral("muse_vehicle"), [] { return new TRef_Use; }},
        {QStringLiteral("muse_accident"), [] { return new TRef_Accident; }},
    };
    return c;
}
} // namespace

namespace WindowCatalog {

QWidget *create(const QString &command)
{
    const auto it = catalog().constFind(command);
    return it == catalog().constEnd() ? nullptr : (*it)();
}

bool has(const QString &command)
{
    return catalog().contains(command);
}

} // namespace WindowCatalog
