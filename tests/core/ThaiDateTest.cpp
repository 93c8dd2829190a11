/*
 * Checks the Thai date and amount helpers. Dates are "dd/mm/yyyy" texts whose year is the
 * Gregorian year plus 543, so 2007 is 2550. Other checks cover number-text checks, zero padding,
 * due and warranty dates from term texts, month bounds, and amounts in words. ScriptedPrompts
 * records what would be shown to the user. The core functions must leave it empty, while the
 * InputChecks wrappers show the message. ConversionError is expected where a date part is not a
 * number.
 */
#include "ScriptedPrompts.h"
#include "ui/InputChecks.h"
#include "TestMain.h"

#include "core/ThaiDate.h"
#include "data/DateTwin.h"

#include <QTest>

namespace {
// The message texts as the user sees them, written out here so that a slip in the constants shows.
const QString incompleteMsg = QStringLiteral("info: ข้อมูล วัน เดือน ปี  ไม่ครบ");
const QString wrongMsg = QStringLiteral("info: ข้ อ ม ู ล วัน เดือน ปี ผิด ต้องตรวจสอบทันที");
const QString numberMsg = QStringLiteral("info: ตัวเลข...ไม่ถูกต้อง ");
// The text that a missing date becomes: blanks where the digits go, with the slashes kept at
// places 2 and 5 of the ten.
const QString emptyDate = QStringLiteral("  /  /    ");
} // namespace

class ThaiDateTest : public QObject
{
    Q_OBJECT
private slots:
    void dateToThaiText();
    void thaiTextToDate_data();
    void thaiTextToDate();
    void dateTwinIsTheConvertedText();
    void isThaiDateValid_data();
    void isThaiDateValid();
    void isThaiDateValidThrowsOnNonNumbers_data();
    void isThaiDateValidThrowsOnNonNumbers();
    void isNumberText_data();
    void isNumberText();
    void zeroPad_data();
    void zeroPad();
    void dueDateByTerm_data();
    void dueDateByTerm();
    void dueDateOfImpossibleDateIsEmptyWithMessage();
    void dueDateThrowsOnNonNumbers();
    void warrantyEndDate_data();
    void warrantyEndDate();
    void warrantyEndDateThrowsOnNonNumbers();
    void monthFirstAndLastDay_data();
    void monthFirstAndLastDay();
    void bahtText_data();
    void bahtText();
    void bahtTextRefuses_data();
    void bahtTextRefuses();
};

void ThaiDateTest::dateToThaiText()
{
    // Day and month are zero-padded and the year is shifted by 543: 2007 becomes 2550 and 2008
    // becomes 2551.
    QCOMPARE(DateToThaiText(QDate(2007, 2, 1)), QStringLiteral("01/02/2550"));
    QCOMPARE(DateToThaiText(QDate(2008, 12, 31)), QStringLiteral("31/12/2551"));
    // The zero date and a null QDate both print as the blank date box, so the two cannot be told
    // apart from the text.
    QCOMPARE(DateToThaiText(zeroDate()), emptyDate);
    QCOMPARE(DateToThaiText(QDate()), emptyDate);
    QCOMPARE(zeroDate(), QDate(1899, 12, 30));
    // The day after the zero date is a date like any other.
    QCOMPARE(DateToThaiText(QDate(1899, 12, 31)), QStringLiteral("31/12/2442"));
}

void ThaiDateTest::thaiTextToDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("expected");
    // The message text includes the "info: " prefix, so it is compared exactly as a prompt would
    // show it.
    QTest::addColumn<QString>("message"); // empty: no message

    // A refused text converts to the zero date, not to a null QDate.
    const QDate zero(1899, 12, 30);
    QTest::newRow("leap day 2008") << "29/02/2551" << QDate(2008, 2, 29) << QString();
    QTest::newRow("plain") << "01/02/2550" << QDate(2007, 2, 1) << QString();
    QTest::newRow("blanks after") << "01/02/2550  " << QDate(2007, 2, 1) << QString();
    QTest::newRow("no leap day 2007") << "29/02/2550" << zero << wrongMsg;
    QTest::newRow("31 April") << "31/04/2550" << zero << wrongMsg;
    QTest::newRow("month 13") << "01/13/2550" << zero << wrongMsg;
    QTest::newRow("day 00") << "00/01/2550" << zero << wrongMsg;
    QTest::newRow("letters") << "ab/02/2550" << zero << wrongMsg;
    // Year 0543 maps to Gregorian year 0, which is refused as wrong rather than incomplete.
    QTest::newRow("year 0") << "01/01/0543" << zero << wrongMsg;
    // The real calendar: 1900 had no 29 February (the BE leap rule would say it had).
    QTest::newRow("1900 no leap day") << "29/02/2443" << zero << wrongMsg;
    // "1/2/2550" is too short for the fixed two-two-four digit places, so it counts as incomplete
    // rather than wrong.
    QTest::newRow("8 characters") << "1/2/2550" << zero << incompleteMsg;
    QTest::newRow("empty date box") << emptyDate << zero << incompleteMsg;
    QTest::newRow("empty") << "" << zero << incompleteMsg;
    // Places count on the untrimmed text: a leading blank shifts them.
    QTest::newRow("leading blank") << " 01/02/2550" << zero << wrongMsg;
}

