#include "TempDatabase.h"
#include "TestMain.h"

#include "data/AppSettings.h"
#include "data/Connection.h"
#include "data/DatabaseBackup.h"
#include "data/DatabaseMaintenance.h"
#include "data/OperationsLog.h"
#include "data/Schema.h"

#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTest>

// Backups beside the database: a consistent copy named by its time, checked before it counts,
// the newest good ones of the last days, weeks and months kept; a restore that checks the
// backup first, keeps what it replaces, and gives back the backup's rows.
class DatabaseBackupTest : public QObject
{
    Q_OBJECT
private slots:
    void backupsAreNamedListedAndPruned();
    void retentionKeepsDaysWeeksAndMonths();
    void damagedFileKeepsARestorableCopy();
    void backupIsFollowedAndStopped();
    void restoreGivesBackTheBackupsRows();
    void badBackupIsRefusedWithNothingReplaced_data();
    void badBackupIsRefusedWithNothingReplaced();
    void restoreWaitsForTheDatabaseToBeFree();
    void restoreReplacesAFileTooDamagedToOpen();
};

namespace {

void addUses(int from, int count)
{
    Connection c(QStringLiteral("t_uses"));
    c.openProcessDatabase();
    Transaction t(c);
    for (int i = from; i < from + count; ++i)
        Schema::insertRow(c, QStringLiteral("use"),
                          {{"PRO_NO", QStringLiteral("V%1").arg(i)}, {"USE_DATE", QStringLiteral("01/02/2567")},
                           {"USE_REM", QString(120, QChar(0x0E01 + i % 40))}});
    t.commit();
}

// Rows of every table of the program but the operations log, which records the restore too.
QMap<QString, qint64> rowCounts()
{
    Connection c(QStringLiteral("t_counts"));
    c.openProcessDatabase();
    QMap<QString, qint64> out;
    for (const QString &t : Schema::tableNames())
        if (t != QLatin1String("ops_log"))
            out.insert(t, c.scalar(QStringLiteral("select count(*) from %1").arg(t)).toLongLong());
    return out;
}

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void overwrite(const QString &path, qint64 at, int size)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QByteArray junk(size, '\0');
    QRandomGenerator gen(7);
    for (char &ch : junk)
        ch = char(gen.bounded(256));
    f.seek(at);
    f.write(junk);
}

QStringList namesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

} // namespace

void DatabaseBackupTest::backupsAreNamedListedAndPruned()
{
    TempDatabase db;
    addUses(1, 50);
    const QString folder = DatabaseBackup::folderOf(db.folder());
    const QString suffix = db.isServer() ? QStringLiteral(".dump") : QStringLiteral(".abs");
    QDir().mkpath(folder);
    QFile unrelated(QDir(folder).filePath(QStringLiteral("notes.txt")));
    QVERIFY(unrelated.open(QIODevice::WriteOnly));
    unrelated.close();

    const QDateTime now(QDate(2026, 12, 13), QTime(21, 5, 9));
    const QString made = DatabaseBackup::make(db.folder(), now);
    QVERIFY(QFileInfo(made).fileName().endsWith(QStringLiteral("-20261213-210509") + suffix));
    // A second one of the same second gets its own name; a day keeps its newest.
    const QString again = DatabaseBackup::make(db.folder(), now);
    QVERIFY(again.endsWith(QStringLiteral("-20261213-210509-2") + suffix));
    const QVector<DatabaseBackup::Entry> list = DatabaseBackup::list(db.folder());
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.first().path, QFileInfo(again).absoluteFilePath());
    QVERIFY(!list.first().damaged);
    QVERIFY(namesIn(folder).contains(QStringLiteral("notes.txt")));
    QVERIFY(namesIn(folder).filter(QStringLiteral(".part")).isEmpty());
    QVERIFY(DatabaseBackup::madeOn(db.folder(), now.date()));
    QVERIFY(!DatabaseBackup::madeOn(db.folder(), now.date().addDays(-1)));
    QVERIFY(DatabaseBackup::failedNote(db.folder()).isEmpty());
}

