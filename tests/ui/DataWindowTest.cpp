/*
 * Checks DataWindow through ProbeWindow, a subclass that counts its firstShow calls. firstShow
 * runs only once unless repeat is set, in which case it runs on each show and each activation.
 * Closing deletes the window. A window uses the database path that was current when it was built.
 * A missing database file gives one error box and no firstShow.
 */
#include "ScriptedPrompts.h"
#include "TempDatabase.h"
#include "TestMain.h"

#include "ui/DataWindow.h"
#include "data/AppSettings.h"

#include <QPointer>
#include <QTest>

namespace {
class ProbeWindow : public DataWindow
{
public:
    explicit ProbeWindow(bool repeat = false)
        : DataWindow(QStringLiteral("d_probe"), QStringLiteral(" probe"))
    {
        setRepeatFirstShow(repeat);
    }
    int shows = 0;
    int closes = 0;

protected:
    void firstShow() override { ++shows; }
    void closeData() override { ++closes; }
};
} // namespace

class DataWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void firstShowRunsOnceUnlessAskedToRepeat();
    void closingReleasesConnectionAndDeletes();
    void windowCreatedAfterPathChangeUsesNewFile();
    void missingFileIsReportedOnFirstShow();
};

void DataWindowTest::firstShowRunsOnceUnlessAskedToRepeat()
{
    TempDatabase db;
    auto *w = new ProbeWindow;
    w->show();
    w->hide();
    w->show();
    w->activated();
    // Hiding, showing again and an activation leave the count at the single first show.
    QCOMPARE(w->shows, 1);
    w->close();

    auto *r = new ProbeWindow(true);
    r->show();
    r->activated();
    r->activated();
    // With repeat set, the show and each of the two activations run firstShow: 1 + 2 = 3.
    QCOMPARE(r->shows, 3);
    r->close();
}

void DataWindowTest::closingReleasesConnectionAndDeletes()
{
    TempDatabase db;
    QPointer<ProbeWindow> w = new ProbeWindow;
    w->show();
    QVERIFY(w->conn().isOpen());
    const QString name = w->conn().logicalName();
    QCOMPARE(name, QStringLiteral("d_probe"));
    w->close();
    // The deletion may come later from the event loop, so QTRY_VERIFY keeps polling until the
    // QPointer becomes null.
    QTRY_VERIFY(w.isNull());
}

void DataWindowTest::windowCreatedAfterPathChangeUsesNewFile()
{
    TempDatabase first;
    auto *before = new ProbeWindow;
    TempDatabase second; // becomes the process database
    auto *after = new ProbeWindow;
    // Each window keeps the path that was current when it was built, even after the process
    // database has moved on to second.
    QCOMPARE(before->conn().path(), first.path());
    QCOMPARE(after->conn().path(), second.path());
    before->close();
    after->close();
}

void DataWindowTest::missingFileIsReportedOnFirstShow()
{
    TempDatabase db;
    ScriptedPrompts prompts;
    // Points the process database at a file that does not exist inside the temporary folder.
    AppSettings::setDatabasePath(db.folder() + QStringLiteral("gone.abs"));
    auto *w = new ProbeWindow;
    w->show();
    QCOMPARE(w->shows, 0);
    QCOMPARE(prompts.shown().size(), 1);
    QVERIFY(prompts.shown().first().startsWith(QStringLiteral("error: ")));
    // Opening the window must not create the missing file.
    QVERIFY(!QFile::exists(db.folder() + QStringLiteral("gone.abs")));
    w->close();
}

RODANZA_TEST(DataWindowTest)
#include "DataWindowTest.moc"