void ThaiDateTest::thaiTextToDate()
{
    QFETCH(QString, text);
    QFETCH(QDate, expected);
    QFETCH(QString, message);
    ScriptedPrompts prompts;
    // The problem starts at None. A row expects a message only if ThaiTextToDate sets this to
    // something else.
    ThaiDateProblem why = ThaiDateProblem::None;
    QCOMPARE(ThaiTextToDate(text, &why), expected);
    QCOMPARE(why == ThaiDateProblem::None ? QString() : "info: " + thaiDateProblemText(why), message);
    // The conversion itself shows nothing. Only InputChecks::thaiDate prompts, once and with the
    // same message, and it returns true just when there is no message.
    QVERIFY(prompts.shown().isEmpty());
    QCOMPARE(InputChecks::thaiDate(text), message.isEmpty());
    QCOMPARE(prompts.shown(), message.isEmpty() ? QStringList() : QStringList{message});
}

void ThaiDateTest::dateTwinIsTheConvertedText()
{
    ScriptedPrompts prompts;
    // dateTwin gives the QDate of a Thai date text. On a text it cannot read, it returns the zero
    // date and shows no prompt.
    QCOMPARE(dateTwin(QStringLiteral("15/03/2550")), QDate(2007, 3, 15));
    QVERIFY(prompts.shown().isEmpty());
    // The data layer never speaks to the user.
    QCOMPARE(dateTwin(QStringLiteral("15/03/25")), zeroDate());
    QVERIFY(prompts.shown().isEmpty());
}

void ThaiDateTest::isThaiDateValid_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");

    QTest::newRow("31 April") << "31/04/2550" << false;
    QTest::newRow("30 April") << "30/04/2550" << true;
    QTest::newRow("leap day 2004") << "29/02/2547" << true;
    QTest::newRow("no leap day 2007") << "29/02/2550" << false;
    // No century rule: 2443 (1900) counts as a leap year here.
    QTest::newRow("leap day 2443") << "29/02/2443" << true;
    // Day 00 passes this check even though ThaiTextToDate refuses the same text (row "day 00"), so
    // passing here does not promise a conversion.
    QTest::newRow("day 00 passes") << "00/01/2550" << true;
    // "-1" reads as a number, so the answer is false rather than a ConversionError.
    QTest::newRow("negative day") << "-1/01/2550" << false;
    QTest::newRow("month 00") << "01/00/2550" << false;
    QTest::newRow("month 13") << "01/13/2550" << false;
    QTest::newRow("31 December") << "31/12/2550" << true;
    QTest::newRow("8 characters") << "1/2/2550" << false;
    QTest::newRow("empty date box") << emptyDate << false;
    QTest::newRow("blanks after") << "01/02/2550 " << true;
}

void ThaiDateTest::isThaiDateValid()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    ScriptedPrompts prompts;
    QCOMPARE(IsThaiDateValid(text), valid);
    QVERIFY(prompts.shown().isEmpty());
}

void ThaiDateTest::isThaiDateValidThrowsOnNonNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("day") << "ab/01/2550";
    QTest::newRow("month") << "01/x1/2550";
    QTest::newRow("year") << "01/01/25x0";
    // "1." is refused as a day by throwing, so a part must be a whole-number text, not just any
    // number text.
    QTest::newRow("point in day") << "1./01/2550";
}