void DatabaseBackupTest::retentionKeepsDaysWeeksAndMonths()
{
    TempDatabase db;
    const QString folder = DatabaseBackup::folderOf(db.folder());
    QDir().mkpath(folder);
    // Two a day for 400 days up to Sunday 13 December 2026, and a damaged one on each of the
    // last ten days: the damaged ones never take a good one's place.
    const QDate last(2026, 12, 13);
    const auto touch = [&](const QString &name) {
        QFile f(QDir(folder).filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
    };
    for (int back = 0; back < 400; ++back) {
        const QString day = last.addDays(-back).toString(QStringLiteral("yyyyMMdd"));
        touch(QStringLiteral("dat_serv50-%1-080000.abs").arg(day));
        touch(QStringLiteral("dat_serv50-%1-170000.abs").arg(day));
        if (back < 10)
            touch(QStringLiteral("dat_serv50-%1-180000-damaged.abs").arg(day));
    }
    DatabaseBackup::prune(db.folder(), DatabaseBackup::Retention{7, 4, 12, 3});

    QStringList good, damaged;
    for (const DatabaseBackup::Entry &e : DatabaseBackup::list(db.folder()))
        (e.damaged ? damaged : good) << e.made.toString(QStringLiteral("yyyyMMdd-HHmm"));
    QCOMPARE(damaged, (QStringList{"20261213-1800", "20261212-1800", "20261211-1800"}));
    // The newest of each of the last seven days, of the last four weeks (Monday to Sunday: 13
    // December is a Sunday) and of the last twelve months.
    QCOMPARE(good, (QStringList{"20261213-1700", "20261212-1700", "20261211-1700", "20261210-1700",
                                "20261209-1700", "20261208-1700", "20261207-1700", "20261206-1700",
                                "20261130-1700", "20261129-1700", "20261122-1700", "20261031-1700",
                                "20260930-1700", "20260831-1700", "20260731-1700", "20260630-1700",
                                "20260531-1700", "20260430-1700", "20260331-1700", "20260228-1700",
                                "20260131-1700"}));
}

// The file is damaged after a month of daily backups, and backed up every day for a month
// more: each of those copies fails its check, is kept under a name that says so and pushes out
// no good copy, and the newest good one still restores.
void DatabaseBackupTest::damagedFileKeepsARestorableCopy()
{
    SKIP_ON_SERVER("pages of the file");
    TempDatabase db;
    addUses(1, 400);
    const QDateTime first(QDate(2026, 9, 1), QTime(21, 0));
    for (int day = 0; day < 30; ++day)
        DatabaseBackup::make(db.folder(), first.addDays(day));
    const QMap<QString, qint64> good = rowCounts();
    overwrite(db.path(), QFileInfo(db.path()).size() / 2, 3 * 4096);
    for (int day = 30; day < 60; ++day) {
        try {
            DatabaseBackup::make(db.folder(), first.addDays(day));
            QFAIL("a copy of the damaged file counted as a good backup");
        } catch (const DatabaseBackup::CheckFailed &e) {
            QVERIFY2(e.text().contains(QStringLiteral("ไม่ผ่านการตรวจความสมบูรณ์")), qPrintable(e.text()));
        }
    }
    QVERIFY(DatabaseBackup::failedNote(db.folder()).startsWith(QStringLiteral("สำรองข้อมูลแล้ว แต่แฟ้มสำรองไม่ผ่านการตรวจ")));
    const QVector<DatabaseBackup::Entry> all = DatabaseBackup::list(db.folder());
    QVector<DatabaseBackup::Entry> kept;
    int damaged = 0;
    for (const DatabaseBackup::Entry &e : all) {
        if (e.damaged) {
            ++damaged;
            QVERIFY(e.path.endsWith(QStringLiteral("-damaged.abs")));
        } else {
            kept << e;
        }
    }
    QCOMPARE(damaged, 3);
    QVERIFY(!kept.isEmpty());
    QCOMPARE(kept.first().made, first.addDays(29)); // the last good day is kept

    DatabaseBackup::restore(db.folder(), kept.first().path);
    QCOMPARE(rowCounts(), good);
    // A good copy again: the warning goes.
    DatabaseBackup::make(db.folder(), first.addDays(61));
    QVERIFY(DatabaseBackup::failedNote(db.folder()).isEmpty());
}

void DatabaseBackupTest::backupIsFollowedAndStopped()
{
    TempDatabase db;
    addUses(1, 50);
    int shown = -1;
    DatabaseBackup::Progress followed;
    followed.step = [&shown](int perMille) { shown = perMille; };
    const QString made = DatabaseBackup::make(db.folder(), QDateTime::currentDateTime(), &followed);
    if (!db.isServer())
        QCOMPARE(shown, 1000);
    // Asked to stop (the program closing): no file, not even a part of one.
    DatabaseBackup::Progress stopped;
    stopped.stop = true;
    QVERIFY_THROWS_EXCEPTION(DatabaseBackup::Stopped,
                             DatabaseBackup::make(db.folder(), QDateTime::currentDateTime().addSecs(1), &stopped));
    QCOMPARE(namesIn(DatabaseBackup::folderOf(db.folder())), QStringList{QFileInfo(made).fileName()});
}

void DatabaseBackupTest::restoreGivesBackTheBackupsRows()
{
    TempDatabase db;
    addUses(1, 40);
    const QMap<QString, qint64> atBackup = rowCounts();
    const QString backup = DatabaseBackup::make(db.folder());
    addUses(100, 25);
    QVERIFY(rowCounts() != atBackup);

    const QString kept = DatabaseBackup::restore(db.folder(), backup);
    QCOMPARE(rowCounts(), atBackup);
    QVERIFY(QFileInfo::exists(kept));
    Connection c(QStringLiteral("t_after"));
    c.openProcessDatabase();
    QCOMPARE(Schema::versionState(c), Schema::VersionState::Current);
    // Recorded: what, which file, who.
    const QVector<OperationsLog::Entry> log = OperationsLog::list(c);
    QVERIFY(!log.isEmpty());
    QCOMPARE(log.first().kind, QStringLiteral("restore"));
    QCOMPARE(QFileInfo(log.first().file).fileName(), QFileInfo(backup).fileName());
    QVERIFY(!log.first().systemUser.isEmpty());
    QCOMPARE(QDateTime::fromString(log.first().time, QStringLiteral("yyyy-MM-dd HH:mm:ss")).date(), QDate::currentDate());
    if (!db.isServer()) {
        QCOMPARE(c.rows(QStringLiteral("PRAGMA integrity_check")).first().value(0).toString(), QStringLiteral("ok"));
        // The replaced database, with the rows added after the backup, is kept beside it.
        QCOMPARE(QFileInfo(kept).absolutePath(), QFileInfo(db.path()).absolutePath());
        Connection old(QStringLiteral("t_kept"));
        old.open(kept);
        QCOMPARE(old.scalar(QStringLiteral("select count(*) from use")).toInt(), 65);
    }
}

void DatabaseBackupTest::badBackupIsRefusedWithNothingReplaced_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::newRow("not a database") << "garbage";
    QTest::newRow("damaged pages") << "damaged";
    QTest::newRow("cut short") << "truncated";
    QTest::newRow("a newer program's") << "newer";
    QTest::newRow("another program's") << "not ours";
    QTest::newRow("no such file") << "missing";
}

