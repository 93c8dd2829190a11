#pragma once

class QApplication;

namespace AppSetup {
// The screen font is Loma (Thai renders the same on every machine); the program title.
void applyFontsAndStyle(QApplication &app);
} // namespace AppSetup
