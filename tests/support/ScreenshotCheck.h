#pragma once

#include <QString>
#include <QStringList>
#include <QTest>

class QWidget;

// Pictures of windows for docs/screenshots/, each taken with a look at what it must show: the
// window fits a 1366×768 screen, no shown widget reaches outside its parent (cut off or running
// into its neighbours), and the key captions are on it.
namespace ScreenshotCheck {
// Where pictures go: $RODANZA_SCREENSHOT_DIR when set (docs/screenshots/), else the current folder.
QString folder();
// The texts the window shows: labels, buttons, group and tab titles, grid headers and rows, boxes.
QStringList shownTexts(QWidget *w);
// What is wrong with the window, in words; empty when nothing is.
QStringList faults(QWidget *w, const QStringList &captions);
// Widgets whose reaching outside their parent is a known fault of the window, named while it
// lasts: told as a warning instead of failing the picture.
class KnownOverflow
{
public:
    explicit KnownOverflow(const QStringList &objectNames);
    ~KnownOverflow();
};
// Lets the layout settle, looks at the window as faults() does and writes folder()/name.png;
// what is wrong, or that the picture could not be written.
QStringList take(QWidget *w, const QString &name, const QStringList &captions);
} // namespace ScreenshotCheck

// Takes the picture and fails the test on what is wrong with it.
#define VERIFY_SCREENSHOT(window, name, ...)                                                             \
    do {                                                                                                 \
        const QStringList screenshotFaults = ScreenshotCheck::take(window, name, QStringList __VA_ARGS__); \
        QVERIFY2(screenshotFaults.isEmpty(), qPrintable(screenshotFaults.join(QLatin1Char('\n'))));        \
    } while (false)
