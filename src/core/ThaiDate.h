#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <stdexcept>

// Dates are shown, typed and stored as dd/mm/yyyy text with the year in the Buddhist era
// (BE = Gregorian year + 543). These functions keep no state and show nothing: where a text is not
// a date or a number they say why, and the window that asked shows the message (ui/InputChecks.h).

// A day, month, year or amount that is not a number. Callers let it reach the general error box
// (DataWindow::guarded shows what()).
class ConversionError : public std::runtime_error
{
public:
    explicit ConversionError(const QString &text);
    QString text() const { return QString::fromUtf8(what()); }
};

namespace ThaiDateTexts {
inline const QString incomplete = QStringLiteral("ข้อมูล วัน เดือน ปี  ไม่ครบ");
inline const QString wrongDate = QStringLiteral("ข้ อ ม ู ล วัน เดือน ปี ผิด ต้องตรวจสอบทันที");
inline const QString badNumber = QStringLiteral("ตัวเลข...ไม่ถูกต้อง ");
} // namespace ThaiDateTexts

// The date value that stands for a missing date and that a failed conversion gives.
QDate zeroDate();

// Why a date text did not convert.
enum class ThaiDateProblem { None, Incomplete, WrongDate };

// The pure core.
namespace thaidate {
// Leap rule of the date texts: (BE - 543) divisible by 4, no century rule.
bool isLeapYearBE(int beYear);
// Days of month 1-12 in a BE year by that rule; 0 for any other month.
int daysInMonthBE(int month, int beYear);
// Reads a date text into a real calendar date; on failure says why and gives nothing.
std::optional<QDate> parseThaiDate(const QString &text, ThaiDateProblem *problem = nullptr);
// The text of a floating-point number as a user types it (blanks around it allowed, no
// thousands separators); nothing when it is not a number.
std::optional<double> toNumber(const QString &text);
// The term arithmetic; problem reports a day term applied to a date that did not convert.
QString dueDateByTerm(const QString &date, const QString &term, ThaiDateProblem *problem = nullptr);
QString warrantyEndDate(const QString &date, const QString &term,
                        ThaiDateProblem *problem = nullptr);
} // namespace thaidate

// Date value to date text; the zero date (or no date) gives the empty date text "  /  /    ".
QString DateToThaiText(const QDate &d);
// Date text to a real date. An incomplete or impossible date gives the zero date and, through
// problem, why; it never throws.
QDate ThaiTextToDate(const QString &s, ThaiDateProblem *problem = nullptr);
// The message that tells the user of a date problem; empty for None.
QString thaiDateProblemText(ThaiDateProblem why);
// Whether a typed date text is a date by the BE leap rule. Throws ConversionError when the
// day, month or year is not a number.
bool IsThaiDateValid(const QString &s);
// Whether s is a number (the message for one that is not is ThaiDateTexts::badNumber).
bool IsNumberText(const QString &s);
// s trimmed and padded with leading zeros to width characters; empty stays empty.
QString ZeroPad(const QString &s, int width);
// Due date of a payment term ("สด", "n ว.", "n ด.") counted from a date text.
QString DueDateByTerm(const QString &date, const QString &term, ThaiDateProblem *problem = nullptr);
// Last day of a warranty ("n ว.", "n ด.", "n ป.") that begins on a date text.
QString WarrantyEndDate(const QString &date, const QString &term, ThaiDateProblem *problem = nullptr);
// First and last day of a month (1-12) of a BE year, as date texts.
QString MonthFirstDayText(int month, int beYear);
QString MonthLastDayText(int month, int beYear);
// An amount in Thai words for printed documents, of any size ("หนึ่งพันล้าน" and on), a
// negative one with "ลบ" in front. Throws ConversionError when s is not a finite number.
QString BahtText(const QString &s);
