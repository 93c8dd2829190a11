#include "TempDatabase.h"
#include "TestMain.h"

#include "data/AppSettings.h"
#include "data/Connection.h"
#include "data/DatabaseMaintenance.h"
#include "data/Schema.h"
#include "data/ServerMaintenance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

#include <cstdio>

namespace {

// Runs Repair or Compact once on the database (the file's, or the server's own equivalents),
// saying "ready" just before it starts.
const int maintenanceRegistered = TestMain::addHelper("crash-maintenance", [](const QStringList &args) {
    const QString path = args.value(0);
    const bool repair = args.value(1) == QLatin1String("repair");
    std::printf("ready\n");
    std::fflush(stdout);
    try {
        if (args.value(2) == QLatin1String("server"))
            repair ? ServerMaintenance::reindex(path) : ServerMaintenance::vacuum(path);
        else if (repair)
            DatabaseMaintenance::repair(path);
        else
            DatabaseMaintenance::compact(path);
    } catch (const DbError &e) {
        std::fprintf(stderr, "failed: %s\n", qPrintable(e.text()));
        return 1;
    }
    return 0;
});

// Every row of every table of the program, as text, sorted: what must be there after a run.
QStringList content(const QString &path)
{
    Connection c(QStringLiteral("t_content"));
    c.open(path);
    QStringList out;
    for (const Schema::TableSpec &t : Schema::tables()) {
        // The operations log gains a row for every Repair and Compact that finishes, by design.
        if (t.name == QLatin1String("ops_log"))
            continue;
        for (const auto &r : c.rows(QStringLiteral("select * from %1").arg(t.name))) {
            QStringList values{t.name};
            for (int i = 0; i < r.count(); ++i)
                values << r.value(i).toString();
            out << values.join(QLatin1Char('|'));
        }
    }
    out.sort();
    return out;
}

void addRows(const QString &path)
{
    Connection c(QStringLiteral("t_rows"));
    c.open(path);
    Transaction t(c);
    for (int i = 1; i <= 1500; ++i) {
        Schema::insertRow(c, QStringLiteral("use"),
                          {{"PRO_NO", QStringLiteral("กท-%1").arg(i % 97)}, {"USE_DATE", QStringLiteral("03/04/2567")},
                           {"USE_FOR", QStringLiteral("ส่งเอกสาร %1 ").arg(i) + QString(80 + i % 50, QChar(0x0E01 + i % 40))}});
        Schema::insertRow(c, QStringLiteral("fuel"),
                          {{"FUEL_NO", QStringLiteral("%1").arg(i % 9)}, {"FUEL_DATE", QStringLiteral("05/06/2567")},
                           {"FUEL_FOR", QStringLiteral("เติมน้ำมันรอบที่ %1 ").arg(i) + QString(100, QChar(0x0E01 + i % 40))},
                           {"FUEL_COUNT", 20.5 + i}});
    }
    c.execWrite(QStringLiteral("delete from use where use_auto % 7 = 0"));
    t.commit();
}

// Overwrites a leaf of the usage log and the root (an interior page) of the dispensing log.
void damage(const QString &path)
{
    int leaf = 0, root = 0, size = 0;
    {
        Connection c(QStringLiteral("t_pages"));
        c.open(path);
        size = c.scalar(QStringLiteral("PRAGMA page_size")).toInt();
        leaf = c.scalar(QStringLiteral("select pageno from dbstat where name = 'use' and pagetype = 'leaf' "
                                       "order by pageno limit 1 offset 10")).toInt();
        root = c.scalar(QStringLiteral("select rootpage from sqlite_master where name = 'fuel'")).toInt();
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return;
    for (const int page : {leaf, root}) {
        f.seek(qint64(page - 1) * size);
        f.write(QByteArray(size, char(0xff)));
    }
}

QStringList litter(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*-journal"), QStringLiteral("*.salvage*"), QStringLiteral("*.compact*"),
                                   QStringLiteral("*-wal"), QStringLiteral("*.part")});
}

QStringList keptCopies(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("dat_serv50-damaged-*")});
}

} // namespace

// Repair and Compact killed with SIGKILL at random moments: the next run finishes the work, no
// row is lost or doubled, and no copy, journal or part file is left behind. On the server,
// where they are the server's REINDEX and VACUUM, the rows and indexes stay whole.
class MaintenanceKillTest : public QObject
{
    Q_OBJECT
private slots:
    void repairAndCompactSurviveKills();
};

