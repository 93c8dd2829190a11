#include "ScriptedPrompts.h"
#include "TempDatabase.h"
#include "TestMain.h"

#include "app/AutoBackup.h"
#include "app/TPservice.h"
#include "app/Tdata_serv_tools.h"
#include "data/Connection.h"
#include "data/DatabaseBackup.h"
#include "data/DatabaseCheck.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

// The main window backs the database up at most once a day, at start or else at close; a
// failure is told and never keeps the program from closing; a copy that failed its check is
// told on the status line and to an administrator at the next start. The data-tools window
// lists the backups and the operations log.
class AutoBackupTest : public QObject
{
    Q_OBJECT
private slots:
    void onceADayAtStartOrAtClose();
    void aCopyThatFailedItsCheckIsToldToTheAdministrators();
    void aFailureIsToldAndClosingGoesOn();
};

namespace {
void writeFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

const QString reminderStart = QStringLiteral("                ...หลังจากปิดโปรแกรมนี้แล้ว");
} // namespace

void AutoBackupTest::onceADayAtStartOrAtClose()
{
    AutoBackup::setEnabled(true);
    auto off = qScopeGuard([] { AutoBackup::setEnabled(false); });
    TempDatabase db;
    ScriptedPrompts prompts;
    QTemporaryDir work;
    writeFile(work.filePath(QStringLiteral("app_path.txt")), db.folder().toUtf8());
    {
        // Made once the window shows, in the background.
        TPservice first(work.path());
        QVERIFY(DatabaseBackup::list(db.folder()).isEmpty());
        QSignalSpy firstMade(&first, &TPservice::startupBackupFinished);
        first.show();
        QVERIFY(firstMade.wait(10000));
        QCOMPARE(DatabaseBackup::list(db.folder()).size(), 1);
        if (!db.isServer()) {
            // A whole, sound copy.
            Connection copy(QStringLiteral("t_copy"));
            copy.open(DatabaseBackup::list(db.folder()).first().path);
            QCOMPARE(copy.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
            QVERIFY(DatabaseCheck::missingTables(copy).isEmpty());
        }
        TPservice second(work.path()); // the same day: none more
        QSignalSpy secondLooked(&second, &TPservice::startupBackupFinished);
        second.show();
        QVERIFY(secondLooked.wait(10000));
        QCOMPARE(DatabaseBackup::list(db.folder()).size(), 1);
        QVERIFY(second.close());
        QCOMPARE(DatabaseBackup::list(db.folder()).size(), 1); // made today already
        // None made today (a start without a backup): the close makes it.
        QVERIFY(QFile::remove(DatabaseBackup::list(db.folder()).first().path));
        TPservice third(work.path());
        QVERIFY(third.close());
        QCOMPARE(DatabaseBackup::list(db.folder()).size(), 1);

        auto *tools = new Tdata_serv_tools;
        tools->show();
        auto *list = tools->findChild<QTreeWidget *>(QStringLiteral("backupList"));
        QVERIFY(list);
        QCOMPARE(list->topLevelItemCount(), 1);
        QVERIFY(tools->findChild<QTreeWidget *>(QStringLiteral("operationsList")));
        QVERIFY(list->topLevelItem(0)->text(2).endsWith(db.isServer() ? QStringLiteral(".dump") : QStringLiteral(".abs")));
        tools->close();
    }
    QCOMPARE(prompts.shown().size(), 2);
    QVERIFY(prompts.shown().first().startsWith(QStringLiteral("info: ") + reminderStart));
}

void AutoBackupTest::aCopyThatFailedItsCheckIsToldToTheAdministrators()
{
    TempDatabase db;
    ScriptedPrompts prompts;
    QTemporaryDir work;
    writeFile(work.filePath(QStringLiteral("app_path.txt")), db.folder().toUtf8());
    // What the last backup left when its copy failed the check.
    QVERIFY(QDir().mkpath(DatabaseBackup::folderOf(db.folder())));
    writeFile(QDir(DatabaseBackup::folderOf(db.folder())).filePath(QStringLiteral("check-failed.txt")),
              QStringLiteral("สำรองข้อมูลแล้ว แต่แฟ้มสำรองไม่ผ่านการตรวจความสมบูรณ์ ฐานข้อมูลอาจเสียหาย\nรายละเอียด").toUtf8());
    TPservice w(work.path());
    w.show();
    auto *line = w.findChild<QLabel *>(QStringLiteral("backupNote"));
    QVERIFY(line && line->isVisible());
    QCOMPARE(line->text(), QStringLiteral("สำรองข้อมูลแล้ว แต่แฟ้มสำรองไม่ผ่านการตรวจความสมบูรณ์ ฐานข้อมูลอาจเสียหาย"));
    QVERIFY(prompts.shown().isEmpty()); // nobody logged in yet
    w.applyLevel(3);
    QVERIFY(prompts.shown().isEmpty()); // a clerk is not told in a box
    w.applyLevel(1);
    QCOMPARE(prompts.shown().size(), 1);
    QVERIFY(prompts.shown().first().startsWith(QStringLiteral("error: สำรองข้อมูลแล้ว แต่แฟ้มสำรองไม่ผ่านการตรวจ")));
    w.applyLevel(2);
    QCOMPARE(prompts.shown().size(), 1); // once a start
    w.close();
}

void AutoBackupTest::aFailureIsToldAndClosingGoesOn()
{
    AutoBackup::setEnabled(true);
    auto off = qScopeGuard([] { AutoBackup::setEnabled(false); });
    TempDatabase db;
    ScriptedPrompts prompts;
    QTemporaryDir work;
    writeFile(work.filePath(QStringLiteral("app_path.txt")), db.folder().toUtf8());
    // A file where the backup folder should be.
    writeFile(db.folder() + DatabaseBackup::folderName, "not a folder");

    TPservice w(work.path());
    QSignalSpy tried(&w, &TPservice::startupBackupFinished);
    w.show();
    QVERIFY(tried.wait(10000));
    QCOMPARE(prompts.shown().size(), 1);
    QVERIFY2(prompts.shown().first().startsWith(QStringLiteral("error: สำรองข้อมูลอัตโนมัติไม่สำเร็จ")),
             qPrintable(prompts.shown().first()));
    QVERIFY(w.close());
    QVERIFY(!w.isVisible());
    QCOMPARE(prompts.shown().size(), 3);
    QVERIFY(prompts.shown().at(1).startsWith(QStringLiteral("info: ") + reminderStart));
    QVERIFY(prompts.shown().at(2).startsWith(QStringLiteral("error: สำรองข้อมูลอัตโนมัติไม่สำเร็จ")));
}

RODANZA_TEST(AutoBackupTest)
#include "AutoBackupTest.moc"
