#pragma once

#include <QString>
#include <optional>

// Numbers and keys of job and purchase documents.
//
// A document number is 11 characters: the head (a 4-character prefix from the working-system
// settings and a one-digit kind) and a 6-digit running number with leading zeros, e.g.
// "PO013000001". Documents are numbered per head: the next number is the last one of the head
// plus one, and the first number of a head is asked of the user.
namespace DocumentNumber {

inline constexpr int prefixLength = 4;
inline constexpr int headLength = 5;
inline constexpr int runLength = 6;
inline constexpr int length = headLength + runLength;

// Kinds (the fifth character): jobs under the flat-rate and the VAT system, purchases under each.
inline constexpr int jobFlatRate = 1;
inline constexpr int jobVat = 2;
inline constexpr int purchaseFlatRate = 3;
inline constexpr int purchaseVat = 4;

// The first number the user is offered for a head.
inline const QString defaultFirstRun = QStringLiteral("000001");

enum class Problem {
    None,
    BadPrefix,  // the prefix in the settings is not 4 characters
    BadAnswer,  // the first number typed is not 1 to 6 digits, or is 0
    BadLast,    // the last number of the head is not head + 6 digits
    Exhausted,  // the last number of the head is already 999999
};

// prefix + kind digit; nothing when the prefix is not exactly 4 characters (it is used as
// stored, blanks included, since the stored numbers begin with it) or kind is not 0-9.
std::optional<QString> head(const QString &prefix, int kind, Problem *problem = nullptr);

// The first number of a head from the user's answer: digits only, 1 to 6 of them (blanks around
// are dropped), padded to six: "12" gives head + "000012". An empty answer (or a cancelled
// box) takes defaultFirstRun. Anything else is refused rather than stored as a number of the
// wrong length.
std::optional<QString> first(const QString &head, const QString &answer, Problem *problem = nullptr);

// The number after last, the highest number of its head: same head, running number plus one.
// Refused when last is not an 11-character number or its running number is 999999, which
// would need a seventh digit.
std::optional<QString> next(const QString &last, Problem *problem = nullptr);

// The message a window shows for a problem; empty for None.
QString problemText(Problem problem);

} // namespace DocumentNumber

// Billing key (PBILL of a job, P_BILL of a purchase): "0", the two-digit year and the month of
// a date text (dd/mm/yyyy), the kind digit, then the owner's or supplier's code. Documents of
// one party falling due in the same month share it. The empty date text gives four blanks in
// place of year and month, as for a job not yet returned.
// billingKey("15/08/2567", 4, "S0001") == "067084S0001"
QString billingKey(const QString &dateText, int kind, const QString &code);
