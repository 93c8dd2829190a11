/*
 * Builds a Thai-locale collator whose numeric mode compares embedded digits by value.
 */
#include "core/ThaiOrder.h"

#include <QLocale>

namespace thaiorder {

QCollator makeCollator()
{
    QCollator c{QLocale(QLocale::Thai, QLocale::Thailand)};
    c.setNumericMode(true);
    return c;
}

} // namespace thaiorder