void ThaiDateTest::isThaiDateValidThrowsOnNonNumbers()
{
    QFETCH(QString, text);
    ScriptedPrompts prompts;
    // The throw happens with no prompt shown, so the caller decides what the user sees.
    QVERIFY_THROWS_EXCEPTION(ConversionError, IsThaiDateValid(text));
    QVERIFY(prompts.shown().isEmpty());
}

void ThaiDateTest::isNumberText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("number");

    QTest::newRow("decimal") << "12.50" << true;
    QTest::newRow("blanks around") << " 7 " << true;
    QTest::newRow("negative") << "-3" << true;
    QTest::newRow("point first") << ".5" << true;
    // Exponent form counts as a number here.
    QTest::newRow("exponent") << "1e3" << true;
    QTest::newRow("letters") << "abc" << false;
    QTest::newRow("empty") << "" << false;
    // A thousands separator is refused here, although parseNumber accepts grouped text such as
    // "1,234,567.89".
    QTest::newRow("thousands separator") << "1,000" << false;
    QTest::newRow("two points") << "1.2.3" << false;
}

void ThaiDateTest::isNumberText()
{
    QFETCH(QString, text);
    QFETCH(bool, number);
    ScriptedPrompts prompts;
    QCOMPARE(IsNumberText(text), number);
    QVERIFY(prompts.shown().isEmpty());
    QCOMPARE(InputChecks::numberText(text), number);
    // On a bad number, the InputChecks wrapper shows exactly one prompt, numberMsg.
    QCOMPARE(prompts.shown(), number ? QStringList() : QStringList{numberMsg});
}

void ThaiDateTest::zeroPad_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("expected");

    QTest::newRow("short") << "17" << 6 << "000017";
    // A text longer than the width is kept whole, never cut to the width.
    QTest::newRow("too long") << "1234567" << 6 << "1234567";
    QTest::newRow("exact") << "123456" << 6 << "123456";
    QTest::newRow("trimmed") << " 42 " << 6 << "000042";
    // A blank text trims to empty and stays empty rather than becoming six zeros.
    QTest::newRow("blank") << "   " << 6 << "";
}

void ThaiDateTest::zeroPad()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, expected);
    QCOMPARE(ZeroPad(text, width), expected);
}

void ThaiDateTest::dueDateByTerm_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("term");
    QTest::addColumn<QString>("expected");

    // Month terms land on the last day of the month N months on: 15/01/2550 with "1 ด." gives
    // 28/02/2550, and "0 ด." gives the end of the same month. Day terms add days: 28/02/2551 with
    // "3 ว." gives 02/03/2551.
    QTest::newRow("cash") << "31/01/2550" << "สด" << "31/01/2550";
    QTest::newRow("0 months") << "31/01/2550" << "0 ด." << "31/01/2550";
    QTest::newRow("0 months mid-month") << "05/01/2550" << "0 ด." << "31/01/2550";
    QTest::newRow("1 month to February") << "15/01/2550" << "1 ด." << "28/02/2550";
    QTest::newRow("1 month to leap February") << "15/01/2551" << "1 ด." << "29/02/2551";
    QTest::newRow("2 months over the year") << "20/11/2550" << "2 ด." << "31/01/2551";
    QTest::newRow("6 months") << "10/07/2550" << "6 ด." << "31/01/2551";
    QTest::newRow("4 months to April") << "10/12/2550" << "4 ด." << "30/04/2551";
    QTest::newRow("7 days over the year") << "25/12/2550" << "7 ว." << "01/01/2551";
    QTest::newRow("3 days over leap day") << "28/02/2551" << "3 ว." << "02/03/2551";
    QTest::newRow("120 days") << "01/01/2550" << "120 ว." << "01/05/2550";
    // A term outside the offered ones returns the date text unchanged, with no prompt. This covers
    // 10 days, 7 months and any year term.
    QTest::newRow("days not offered") << "01/01/2550" << "10 ว." << "01/01/2550";
    QTest::newRow("months not offered") << "01/01/2550" << "7 ด." << "01/01/2550";
    QTest::newRow("years are no payment term") << "01/01/2550" << "1 ป." << "01/01/2550";
    QTest::newRow("no term") << "01/01/2550" << "" << "01/01/2550";
    // An empty date gives an empty text, while an impossible date gives the blank date box (see
    // below).
    QTest::newRow("empty date") << "" << "30 ว." << "";
    QTest::newRow("empty date box") << emptyDate << "30 ว." << "";
}

