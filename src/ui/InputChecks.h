#pragma once

#include <QString>

// The pure date and number checks of core/ThaiDate.h with their messages: a window calls these
// where the user must be told that a typed date or number is not one.
namespace InputChecks {
// A date text that converts; otherwise its message is shown and the answer is no.
bool thaiDate(const QString &text);
// The same, but an empty box (blank, or the empty date text "  /  /    ") is no date typed
// and passes.
bool thaiDateOrEmpty(const QString &text);
// A number; otherwise "ตัวเลข...ไม่ถูกต้อง " is shown and the answer is no.
bool numberText(const QString &text);
} // namespace InputChecks
