#pragma once

#include "core/AppTexts.h"
#include "data/DbError.h"

#include <QString>

// The messages a window gives for a failed save, by the kind of database failure.
struct DbErrorTexts
{
    // A save that failed for any other reason, or whose row is gone; empty means the shared
    // "ขณะนี้ ไม่สามารถบันทึกข้อมูลได้ ".
    QString failure;
    // Another user holds a lock; the user may simply save again.
    QString lock = AppTexts::lockMessage;
    // A code already taken; empty means the failure message.
    QString duplicate;
};

namespace DbErrorMessages {
// The one mapping from kinds to texts: a lock gets the lock message, a duplicate the
// duplicate-code message (or the failure message), a row gone the failure message, anything
// else the failure message with the engine's own text under it. Never SQL.
QString textFor(const DbError &e, const DbErrorTexts &texts);
// Shows textFor() in the error box.
void show(const DbError &e, const DbErrorTexts &texts);
} // namespace DbErrorMessages