void ThaiDateTest::dueDateByTerm()
{
    QFETCH(QString, date);
    QFETCH(QString, term);
    QFETCH(QString, expected);
    ScriptedPrompts prompts;
    QCOMPARE(DueDateByTerm(date, term), expected);
    QVERIFY(prompts.shown().isEmpty());
}

void ThaiDateTest::dueDateOfImpossibleDateIsEmptyWithMessage()
{
    // Not 30 days after 30 December 1899: no due date, and the date problem for the window to say.
    ScriptedPrompts prompts;
    ThaiDateProblem why = ThaiDateProblem::None;
    // The optional third argument receives the date problem, so the window can word the message
    // itself.
    QCOMPARE(DueDateByTerm(QStringLiteral("31/02/2550"), QStringLiteral("30 ว."), &why), emptyDate);
    QCOMPARE("info: " + thaiDateProblemText(why), wrongMsg);
    QVERIFY(prompts.shown().isEmpty());
}

void ThaiDateTest::dueDateThrowsOnNonNumbers()
{
    // The date is read before the term is looked at, even for cash.
    QVERIFY_THROWS_EXCEPTION(ConversionError,
                             DueDateByTerm(QStringLiteral("ab/01/2550"), QStringLiteral("สด")));
    QVERIFY_THROWS_EXCEPTION(ConversionError,
                             DueDateByTerm(QStringLiteral("01/01/abcd"), QStringLiteral("1 ด.")));
}

void ThaiDateTest::warrantyEndDate_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("term");
    QTest::addColumn<QString>("expected");

    // Day terms count the start day: 15/03/2550 with "7 ว." ends on 21/03/2550, six days on. With
    // 180 days it ends 179 days on, on 10/09/2550.
    QTest::newRow("7 days") << "15/03/2550" << "7 ว." << "21/03/2550";
    QTest::newRow("180 days") << "15/03/2550" << "180 ว." << "10/09/2550";
    QTest::newRow("days not offered") << "15/03/2550" << "10 ว." << "15/03/2550";
    // The month rows show three cases. Mid-month starts end a day before the same day N months on
    // (15/03 gives 14/04). A start on the 1st ends on the last day of the start month plus N-1.
    // Starts from the 28th on end on the last day of the target month (28/01/2551 gives
    // 29/02/2551).
    QTest::newRow("1 month mid-month") << "15/03/2550" << "1 ด." << "14/04/2550";
    QTest::newRow("1 month from 5 January") << "05/01/2550" << "1 ด." << "04/02/2550";
    QTest::newRow("1 month from 1 December") << "01/12/2550" << "1 ด." << "31/12/2550";
    QTest::newRow("1 month from 1 February leap") << "01/02/2551" << "1 ด." << "29/02/2551";
    QTest::newRow("1 month from 1 March") << "01/03/2550" << "1 ด." << "31/03/2550";
    QTest::newRow("1 month from the 28th") << "28/01/2550" << "1 ด." << "28/02/2550";
    QTest::newRow("1 month from the 28th leap") << "28/01/2551" << "1 ด." << "29/02/2551";
    QTest::newRow("1 month from the 31st") << "31/01/2550" << "1 ด." << "28/02/2550";
    QTest::newRow("1 month from 30 March") << "30/03/2550" << "1 ด." << "30/04/2550";
    QTest::newRow("1 month from 31 March") << "31/03/2550" << "1 ด." << "30/04/2550";
    QTest::newRow("6 months over the year") << "15/08/2550" << "6 ด." << "14/02/2551";
    // Zero months is a due-date term but not a warranty term, so the date comes back unchanged.
    QTest::newRow("0 months not offered") << "15/03/2550" << "0 ด." << "15/03/2550";
    QTest::newRow("1 year") << "15/03/2550" << "1 ป." << "15/03/2551";
    // Year terms keep the day for mid-month starts (15/03 gives 15/03), but a start on 1 January
    // ends on 31 December of year N-1 after. A leap-day start ends on 28 February.
    QTest::newRow("1 year from 1 January") << "01/01/2550" << "1 ป." << "31/12/2550";
    QTest::newRow("3 years from 1 January") << "01/01/2550" << "3 ป." << "31/12/2552";
    QTest::newRow("leap day, 1 year") << "29/02/2551" << "1 ป." << "28/02/2552";
    QTest::newRow("leap day, 3 years") << "29/02/2547" << "3 ป." << "28/02/2550";
    QTest::newRow("4 years not offered") << "15/03/2550" << "4 ป." << "15/03/2550";
    QTest::newRow("cash") << "15/03/2550" << "สด" << "15/03/2550";
    QTest::newRow("no term") << "15/03/2550" << "" << "15/03/2550";
    // With no term, the date text is returned without being read, so even "xx" passes. With a
    // term, the same kind of text throws (see below).
    QTest::newRow("no term, any text") << "xx" << "" << "xx";
}

