#include "ScriptedPrompts.h"
#include "TempDatabase.h"
#include "TestMain.h"
#include "WindowDriving.h"

#include "app/TRef_Database.h"
#include "app/Tdata_serv_tools.h"
#include "ui/WindowHost.h"
#include "data/AppSettings.h"
#include "data/Connection.h"
#include "data/DatabaseMaintenance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopeGuard>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {
QByteArray fileHash(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// A table of its own with an index, so that the test knows where the index lives.
void addIndexedRows(const QString &path, int count)
{
    Connection c(QStringLiteral("t_rows"));
    c.open(path);
    c.exec(QStringLiteral("create table t_check (code text, note text)")).finish();
    c.exec(QStringLiteral("create index t_check_code on t_check (code)")).finish();
    Transaction t(c);
    for (int i = 1; i <= count; ++i)
        c.execWrite(QStringLiteral("insert into t_check values (:c, :n)"),
                    {{QStringLiteral("c"), QStringLiteral("key%1").arg(i, 3, 10, QLatin1Char('0'))},
                     {QStringLiteral("n"), QString(200, QLatin1Char('x'))}});
    c.execWrite(QStringLiteral("update norimsys set of_name = 'กองยานพาหนะ'"));
    t.commit();
}

// Damages the index: one key in the index page no longer matches its row.
void damageIndex(const QString &path)
{
    int root = 0, pageSize = 0;
    {
        Connection c(QStringLiteral("t_root"));
        c.open(path);
        root = c.scalar(QStringLiteral("select rootpage from sqlite_master where name = 't_check_code'")).toInt();
        pageSize = c.scalar(QStringLiteral("PRAGMA page_size")).toInt();
    }
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    const qint64 start = qint64(root - 1) * pageSize;
    f.seek(start);
    QByteArray page = f.read(pageSize);
    const int at = page.indexOf("key025");
    QVERIFY(at >= 0);
    f.seek(start + at);
    f.write("kez025");
}

QStringList integrity(const QString &path)
{
    Connection c(QStringLiteral("t_integrity"));
    c.open(path);
    QStringList out;
    for (const auto &r : c.rows(QStringLiteral("PRAGMA integrity_check")))
        out << r.value(0).toString();
    return out;
}

Tdata_serv_tools *openTools(const TempDatabase &db)
{
    Drive::writeFile(db.folder() + AppSettings::appPathFileName, db.folder().toUtf8());
    auto *w = new Tdata_serv_tools;
    WindowHost::open(w);
    return w;
}

// Another copy of the program reading the file: a separate process holding a read lock.
class OtherProcess
{
public:
    explicit OtherProcess(const QString &path)
    {
        const QString sqlite = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
        if (sqlite.isEmpty())
            return;
        m_proc.start(sqlite, {path});
        m_proc.waitForStarted();
        m_proc.write("begin; select 'locked', count(*) from sqlite_master;\n");
        while (m_proc.waitForReadyRead(5000)) {
            m_out += m_proc.readAllStandardOutput();
            if (m_out.contains("locked"))
                break;
        }
    }
    ~OtherProcess()
    {
        m_proc.closeWriteChannel();
        m_proc.waitForFinished(5000);
    }
    bool holdsLock() const { return m_out.contains("locked"); }
    bool started() const { return m_proc.state() == QProcess::Running; }
    // Runs statements and waits for the marker they print.
    bool run(const QByteArray &statements, const QByteArray &marker)
    {
        m_proc.write(statements + "\nselect '" + marker + "';\n");
        while (m_proc.waitForReadyRead(5000)) {
            m_out += m_proc.readAllStandardOutput();
            if (m_out.contains(marker))
                return true;
        }
        return false;
    }

private:
    QProcess m_proc;
    QByteArray m_out;
};
} // namespace

class DatabaseToolsTest : public QObject
{
    Q_OBJECT
private slots:
    void repairReportsDamageAndMendsIndexes();
    void repairOfSoundFileSaysDone();
    void compactKeepsEveryRow();
    void failedCompactKeepsOriginal();
    void compactKeepsWritesOfAnIdleOtherCopy();
    void refusedWhileFileInUse_data();
    void refusedWhileFileInUse();
    void choiceWindowTestsAndSavesFolder();
    void choiceWindowNeverCreatesFiles();
};

