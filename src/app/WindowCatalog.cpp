#include "app/WindowCatalog.h"

#include <QHash>
#include <QWidget>
#include <functional>

// Window headers, one line per window.
#include "stock/TPoint.h"
#include "stock/Tfind_product_code.h"

namespace {
using Factory = std::function<QWidget *()>;

const QHash<QString, Factory> &catalog()
{
    // Command name -> window. One line per command.
    static const QHash<QString, Factory> c = {
        {QStringLiteral("mRep7"), [] { return new TPoint; }},
        {QStringLiteral("N1"), [] { return new Tfind_product_code; }},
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
