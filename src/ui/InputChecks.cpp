/*
 * Wraps the ThaiDate checks so that a bad date or number shows its message through Prompts and
 * returns false.
 */
#include "ui/InputChecks.h"

#include "core/AppTexts.h"
#include "core/ThaiDate.h"
#include "platform/Prompts.h"

namespace InputChecks {

bool thaiDate(const QString &text)
{
    ThaiDateProblem why = ThaiDateProblem::None;
    // The converted date is discarded; only the reported problem decides the answer.
    ThaiTextToDate(text, &why);
    if (why == ThaiDateProblem::None)
        return true;
    Prompts::get().info(thaiDateProblemText(why));
    return false;
}

bool thaiDateOrEmpty(const QString &text)
{
    if (text.trimmed().isEmpty() || text == AppTexts::emptyDate)
        return true;
    return thaiDate(text);
}

bool numberText(const QString &text)
{
    if (IsNumberText(text))
        return true;
    Prompts::get().info(ThaiDateTexts::badNumber);
    return false;
}

} // namespace InputChecks
