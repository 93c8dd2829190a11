/*
 * Reads the date text with ThaiTextToDate to give the date twin.
 */
#include "data/DateTwin.h"

#include "core/ThaiDate.h"

QDate dateTwin(const QString &dateText)
{
    return ThaiTextToDate(dateText);
}
