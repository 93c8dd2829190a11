// Pictures of the "Excel" button beside a report window's print buttons, a grid's context menu
// with "ส่งออก Excel" and the data-tools window listing backups. Written to
// $RODANZA_SCREENSHOT_DIR when set (docs/screenshots/), else to the build folder.
#include "ScriptedPrompts.h"
#include "TempDatabase.h"
#include "TestMain.h"

#include "app/Tdata_serv_tools.h"
#include "data/Connection.h"
#include "data/DatabaseBackup.h"
#include "data/DatabaseFiles.h"
#include "data/DemoData.h"
#include "registers/TRef_Type_Vehicle.h"
#include "vehicles/Trep_project.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QTableView>
#include <QTest>

class ExportScreenshotTest : public QObject
{
    Q_OBJECT
private slots:
    void windows();
};

void ExportScreenshotTest::windows()
{
    if (TempDatabase::serverEngine())
        QSKIP("the same pictures as on the file");
    const QString dir = qEnvironmentVariableIsSet("RODANZA_SCREENSHOT_DIR")
                            ? qEnvironmentVariable("RODANZA_SCREENSHOT_DIR")
                            : QDir::currentPath();
    TempDatabase db;
    {
        Connection c(QStringLiteral("t_demo"));
        c.openProcessDatabase();
        DemoData::fillDemo(c, db.folder(), 1);
    }
    ScriptedPrompts prompts;

    auto *r = new Trep_project;
    r->show();
    r->statusList()->setCurrentIndex(0);
    r->process();
    QVERIFY(r->grab().save(dir + "/report-window-excel-button.png"));
    r->close();

    // The menu a right click on a register's grid opens, drawn over the window where it opens.
    auto *t = new TRef_Type_Vehicle;
    t->show();
    QTest::qWait(0);
    auto *grid = t->findChild<QTableView *>(QStringLiteral("listGrid"));
    QVERIFY(grid);
    QMenu menu;
    menu.addActions(grid->actions());
    const QPoint at = grid->mapTo(t, grid->visualRect(grid->model()->index(1, 1)).center() + QPoint(0, grid->horizontalHeader()->height()));
    menu.popup(t->mapToGlobal(at));
    QApplication::processEvents();
    QPixmap shot = t->grab();
    QPainter p(&shot);
    p.drawPixmap(at, menu.grab());
    p.end();
    menu.hide();
    QVERIFY(shot.save(dir + "/grid-context-menu-export.png"));
    t->close();

    // Three backups in the folder, as three days of closing leave them.
    for (int day = 11; day <= 13; ++day)
        DatabaseBackup::make(db.folder(), QDateTime(QDate(2026, 12, day), QTime(17, 30 + day, 5)));
    DatabaseFiles::setStartupAppPathFile(QString());
    auto *tools = new Tdata_serv_tools;
    tools->show();
    QTest::qWait(0);
    QVERIFY(tools->grab().save(dir + "/data-tools-backups.png"));
    tools->close();
    QVERIFY(prompts.shown().isEmpty());
}

RODANZA_TEST(ExportScreenshotTest)
#include "ExportScreenshotTest.moc"
