#pragma once

#include <QStringList>

// The payment terms offered for owners, suppliers and purchase documents, and the warranty
// terms of parts, in the order they are offered.
namespace TermLists {
inline QStringList creditTerms()
{
    return {QStringLiteral("สด"),    QStringLiteral("3 ว."),   QStringLiteral("7 ว."),
            QStringLiteral("15 ว."), QStringLiteral("30 ว."),  QStringLiteral("45 ว."),
            QStringLiteral("60 ว."), QStringLiteral("90 ว."),  QStringLiteral("120 ว."),
            QStringLiteral("0 ด."),  QStringLiteral("1 ด."),   QStringLiteral("2 ด."),
            QStringLiteral("3 ด."),  QStringLiteral("4 ด."),   QStringLiteral("5 ด."),
            QStringLiteral("6 ด.")};
}

inline QStringList warrantyTerms()
{
    return {QString(),               QStringLiteral("3 ว."),   QStringLiteral("7 ว."),
            QStringLiteral("30 ว."), QStringLiteral("45 ว."),  QStringLiteral("90 ว."),
            QStringLiteral("120 ว."), QStringLiteral("180 ว."), QStringLiteral("1 ด."),
            QStringLiteral("2 ด."),  QStringLiteral("3 ด."),   QStringLiteral("4 ด."),
            QStringLiteral("5 ด."),  QStringLiteral("6 ด."),   QStringLiteral("1 ป."),
            QStringLiteral("2 ป."),  QStringLiteral("3 ป.")};
}
} // namespace TermLists
