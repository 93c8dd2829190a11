#include "TempDatabase.h"
#include "TestMain.h"

#include "data/AppSettings.h"
#include "data/Connection.h"
#include "data/DatabaseBackup.h"
#include "data/DatabaseFiles.h"
#include "data/DatabaseMaintenance.h"
#include "data/DatabaseServer.h"
#include "data/DemoData.h"
#include "data/OperationsLog.h"
#include "data/Schema.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>

// The work that rewrites or copies the whole database, killed (SIGKILL) at random moments:
// --backup, --restore and Compact on the file, --backup, --restore and --copy-to-server on the
// server. After each kill nothing saved is lost (the database holds what it held, or all of what
// a restore puts back), and a run to the end afterwards leaves nothing behind (no partial copy,
// no journal, no tool still running). A long run, so it runs only when asked:
//   RODANZA_CRASH_RUN=1 test_app -class CrashRunTest            (the file)
//   RODANZA_CRASH_RUN=1 RODANZA_TEST_ENGINE=postgres ...        (the server, as ctest sets it)
// RODANZA_CRASH_KILLS sets the kills per kind of work (40 by default); a run of more than five
// minutes needs QTEST_FUNCTION_TIMEOUT (milliseconds) raised too.
class CrashRunTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void killedAtRandomMoments();

private:
    QStringList m_made;
};

namespace {

const int registered = TestMain::addHelper("compact", [](const QStringList &args) {
    try {
        DatabaseMaintenance::compact(args.value(0));
    } catch (const DbError &) {
        return 1;
    }
    return 0;
});

QProcess *start(const QStringList &command)
{
    auto *p = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::MergedChannels);
    p->start(command.first(), command.mid(1));
    p->waitForStarted();
    return p;
}

QStringList program(const QStringList &args)
{
    return QStringList{QStringLiteral(RODANZA_PROGRAM)} + args;
}

// Runs to the end; the output when it failed, empty when it succeeded.
QString runToEnd(const QStringList &command)
{
    QProcess *p = start(command);
    const bool ended = p->waitForFinished(300000);
    const QString out = QString::fromUtf8(p->readAll());
    const bool ok = ended && p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0;
    delete p;
    return ok ? QString() : (out.isEmpty() ? QStringLiteral("(failed without a word)") : out);
}

// Starts it and kills it after ms; whether it was still running then.
bool killAfter(const QStringList &command, int ms)
{
    QProcess *p = start(command);
    const bool ended = p->waitForFinished(ms);
    if (!ended)
        ::kill(pid_t(p->processId()), SIGKILL);
    p->waitForFinished(30000);
    delete p;
    return !ended;
}

QMap<QString, qint64> countsOf(const QString &path)
{
    Connection c(QStringLiteral("t_crash_counts"));
    c.open(path);
    QMap<QString, qint64> out;
    for (const QString &t : Schema::tableNames())
        if (t != QLatin1String("ops_log")) // the record of the work itself grows
            out.insert(t, c.scalar(QStringLiteral("select count(*) from %1").arg(t)).toLongLong());
    if (!c.isServer()) {
        const QString check = c.scalar(QStringLiteral("PRAGMA integrity_check")).toString();
        if (check != QLatin1String("ok"))
            out.insert(QStringLiteral("integrity"), -1);
    }
    return out;
}

void addUses(const QString &path, const QString &tag, int n)
{
    Connection c(QStringLiteral("t_crash_uses"));
    c.open(path);
    Transaction tx(c);
    for (int i = 0; i < n; ++i)
        Schema::insertRow(c, QStringLiteral("use"), {{QStringLiteral("PRO_NO"), tag + QString::number(i)}});
    tx.commit();
}

// Files a finished run must not leave: partial copies, journals, tools' work files.
QStringList litterIn(const QString &folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString name = QFileInfo(it.next()).fileName();
        for (const char *mark : {".part", "-journal", ".compact", ".restoring", ".salvage", "-wal"})
            if (name.contains(QLatin1String(mark)))
                out << name;
    }
    return out;
}

// Whether a process still runs with text in its command line (a server tool left running).
bool runningWith(const QString &text)
{
    const QByteArray needle = text.toLocal8Bit();
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile f(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (pid.toInt() > 0 && f.open(QIODevice::ReadOnly) && f.readAll().contains(needle))
            return true;
    }
    return false;
}

int killsPerKind()
{
    const int n = qEnvironmentVariableIntValue("RODANZA_CRASH_KILLS");
    return n > 0 ? n : 40;
}

} // namespace

void CrashRunTest::init()
{
    if (!qEnvironmentVariableIsSet("RODANZA_CRASH_RUN"))
        QSKIP("a long run: set RODANZA_CRASH_RUN=1");
}

void CrashRunTest::cleanup()
{
    for (const QString &name : m_made)
        TempDatabase::dropServerDatabase(name);
    m_made.clear();
}

