#pragma once

#include <QString>

// The two faces of the program, named once: Loma on screen, Laksaman on printed pages.
namespace Fonts {
inline const QString screenFamily = QStringLiteral("Loma");
inline const QString printFamily = QStringLiteral("Laksaman");
} // namespace Fonts