void ThaiDateTest::warrantyEndDate()
{
    QFETCH(QString, date);
    QFETCH(QString, term);
    QFETCH(QString, expected);
    ScriptedPrompts prompts;
    QCOMPARE(WarrantyEndDate(date, term), expected);
    QVERIFY(prompts.shown().isEmpty());
}

void ThaiDateTest::warrantyEndDateThrowsOnNonNumbers()
{
    QVERIFY_THROWS_EXCEPTION(ConversionError,
                             WarrantyEndDate(QStringLiteral("xx/03/2550"), QStringLiteral("1 ด.")));
    // The blank date box is not read as an empty date here: with a year term it throws
    // ConversionError.
    QVERIFY_THROWS_EXCEPTION(ConversionError,
                             WarrantyEndDate(emptyDate, QStringLiteral("1 ป.")));
}

void ThaiDateTest::monthFirstAndLastDay_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");

    QTest::newRow("leap February") << 2 << 2551 << "01/02/2551" << "29/02/2551";
    QTest::newRow("February") << 2 << 2550 << "01/02/2550" << "28/02/2550";
    // The year is Buddhist era, and February 2443 gets 29 days, matching IsThaiDateValid and
    // unlike ThaiTextToDate.
    QTest::newRow("February 2443, no century rule") << 2 << 2443 << "01/02/2443" << "29/02/2443";
    QTest::newRow("April") << 4 << 2550 << "01/04/2550" << "30/04/2550";
    QTest::newRow("December") << 12 << 2550 << "01/12/2550" << "31/12/2550";
}

void ThaiDateTest::monthFirstAndLastDay()
{
    QFETCH(int, month);
    QFETCH(int, year);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QCOMPARE(MonthFirstDayText(month, year), first);
    QCOMPARE(MonthLastDayText(month, year), last);
}

