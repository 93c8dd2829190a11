/*
 * Builds and checks document numbers in the 11-character layout: head makes the prefix-and-kind
 * head, first turns the user's answer into a head's opening number, and next adds one to the last
 * number of a head. Each returns nothing on bad input and, when given a Problem pointer, records
 * why, which problemText turns into a message. billingKey builds the monthly key from a date text,
 * a kind and a code.
 */
#include "core/DocumentNumber.h"

namespace DocumentNumber {

namespace {

bool isDigits(const QString &s)
{
    // An empty run is refused, so a blank running number never passes as digits.
    if (s.isEmpty())
        return false;
    // Latin digits only: a Thai digit would make a number that sorts apart from the others.
    for (const QChar ch : s)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return true;
}

std::optional<QString> refused(Problem why, Problem *problem)
{
    // The problem pointer is optional; a null one is skipped.
    if (problem)
        *problem = why;
    return std::nullopt;
}

std::optional<QString> accepted(const QString &number, Problem *problem)
{
    if (problem)
        *problem = Problem::None;
    return number;
}

} // namespace

std::optional<QString> head(const QString &prefix, int kind, Problem *problem)
{
    // A kind of 0 to 9 keeps the kind to one character, so the head is exactly 5.
    if (prefix.size() != prefixLength || kind < 0 || kind > 9)
        return refused(Problem::BadPrefix, problem);
    return accepted(prefix + QString::number(kind), problem);
}

std::optional<QString> first(const QString &head, const QString &answer, Problem *problem)
{
    // Blanks around the answer are dropped first: " 12 " becomes "12" and gives head + "000012";
    // "0" or "000000" is refused because its value is 0.
    const QString run = answer.trimmed().isEmpty() ? defaultFirstRun : answer.trimmed();
    if (!isDigits(run) || run.size() > runLength || run.toInt() == 0)
        return refused(Problem::BadAnswer, problem);
    return accepted(head + run.rightJustified(runLength, QLatin1Char('0')), problem);
}

std::optional<QString> next(const QString &last, Problem *problem)
{
    // The running number is everything after the first 5 characters: "PO013000001" gives "000001",
    // so the result is "PO013000002".
    const QString run = last.mid(headLength);
    if (last.size() != length || !isDigits(run))
        return refused(Problem::BadLast, problem);
    const int n = run.toInt() + 1;
    // The run 999999 plus one would need a seventh digit.
    if (n > 999999)
        return refused(Problem::Exhausted, problem);
    return accepted(last.left(headLength) + QString::number(n).rightJustified(runLength, QLatin1Char('0')),
                    problem);
}

QString problemText(Problem problem)
{
    switch (problem) {
    case Problem::None:
        return QString();
    case Problem::BadPrefix:
        return QStringLiteral("รหัสนำหน้าใบรับ / ใบคืน ไม่ครบ 4 หลัก...");
    case Problem::BadAnswer:
        return QStringLiteral("ต้องเป็นตัวเลข จำนวน 6 หลัก ยกเลิกแล้วเริ่มต้นใหม่ นะ.");
    case Problem::BadLast:
        return QStringLiteral(" ยังไม่สามารถกำหนดเลขที่ใบสำคัญตอนนี้ได้ ... รอสักครู่ และดำเนินการใหม่อีกครั้ง");
    case Problem::Exhausted:
        return QStringLiteral("เลขที่ใบสำคัญของรหัสนำหน้านี้ใช้ครบ 999999 แล้ว "
                              "กรุณาเปลี่ยนรหัสนำหน้าในระบบการทำงาน");
    }
    // Reached only for a value outside the enum's named cases.
    return QString();
}

} // namespace DocumentNumber

QString billingKey(const QString &dateText, int kind, const QString &code)
{
    // dd/mm/yyyy: the year's last two digits are characters 9-10, the month characters 4-5.
    const QString date = dateText.leftJustified(10, QLatin1Char(' '));
    return QLatin1Char('0') + date.mid(8, 2) + date.mid(3, 2) + QString::number(kind) + code;
}
