#include "TempDatabase.h"
#include "TestMain.h"

#include "data/AppSettings.h"
#include "data/Connection.h"
#include "data/Schema.h"

#include <QDate>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>

#include <cstdio>
#include <memory>

namespace {

// Saves as the log windows do, for ever: one transaction per save (a usage row and a dispensing
// row with the same key, so that half a save would show), committed, and only then the key
// printed. A lock met from another saver is waited for and the save tried again.
const int saverRegistered = TestMain::addHelper("crash-saver", [](const QStringList &args) {
    AppSettings::setLockWaitMs(5000);
    Connection c(QStringLiteral("d_his"));
    c.open(args.value(0));
    std::printf("ready\n");
    std::fflush(stdout);
    const QString me = QString::number(QCoreApplication::applicationPid());
    for (int n = 1;; ++n) {
        const QString key = me + QLatin1Char('-') + QString::number(n);
        try {
            Transaction t(c);
            Schema::insertRow(c, QStringLiteral("use"),
                              {{"PRO_NO", key}, {"USE_DATE", QStringLiteral("13/12/2569")},
                               {"EUSE_DATE", QDate(2026, 12, 13)}, {"USE_FOR", QStringLiteral("ส่งของ")}});
            Schema::insertRow(c, QStringLiteral("fuel"),
                              {{"PRO_NO", key}, {"FUEL_DATE", QStringLiteral("13/12/2569")},
                               {"EFUEL_DATE", QDate(2026, 12, 13)}, {"FUEL_COUNT", 12.5}});
            t.commit();
        } catch (const DbError &e) {
            if (e.isLock())
                continue;
            std::fprintf(stderr, "save failed: %s\n", qPrintable(e.text()));
            return 1;
        }
        std::printf("%s\n", qPrintable(key));
        std::fflush(stdout);
    }
});

struct Saver
{
    std::unique_ptr<QProcess> proc = std::make_unique<QProcess>();
    QByteArray pending;
    qint64 killAt = -1;
};

} // namespace

class CrashSaveTest : public QObject
{
    Q_OBJECT
private slots:
    void savesReportedDoneSurviveKills();
};

// Savers killed with SIGKILL at random moments, several at once on the one file: afterwards the
// file passes the engine's check, every save a saver reported done is there, and no save is
// there by halves.
void CrashSaveTest::savesReportedDoneSurviveKills()
{
    TempDatabase db;
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    const int killsWanted = 240;
    const int atOnce = 3;
    const QStringList command = TestMain::helperCommand("crash-saver", {db.path()});

    QSet<QString> reported;
    int kills = 0;
    std::vector<Saver> savers;
    QElapsedTimer clock;
    clock.start();
    const auto takeLines = [&](Saver &s) {
        s.pending += s.proc->readAllStandardOutput();
        int end;
        while ((end = s.pending.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(s.pending.left(end));
            s.pending.remove(0, end + 1);
            if (line == QLatin1String("ready"))
                s.killAt = clock.elapsed() + random.bounded(1, 120);
            else
                reported.insert(line);
        }
    };
    while (kills < killsWanted && clock.elapsed() < 200000) { // a busy machine kills more slowly
        while (int(savers.size()) < atOnce) {
            Saver s;
            s.proc->start(command.first(), command.mid(1));
            QVERIFY(s.proc->waitForStarted(5000));
            savers.push_back(std::move(s));
        }
        for (auto it = savers.begin(); it != savers.end();) {
            Saver &s = *it;
            s.proc->waitForReadyRead(2);
            takeLines(s);
            QVERIFY2(s.proc->state() == QProcess::Running,
                     qPrintable(QString::fromUtf8(s.proc->readAllStandardError())));
            if (s.killAt >= 0 && clock.elapsed() >= s.killAt) {
                s.proc->kill(); // SIGKILL: no clean-up of any kind
                s.proc->waitForFinished(5000);
                takeLines(s); // what it printed before it died; a half line was never reported
                ++kills;
                it = savers.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (Saver &s : savers) {
        s.proc->kill();
        s.proc->waitForFinished(5000);
        takeLines(s);
        ++kills;
    }

    Connection c(QStringLiteral("t_after"));
    c.open(db.path());
    // The file's own check; a server keeps its pages itself.
    if (!c.isServer())
        QCOMPARE(c.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    QSet<QString> uses, fuels;
    for (const auto &r : c.rows(QStringLiteral("select pro_no from use")))
        uses.insert(r.value(0).toString());
    for (const auto &r : c.rows(QStringLiteral("select pro_no from fuel")))
        fuels.insert(r.value(0).toString());
    int found = 0;
    for (const QString &key : reported)
        found += uses.contains(key) && fuels.contains(key) ? 1 : 0;
    qInfo("crash test (seed %u): %d kills, %d saves reported done, %d of them found, %d saves in the file",
          seed, kills, int(reported.size()), found, int(uses.size()));
    QVERIFY(kills >= 200);
    QVERIFY(reported.size() > kills); // the savers got work done between kills
    QCOMPARE(found, int(reported.size()));
    QCOMPARE(uses, fuels); // no save by halves
}

RODANZA_TEST(CrashSaveTest)
#include "CrashSaveTest.moc"
