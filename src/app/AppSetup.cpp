#include "app/AppSetup.h"

#include "core/AppTexts.h"
#include "core/Fonts.h"
#include "ui/ButtonKeys.h"

#include <QApplication>
#include <QFont>

namespace AppSetup {

void applyFontsAndStyle(QApplication &app)
{
    app.setApplicationName(AppTexts::programTitle);
    // No display name: the platform would append it to every window's caption. Message boxes
    // carry the program title themselves.
    QFont f(Fonts::screenFamily);
    f.setPointSize(10);
    app.setFont(f);
}

void applyKeys(QApplication &app)
{
    ButtonKeys::install(&app);
}

} // namespace AppSetup
