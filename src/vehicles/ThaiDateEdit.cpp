/*
 * Shows and accepts dates as Buddhist-era text through the shared Thai date helpers. Text that
 * will not parse never changes the held date.
 */
#include "vehicles/ThaiDateEdit.h"

#include "common/ThaiDate.h"

ThaiDateEdit::ThaiDateEdit(const QDate &date, QWidget *parent) : QDateEdit(date, parent)
{
    // The Buddhist-era year is 543 more: the display takes the same width as dd/MM/yyyy.
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setCalendarPopup(true);
    setDate(date);
}

QString ThaiDateEdit::textFromDateTime(const QDateTime &dt) const
{
    return DateToThaiText(dt.date());
}

QDateTime ThaiDateEdit::dateTimeFromText(const QString &text) const
{
    const auto d = thaidate::parseThaiDate(text);
    return d ? QDateTime(*d, QTime(0, 0)) : dateTime();
}

QValidator::State ThaiDateEdit::validate(QString &input, int &) const
{
    if (thaidate::parseThaiDate(input))
        return QValidator::Acceptable;
    // Up to 10 characters, the length of dd/mm/yyyy, text that is not yet a date counts as still
    // being typed. Anything longer is refused.
    return input.size() <= 10 ? QValidator::Intermediate : QValidator::Invalid;
}
