#pragma once

#include <QDate>
#include <QString>

// The date-typed twin written beside a date text in the log tables, on every insert and update.
// A text that is not a date shows the date message and gives the zero date; the row is still
// saved with the text as typed.
QDate dateTwin(const QString &dateText);
