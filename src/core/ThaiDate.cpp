#include "core/ThaiDate.h"

#include "core/AppTexts.h"
#include "core/NumberFormat.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>

ConversionError::ConversionError(const QString &text)
    : std::runtime_error(text.toStdString())
{
}

QDate zeroDate()
{
    return QDate(1899, 12, 30);
}

namespace {

constexpr int beOffset = 543;

// A whole number as a date box holds it: blanks around it and a sign allowed, digits only.
std::optional<int> readInt(const QString &part)
{
    static const QRegularExpression re(QStringLiteral("^[+-]?[0-9]{1,9}$"));
    const QString t = part.trimmed();
    if (!re.match(t).hasMatch())
        return std::nullopt;
    return t.toInt();
}

int intOrThrow(const QString &part)
{
    const auto v = readInt(part);
    if (!v)
        throw ConversionError(QStringLiteral("'%1' is not a valid integer value").arg(part));
    return *v;
}

struct DateParts
{
    int day;
    int month;
    int year; // BE
};

// Day, month and year from their fixed places, counted on the text as given (not trimmed).
DateParts readPartsOrThrow(const QString &s)
{
    DateParts p;
    p.year = intOrThrow(s.mid(6, 4));
    p.month = intOrThrow(s.mid(3, 2));
    p.day = intOrThrow(s.mid(0, 2));
    return p;
}

QString two(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString dateText(int day, int month, int beYear)
{
    return two(day) + QLatin1Char('/') + two(month) + QLatin1Char('/') + QString::number(beYear);
}

// "n ว." / "n ด." / "n ป." with n from the admitted list; nullopt for any other text.
struct Term
{
    int n;
    QChar unit; // ว ด ป
};

std::optional<Term> readTerm(const QString &term)
{
    static const QRegularExpression re(QStringLiteral("^([0-9]{1,3}) ([วดป])\\.$"));
    const auto m = re.match(term.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    return Term{m.captured(1).toInt(), m.captured(2).at(0)};
}

const QChar dayUnit(0x0E27);   // ว
const QChar monthUnit(0x0E14); // ด
const QChar yearUnit(0x0E1B);  // ป

bool isEmptyDateText(const QString &date)
{
    return date.trimmed().isEmpty() || date == AppTexts::emptyDate;
}

// The date n days on (n may be 0); a date that does not convert stays the zero date, shown as
// the empty date text, instead of becoming a day of January 1900.
QString addDays(const QString &date, int n, ThaiDateProblem *problem)
{
    ThaiDateProblem why = ThaiDateProblem::None;
    const auto d = thaidate::parseThaiDate(date, &why);
    if (problem)
        *problem = why;
    if (!d)
        return DateToThaiText(zeroDate());
    return DateToThaiText(d->addDays(n));
}

// Month + n, carried into the next year when it passes December.
bool advanceMonth(int &month, int &year, int n)
{
    if (month < 1 || month > 12)
        return false;
    month += n;
    if (month >= 13) {
        month -= 12;
        ++year;
    }
    return true;
}

const QStringList &unitWords()
{
    static const QStringList w = {
        QString(),
        QStringLiteral("หนึ่ง"), QStringLiteral("สอง"), QStringLiteral("สาม"),
        QStringLiteral("สี่"), QStringLiteral("ห้า"), QStringLiteral("หก"),
        QStringLiteral("เจ็ด"), QStringLiteral("แปด"), QStringLiteral("เก้า")};
    return w;
}

// The Thai reading of 0-99; 0 is empty.
QString words99(int n)
{
    static const QStringList tens = {
        QString(),
        QStringLiteral("สิบ"), QStringLiteral("ยี่สิบ"), QStringLiteral("สามสิบ"),
        QStringLiteral("สี่สิบ"), QStringLiteral("ห้าสิบ"), QStringLiteral("หกสิบ"),
        QStringLiteral("เจ็ดสิบ"), QStringLiteral("แปดสิบ"), QStringLiteral("เก้าสิบ")};
    const int t = n / 10;
    const int u = n % 10;
    const QString unit = (t > 0 && u == 1) ? QStringLiteral("เอ็ด") : unitWords().at(u);
    return tens.at(t) + unit;
}

// Three digits h, t, u read as hundreds and the 1-99 word.
QString hundredsWords(const QString &group)
{
    const int h = group.at(0).digitValue();
    const int tu = group.mid(1, 2).toInt();
    QString out;
    if (h != 0)
        out += unitWords().at(h) + QStringLiteral("ร้อย");
    out += tu < 10 ? unitWords().at(tu) : words99(tu);
    return out;
}

} // namespace

namespace thaidate {

bool isLeapYearBE(int beYear)
{
    return (beYear - beOffset) % 4 == 0;
}

int daysInMonthBE(int month, int beYear)
{
    switch (month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
        return 31;
    case 4: case 6: case 9: case 11:
        return 30;
    case 2:
        return isLeapYearBE(beYear) ? 29 : 28;
    default:
        return 0;
    }
}

std::optional<QDate> parseThaiDate(const QString &text, ThaiDateProblem *problem)
{
    auto fail = [problem](ThaiDateProblem why) -> std::optional<QDate> {
        if (problem)
            *problem = why;
        return std::nullopt;
    };
    if (text.trimmed().size() != 10)
        return fail(ThaiDateProblem::Incomplete);
    // Places count on the text as given, not the trimmed one.
    const auto year = readInt(text.mid(6, 4));
    const auto day = readInt(text.mid(0, 2));
    const auto month = readInt(text.mid(3, 2));
    if (!year || !day || !month)
        return fail(ThaiDateProblem::WrongDate);
    const int y = *year - beOffset;
    if (y < 1 || y > 9999 || !QDate::isValid(y, *month, *day))
        return fail(ThaiDateProblem::WrongDate);
    if (problem)
        *problem = ThaiDateProblem::None;
    return QDate(y, *month, *day);
}

std::optional<double> toNumber(const QString &text)
{
    static const QRegularExpression re(
        QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    const QString t = text.trimmed();
    if (!re.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok); // C locale: '.' is the decimal point
    if (!ok)
        return std::nullopt; // out of range
    return v;
}

QString dueDateByTerm(const QString &date, const QString &term, ThaiDateProblem *problem)
{
    if (problem)
        *problem = ThaiDateProblem::None;
    if (isEmptyDateText(date))
        return QString();
    DateParts p = readPartsOrThrow(date);
    const auto t = readTerm(term);
    if (!t)
        return date; // "สด" and every term not offered
    if (t->unit == dayUnit) {
        static const QList<int> days = {3, 7, 15, 30, 45, 60, 90, 120};
        return days.contains(t->n) ? addDays(date, t->n, problem) : date;
    }
    if (t->unit == monthUnit && t->n <= 6) {
        if (!advanceMonth(p.month, p.year, t->n))
            return date;
        return dateText(thaidate::daysInMonthBE(p.month, p.year), p.month, p.year);
    }
    return date;
}

QString warrantyEndDate(const QString &date, const QString &term, ThaiDateProblem *problem)
{
    if (problem)
        *problem = ThaiDateProblem::None;
    if (term.trimmed().isEmpty())
        return date;
    DateParts p = readPartsOrThrow(date);
    const auto t = readTerm(term);
    if (!t)
        return date;
    // The start day counts as the first day of the warranty.
    if (t->unit == dayUnit) {
        static const QList<int> days = {3, 7, 15, 30, 45, 60, 90, 120, 180};
        return days.contains(t->n) ? addDays(date, t->n - 1, problem) : date;
    }
    if (t->unit == monthUnit && t->n >= 1 && t->n <= 6) {
        int month = p.month;
        int year = p.year;
        if (!advanceMonth(month, year, t->n))
            return date;
        const int last = daysInMonthBE(month, year);
        if (p.day == 1) {
            if (month == 1)
                return dateText(31, 12, year - 1);
            return dateText(daysInMonthBE(month - 1, year), month - 1, year);
        }
        if (p.day >= 2 && p.day <= 27)
            return dateText(p.day - 1, month, year);
        if (p.day == 28)
            return dateText(last, month, year);
        if (p.day >= 29 && p.day <= 31)
            return dateText(std::min(p.day, last), month, year);
        return date; // day 0 or beyond 31: no end to compute
    }
    if (t->unit == yearUnit && t->n >= 1 && t->n <= 3) {
        if (p.day == 1 && p.month == 1)
            return dateText(31, 12, p.year + t->n - 1);
        const int year = p.year + t->n;
        const int day = (p.day == 29 && p.month == 2 && !isLeapYearBE(year)) ? 28 : p.day;
        return dateText(day, p.month, year);
    }
    return date;
}

} // namespace thaidate

QString DateToThaiText(const QDate &d)
{
    if (!d.isValid() || d == zeroDate())
        return AppTexts::emptyDate;
    return dateText(d.day(), d.month(), d.year() + beOffset);
}

QString thaiDateProblemText(ThaiDateProblem why)
{
    switch (why) {
    case ThaiDateProblem::Incomplete:
        return ThaiDateTexts::incomplete;
    case ThaiDateProblem::WrongDate:
        return ThaiDateTexts::wrongDate;
    case ThaiDateProblem::None:
        break;
    }
    return QString();
}

QDate ThaiTextToDate(const QString &s, ThaiDateProblem *problem)
{
    ThaiDateProblem why = ThaiDateProblem::None;
    const auto d = thaidate::parseThaiDate(s, &why);
    if (problem)
        *problem = why;
    return d ? *d : zeroDate();
}

bool IsThaiDateValid(const QString &s)
{
    if (s.trimmed().size() != 10)
        return false;
    const DateParts p = readPartsOrThrow(s);
    // Day 00 passes, as it always has; a negative day does not.
    return p.month >= 1 && p.month <= 12 && p.day >= 0
           && p.day <= thaidate::daysInMonthBE(p.month, p.year);
}

bool IsNumberText(const QString &s)
{
    return thaidate::toNumber(s).has_value();
}

QString ZeroPad(const QString &s, int width)
{
    const QString t = s.trimmed();
    if (t.isEmpty())
        return QString();
    return t.rightJustified(width, QLatin1Char('0'));
}

QString DueDateByTerm(const QString &date, const QString &term, ThaiDateProblem *problem)
{
    return thaidate::dueDateByTerm(date, term, problem);
}

QString WarrantyEndDate(const QString &date, const QString &term, ThaiDateProblem *problem)
{
    return thaidate::warrantyEndDate(date, term, problem);
}

QString MonthFirstDayText(int month, int beYear)
{
    if (month < 1 || month > 12)
        throw ConversionError(QStringLiteral("month %1 is out of range").arg(month));
    return dateText(1, month, beYear);
}

QString MonthLastDayText(int month, int beYear)
{
    if (month < 1 || month > 12)
        throw ConversionError(QStringLiteral("month %1 is out of range").arg(month));
    return dateText(thaidate::daysInMonthBE(month, beYear), month, beYear);
}

namespace {

// The digits of a whole number of any length, read as before a "ล้าน": above a million the
// count of millions is read the same way and followed by "ล้าน" (a thousand million is
// "หนึ่งพันล้าน", a million million "หนึ่งล้านล้าน"); below it, แสน, หมื่น and พัน digit by
// digit, then the hundreds rule.
QString wholeWords(const QString &digits)
{
    if (digits.size() > 6) {
        const QString upper = digits.left(digits.size() - 6);
        const QString lower = digits.right(6);
        QString out = wholeWords(upper);
        if (!out.isEmpty())
            out += QStringLiteral("ล้าน");
        return out + wholeWords(lower);
    }
    const QString six = digits.rightJustified(6, QLatin1Char('0'));
    static const QStringList places = {QStringLiteral("แสน"), QStringLiteral("หมื่น"), QStringLiteral("พัน")};
    QString out;
    for (int i = 0; i < 3; ++i) {
        const int digit = six.at(i).digitValue();
        if (digit != 0)
            out += unitWords().at(digit) + places.at(i);
    }
    return out + hundredsWords(six.right(3));
}

} // namespace

QString BahtText(const QString &s)
{
    const auto v = thaidate::toNumber(s);
    if (!v || !std::isfinite(*v))
        throw ConversionError(QStringLiteral("'%1' is not a valid floating point value").arg(s));
    // The words are read from the digits as formatted, the same digits a document prints
    // beside them, so words and figure never disagree, however large the amount.
    QString text = formatNumber(*v, QStringLiteral("000000000.00"));
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative)
        text.remove(0, 1);
    const int point = int(text.indexOf(QLatin1Char('.')));
    const QString integer = text.left(point);
    const int satang = text.mid(point + 1, 2).toInt();
    const bool zero = satang == 0 && std::all_of(integer.begin(), integer.end(), [](QChar c) { return c == QLatin1Char('0'); });
    if (zero)
        return QStringLiteral("ศูนย์บาทถ้วน");

    // Millions (any number of them), the thousands group digit by digit, then the units.
    const QString millions = integer.left(integer.size() - 6);
    const QString thousands = integer.mid(integer.size() - 6, 3);
    const QString units = integer.right(3);

    QString millionPart = wholeWords(millions);
    if (!millionPart.isEmpty())
        millionPart += QStringLiteral("ล้าน");

    QString thousandPart;
    static const QStringList places = {QStringLiteral("แสน"), QStringLiteral("หมื่น"), QStringLiteral("พัน")};
    for (int i = 0; i < 3; ++i) {
        const int digit = thousands.at(i).digitValue();
        if (digit != 0)
            thousandPart += unitWords().at(digit) + places.at(i);
    }

    QString unitPart = units != QLatin1String("000") ? hundredsWords(units) : QString();
    unitPart += QStringLiteral("บาท");
    if (satang == 0)
        unitPart += QStringLiteral("ถ้วน");
    else
        unitPart += QLatin1Char(' ') + words99(satang) + QStringLiteral("สตางค์ ");

    QString out = millionPart;
    if (!thousandPart.isEmpty())
        out += QLatin1Char(' ') + thousandPart;
    out += QLatin1Char(' ') + unitPart;
    // A negative amount is read as Thai reads a minus: "ลบ" before the words of its size.
    return negative ? QStringLiteral("ลบ") + out : out;
}
