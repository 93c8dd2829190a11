/*
 * Tests the database tools window (Repair, Compact) and the database choice window. Each test
 * builds a temporary database and fills or damages it with the helpers here; some helpers write
 * rows through Connection, others overwrite bytes of chosen pages directly in the file. The test
 * then opens the window through WindowHost and clicks a button with Drive. It checks the prompts
 * that ScriptedPrompts recorded, the file's hash and integrity check, and the rows read back.
 * OtherProcess stands in for a second copy of the program by keeping an sqlite3 shell open on the
 * same file, and most repair and compaction tests skip on the server engine.
 */
#include "ScriptedPrompts.h"
#include "TempDatabase.h"
#include "TestMain.h"
#include "WindowDriving.h"

#include "app/TRef_Database.h"
#include "app/Tdata_serv_tools.h"
#include "ui/WindowHost.h"
#include "data/AppSettings.h"
#include "data/Connection.h"
#include "data/OperationsLog.h"
#include "data/DatabaseMaintenance.h"
#include "data/Schema.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopeGuard>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {
// SHA-256 of the whole file, or an empty array when it cannot be opened. Tests compare hashes
// taken before and after a click to show that a tool left the file byte for byte as it was.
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
    // t_check is created here, outside the schema, so the tests can find its index by name in
    // sqlite_master and dbstat.
    Connection c(QStringLiteral("t_rows"));
    c.open(path);
    c.exec(QStringLiteral("create table t_check (code text, note text)")).finish();
    c.exec(QStringLiteral("create index t_check_code on t_check (code)")).finish();
    Transaction t(c);
    // Codes are padded to three digits, so i = 25 gives "key025", which damageIndex searches for;
    // the 200-character note makes each row large enough to spread the table over many pages.
    for (int i = 1; i <= count; ++i)
        c.execWrite(QStringLiteral("insert into t_check values (:c, :n)"),
                    {{QStringLiteral("c"), QStringLiteral("key%1").arg(i, 3, 10, QLatin1Char('0'))},
                     {QStringLiteral("n"), QString(200, QLatin1Char('x'))}});
    // The establishment name, read back from the window after a tool has run to show that the
    // file's content survived.
    c.execWrite(QStringLiteral("update norimsys set of_name = 'กองยานพาหนะ'"));
    t.commit();
}

// Damages the index: one key in the index page no longer matches its row.
void damageIndex(const QString &path)
{
    int root = 0, pageSize = 0;
    {
        // The connection lives in its own scope so that it is closed before the file is written
        // behind the engine's back.
        Connection c(QStringLiteral("t_root"));
        c.open(path);
        root = c.scalar(QStringLiteral("select rootpage from sqlite_master where name = 't_check_code'")).toInt();
        pageSize = c.scalar(QStringLiteral("PRAGMA page_size")).toInt();
    }
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    // Pages are numbered from 1, so page n begins at (n - 1) × page size; root 5 with 4096-byte
    // pages begins at byte 16384.
    const qint64 start = qint64(root - 1) * pageSize;
    f.seek(start);
    QByteArray page = f.read(pageSize);
    // The key must lie in the index's root page; with fewer than 25 rows there is no "key025" and
    // the check below fails.
    const int at = page.indexOf("key025");
    QVERIFY(at >= 0);
    f.seek(start + at);
    // The new key has the same length as the old one, so no other byte of the page moves and the
    // page stays readable, but the entry no longer matches the row it points to.
    f.write("kez025");
}