void DatabaseBackupTest::badBackupIsRefusedWithNothingReplaced()
{
    QFETCH(QString, fixture);
    TempDatabase db;
    if (db.isServer() && (fixture == QLatin1String("damaged") || fixture == QLatin1String("not ours")))
        QSKIP("pages and tables of the file");
    addUses(1, 400);
    QString backup = DatabaseBackup::make(db.folder());
    addUses(1000, 3);
    const QMap<QString, qint64> before = rowCounts();
    const QByteArray fileBefore = db.isServer() ? QByteArray() : bytesOf(db.path());

    if (fixture == QLatin1String("garbage")) {
        overwrite(backup, 0, 4096);
    } else if (fixture == QLatin1String("damaged")) {
        // Past the schema pages, inside the rows of "use".
        overwrite(backup, QFileInfo(backup).size() / 2, 4096);
    } else if (fixture == QLatin1String("truncated")) {
        QFile f(backup);
        QVERIFY(f.resize(QFileInfo(backup).size() / 2));
    } else if (fixture == QLatin1String("newer") && db.isServer()) {
        // A dump of the database as a newer program stamped it.
        Connection c(QStringLiteral("t_stamp"));
        c.openProcessDatabase();
        TempDatabase::stampVersion(c, Schema::currentVersion() + 1);
        backup = DatabaseBackup::make(db.folder());
        TempDatabase::stampVersion(c, Schema::currentVersion());
    } else if (fixture == QLatin1String("newer") || fixture == QLatin1String("not ours")) {
        Connection c(QStringLiteral("t_stamp"));
        c.open(backup);
        if (fixture == QLatin1String("newer"))
            c.exec(QStringLiteral("PRAGMA user_version = %1").arg(Schema::currentVersion() + 1)).finish();
        else
            c.exec(QStringLiteral("drop table use")).finish();
    } else if (fixture == QLatin1String("missing")) {
        backup = QDir(DatabaseBackup::folderOf(db.folder())).filePath(QStringLiteral("none-20240101-000000.abs"));
    }

    const QStringList filesBefore = namesIn(db.folder());
    try {
        DatabaseBackup::restore(db.folder(), backup);
        QFAIL("a bad backup was restored");
    } catch (const DbError &e) {
        QVERIFY(!e.text().isEmpty());
        if (fixture == QLatin1String("newer"))
            QVERIFY2(e.text().contains(QStringLiteral("แฟ้มฐานข้อมูลนี้ถูกปรับเป็นรุ่น %1 โดยโปรแกรมรุ่นใหม่กว่า โปรแกรมนี้จึงเปิดใช้ไม่ได้ "
                   "กรุณาใช้โปรแกรมรุ่นใหม่กว่า (ข้อมูลในแฟ้มไม่ถูกเปลี่ยนแปลง)").arg(Schema::currentVersion() + 1)), qPrintable(e.text()));
        // The engine's English says nothing more than the Thai line to a clerk.
        if (fixture == QLatin1String("garbage") && !db.isServer()) {
            const QString said = QString(e.text()).remove(QDir::toNativeSeparators(backup));
            QVERIFY2(!said.contains(QRegularExpression(QStringLiteral("[A-Za-z]{3,}"))), qPrintable(e.text()));
        }
    }
    QCOMPARE(rowCounts(), before);
    QCOMPARE(namesIn(db.folder()), filesBefore);
    if (!db.isServer())
        QVERIFY(bytesOf(db.path()) == fileBefore);
}