void CrashRunTest::killedAtRandomMoments()
{
    Q_UNUSED(registered);
    TempDatabase db;
    {
        Connection c(QStringLiteral("t_crash_fill"));
        c.openProcessDatabase();
        DemoData::fillDemo(c, db.folder(), 1);
    }
    const QString path = db.path();
    const QString folder = QDir::cleanPath(db.folder());
    QRandomGenerator random(20261214);
    int kills = 0, finishedFirst = 0;
    QStringList report;

    // Each kind: how long a whole run takes, then kills at moments spread over that time.
    const auto crashRuns = [&](const QString &kind, const std::function<QStringList()> &prepare,
                               const std::function<void(bool killed)> &check) {
        QElapsedTimer t;
        t.start();
        const QString first = runToEnd(prepare());
        QVERIFY2(first.isEmpty(), qPrintable(kind + QStringLiteral(": ") + first));
        check(false);
        const int wholeMs = int(t.elapsed());
        int killedHere = 0;
        // Runs that end before their moment do not count: on until the kills are made.
        for (int tries = 0; killedHere < killsPerKind() && tries < 4 * killsPerKind(); ++tries) {
            const int at = int(random.bounded(wholeMs * 3 / 4 + 1)) + 5;
            if (killAfter(prepare(), at))
                ++killedHere;
            else
                ++finishedFirst;
            check(true);
            if (QTest::currentTestFailed())
                return;
        }
        kills += killedHere;
        report << QStringLiteral("%1: %2 kills (a whole run %3 ms)").arg(kind).arg(killedHere).arg(wholeMs);
    };

    // --backup: the database as it was; after a run to the end, no partial copy and every kept
    // backup sound.
    const QMap<QString, qint64> atStart = countsOf(path);
    crashRuns(QStringLiteral("--backup"), [&] { return program({QStringLiteral("--backup"), folder}); },
              [&](bool) {
                  QCOMPARE(countsOf(path), atStart);
                  const QString done = runToEnd(program({QStringLiteral("--backup"), folder}));
                  QVERIFY2(done.isEmpty(), qPrintable(done));
                  QCOMPARE(litterIn(folder), QStringList());
                  QVERIFY(!runningWith(DatabaseBackup::folderOf(db.folder())));
                  if (!db.isServer())
                      for (const DatabaseBackup::Entry &e : DatabaseBackup::list(db.folder()))
                          QCOMPARE(countsOf(e.path), atStart);
              });
    if (QTest::currentTestFailed())
        return;

    // --restore: all of the database or all of the backup, never a mix; the run to the end
    // puts the backup back and leaves nothing behind.
    const QString backup = DatabaseBackup::list(db.folder()).first().path;
    crashRuns(QStringLiteral("--restore"),
              [&] {
                  addUses(path, QStringLiteral("R"), 30);
                  return program({QStringLiteral("--restore"), folder, backup});
              },
              [&](bool) {
                  const QMap<QString, qint64> now = countsOf(path);
                  QVERIFY2(now == atStart || now.value(QStringLiteral("use")) == atStart.value(QStringLiteral("use")) + 30,
                           "the database is neither what it was nor the backup");
                  QVERIFY(!now.contains(QStringLiteral("integrity")));
                  const QString done = runToEnd(program({QStringLiteral("--restore"), folder, backup}));
                  QVERIFY2(done.isEmpty(), qPrintable(done));
                  QCOMPARE(countsOf(path), atStart);
                  QVERIFY(!runningWith(backup));
                  QCOMPARE(litterIn(folder), QStringList());
              });
    if (QTest::currentTestFailed())
        return;

    if (!db.isServer()) {
        // Compact: the same rows whatever the moment; a run to the end leaves no copy behind.
        crashRuns(QStringLiteral("Compact"), [&] { return TestMain::helperCommand("compact", {path}); },
                  [&](bool) {
                      QCOMPARE(countsOf(path), atStart);
                      const QString done = runToEnd(TestMain::helperCommand("compact", {path}));
                      QVERIFY2(done.isEmpty(), qPrintable(done));
                      QCOMPARE(litterIn(folder), QStringList());
                  });
    } else {
        // --copy-to-server: a fresh file and an empty server database each time; after the kill
        // the same command finishes the copy, every row there, and the file takes no save.
        QTemporaryDir here;
        const QString tmpl = DatabaseFiles::folderText(here.filePath(QStringLiteral("template")));
        DatabaseFiles::createDatabaseFolder(tmpl);
        {
            Connection f(QStringLiteral("t_crash_tmpl"));
            f.open(tmpl + AppSettings::databaseFileName);
            DemoData::fillDemo(f, tmpl, 1);
        }
        const QMap<QString, qint64> fileRows = countsOf(tmpl + AppSettings::databaseFileName);
        int n = 0;
        QString office, conninfo;
        crashRuns(QStringLiteral("--copy-to-server"),
                  [&] {
                      office = DatabaseFiles::folderText(here.filePath(QStringLiteral("office%1").arg(n)));
                      QDir().mkpath(office);
                      QFile::copy(tmpl + AppSettings::databaseFileName, office + AppSettings::databaseFileName);
                      const QString name = QStringLiteral("rdz_crash_%1_%2").arg(QCoreApplication::applicationPid()).arg(n++);
                      m_made << name;
                      conninfo = TempDatabase::createServerDatabase(name);
                      return program({QStringLiteral("--copy-to-server"), office, conninfo});
                  },
                  [&](bool) {
                      const QString done = runToEnd(program({QStringLiteral("--copy-to-server"), office, conninfo}));
                      QVERIFY2(done.isEmpty(), qPrintable(done));
                      QCOMPARE(countsOf(office + DatabaseServer::connectionFileName), fileRows);
                      QCOMPARE(countsOf(office + AppSettings::databaseFileName), fileRows);
                      Connection f(QStringLiteral("t_crash_file"));
                      f.open(office + AppSettings::databaseFileName);
                      QCOMPARE(OperationsLog::newestFence(f).kind, QStringLiteral("server"));
                      QCOMPARE(litterIn(office), QStringList());
                      f.close();
                      TempDatabase::dropServerDatabase(m_made.takeLast());
                  });
    }
    qInfo().noquote() << report.join(QLatin1Char('\n'))
                      << QStringLiteral("\n%1 kills in all (%2 runs ended before their moment)").arg(kills).arg(finishedFirst);
}

RODANZA_TEST(CrashRunTest)
#include "CrashRunTest.moc"
