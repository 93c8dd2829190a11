/*
 * Walks a window's ThaiDatePicker children and stops at the first visible one whose text is no
 * date, so nothing runs on it.
 */
#include "ui/TypedDates.h"

#include "ui/InputChecks.h"
#include "ui/ThaiDatePicker.h"

#include <QLineEdit>

namespace TypedDates {

bool heldBy(QWidget *window)
{
    for (ThaiDatePicker *picker : window->findChildren<ThaiDatePicker *>()) {
        // Hidden pickers are skipped, so a range box the window does not show never blocks it.
        if (!picker->isVisibleTo(window) || picker->holdsDate())
            continue;
        // The message of every other date check.
        InputChecks::thaiDate(picker->text());
        picker->edit()->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

} // namespace TypedDates
