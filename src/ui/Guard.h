#pragma once

#include <QString>
#include <functional>

class DbError;

namespace Guard {
// What the box says for a database failure: our own (Thai) text as it is; an engine's text only
// under a Thai sentence of its kind, and only where it may help (not for a lock, a damaged or
// foreign file, a read-only database).
QString textFor(const DbError &e);
// Runs fn and shows the general error box with textFor() (never SQL) if it throws;
// returns whether fn completed. For handlers outside the guarded save paths: a Qt slot never
// lets an exception escape.
bool run(const std::function<void()> &fn);
} // namespace Guard