void MaintenanceKillTest::repairAndCompactSurviveKills()
{
    TempDatabase db;
    const bool server = db.isServer();
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    // Of each kind; the server's runs each start a process of the server too, and take longer.
    const int killsWanted = server ? 12 : 40;
    const QString folder = db.folder();

    addRows(db.path());
    const QStringList sound = content(db.path());
    QString damaged = folder + QStringLiteral("damaged-master.bin");
    QStringList repaired = sound;
    if (!server) {
        // What one uncut Repair makes of the damaged file: every later run must end with it.
        damage(db.path());
        QVERIFY(QFile::copy(db.path(), damaged));
        DatabaseMaintenance::repair(db.path());
        repaired = content(db.path());
        QVERIFY(repaired.size() < sound.size());
        for (const QString &copy : keptCopies(folder))
            QFile::remove(folder + copy);
    }

    int kills[2] = {0, 0};
    int finished[2] = {0, 0};
    QElapsedTimer clock;
    clock.start();
    qint64 took[2] = {0, 0}; // how long an uncut run takes after "ready", learned from the first
    for (int round = 0; (kills[0] < killsWanted || kills[1] < killsWanted) && clock.elapsed() < 240000; ++round) {
        const int kind = round % 2; // 0 Repair, 1 Compact
        if (kills[kind] >= killsWanted)
            continue;
        if (!server && kind == 0) {
            QFile::remove(db.path());
            QVERIFY(QFile::copy(damaged, db.path()));
        }
        const QStringList expected = kind == 0 ? repaired : content(db.path());
        QProcess proc;
        const QStringList command = TestMain::helperCommand(
            "crash-maintenance", {db.path(), kind == 0 ? QStringLiteral("repair") : QStringLiteral("compact"),
                                  server ? QStringLiteral("server") : QStringLiteral("file")});
        proc.start(command.first(), command.mid(1));
        QVERIFY(proc.waitForStarted(5000));
        QByteArray out;
        while (!out.contains("ready") && proc.waitForReadyRead(10000))
            out += proc.readAllStandardOutput();
        QVERIFY(out.contains("ready"));
        QElapsedTimer run;
        run.start();
        if (took[kind] == 0) {
            QVERIFY(proc.waitForFinished(60000));
            QVERIFY2(proc.exitCode() == 0, proc.readAllStandardError().constData());
            took[kind] = std::max<qint64>(run.elapsed(), 5);
            ++finished[kind];
        } else {
            proc.waitForFinished(int(random.bounded(took[kind] + 1)));
            if (proc.state() == QProcess::Running) {
                proc.kill(); // SIGKILL: no clean-up of any kind
                proc.waitForFinished(5000);
                ++kills[kind];
            } else {
                QVERIFY2(proc.exitCode() == 0, proc.readAllStandardError().constData());
                ++finished[kind];
            }
        }
        if (server) {
            // The server finishes or undoes what the killed client had asked for by itself.
            QTRY_VERIFY_WITH_TIMEOUT(
                [&] {
                    Connection c(QStringLiteral("t_server"));
                    c.open(db.path());
                    return c.scalar(QStringLiteral("select count(*) from pg_stat_activity where datname = current_database() "
                                                   "and pid <> pg_backend_pid() and state <> 'idle' "
                                                   "and (query ilike 'reindex%' or query ilike 'vacuum%')")).toInt() == 0;
                }(),
                30000);
            (kind == 0 ? ServerMaintenance::reindex : ServerMaintenance::vacuum)(db.path());
            Connection c(QStringLiteral("t_server"));
            c.open(db.path());
            QCOMPARE(c.scalar(QStringLiteral("select count(*) from pg_index i join pg_class t on t.oid = i.indrelid "
                                             "where t.relnamespace = current_schema()::regnamespace "
                                             "and not (i.indisvalid and i.indisready)")).toInt(),
                     0);
        } else {
            // The next run, uncut.
            if (kind == 0)
                DatabaseMaintenance::repair(db.path());
            else
                DatabaseMaintenance::compact(db.path());
            Connection c(QStringLiteral("t_check"));
            c.open(db.path());
            QCOMPARE(c.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        }
        QCOMPARE(content(db.path()), expected);
        QVERIFY2(litter(folder).isEmpty(), qPrintable(QStringLiteral("round %1: %2").arg(round).arg(litter(folder).join(QLatin1Char(' ')))));
        // One kept copy of the damaged file at most, however many runs were killed after making it.
        const QStringList copies = keptCopies(folder);
        QVERIFY2(copies.size() <= (kind == 0 && !server ? 1 : 0), qPrintable(copies.join(QLatin1Char(' '))));
        for (const QString &copy : copies)
            QFile::remove(folder + copy);
    }
    qInfo("maintenance kills (%s, seed %u): Repair %d killed, %d finished; Compact %d killed, %d finished; %.0f s",
          server ? "server" : "file", seed, kills[0], finished[0], kills[1], finished[1], clock.elapsed() / 1000.0);
    QVERIFY(kills[0] + kills[1] >= 2 * killsWanted);
}

RODANZA_TEST(MaintenanceKillTest)
#include "MaintenanceKillTest.moc"
