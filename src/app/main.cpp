#include "app/AppSetup.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    AppSetup::applyFontsAndStyle(app);
    return 0;
}
