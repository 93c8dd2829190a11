#include "data/DateTwin.h"

#include "common/ThaiDate.h"

QDate dateTwin(const QString &dateText)
{
    return ThaiTextToDate(dateText);
}