void DatabaseToolsTest::repairReportsDamageAndMendsIndexes()
{
    SKIP_ON_SERVER("the engine's repair and compaction of the file");
    TempDatabase db;
    ScriptedPrompts prompts;
    addIndexedRows(db.path(), 60);
    damageIndex(db.path());
    QVERIFY(integrity(db.path()) != QStringList{QStringLiteral("ok")});

    QPointer<Tdata_serv_tools> w = openTools(db);
    Drive::click(w, QStringLiteral("Repair"));
    // The log, shown in an error box and then in a plain message box.
    QCOMPARE(prompts.shown().size(), 2);
    QVERIFY(prompts.shown().at(0).startsWith(QStringLiteral("error: ")));
    QVERIFY(prompts.shown().at(1).startsWith(QStringLiteral("message: ")));
    QCOMPARE(prompts.texts().at(0), prompts.texts().at(1));
    QVERIFY(prompts.texts().at(0).contains(QStringLiteral("missing from index t_check_code")));
    QVERIFY(prompts.texts().at(0).contains(QStringLiteral("สร้างดัชนีใหม่แล้ว ตรวจซ้ำไม่พบปัญหา")));
    QCOMPARE(integrity(db.path()), QStringList{QStringLiteral("ok")});
    QCOMPARE(QDir(db.folder()).entryList({QStringLiteral("*-journal"), QStringLiteral("*.compact*")}), QStringList());
    QCOMPARE(Drive::box(w, QStringLiteral("สถานประกอบการ"))->text(), QStringLiteral("กองยานพาหนะ"));
    QVERIFY(Drive::button(w, QStringLiteral("Repair"))->isEnabled());
    QVERIFY(Drive::button(w, QStringLiteral("Compact"))->isEnabled());
    w->close();
}

void DatabaseToolsTest::repairOfSoundFileSaysDone()
{
    SKIP_ON_SERVER("the engine's repair and compaction of the file");
    TempDatabase db;
    ScriptedPrompts prompts;
    addIndexedRows(db.path(), 5);
    // Repair resets the path from app_path.txt of the database folder.
    AppSettings::setDatabasePath(QStringLiteral("/elsewhere/dat_serv50.abs"));
    QPointer<Tdata_serv_tools> w = openTools(db);
    Drive::click(w, QStringLiteral("Repair"));
    QCOMPARE(prompts.shown(), QStringList{QStringLiteral("info: เสร็จแล้ว ...")});
    QCOMPARE(AppSettings::databasePath(), db.path());
    w->close();
}

void DatabaseToolsTest::compactKeepsEveryRow()
{
    SKIP_ON_SERVER("the engine's repair and compaction of the file");
    TempDatabase db;
    ScriptedPrompts prompts;
    addIndexedRows(db.path(), 400);
    QStringList before;
    {
        Connection c(QStringLiteral("t_before"));
        c.open(db.path());
        c.execWrite(QStringLiteral("delete from t_check where rowid % 2 = 0"));
        for (const auto &r : c.rows(QStringLiteral("select code from t_check order by code")))
            before << r.value(0).toString();
    }
    const qint64 sizeBefore = QFileInfo(db.path()).size();

    QPointer<Tdata_serv_tools> w = openTools(db);
    Drive::click(w, QStringLiteral("Compact"));
    QCOMPARE(prompts.shown(), QStringList{QStringLiteral("info: เสร็จแล้ว ...")});
    QVERIFY(QFileInfo(db.path()).size() < sizeBefore);
    QCOMPARE(QDir(db.folder()).entryList({QStringLiteral("*-journal"), QStringLiteral("*.compact*")}), QStringList());
    QCOMPARE(integrity(db.path()), QStringList{QStringLiteral("ok")});
    Connection c(QStringLiteral("t_after"));
    c.open(db.path());
    QStringList after;
    for (const auto &r : c.rows(QStringLiteral("select code from t_check order by code")))
        after << r.value(0).toString();
    QCOMPARE(after, before);
    QCOMPARE(c.scalar(QStringLiteral("select of_name from norimsys")).toString(), QStringLiteral("กองยานพาหนะ"));
    c.close();
    w->close();
}

