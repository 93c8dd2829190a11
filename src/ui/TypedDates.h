#pragma once

class QWidget;

// The date pickers of a report window before it runs or prints.
namespace TypedDates {
// Every shown date picker of the window holds a date. Otherwise the date message of the first
// one that does not (incomplete, or no such day) is shown, the cursor goes back into it and the
// answer is no: nothing is to be run on a date nobody typed.
bool heldBy(QWidget *window);
} // namespace TypedDates
