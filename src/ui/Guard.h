#pragma once

#include <functional>

namespace Guard {
// Runs fn and shows the general error box with the failure's own text (never SQL) if it throws;
// returns whether fn completed. For handlers outside the guarded save paths: a Qt slot never
// lets an exception escape.
bool run(const std::function<void()> &fn);
} // namespace Guard
