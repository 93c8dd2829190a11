#pragma once

#include <QStringList>

class Connection;

// Every table of the database with its columns in stored order, versioned so that a later
// change is an upgrade step.
namespace Schema {
int currentVersion();
QStringList tableNames();
// Creates every table and index and the single settings rows on an empty database.
void create(Connection &c);
// Brings a database made by an older version up to the current one.
void upgrade(Connection &c);
// Version stamped in the file, 0 when none.
int storedVersion(Connection &c);
} // namespace Schema