void ThaiDateTest::bahtText_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("words");

    // The words come in chunks with blanks between them: the millions, then hundred-thousands down
    // to thousands, then hundreds to units with the baht word, then satang and a trailing blank. A
    // whole amount ends in "ถ้วน" with no trailing blank.
    QTest::newRow("millions with satang")
        << "1234567.25"
        << QStringLiteral("หนึ่งล้าน สองแสนสามหมื่นสี่พัน ห้าร้อยหกสิบเจ็ดบาท ยี่สิบห้าสตางค์ ");
    QTest::newRow("21 exactly") << "21.00" << QStringLiteral(" ยี่สิบเอ็ดบาทถ้วน");
    QTest::newRow("satang only") << "0.50" << QStringLiteral(" บาท ห้าสิบสตางค์ ");
    QTest::newRow("one satang") << "250.01" << QStringLiteral(" สองร้อยห้าสิบบาท หนึ่งสตางค์ ");
    QTest::newRow("101") << "101" << QStringLiteral(" หนึ่งร้อยหนึ่งบาทถ้วน");
    QTest::newRow("11") << "11" << QStringLiteral(" สิบเอ็ดบาทถ้วน");
    QTest::newRow("thousands by digit") << "21000" << QStringLiteral(" สองหมื่นหนึ่งพัน บาทถ้วน");
    QTest::newRow("one million") << "1000000" << QStringLiteral("หนึ่งล้าน บาทถ้วน");
    QTest::newRow("hundred million and 21")
        << "100000021" << QStringLiteral("หนึ่งร้อยล้าน ยี่สิบเอ็ดบาทถ้วน");
    QTest::newRow("largest")
        << "999999999.99"
        << QStringLiteral("เก้าร้อยเก้าสิบเก้าล้าน เก้าแสนเก้าหมื่นเก้าพัน "
                          "เก้าร้อยเก้าสิบเก้าบาท เก้าสิบเก้าสตางค์ ");
    // Amounts are rounded to whole satang, half up: 10.005 gives one satang and 0.995 becomes one
    // whole baht.
    QTest::newRow("half satang rounds up") << "10.005" << QStringLiteral(" สิบบาท หนึ่งสตางค์ ");
    QTest::newRow("rounds to a whole baht") << "0.995" << QStringLiteral(" หนึ่งบาทถ้วน");
    QTest::newRow("blanks around") << " 21 " << QStringLiteral(" ยี่สิบเอ็ดบาทถ้วน");
    // Zero, and any amount that rounds to zero, gives one run of words with no leading blank.
    QTest::newRow("zero") << "0" << QStringLiteral("ศูนย์บาทถ้วน");
    QTest::newRow("below half a satang") << "0.004" << QStringLiteral("ศูนย์บาทถ้วน");
    // Beyond nine digits the count of millions is read like any number, then "ล้าน".
    QTest::newRow("a billion") << "1000000000" << QStringLiteral("หนึ่งพันล้าน บาทถ้วน");
    QTest::newRow("rounds to a billion") << "999999999.995" << QStringLiteral("หนึ่งพันล้าน บาทถ้วน");
    QTest::newRow("a billion and a satang") << "1000000000.01" << QStringLiteral("หนึ่งพันล้าน บาท หนึ่งสตางค์ ");
    QTest::newRow("a billion and one baht") << "1000000001" << QStringLiteral("หนึ่งพันล้าน หนึ่งบาทถ้วน");
    QTest::newRow("billions in every place")
        << "12345678901.25"
        << QStringLiteral("หนึ่งหมื่นสองพันสามร้อยสี่สิบห้าล้าน หกแสนเจ็ดหมื่นแปดพัน เก้าร้อยหนึ่งบาท ยี่สิบห้าสตางค์ ");
    QTest::newRow("thousands of millions by digit") << "21000000021" << QStringLiteral("สองหมื่นหนึ่งพันล้าน ยี่สิบเอ็ดบาทถ้วน");
    QTest::newRow("a million million") << "1000000000000" << QStringLiteral("หนึ่งล้านล้าน บาทถ้วน");
    QTest::newRow("a million and one million") << "1000001000000" << QStringLiteral("หนึ่งล้านหนึ่งล้าน บาทถ้วน");
    QTest::newRow("below a million million")
        << "999999999999.99"
        << QStringLiteral("เก้าแสนเก้าหมื่นเก้าพันเก้าร้อยเก้าสิบเก้าล้าน เก้าแสนเก้าหมื่นเก้าพัน "
                          "เก้าร้อยเก้าสิบเก้าบาท เก้าสิบเก้าสตางค์ ");
    // A negative amount says its sign, as the printed figure does.
    QTest::newRow("negative") << "-5" << QStringLiteral("ลบ ห้าบาทถ้วน");
    QTest::newRow("negative with satang") << "-50.25" << QStringLiteral("ลบ ห้าสิบบาท ยี่สิบห้าสตางค์ ");
    QTest::newRow("negative satang only") << "-0.50" << QStringLiteral("ลบ บาท ห้าสิบสตางค์ ");
    QTest::newRow("negative billion") << "-1000000000" << QStringLiteral("ลบหนึ่งพันล้าน บาทถ้วน");
    // The sign is dropped when the amount rounds to zero, so -0.004 reads the same as 0.
    QTest::newRow("negative rounding to zero") << "-0.004" << QStringLiteral("ศูนย์บาทถ้วน");
}

void ThaiDateTest::bahtText()
{
    QFETCH(QString, amount);
    QFETCH(QString, words);
    QCOMPARE(BahtText(amount), words);
}

void ThaiDateTest::bahtTextRefuses_data()
{
    QTest::addColumn<QString>("amount");
    QTest::newRow("letters") << "abc";
    QTest::newRow("empty") << "";
    QTest::newRow("thousands separator") << "1,000";
    // Text that overflows a double is refused the same way as letters. A thousands separator is
    // refused too, unlike in parseNumber.
    QTest::newRow("out of range") << "1e400";
}

void ThaiDateTest::bahtTextRefuses()
{
    QFETCH(QString, amount);
    QVERIFY_THROWS_EXCEPTION(ConversionError, BahtText(amount));
}

RODANZA_TEST(ThaiDateTest)
#include "ThaiDateTest.moc"
