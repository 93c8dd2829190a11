// The program on a 1366 x 768 screen, for looking at: the main window with the vehicle
// register, the job window, the purchasing window, the fuel-economy report and the owners'
// statement on the demo, a report grid sorted by a header, and the date picker's calendar. Each
// window opens whole inside the frame area, or the area scrolls to it. Pictures go to
// $RODANZA_SCREENSHOT_DIR when set (docs/screenshots/), else to the build folder.
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "app/TPservice.h"
#include "data/AppSettings.h"
#include "data/Connection.h"
#include "data/DatabaseFiles.h"
#include "data/DemoData.h"
#include "fuel/Trep_fuel_economy.h"
#include "ui/ThaiDatePicker.h"

#include <QAction>
#include <QDir>
#include <QFrame>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

class ScreenFitScreenshotTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void windowsOnASmallScreen_data();
    void windowsOnASmallScreen();
    void calendar();

private:
    QString dir() const
    {
        return qEnvironmentVariableIsSet("RODANZA_SCREENSHOT_DIR") ? qEnvironmentVariable("RODANZA_SCREENSHOT_DIR")
                                                                   : QDir::currentPath();
    }
    QTemporaryDir m_dir;
};

void ScreenFitScreenshotTest::initTestCase()
{
    const QString folder = m_dir.path() + QLatin1Char('/');
    DatabaseFiles::createDatabaseFolder(folder);
    Connection c(QStringLiteral("t_demo"));
    c.open(folder + AppSettings::databaseFileName);
    DemoData::fillDemo(c, folder, 1);
}

void ScreenFitScreenshotTest::windowsOnASmallScreen_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("fits"); // whole in the area, with no scroll
    QTest::newRow("vehicle register") << "mref_vihicle" << "small-screen-vehicle-register.png" << true;
    QTest::newRow("settings") << "N18" << "small-screen-settings.png" << true;
    QTest::newRow("part history") << "N24" << "small-screen-part-history.png" << true;
    QTest::newRow("job window") << "mRecieve" << "small-screen-job-window.png" << false;
    QTest::newRow("purchasing window") << "mInstock" << "small-screen-purchasing-window.png" << false;
    QTest::newRow("fuel economy") << "mRepEconomy" << "small-screen-fuel-economy.png" << false;
    QTest::newRow("owners' statement") << "mRepOwners" << "small-screen-owner-statement.png" << false;
    QTest::newRow("sorted grid") << "N34" << "small-screen-sorted-grid.png" << false;
}

void ScreenFitScreenshotTest::windowsOnASmallScreen()
{
    QFETCH(QString, command);
    QFETCH(QString, file);
    QFETCH(bool, fits);
    ScriptedPrompts prompts;
    TPservice w(m_dir.path());
    // A maximised frame on a 1366 x 768 screen, under the window manager's title bar.
    w.resize(1366, 738);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.applyLevel(1);
    w.command(command)->trigger();
    QMdiSubWindow *sub = w.area()->subWindowList().first();
    QWidget *child = sub->widget();
    QApplication::processEvents();
    if (auto *run = child->findChild<QPushButton *>(QStringLiteral("processButton")))
        run->click();
    // The usage report by litres and fuel economy by how far under the median, largest first.
    const QString sortGrid = command == QLatin1String("N34")           ? QStringLiteral("resultGrid")
                             : command == QLatin1String("mRepEconomy") ? QStringLiteral("economyGrid")
                                                                       : QString();
    if (!sortGrid.isEmpty()) {
        auto *grid = child->findChild<QTableView *>(sortGrid);
        QHeaderView *h = grid->horizontalHeader();
        int column = h->logicalIndexAt(h->length() - 5);
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (grid->model()->headerData(c, Qt::Horizontal).toString() == QStringLiteral("ต่ำกว่า %"))
                column = c;
        for (int i = 0; i < 2; ++i)
            QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(column) + 5, 5));
        QVERIFY(h->isSortIndicatorShown());
    }
    QApplication::processEvents();
    // A history opens as wide as its result grid's columns, not at the frame's first guess.
    if (command == QLatin1String("N24"))
        QTRY_VERIFY2(child->width() >= 800, qPrintable(QString::number(child->width())));
    const QRect area = w.area()->viewport()->rect();
    const bool inside = area.contains(sub->geometry());
    const bool scrolls = w.area()->verticalScrollBar()->isVisible() || w.area()->horizontalScrollBar()->isVisible();
    QVERIFY2(fits ? inside && !scrolls : inside || scrolls, qPrintable(QStringLiteral("%1: %2x%3 at %4,%5 in %6x%7")
                                               .arg(command).arg(sub->width()).arg(sub->height())
                                               .arg(sub->x()).arg(sub->y()).arg(area.width()).arg(area.height())));
    QVERIFY(w.grab().save(dir() + QLatin1Char('/') + file));
    QVERIFY2(prompts.shown().isEmpty(), qPrintable(prompts.shown().join(QLatin1Char('\n'))));
    w.area()->closeAllSubWindows();
}

void ScreenFitScreenshotTest::calendar()
{
    QWidget holder;
    holder.resize(360, 300);
    ThaiDatePicker picker(QDate(2026, 12, 13), &holder);
    holder.show();
    picker.showCalendar();
    QApplication::processEvents();
    QVERIFY(picker.calendarPopup()->grab().save(dir() + QStringLiteral("/calendar-thai.png")));
}

RODANZA_TEST(ScreenFitScreenshotTest)
#include "ScreenFitScreenshotTest.moc"
