#pragma once

#include "data/Connection.h"

#include <QString>

// The plan an engine chooses for a statement, as text, for tests that a lookup or range uses its
// index. The server would scan a test's small tables whatever indexes there are, so scans are
// priced out of its choice for the one EXPLAIN.
namespace QueryPlan {

QString of(Connection &c, const QString &sql, const SqlParams &params = {});

// Whether the plan reads the named index (SQLite: "INDEX name"; the server: "Index Scan using
// name", "Index Only Scan using name", "Bitmap Index Scan on name").
bool usesIndex(const QString &plan, const QString &index);

} // namespace QueryPlan
