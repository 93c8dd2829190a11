#pragma once

#include <QApplication>

// The program's application object. It knows whether the user's own input (a click, a key, a
// shortcut) is being handled, so that a window closed by the user through its frame can be told
// from one closed by the program's own code, which never asks.
class Application : public QApplication
{
public:
    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // True while a click, key or shortcut of the user is being handled.
    static bool handlingUserInput();

private:
    static int s_userInputDepth;
};
