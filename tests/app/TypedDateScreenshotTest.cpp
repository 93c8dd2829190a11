// The job window on a 1366 x 768 screen with a finished date typed, key by key, over the blank
// date after "ซ่อมเสร็จ", for looking at. The picture goes to $RODANZA_SCREENSHOT_DIR when set
// (docs/screenshots/), else to the build folder.
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "app/TPservice.h"
#include "data/AppSettings.h"
#include "data/Connection.h"
#include "data/DatabaseFiles.h"
#include "data/DemoData.h"
#include "maintenance/TRecieve_Rent.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

// The test opens the job window on a demo database where the last job of each head is still in the
// shop, then types a finished date into it. The folder named by RODANZA_SCREENSHOT_DIR is used
// when that variable is set; otherwise the picture lands in the directory the test runs from.
class TypedDateScreenshotTest : public QObject
{
    Q_OBJECT
private slots:
    void finishedDateTyped();
};

void TypedDateScreenshotTest::finishedDateTyped()
{
    const QString dir = qEnvironmentVariableIsSet("RODANZA_SCREENSHOT_DIR") ? qEnvironmentVariable("RODANZA_SCREENSHOT_DIR")
                                                                            : QDir::currentPath();
    // The temporary folder holds the demo database and is removed when the test ends, so each run
    // starts from the same data.
    QTemporaryDir folder;
    const QString path = folder.path() + QLatin1Char('/');
    DatabaseFiles::createDatabaseFolder(path);
    {
        // The connection goes out of scope at the end of this block, before the main window opens
        // the same database file.
        Connection c(QStringLiteral("t_demo"));
        c.open(path + AppSettings::databaseFileName);
        DemoData::fillDemo(c, path, 1);
        // The last job of each head still in the shop, its later dates blank.
        c.execWrite(QStringLiteral(
            "update service set process = 0, fini_date = '  /  /    ', recv_date = '  /  /    ', "
            "due_date = '  /  /    ' where serv_no in (select max(serv_no) from service group by substr(serv_no, 1, 5))"));
    }
    ScriptedPrompts prompts;
    TPservice w(folder.path());
    w.resize(1366, 738);
    w.show();
    // The focus checks below need an active window, or the line edit could not hold focus.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.applyLevel(1);
    w.command(QStringLiteral("mRecieve"))->trigger();
    // The job window is the only sub-window opened here, so it is first in the list.
    QMdiSubWindow *sub = w.area()->subWindowList().first();
    auto *job = qobject_cast<TRecieve_Rent *>(sub->widget());
    QVERIFY(job);
    QApplication::processEvents();
    QCOMPARE(job->status(), 0);
    job->button(QStringLiteral("finishButton"))->click();
    auto *finished = qobject_cast<QLineEdit *>(job->box(QStringLiteral("FINI_DATE")));
    // Clicking finish must move focus straight to the finished-date box, so the keys typed next
    // land there.
    QCOMPARE(QApplication::focusWidget(), finished);
    // Only digits are typed, and the box is expected to insert the slashes itself.
    QTest::keyClicks(finished, QStringLiteral("14122569"));
    QCOMPARE(finished->text(), QStringLiteral("14/12/2569"));
    QApplication::processEvents();
    // The test passes if the job sub-window fits inside the viewport, or if it does not fit and a
    // vertical scroll bar is shown to reach the rest.
    const bool inside = w.area()->viewport()->rect().contains(sub->geometry());
    QVERIFY(inside || w.area()->verticalScrollBar()->isVisible());
    // The grab renders the whole main window, sub-window included. A failed save, for example to a
    // folder that cannot be written, fails the test.
    QVERIFY(w.grab().save(dir + QStringLiteral("/small-screen-job-finished-date.png")));
    // Any prompt raised during the run fails the test, and the prompt texts are listed in the
    // message.
    QVERIFY2(prompts.shown().isEmpty(), qPrintable(prompts.shown().join(QLatin1Char('\n'))));
    job->cancelEntry();
    w.area()->closeAllSubWindows();
}

RODANZA_TEST(TypedDateScreenshotTest)
#include "TypedDateScreenshotTest.moc"
