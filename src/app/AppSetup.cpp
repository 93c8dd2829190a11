#include "app/AppSetup.h"

#include "common/AppTexts.h"
#include "common/Fonts.h"

#include <QApplication>
#include <QFont>

namespace AppSetup {

void applyFontsAndStyle(QApplication &app)
{
    app.setApplicationName(AppTexts::programTitle);
    app.setApplicationDisplayName(AppTexts::programTitle);
    QFont f(Fonts::screenFamily);
    f.setPointSize(10);
    app.setFont(f);
}

} // namespace AppSetup