void DatabaseBackupTest::restoreWaitsForTheDatabaseToBeFree()
{
    SKIP_ON_SERVER("the server serves other users during a restore");
    TempDatabase db;
    addUses(1, 10);
    const QString backup = DatabaseBackup::make(db.folder());
    addUses(100, 5);
    Connection window(QStringLiteral("d_window"));
    window.openProcessDatabase();
    QVERIFY_THROWS_EXCEPTION(DatabaseMaintenance::FileInUse, DatabaseBackup::restore(db.folder(), backup));
    QCOMPARE(window.scalar(QStringLiteral("select count(*) from use")).toInt(), 15);
    window.close();
    DatabaseBackup::restore(db.folder(), backup);
    QCOMPARE(rowCounts().value(QStringLiteral("use")), 10);
}

void DatabaseBackupTest::restoreReplacesAFileTooDamagedToOpen()
{
    SKIP_ON_SERVER("one too damaged to open is moved aside");
    TempDatabase db;
    addUses(1, 10);
    const QMap<QString, qint64> atBackup = rowCounts();
    const QString backup = DatabaseBackup::make(db.folder());
    overwrite(db.path(), 0, 100); // the header: no longer a database at all
    const QByteArray damaged = bytesOf(db.path());

    const QString kept = DatabaseBackup::restore(db.folder(), backup);
    QCOMPARE(rowCounts(), atBackup);
    QVERIFY(bytesOf(kept) == damaged);
}

RODANZA_TEST(DatabaseBackupTest)
#include "DatabaseBackupTest.moc"
