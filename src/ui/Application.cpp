/*
 * Tracks whether user input is being delivered. notify raises a static depth for spontaneous
 * mouse-button and key events and for every Shortcut event, and lowers it when that delivery
 * returns.
 */
#include "ui/Application.h"

#include <QEvent>

int Application::s_userInputDepth = 0;

Application::Application(int &argc, char **argv) : QApplication(argc, argv) {}

bool Application::notify(QObject *receiver, QEvent *event)
{
    bool userInput = false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        userInput = event->spontaneous();
        break;
    case QEvent::Shortcut: // dispatched from a key the user pressed
        userInput = true;
        break;
    default:
        break;
    }
    if (!userInput)
        return QApplication::notify(receiver, event);
    ++s_userInputDepth;
    // The destructor lowers the depth even when delivery throws, keeping raises and lowers paired.
    struct Leave
    {
        ~Leave() { --s_userInputDepth; }
    } leave;
    return QApplication::notify(receiver, event);
}

bool Application::handlingUserInput()
{
    return s_userInputDepth > 0;
}
