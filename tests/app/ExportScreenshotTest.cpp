// Pictures of the "Excel" button beside a report window's print buttons, a grid's context menu
// with "ส่งออก Excel" and the data-tools window listing backups. Written to
// $RODANZA_SCREENSHOT_DIR when set (docs/screenshots/), else to the build folder.
// Each picture is held by what it must show: the window within 1366x768, nothing outside its
// parent, its key captions.
#include "ScriptedPrompts.h"
#include "TempDatabase.h"
#include "ScreenshotCheck.h"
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
#include <QHeaderView>
#include <QAction>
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
    const QString dir = ScreenshotCheck::folder();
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
    VERIFY_SCREENSHOT(r, "report-window-excel-button", {"ทะเบียนพาหนะ", "Excel", "พิมพ์รายงาน 1", "ประมวลผล"});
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
    QStringList menuTexts;
    for (const QAction *a : menu.actions())
        menuTexts << QString(a->text()).remove(QLatin1Char('&'));
    QVERIFY2(menuTexts.contains(QStringLiteral("ส่งออก Excel")), qPrintable(menuTexts.join(QLatin1Char('|'))));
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
    VERIFY_SCREENSHOT(tools, "data-tools-backups",
                      {"Compact", "Repair", "dat_serv50-20261213-174305.abs", "สำรองข้อมูลเดี๋ยวนี้"});
    tools->close();
    QVERIFY(prompts.shown().isEmpty());
}

RODANZA_TEST(ExportScreenshotTest)
#include "ExportScreenshotTest.moc"
