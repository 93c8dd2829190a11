#include "data/Schema.h"

#include "data/Connection.h"

namespace Schema {

int currentVersion() { return 1; }

QStringList tableNames() { return {}; }

void create(Connection &c)
{
    Q_UNUSED(c);
}

void upgrade(Connection &c)
{
    Q_UNUSED(c);
}

int storedVersion(Connection &c)
{
    Q_UNUSED(c);
    return 0;
}

} // namespace Schema
