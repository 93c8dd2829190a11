#pragma once

#include "ui/LogDescription.h"

// What the two fuel logs share: the texts of their subject panel and the litres mask.
namespace FuelLogs {
// The chosen-subject panel before anything is chosen.
inline const QString noneChosen = QStringLiteral("-----------------");
inline const QString litresMask = QStringLiteral("###,###,##0.00");
} // namespace FuelLogs
