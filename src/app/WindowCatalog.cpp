#include "app/WindowCatalog.h"

#include <QHash>
#include <QWidget>
#include <functional>

// Window headers, one line per window.
#include "app/TRef_Database.h"
#include "app/TRef_Office_Sql.h"
#include "app/TRef_Sys_Sql.h"
#include "app/Tdata_serv_tools.h"
#include "app/Tpasswd.h"

namespace {
using Factory = std::function<QWidget *()>;

const QHash<QString, Factory> &catalog()
{
    // Command name -> window. One line per command.
    static const QHash<QString, Factory> c = {
        {QStringLiteral("Login1"), [] { return new Tpasswd; }},
        {QStringLiteral("mmchose_data"), [] { return new TRef_Database; }},
        {QStringLiteral("mmdata_tools"), [] { return new Tdata_serv_tools; }},
        {QStringLiteral("N551"), [] { return new TRef_Office_Sql; }},
        {QStringLiteral("N18"), [] { return new TRef_Sys_Sql; }},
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