void DatabaseToolsTest::failedCompactKeepsOriginal()
{
    SKIP_ON_SERVER("the engine's repair and compaction of the file");
    TempDatabase db;
    ScriptedPrompts prompts;
    addIndexedRows(db.path(), 50);
    const QByteArray hash = fileHash(db.path());
    // Something in the way of the copy: the compaction cannot write it.
    QVERIFY(QDir().mkdir(DatabaseMaintenance::compactCopyPath(db.path())));
    QFile blocker(DatabaseMaintenance::compactCopyPath(db.path()) + QStringLiteral("/keep"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    QPointer<Tdata_serv_tools> w = openTools(db);
    Drive::click(w, QStringLiteral("Compact"));
    // The error's text in a message box, then in the error box; the buttons stay disabled.
    QCOMPARE(prompts.shown().size(), 2);
    QVERIFY(prompts.shown().at(0).startsWith(QStringLiteral("message: ")));
    QVERIFY(prompts.shown().at(1).startsWith(QStringLiteral("error: ")));
    QVERIFY(!Drive::button(w, QStringLiteral("Compact"))->isEnabled());
    QVERIFY(!Drive::button(w, QStringLiteral("Repair"))->isEnabled());
    QCOMPARE(fileHash(db.path()), hash);
    QCOMPARE(integrity(db.path()), QStringList{QStringLiteral("ok")});
    w->close();
}

// Another copy of the program that has the file open but idle holds no lock, so compaction
// runs; what that copy writes afterwards must land in the compacted file, not in a replaced one.
void DatabaseToolsTest::compactKeepsWritesOfAnIdleOtherCopy()
{
    SKIP_ON_SERVER("the engine's repair and compaction of the file");
    TempDatabase db;
    ScriptedPrompts prompts;
    addIndexedRows(db.path(), 200);
    {
        Connection c(QStringLiteral("t_holes"));
        c.open(db.path());
        c.execWrite(QStringLiteral("delete from t_check where rowid % 2 = 0"));
    }
    OtherProcess other(db.path());
    if (!other.started())
        QSKIP("sqlite3 program not available");
    QVERIFY(other.run("commit;", "idle"));

    QPointer<Tdata_serv_tools> w = openTools(db);
    Drive::click(w, QStringLiteral("Compact"));
    QCOMPARE(prompts.shown(), QStringList{QStringLiteral("info: เสร็จแล้ว ...")});
    w->close();

    QVERIFY(other.run("insert into t_check values ('late', 'x');", "written"));
    Connection c(QStringLiteral("t_after"));
    c.open(db.path());
    QCOMPARE(c.scalar(QStringLiteral("select count(*) from t_check where code = 'late'")).toInt(), 1);
    QCOMPARE(c.scalar(QStringLiteral("select count(*) from t_check")).toInt(), 101);
}

void DatabaseToolsTest::refusedWhileFileInUse_data()
{
    QTest::addColumn<QString>("holder");
    QTest::addColumn<QString>("tool");
    for (const char *tool : {"Repair", "Compact"}) {
        QTest::newRow(qPrintable(QStringLiteral("another window, %1").arg(tool))) << "window" << tool;
        QTest::newRow(qPrintable(QStringLiteral("another program, %1").arg(tool))) << "process" << tool;
    }
}

void DatabaseToolsTest::refusedWhileFileInUse()
{
    SKIP_ON_SERVER("the engine's repair and compaction of the file");
    QFETCH(QString, holder);
    QFETCH(QString, tool);
    TempDatabase db;
    ScriptedPrompts prompts;
    addIndexedRows(db.path(), 100);
    {
        Connection c(QStringLiteral("t_free"));
        c.open(db.path());
        c.execWrite(QStringLiteral("delete from t_check where rowid % 2 = 0")); // something to compact
    }
    if (tool == QLatin1String("Repair"))
        damageIndex(db.path()); // something to repair
    const QByteArray hash = fileHash(db.path());

    std::unique_ptr<Connection> window;
    std::unique_ptr<OtherProcess> other;
    if (holder == QLatin1String("window")) {
        // An idle connection of another window holds no lock, but has the file open.
        window = std::make_unique<Connection>(QStringLiteral("d_his"));
        window->open(db.path());
        QCOMPARE(DatabaseMaintenance::connectionsOpenOn(db.path()), QStringList{QStringLiteral("d_his")});
    } else {
        other = std::make_unique<OtherProcess>(db.path());
        if (!other->holdsLock())
            QSKIP("the sqlite3 program is not available to play another copy");
    }

    QPointer<Tdata_serv_tools> w = openTools(db);
    Drive::click(w, tool);
    QCOMPARE(prompts.shown().size(), 1);
    QVERIFY(prompts.shown().first().startsWith(QStringLiteral("error: ")));
    QVERIFY(prompts.texts().first().contains(QStringLiteral("กำลังใช้ฐานข้อมูลอยู่")));
    QCOMPARE(fileHash(db.path()), hash);
    QVERIFY(!QFileInfo::exists(DatabaseMaintenance::compactCopyPath(db.path())));
    // Nothing was done, so the user may try again once the file is free.
    QVERIFY(Drive::button(w, tool)->isEnabled());

    window.reset();
    other.reset();
    prompts.clear();
    Drive::click(w, tool);
    QVERIFY(!prompts.texts().join('\n').contains(QStringLiteral("กำลังใช้ฐานข้อมูลอยู่")));
    QVERIFY(fileHash(db.path()) != hash);
    QCOMPARE(integrity(db.path()), QStringList{QStringLiteral("ok")});
    w->close();
}

void DatabaseToolsTest::choiceWindowTestsAndSavesFolder()
{
    TempDatabase db;
    TempDatabase other; // the folder the user switches to; now the process database
    ScriptedPrompts prompts;
    AppSettings::setDatabaseFolder(db.folder());
    Drive::writeFile(db.folder() + AppSettings::appPathFileName, (db.folder() + QStringLiteral("\r\n")).toUtf8());
    // Inside a frame, as from the menu.
    QMdiArea frame;
    frame.resize(800, 600);
    frame.show();
    WindowHost::setArea(&frame);
    const auto restore = qScopeGuard([] { WindowHost::setArea(nullptr); });

    QPointer<TRef_Database> w = new TRef_Database;
    WindowHost::open(w);
    auto *box = w->findChild<QPlainTextEdit *>(QStringLiteral("folderBox"));
    auto *result = w->findChild<QLabel *>(QStringLiteral("resultLabel"));
    QCOMPARE(AppSettings::databasePath(), db.path());
    QVERIFY(!result->isVisible());

    // The settings row is there: the file answers, and the child window grows to show it.
    Drive::click(w, QStringLiteral("ทดสอบการติดต่อ"));
    QVERIFY(result->isVisible());
    QCOMPARE(result->text(), QStringLiteral("ติดต่อได้ ..."));
    auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    QVERIFY(sub);
    QVERIFY(sub->contentsRect().contains(w->geometry()));

    // A database whose establishment table is empty does not.
    {
        Connection c(QStringLiteral("t_empty"));
        c.open(other.path());
        c.execWrite(QStringLiteral("delete from norimsys"));
    }
    box->setPlainText(other.folder());
    Drive::click(w, QStringLiteral("ทดสอบการติดต่อ"));
    QCOMPARE(result->text(), QStringLiteral("ติดต่อไม่ได้ ..."));
    QCOMPARE(AppSettings::databasePath(), other.path());

    Drive::click(w, QStringLiteral("ใช้ค่า Default"));
    QCOMPARE(box->toPlainText(), TRef_Database::defaultFolder());
    QCOMPARE(AppSettings::databasePath(), TRef_Database::defaultFolder() + QStringLiteral("dat_serv50.abs"));

    box->setPlainText(other.folder() + QStringLiteral("\n"));
    Drive::click(w, QStringLiteral("บันทึกเข้าระบบ"));
    QTRY_VERIFY(w.isNull());
    QFile f(db.folder() + AppSettings::appPathFileName);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(f.readAll()), other.folder()); // one folder, no line break
    QVERIFY(prompts.shown().isEmpty());
}

void DatabaseToolsTest::choiceWindowNeverCreatesFiles()
{
    TempDatabase db;
    ScriptedPrompts prompts;
    Drive::writeFile(db.folder() + AppSettings::appPathFileName, db.folder().toUtf8());
    QTemporaryDir empty;
    QPointer<TRef_Database> w = new TRef_Database;
    WindowHost::open(w);
    w->findChild<QPlainTextEdit *>(QStringLiteral("folderBox"))->setPlainText(empty.path());
    Drive::click(w, QStringLiteral("ทดสอบการติดต่อ"));
    QCOMPARE(prompts.shown().size(), 1);
    QVERIFY(prompts.shown().first().startsWith(QStringLiteral("error: ")));
    QVERIFY(!w->findChild<QLabel *>(QStringLiteral("resultLabel"))->isVisible());
    QVERIFY(QDir(empty.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    w->close();
}

RODANZA_TEST(DatabaseToolsTest)
#include "DatabaseToolsTest.moc"
