#pragma once

#include <QString>

// What the fuel windows share: the subject panel before a choice, and the litres mask.
namespace FuelLogs {
// The chosen-subject panel before anything is chosen.
inline const QString noneChosen = QStringLiteral("-----------------");
inline const QString litresMask = QStringLiteral("###,###,##0.00");
} // namespace FuelLogs
