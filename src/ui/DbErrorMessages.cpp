/*
 * Turns a failed database call into the text a window shows, falling back to the shared
 * save-failure text when the window gives none, and shows that text in the platform's error
 * prompt.
 */
#include "ui/DbErrorMessages.h"

#include "platform/Prompts.h"

namespace DbErrorMessages {

QString textFor(const DbError &e, const DbErrorTexts &texts)
{
    const QString failure = texts.failure.isEmpty() ? AppTexts::cannotSave : texts.failure;
    switch (e.kind()) {
    case DbError::Kind::Lock:
        return texts.lock;
    case DbError::Kind::Duplicate:
        return texts.duplicate.isEmpty() ? failure : texts.duplicate;
    case DbError::Kind::RowGone:
        return failure;
    default:
        break;
    }
    // An engine text equal to the failure message is not added under it a second time.
    if (e.text().isEmpty() || e.text() == failure)
        return failure;
    return failure + QStringLiteral("\n\n") + e.text();
}

void show(const DbError &e, const DbErrorTexts &texts)
{
    Prompts::get().error(textFor(e, texts));
}

} // namespace DbErrorMessages