// A working database with many rows in several tables: usage log, parts and dispensing rows.
void addWorkingRows(const QString &path)
{
    Connection c(QStringLiteral("t_work"));
    c.open(path);
    Transaction t(c);
    // 3000 usage rows with PRO_NO cycling through 97 values and remarks of 60 to 109 characters,
    // so that rows spread over many leaf pages.
    for (int i = 1; i <= 3000; ++i)
        Schema::insertRow(c, QStringLiteral("use"),
                          {{"PRO_NO", QStringLiteral("กท-%1").arg(i % 97)}, {"USE_DATE", QStringLiteral("03/04/2567")},
                           {"USE_FOR", QStringLiteral("ส่งเอกสาร %1").arg(i)}, {"USE_REM", QString(60 + i % 50, QChar(0x0E01 + i % 40))}});
    // Part numbers run from P00001 to P01500; they are the keys that tableRows uses for this
    // table.
    for (int i = 1; i <= 1500; ++i)
        Schema::insertRow(c, QStringLiteral("product"),
                          {{"PRO_NO", QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0'))},
                           {"PRO_NAME", QStringLiteral("อะไหล่ชิ้นที่ %1").arg(i)}, {"PRO_SPRICE", i * 1.25}});
    for (int i = 1; i <= 1500; ++i)
        Schema::insertRow(c, QStringLiteral("fuel"),
                          {{"FUEL_NO", QStringLiteral("%1").arg(i % 9)}, {"FUEL_DATE", QStringLiteral("05/06/2567")},
                           {"FUEL_FOR", QStringLiteral("เติมน้ำมันรอบที่ %1").arg(i)}, {"FUEL_COUNT", 20.5 + i}});
    // The same establishment name as addIndexedRows, checked after the salvage.
    c.execWrite(QStringLiteral("update norimsys set of_name = 'กองยานพาหนะ'"));
    t.commit();
}

// Every row of a table as text, by its key.
QMap<QString, QString> tableRows(const QString &path, const QString &table, const QString &key)
{
    Connection c(QStringLiteral("t_rows"));
    c.open(path);
    QMap<QString, QString> out;
    // Each row becomes its column values joined by '|'. A later row with the same key replaces an
    // earlier one in the map, so the key column must be unique.
    for (const auto &r : c.rows(QStringLiteral("select * from %1").arg(table))) {
        QStringList values;
        for (int i = 0; i < r.count(); ++i)
            values << r.value(i).toString();
        out.insert(r.value(key).toString(), values.join(QLatin1Char('|')));
    }
    return out;
}

// Writes garbage over the leaf pages given (table or index name, which of its leaves); gives how
// many rows those pages held, by table.
QMap<QString, int> overwriteLeaves(const QString &path, const QVector<QPair<QString, int>> &leaves)
{
    QVector<int> pages;
    QMap<QString, int> rows;
    int size = 0;
    {
        Connection c(QStringLiteral("t_pages"));
        c.open(path);
        size = c.scalar(QStringLiteral("PRAGMA page_size")).toInt();
        for (const auto &[name, nth] : leaves) {
            // dbstat lists one row per page; this picks the nth leaf in page order of the named
            // table or index, its cell count, and whether the name is a table or an index.
            const auto r = c.rows(QStringLiteral("select pageno, ncell, (select type from sqlite_master where "
                                                 "sqlite_master.name = dbstat.name) from dbstat "
                                                 "where name = :n and pagetype = 'leaf' order by pageno limit 1 offset :k"),
                                  {{QStringLiteral("n"), name}, {QStringLiteral("k"), nth}});
            // A missing leaf returns an empty map before any byte is written, so a bad request
            // leaves the file untouched.
            if (r.isEmpty())
                return {};
            pages << r.first().value(0).toInt();
            // Only table leaves count lost rows, and two leaves of the same table add up: leaves 5
            // and 40 of "use" give one total.
            if (r.first().value(2).toString() == QLatin1String("table"))
                rows[name] += r.first().value(1).toInt();
        }
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return {};
    // A fixed seed writes the same garbage on every run, so a failure can be repeated.
    QRandomGenerator gen(2567);
    for (int page : pages) {
        QByteArray junk(size, '\0');
        for (char &ch : junk)
            ch = char(gen.bounded(256));
        junk[0] = char(0xff); // no kind of page starts so: the engine sees the damage at once
        // Uses the same 1-based page offset as damageIndex.
        f.seek(qint64(page - 1) * size);
        f.write(junk);
    }
    return rows;
}

// Gives the integrity check's lines, which are just "ok" for a sound file.
QStringList integrity(const QString &path)
{
    Connection c(QStringLiteral("t_integrity"));
    c.open(path);
    QStringList out;
    // A file damaged badly enough makes the check itself throw; the error text then becomes the
    // only line, so a comparison with "ok" still fails as it should.
    try {
        for (const auto &r : c.rows(QStringLiteral("PRAGMA integrity_check")))
            out << r.value(0).toString();
    } catch (const DbError &e) {
        out << e.text();
    }
    return out;
}

Tdata_serv_tools *openTools(const TempDatabase &db)
{
    // The database folder's app_path.txt names the folder itself, so the tools window, which reads
    // it, works on this test database.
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
        // Without the sqlite3 program the process never starts: started() and holdsLock() are then
        // false, and the callers skip.
        const QString sqlite = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
        if (sqlite.isEmpty())
            return;
        m_proc.start(sqlite, {path});
        m_proc.waitForStarted();
        // An open read transaction keeps a shared lock on the file until a later commit. The
        // constructor waits, up to five seconds between outputs, until the select's "locked" text
        // appears.
        m_proc.write("begin; select 'locked', count(*) from sqlite_master;\n");
        while (m_proc.waitForReadyRead(5000)) {
            m_out += m_proc.readAllStandardOutput();
            if (m_out.contains("locked"))
                break;
        }
    }
    ~OtherProcess()
    {
        // Closing standard input ends the shell, which releases any lock it still holds.
        m_proc.closeWriteChannel();
        m_proc.waitForFinished(5000);
    }
    // Tells only whether the lock was taken at start. The output collected so far still contains
    // "locked" after a later run("commit;").
    bool holdsLock() const { return m_out.contains("locked"); }
    bool started() const { return m_proc.state() == QProcess::Running; }
    // Runs statements and waits for the marker they print.
    bool run(const QByteArray &statements, const QByteArray &marker)
    {
        // The marker select is added after the statements, so seeing its output shows the
        // statements before it ran. The method gives false once five seconds pass with no new
        // output.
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

// One slot for each behaviour of the tools and choice windows; a _data slot supplies the rows of
// the test with the same name.
class DatabaseToolsTest : public QObject
{
    Q_OBJECT
private slots:
    void repairReportsDamageAndMendsIndexes();
    void repairOfSoundFileSaysDone();
    void repairSalvagesReadableRowsOfDamagedPages();
    void repairReachesLeavesUnderADamagedInteriorPage();
    void toolsWorkOnTheOpenDatabase();
    void compactKeepsEveryRow();
    void failedCompactKeepsOriginal();
    void compactKeepsWritesOfAnIdleOtherCopy();
    void refusedWhileFileInUse_data();
    void refusedWhileFileInUse();
    void choiceWindowTestsAndSavesFolder();
    void choiceWindowNeverCreatesFiles();
    void choiceWindowRefusesANewerFile();
    void toolsLeaveAFileNotOurs_data();
    void toolsLeaveAFileNotOurs();
};

void DatabaseToolsTest::repairReportsDamageAndMendsIndexes()
{
    // Damage and repair of pages apply only to the file engine.
    SKIP_ON_SERVER("the engine's repair and compaction of the file");
    TempDatabase db;
    ScriptedPrompts prompts;
    addIndexedRows(db.path(), 60);
    damageIndex(db.path());
    // Confirms the damage is visible before the repair, so the "ok" later shows what the repair
    // did.
    QVERIFY(integrity(db.path()) != QStringList{QStringLiteral("ok")});

    QPointer<Tdata_serv_tools> w = openTools(db);
    Drive::click(w, QStringLiteral("Repair"));
    // The log, shown in an error box and then in a plain message box.
    QCOMPARE(prompts.shown().size(), 2);
    QVERIFY(prompts.shown().at(0).startsWith(QStringLiteral("error: ")));
    QVERIFY(prompts.shown().at(1).startsWith(QStringLiteral("message: ")));
    // Both boxes must show the same log text.
    QCOMPARE(prompts.texts().at(0), prompts.texts().at(1));
    QVERIFY(prompts.texts().at(0).contains(QStringLiteral("missing from index t_check_code")));
    QVERIFY(prompts.texts().at(0).contains(QStringLiteral("สร้างดัชนีใหม่แล้ว ตรวจซ้ำไม่พบปัญหา")));
    QCOMPARE(integrity(db.path()), QStringList{QStringLiteral("ok")});
    // Neither a journal nor a compaction copy may remain once the repair is done.
    QCOMPARE(QDir(db.folder()).entryList({QStringLiteral("*-journal"), QStringLiteral("*.compact*")}), QStringList());
    QCOMPARE(Drive::box(w, QStringLiteral("สถานประกอบการ"))->text(), QStringLiteral("กองยานพาหนะ"));
    // After a successful repair both buttons are enabled again.
    QVERIFY(Drive::button(w, QStringLiteral("Repair"))->isEnabled());
    QVERIFY(Drive::button(w, QStringLiteral("Compact"))->isEnabled());
    w->close();
}

void DatabaseToolsTest::repairOfSoundFileSaysDone()
{
    SKIP_ON_SERVER("the engine's repair and compaction of the file");
    TempDatabase db;
    ScriptedPrompts prompts;
    // Only five rows and no damage, so the repair finds nothing to mend.
    addIndexedRows(db.path(), 5);
    // Repair resets the path from app_path.txt of the database folder.
    AppSettings::setDatabasePath(QStringLiteral("/elsewhere/dat_serv50.abs"));
    QPointer<Tdata_serv_tools> w = openTools(db);
    Drive::click(w, QStringLiteral("Repair"));
    // A sound file produces a single info prompt and no log boxes.
    QCOMPARE(prompts.shown(), QStringList{QStringLiteral("info: เสร็จแล้ว ...")});
    QCOMPARE(AppSettings::databasePath(), db.path());
    auto *done = w->findChild<QTreeWidget *>(QStringLiteral("operationsList"));
    // The repair is still recorded as the one operation in the window's list.
    QVERIFY(done && done->topLevelItemCount() == 1);
    QCOMPARE(done->topLevelItem(0)->text(1), QStringLiteral("ตรวจซ่อม"));
    w->close();
}

void DatabaseToolsTest::repairSalvagesReadableRowsOfDamagedPages()
{
    SKIP_ON_SERVER("the engine's repair of the file's damaged pages");
    TempDatabase db;
    ScriptedPrompts prompts;
    addWorkingRows(db.path());
    // Rows keyed by their autonumber or code, taken before the damage for comparison after the
    // salvage.
    const auto useBefore = tableRows(db.path(), QStringLiteral("use"), QStringLiteral("USE_AUTO"));
    const auto partsBefore = tableRows(db.path(), QStringLiteral("product"), QStringLiteral("PRO_NO"));
    const auto fuelBefore = tableRows(db.path(), QStringLiteral("fuel"), QStringLiteral("FUEL_AUTO"));
    const auto usersBefore = tableRows(db.path(), QStringLiteral("market"), QStringLiteral("USRNAME"));
    // Two stretches of the usage log, one page each of parts and dispensing, and an index page.
    const QMap<QString, int> lost = overwriteLeaves(
        db.path(), {{QStringLiteral("use"), 5}, {QStringLiteral("use"), 40}, {QStringLiteral("product"), 3},
                    {QStringLiteral("fuel"), 7}, {QStringLiteral("use_pro_date"), 2}});
    // QMap keys come out sorted. use_pro_date is absent because index leaves are not counted.
    QCOMPARE(lost.keys(), (QStringList{"fuel", "product", "use"}));
    QVERIFY(integrity(db.path()) != QStringList{QStringLiteral("ok")});
    // Hash of the damaged file, which must match the copy the repair keeps aside.
    const QByteArray damaged = fileHash(db.path());

    QPointer<Tdata_serv_tools> w = openTools(db);
    Drive::click(w, QStringLiteral("Repair"));
    QCOMPARE(prompts.shown().size(), 2);
    const QString log = prompts.texts().at(0);
    QVERIFY2(log.contains(QStringLiteral("กู้ข้อมูลที่ยังอ่านได้ลงแฟ้มใหม่แล้ว")), qPrintable(log));

    // Sound, with every row of the readable pages back as it was, and nothing else.
    QCOMPARE(integrity(db.path()), QStringList{QStringLiteral("ok")});
    const auto useAfter = tableRows(db.path(), QStringLiteral("use"), QStringLiteral("USE_AUTO"));
    const auto partsAfter = tableRows(db.path(), QStringLiteral("product"), QStringLiteral("PRO_NO"));
    const auto fuelAfter = tableRows(db.path(), QStringLiteral("fuel"), QStringLiteral("FUEL_AUTO"));
    // Each table ends up short by exactly the cells that its overwritten leaves held, no more.
    QCOMPARE(useAfter.size(), useBefore.size() - lost.value("use"));
    QCOMPARE(partsAfter.size(), partsBefore.size() - lost.value("product"));
    QCOMPARE(fuelAfter.size(), fuelBefore.size() - lost.value("fuel"));
    for (auto it = useAfter.cbegin(); it != useAfter.cend(); ++it)
        QCOMPARE(it.value(), useBefore.value(it.key()));
    for (auto it = partsAfter.cbegin(); it != partsAfter.cend(); ++it)
        QCOMPARE(it.value().section('|', 1), partsBefore.value(it.key()).section('|', 1));
    for (auto it = fuelAfter.cbegin(); it != fuelAfter.cend(); ++it)
        QCOMPARE(it.value(), fuelBefore.value(it.key()));
    // The users' table was not touched, so it must come back whole.
    QCOMPARE(tableRows(db.path(), QStringLiteral("market"), QStringLiteral("USRNAME")), usersBefore);
    QVERIFY(log.contains(QStringLiteral("   use  %1 รายการ").arg(useAfter.size())));
    QVERIFY(log.contains(QStringLiteral("   product  %1 รายการ").arg(partsAfter.size())));

    // The damaged file is kept beside it, as it was, under a dated name given in the log.
    const QStringList kept = QDir(db.folder()).entryList({QStringLiteral("dat_serv50-damaged-*.abs")});
    QCOMPARE(kept.size(), 1);
    QCOMPARE(fileHash(db.folder() + kept.first()), damaged);
    QVERIFY(log.contains(kept.first()));
    // The salvage leaves no work file or journal behind.
    QCOMPARE(QDir(db.folder()).entryList({QStringLiteral("*.salvage*"), QStringLiteral("*-journal")}), QStringList());
    // New rows take numbers after the ones the file had given out.
    {
        Connection c(QStringLiteral("t_next"));
        c.open(db.path());
        Schema::insertRow(c, QStringLiteral("use"), {{"PRO_NO", QStringLiteral("new")}});
        // Numbering continues past the highest number given out before the repair: 3000 rows were
        // added, so the next row is 3001.
        QCOMPARE(c.scalar(QStringLiteral("select max(use_auto) from use")).toInt(), 3001);
    }
    QCOMPARE(Drive::box(w, QStringLiteral("สถานประกอบการ"))->text(), QStringLiteral("กองยานพาหนะ"));
    w->close();
}

// The dispensing log deep enough for a tree of three levels; one interior page below the root
// is overwritten, every leaf stays whole: every row comes back.
void DatabaseToolsTest::repairReachesLeavesUnderADamagedInteriorPage()
{
    SKIP_ON_SERVER("the engine's repair of the file's damaged pages");
    TempDatabase db;
    ScriptedPrompts prompts;
    {
        Connection c(QStringLiteral("t_deep"));
        c.open(db.path());
        Transaction t(c);
        // 4000 rows of 150 to 219 characters each, enough for the fuel tree to reach three levels.
        for (int i = 1; i <= 4000; ++i)
            Schema::insertRow(c, QStringLiteral("fuel"),
                              {{"FUEL_NO", QStringLiteral("%1").arg(i % 9)}, {"FUEL_DATE", QStringLiteral("05/06/2567")},
                               {"FUEL_FOR", QStringLiteral("เติมน้ำมันรอบที่ %1 ").arg(i) + QString(150 + i % 70, QChar(0x0E01 + i % 40))},
                               {"FUEL_COUNT", 20.5 + i}});
        // A row removed leaves its number unused, and a freed page on the free list.
        c.execWrite(QStringLiteral("delete from fuel where fuel_auto between 2001 and 2040"));
        t.commit();
    }
    const auto before = tableRows(db.path(), QStringLiteral("fuel"), QStringLiteral("FUEL_AUTO"));
    int page = 0, size = 0;
    {
        Connection c(QStringLiteral("t_inner"));
        c.open(db.path());
        size = c.scalar(QStringLiteral("PRAGMA page_size")).toInt();
        // In dbstat the root page's path is '/', so this picks the lowest-numbered interior page
        // below the root.
        page = c.scalar(QStringLiteral("select pageno from dbstat where name = 'fuel' and pagetype = 'internal' "
                                       "and path <> '/' order by pageno limit 1")).toInt();
        // More than 100 leaves lie below that page, so a repair that only follows the tree from
        // the root would lose their rows.
        QCOMPARE(c.scalar(QStringLiteral("select count(*) from dbstat where name = 'fuel' and pagetype = 'leaf' "
                                         "and path like (select path from dbstat where pageno = :p) || '%'"),
                          {{QStringLiteral("p"), page}}).toInt() > 100, true);
    }
    QVERIFY(page > 0);
    {
        QFile f(db.path());
        QVERIFY(f.open(QIODevice::ReadWrite));
        QByteArray junk(size, '\0');
        QRandomGenerator gen(2568);
        for (char &ch : junk)
            ch = char(gen.bounded(256));
        // The first byte is made invalid, as in overwriteLeaves, so the engine rejects the page.
        junk[0] = char(0xff);
        f.seek(qint64(page - 1) * size);
        f.write(junk);
    }
    QVERIFY(integrity(db.path()) != QStringList{QStringLiteral("ok")});

    QPointer<Tdata_serv_tools> w = openTools(db);
    Drive::click(w, QStringLiteral("Repair"));
    QCOMPARE(prompts.shown().size(), 2);
    QVERIFY2(prompts.texts().at(0).contains(QStringLiteral("กู้ข้อมูลที่ยังอ่านได้ลงแฟ้มใหม่แล้ว")), qPrintable(prompts.texts().at(0)));
    QCOMPARE(integrity(db.path()), QStringList{QStringLiteral("ok")});
    const auto after = tableRows(db.path(), QStringLiteral("fuel"), QStringLiteral("FUEL_AUTO"));
    QCOMPARE(after.size(), before.size());
    // Every leaf stayed whole, so the salvage must bring back every row, each one equal to the row
    // before the damage.
    QCOMPARE(after, before);
    QVERIFY(prompts.texts().at(0).contains(QStringLiteral("   fuel  3960 รายการ")));
    w->close();
}

// A workstation whose own app_path.txt names the shared folder, which holds an app_path.txt
// naming yet another folder (copied from elsewhere): the tools and the choice stay with the
// database the program opened.
void DatabaseToolsTest::toolsWorkOnTheOpenDatabase()
{
    SKIP_ON_SERVER("compaction of the file");
    TempDatabase shared;
    TempDatabase stale;
    ScriptedPrompts prompts;
    QTemporaryDir workstation;
    // The workstation points at the shared folder, while the shared folder points at the stale
    // one.
    Drive::writeFile(workstation.filePath(AppSettings::appPathFileName), shared.folder().toUtf8());
    Drive::writeFile(shared.folder() + AppSettings::appPathFileName, stale.folder().toUtf8());
    // Both files get the same holes, so compacting either of them would change it; only the hashes
    // show which file was worked on.
    for (const QString &path : {shared.path(), stale.path()}) {
        addIndexedRows(path, 300);
        Connection c(QStringLiteral("t_holes"));
        c.open(path);
        c.execWrite(QStringLiteral("delete from t_check where rowid % 2 = 0"));
    }
    const qint64 sharedSize = QFileInfo(shared.path()).size();
    const QByteArray staleHash = fileHash(stale.path());

    // The main window reads the workstation's app_path.txt, which makes the shared file the open
    // database.
    TPservice main(workstation.path());
    main.show();
    QCOMPARE(AppSettings::databasePath(), shared.path());
    auto *tools = new Tdata_serv_tools;
    WindowHost::open(tools);
    Drive::click(tools, QStringLiteral("Compact"));
    QCOMPARE(prompts.shown(), QStringList{QStringLiteral("info: เสร็จแล้ว ...")});
    QVERIFY(QFileInfo(shared.path()).size() < sharedSize);
    // The stale file, named only by the shared folder's app_path.txt, must be left byte for byte
    // as it was.
    QCOMPARE(fileHash(stale.path()), staleHash);
    QCOMPARE(AppSettings::databasePath(), shared.path());
    tools->close();

    // The choice shows and saves the file the start-up reads.
    const QByteArray sharedAppPath = Drive::readFile(shared.folder() + AppSettings::appPathFileName);
    QPointer<TRef_Database> choice = new TRef_Database;
    WindowHost::open(choice);
    auto *box = choice->findChild<QPlainTextEdit *>(QStringLiteral("folderBox"));
    QCOMPARE(box->toPlainText(), shared.folder());
    box->setPlainText(stale.folder());
    Drive::click(choice, QStringLiteral("บันทึกเข้าระบบ"));
    QTRY_VERIFY(choice.isNull());
    // The choice is saved to the workstation's file, which the start-up reads.
    QCOMPARE(Drive::readFile(workstation.filePath(AppSettings::appPathFileName)), stale.folder().toUtf8());
    QCOMPARE(Drive::readFile(shared.folder() + AppSettings::appPathFileName), sharedAppPath);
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
        // Deleting every other row leaves free pages for the compaction to remove.
        c.execWrite(QStringLiteral("delete from t_check where rowid % 2 = 0"));
        for (const auto &r : c.rows(QStringLiteral("select code from t_check order by code")))
            before << r.value(0).toString();
    }
    const qint64 sizeBefore = QFileInfo(db.path()).size();

    QPointer<Tdata_serv_tools> w = openTools(db);
    Drive::click(w, QStringLiteral("Compact"));
    QCOMPARE(prompts.shown(), QStringList{QStringLiteral("info: เสร็จแล้ว ...")});
    // The file must shrink, and no journal or compaction copy may remain.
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
    // Recorded, with who did it, and shown in the window at once.
    auto *done = w->findChild<QTreeWidget *>(QStringLiteral("operationsList"));
    QVERIFY(done);
    QCOMPARE(done->topLevelItemCount(), 1);
    QCOMPARE(done->topLevelItem(0)->text(1), QStringLiteral("บีบอัดแฟ้ม"));
    QCOMPARE(done->topLevelItem(0)->text(2), OperationsLog::systemUser());
    // Column 4 shows only the file's name, not its folder.
    QCOMPARE(done->topLevelItem(0)->text(4), QStringLiteral("dat_serv50.abs"));
    // With its two lists the window still fits a small screen.
    QVERIFY2(w->sizeHint().height() <= 768 - 60 && w->sizeHint().width() <= 1366,
             qPrintable(QStringLiteral("%1 x %2").arg(w->sizeHint().width()).arg(w->sizeHint().height())));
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
    // After the failure both buttons stay disabled.
    QVERIFY(!Drive::button(w, QStringLiteral("Compact"))->isEnabled());
    QVERIFY(!Drive::button(w, QStringLiteral("Repair"))->isEnabled());
    // The original must stay byte for byte as it was and pass the integrity check.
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
    // Without the sqlite3 program there is no second process, so the test skips.
    if (!other.started())
        QSKIP("sqlite3 program not available");
    // Committing ends the shell's read transaction: it keeps the file open but holds no lock, so
    // the compaction is not refused.
    QVERIFY(other.run("commit;", "idle"));

    QPointer<Tdata_serv_tools> w = openTools(db);
    Drive::click(w, QStringLiteral("Compact"));
    QCOMPARE(prompts.shown(), QStringList{QStringLiteral("info: เสร็จแล้ว ...")});
    w->close();

    // The write goes through the shell's already open handle after the compaction has finished.
    QVERIFY(other.run("insert into t_check values ('late', 'x');", "written"));
    Connection c(QStringLiteral("t_after"));
    c.open(db.path());
    QCOMPARE(c.scalar(QStringLiteral("select count(*) from t_check where code = 'late'")).toInt(), 1);
    // 200 rows minus the 100 with even rowids, plus the late one, gives 101.
    QCOMPARE(c.scalar(QStringLiteral("select count(*) from t_check")).toInt(), 101);
}

void DatabaseToolsTest::refusedWhileFileInUse_data()
{
    QTest::addColumn<QString>("holder");
    QTest::addColumn<QString>("tool");
    // Four rows: each tool facing another window's connection or another process.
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
        // The tools find the other window's connection by its name, even though it holds no lock.
        QCOMPARE(DatabaseMaintenance::connectionsOpenOn(db.path()), QStringList{QStringLiteral("d_his")});
    } else {
        other = std::make_unique<OtherProcess>(db.path());
        // holdsLock is false only when the shell could not be run or gave no answer.
        if (!other->holdsLock())
            QSKIP("the sqlite3 program is not available to play another copy");
    }

    QPointer<Tdata_serv_tools> w = openTools(db);
    Drive::click(w, tool);
    QCOMPARE(prompts.shown().size(), 1);
    QVERIFY(prompts.shown().first().startsWith(QStringLiteral("error: ")));
    QVERIFY(prompts.texts().first().contains(QStringLiteral("กำลังใช้ฐานข้อมูลอยู่")));
    QCOMPARE(fileHash(db.path()), hash);
    // A refusal must come before any compaction copy is created.
    QVERIFY(!QFileInfo::exists(DatabaseMaintenance::compactCopyPath(db.path())));
    // Nothing was done, so the user may try again once the file is free.
    QVERIFY(Drive::button(w, tool)->isEnabled());

    // Both holders are released; resetting an empty pointer does nothing.
    window.reset();
    other.reset();
    prompts.clear();
    Drive::click(w, tool);
    QVERIFY(!prompts.texts().join('\n').contains(QStringLiteral("กำลังใช้ฐานข้อมูลอยู่")));
    // Now the tool runs, so the file changes and still passes the integrity check.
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
    // The file is written with a trailing CRLF; the save at the end must write the folder back
    // without a line break.
    Drive::writeFile(db.folder() + AppSettings::appPathFileName, (db.folder() + QStringLiteral("\r\n")).toUtf8());
    // Inside a frame, as from the menu.
    QMdiArea frame;
    frame.resize(800, 600);
    frame.show();
    WindowHost::setArea(&frame);
    // The guard clears the frame on every exit from the test, including a failed check.
    const auto restore = qScopeGuard([] { WindowHost::setArea(nullptr); });

    QPointer<TRef_Database> w = new TRef_Database;
    WindowHost::open(w);
    auto *box = w->findChild<QPlainTextEdit *>(QStringLiteral("folderBox"));
    auto *result = w->findChild<QLabel *>(QStringLiteral("resultLabel"));
    // Opening the window sets the database path from the configured folder.
    QCOMPARE(AppSettings::databasePath(), db.path());
    QVERIFY(!result->isVisible());

    // The settings row is there: the file answers, and the child window grows to show it.
    Drive::click(w, QStringLiteral("ทดสอบการติดต่อ"));
    QVERIFY(result->isVisible());
    QCOMPARE(result->text(), QStringLiteral("ติดต่อได้ ..."));
    auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    QVERIFY(sub);
    // The child window has grown so that the window with the shown result fits inside its frame.
    QVERIFY(sub->contentsRect().contains(w->geometry()));

    // A database whose establishment table is empty does not.
    {
        Connection c(QStringLiteral("t_empty"));
        c.open(other.path());
        // Emptying the establishment table makes the test of the other folder report no
        // connection.
        c.execWrite(QStringLiteral("delete from norimsys"));
    }
    box->setPlainText(other.folder());
    Drive::click(w, QStringLiteral("ทดสอบการติดต่อ"));
    QCOMPARE(result->text(), QStringLiteral("ติดต่อไม่ได้ ..."));
    // Even though the test fails, the path moves to the folder that was tested.
    QCOMPARE(AppSettings::databasePath(), other.path());

    Drive::click(w, QStringLiteral("ใช้ค่า Default"));
    QCOMPARE(box->toPlainText(), TRef_Database::defaultFolder());
    QCOMPARE(AppSettings::databasePath(), TRef_Database::defaultFolder() + QStringLiteral("dat_serv50.abs"));

    // The trailing newline typed here must not reach the saved file.
    box->setPlainText(other.folder() + QStringLiteral("\n"));
    Drive::click(w, QStringLiteral("บันทึกเข้าระบบ"));
    // Saving closes the window; QTRY_VERIFY waits for it to go.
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
    // An empty folder holds no database, and testing it must not create one.
    w->findChild<QPlainTextEdit *>(QStringLiteral("folderBox"))->setPlainText(empty.path());
    Drive::click(w, QStringLiteral("ทดสอบการติดต่อ"));
    QCOMPARE(prompts.shown().size(), 1);
    QVERIFY(prompts.shown().first().startsWith(QStringLiteral("error: ")));
    QVERIFY(!w->findChild<QLabel *>(QStringLiteral("resultLabel"))->isVisible());
    QVERIFY(QDir(empty.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    w->close();
}

void DatabaseToolsTest::choiceWindowRefusesANewerFile()
{
    TempDatabase newer;
    TempDatabase db; // the database in use
    ScriptedPrompts prompts;
    Drive::writeFile(db.folder() + AppSettings::appPathFileName, db.folder().toUtf8());
    {
        Connection c(QStringLiteral("t_newer"));
        c.open(newer.path());
        // Stamping a version one above the current one makes the file look as if a newer program
        // had upgraded it.
        TempDatabase::stampVersion(c, Schema::currentVersion() + 1);
    }
    const QByteArray hash = fileHash(newer.path());
    QPointer<TRef_Database> w = new TRef_Database;
    WindowHost::open(w);
    QCOMPARE(AppSettings::databasePath(), db.path());
    w->findChild<QPlainTextEdit *>(QStringLiteral("folderBox"))->setPlainText(newer.folder());
    Drive::click(w, QStringLiteral("ทดสอบการติดต่อ"));
    QCOMPARE(w->findChild<QLabel *>(QStringLiteral("resultLabel"))->text(), QStringLiteral("ติดต่อไม่ได้ ..."));
    // The only prompt is the error naming the stamped version.
    QCOMPARE(prompts.shown(), QStringList{QStringLiteral("error: แฟ้มฐานข้อมูลนี้ถูกปรับเป็นรุ่น %1 โดยโปรแกรมรุ่นใหม่กว่า โปรแกรมนี้จึงเปิดใช้ไม่ได้ กรุณาใช้โปรแกรมรุ่นใหม่กว่า (ข้อมูลในแฟ้มไม่ถูกเปลี่ยนแปลง)").arg(Schema::currentVersion() + 1)});
    QCOMPARE(AppSettings::databasePath(), db.path()); // windows opened now stay with the database in use
    // Testing the newer file must leave it unchanged.
    QCOMPARE(fileHash(newer.path()), hash);
    w->close();
}

void DatabaseToolsTest::toolsLeaveAFileNotOurs_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("says");
    // The "says" column holds text that the single error prompt must contain.
    QTest::newRow("Compact, newer version") << "Compact" << "newer" << "รุ่นใหม่กว่า";
    QTest::newRow("Repair, another program's") << "Repair" << "foreign" << "โปรแกรมอื่น";
}

void DatabaseToolsTest::toolsLeaveAFileNotOurs()
{
    QFETCH(QString, tool);
    QFETCH(QString, fixture);
    QFETCH(QString, says);
    TempDatabase db;
    ScriptedPrompts prompts;
    addIndexedRows(db.path(), 100);
    {
        Connection c(QStringLiteral("t_fixture"));
        c.open(db.path());
        // On the server nothing is deleted; only the version stamp or the dropped table sets the
        // case apart.
        if (!c.isServer())
            c.execWrite(QStringLiteral("delete from t_check where rowid % 2 = 0")); // something to compact
        // A newer version stamp, or a missing users' table, makes the database one the tools must
        // leave alone.
        if (fixture == QLatin1String("newer"))
            TempDatabase::stampVersion(c, Schema::currentVersion() + 1);
        else
            c.exec(QStringLiteral("drop table market")).finish();
    }
    const QByteArray hash = fileHash(db.path());
    QPointer<Tdata_serv_tools> w = openTools(db);
    Drive::click(w, tool);
    QCOMPARE(prompts.shown().size(), 1);
    QVERIFY(prompts.shown().first().startsWith(QStringLiteral("error: ")));
    QVERIFY2(prompts.texts().first().contains(says), qPrintable(prompts.texts().first()));
    QCOMPARE(fileHash(db.path()), hash);
    // Nothing was done, so the button stays enabled.
    QVERIFY(Drive::button(w, tool)->isEnabled());
    w->close();
}

RODANZA_TEST(DatabaseToolsTest)
#include "DatabaseToolsTest.moc"
