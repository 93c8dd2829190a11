#pragma once

#include "data/Connection.h"

#include <QVariant>

// Parts and their stock lines written straight into the test database.
class StockFixture
{
public:
    explicit StockFixture(const QString &path);

    // group and unit as given; opening quantity and re-order point may be null.
    void part(const QString &code, const QVariant &name, const QVariant &opening, const QVariant &reorder,
              const QString &group = QString(), const QString &unit = QString());
    void bought(const QString &code, double qty, double post = 2);
    void used(const QString &code, double qty, double post = 1);

    Connection conn{QStringLiteral("t_stock")};
};
