#pragma once

class QApplication;

namespace AppSetup {
// The screen font is Loma (Thai renders the same on every machine); the program title.
void applyFontsAndStyle(QApplication &app);
// The keyboard habits the whole program shares: Enter clicks the focused button.
void applyKeys(QApplication &app);
} // namespace AppSetup
