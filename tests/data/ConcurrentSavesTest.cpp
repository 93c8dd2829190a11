#include "TempDatabase.h"
#include "TestMain.h"

#include "core/DocumentNumber.h"
#include "data/AppSettings.h"
#include "data/Connection.h"
#include "data/DateTwin.h"
#include "data/Schema.h"
#include "ui/DbErrorMessages.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <QTextStream>
#include <QThread>
#include <memory>

// Several copies of the program saving at the same moment into one database, each through the
// save path of the windows (one Transaction around the write, the entry kept as typed and saved
// again after a refusal). Eight processes on the server, fewer on the file, whose single writer
// makes them wait in turn.
class ConcurrentSavesTest : public QObject
{
    Q_OBJECT
private slots:
    void everySaveLandsOnceAndRefusalsAreLocks_data();
    void everySaveLandsOnceAndRefusalsAreLocks();
};

namespace {

const QString kHead = QStringLiteral("SERV1");
constexpr int kVehicles = 3;

// What a worker did, one figure a line ("name value") on its standard output.
struct Figures
{
    int registerSaves = 0;
    int logSaves = 0;
    int numberedSaves = 0;
    int attempts = 0;
    int refused = 0;            // saves refused and entered again
    int refusedTwice = 0;       // a refused entry that the next save did not land either
    int maxRefusalsInARow = 0;
    QStringList wrongMessages;  // refusals that were neither the lock nor the failure message

    int saves() const { return registerSaves + logSaves + numberedSaves; }
};

// A window's save: the entry as typed goes in one transaction; a refusal keeps it for the next
// save. Returns false when the entry could not be saved within the attempts a user would make.
bool saveLikeAWindow(Connection &c, Figures &f, const std::function<void()> &write)
{
    DbErrorTexts texts; // the shared failure and lock messages
    int inARow = 0;
    for (int attempt = 0; attempt < 200; ++attempt) {
        ++f.attempts;
        try {
            Transaction tx(c);
            write();
            tx.commit();
            f.maxRefusalsInARow = std::max(f.maxRefusalsInARow, inARow);
            return true;
        } catch (const DbError &e) {
            const QString shown = DbErrorMessages::textFor(e, texts);
            const QString lock = QStringLiteral(
                "ยังไม่สามารถบันทึกได้ตอนนี้ USER อื่น กำลัง  LOCK  ข้อมูลอยู่ รอสักครู่.  แล้วลองใหม่อีกครั้ง ... ");
            if (shown != lock && !shown.startsWith(QStringLiteral("ขณะนี้ ไม่สามารถบันทึกข้อมูลได้ ")))
                f.wrongMessages << shown;
            if (e.kind() != DbError::Kind::Lock)
                f.wrongMessages << QStringLiteral("kind %1: %2").arg(int(e.kind())).arg(e.text());
            ++f.refused;
            if (++inARow == 2)
                ++f.refusedTwice;
            // The user reads the message and presses save again (a quick one).
            QThread::msleep(50);
        }
    }
    return false;
}

// Hidden mode: one copy of the program. Args: database path, worker number, start time (ms
// since the epoch), how long to keep saving (ms), lock wait (ms).
int saveWorker(const QStringList &args)
{
    if (args.size() != 5)
        return 2;
    const QString path = args.at(0);
    const QString me = args.at(1);
    const qint64 start = args.at(2).toLongLong();
    const int runMs = args.at(3).toInt();
    AppSettings::setLockWaitMs(args.at(4).toInt());
    AppSettings::setDatabasePath(path);

    Connection c(QStringLiteral("d_worker"));
    Figures f;
    try {
        // Opening reads the file, which waits behind the saves of workers that started
        // earlier; a user meeting the lock message opens again.
        for (int tries = 1;; ++tries) {
            try {
                c.openProcessDatabase();
                break;
            } catch (const DbError &e) {
                if (e.kind() != DbError::Kind::Lock || tries == 20)
                    throw;
            }
        }
        while (QDateTime::currentMSecsSinceEpoch() < start)
            QThread::msleep(1);
        QElapsedTimer running;
        running.start();
        for (int n = 0; running.elapsed() < runMs; ++n) {
            bool saved = false;
            switch (n % 3) {
            case 0: { // a register row under a code of this worker's own
                const QString code = QStringLiteral("W%1-%2").arg(me).arg(n);
                saved = saveLikeAWindow(c, f, [&] {
                    c.execWrite(Schema::insertSql(QStringLiteral("person")),
                                Schema::bindValues(QStringLiteral("person"), {},
                                                   QVariantMap{{QStringLiteral("PER_NO"), code},
                                                               {QStringLiteral("PER_NAME"), QStringLiteral("พนักงาน %1").arg(code)}}));
                });
                f.registerSaves += saved;
                break;
            }
            case 1: { // a use of one of the shared vehicles
                const QString date = QStringLiteral("%1/01/2567").arg(1 + n % 28, 2, 10, QLatin1Char('0'));
                saved = saveLikeAWindow(c, f, [&] {
                    c.execWrite(Schema::insertSql(QStringLiteral("use")),
                                Schema::bindValues(QStringLiteral("use"), {},
                                                   QVariantMap{{QStringLiteral("PRO_NO"), QStringLiteral("V%1").arg(n % kVehicles)},
                                                               {QStringLiteral("USE_DATE"), date},
                                                               {QStringLiteral("EUSE_DATE"), dateTwin(date)},
                                                               {QStringLiteral("USE_FOR"), QStringLiteral("%1/%2").arg(me).arg(n)}}));
                });
                f.logSaves += saved;
                break;
            }
            default: { // a document numbered from the last of its head, as jobs are
                saved = saveLikeAWindow(c, f, [&] {
                    const QString last = c.scalar(QStringLiteral("select max(serv_no) from service where serv_no like :phead"),
                                                  {{QStringLiteral("phead"), kHead + QLatin1Char('%')}})
                                             .toString();
                    const QString number = last.isEmpty() ? *DocumentNumber::first(kHead, QString())
                                                          : *DocumentNumber::next(last);
                    Schema::insertRow(c, QStringLiteral("service"),
                                      {{QStringLiteral("SERV_NO"), number}, {QStringLiteral("REM"), me}});
                });
                f.numberedSaves += saved;
                break;
            }
            }
            if (!saved) {
                QTextStream(stderr) << "worker " << me << ": an entry was never saved" << Qt::endl;
                return 1;
            }
        }
    } catch (const DbError &e) {
        QTextStream(stderr) << "worker " << me << ": " << e.text() << Qt::endl;
        return 1;
    }
    QTextStream out(stdout);
    out << "register " << f.registerSaves << '\n'
        << "log " << f.logSaves << '\n'
        << "numbered " << f.numberedSaves << '\n'
        << "attempts " << f.attempts << '\n'
        << "refused " << f.refused << '\n'
        << "refusedTwice " << f.refusedTwice << '\n'
        << "maxInARow " << f.maxRefusalsInARow << '\n';
    for (const QString &w : f.wrongMessages)
        out << "wrong " << QString(w).replace(QLatin1Char('\n'), QLatin1Char(' ')) << '\n';
    return 0;
}

const int saveWorkerRegistered = TestMain::addHelper("save-worker", saveWorker);

} // namespace

void ConcurrentSavesTest::everySaveLandsOnceAndRefusalsAreLocks_data()
{
    QTest::addColumn<int>("lockWaitMs");
    QTest::addColumn<bool>("refusalsExpected");
    // Saves wait their turn and land; the lock wait is seldom, if ever, reached.
    QTest::newRow("lock wait to spare") << 2000 << false;
    // Shorter than the saves queued before: many are refused, and saved again.
    QTest::newRow("lock wait too short") << 5 << true;
}

void ConcurrentSavesTest::everySaveLandsOnceAndRefusalsAreLocks()
{
    QFETCH(int, lockWaitMs);
    QFETCH(bool, refusalsExpected);
    TempDatabase db;
    const bool server = db.isServer();
    const int processes = server ? 8 : 4;
    const int runMs = 3000;

    const qint64 start = QDateTime::currentMSecsSinceEpoch() + 4000; // all start together, on a busy machine too
    std::vector<std::unique_ptr<QProcess>> workers;
    for (int i = 0; i < processes; ++i) {
        const QStringList cmd = TestMain::helperCommand(
            "save-worker", {db.path(), QString::number(i), QString::number(start), QString::number(runMs),
                            QString::number(lockWaitMs)});
        auto p = std::make_unique<QProcess>();
        p->start(cmd.first(), cmd.mid(1));
        QVERIFY(p->waitForStarted());
        workers.push_back(std::move(p));
    }

    Figures total;
    int maxInARow = 0;
    for (auto &p : workers) {
        QVERIFY(p->waitForFinished(60000));
        const QString out = QString::fromUtf8(p->readAllStandardOutput());
        QVERIFY2(p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0,
                 qPrintable(QString::fromUtf8(p->readAllStandardError()) + out));
        for (const QString &line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QString name = line.section(QLatin1Char(' '), 0, 0);
            const QString rest = line.section(QLatin1Char(' '), 1);
            const int v = rest.toInt();
            if (name == QLatin1String("register"))
                total.registerSaves += v;
            else if (name == QLatin1String("log"))
                total.logSaves += v;
            else if (name == QLatin1String("numbered"))
                total.numberedSaves += v;
            else if (name == QLatin1String("attempts"))
                total.attempts += v;
            else if (name == QLatin1String("refused"))
                total.refused += v;
            else if (name == QLatin1String("refusedTwice"))
                total.refusedTwice += v;
            else if (name == QLatin1String("maxInARow"))
                maxInARow = std::max(maxInARow, v);
            else if (name == QLatin1String("wrong"))
                total.wrongMessages << rest;
        }
    }

    Connection c(QStringLiteral("t"));
    c.open(db.path());
    const int people = c.scalar(QStringLiteral("select count(*) from person")).toInt();
    const int uses = c.scalar(QStringLiteral("select count(*) from use")).toInt();
    const int jobs = c.scalar(QStringLiteral("select count(*) from service")).toInt();
    qInfo("%s: %d processes for %d ms, lock wait %d ms: %d saves attempted, %d refused and entered again "
          "(%d of them refused again, at most %d in a row), %d saved; rows after: %d register, %d log, %d numbered",
          server ? "server" : "file", processes, runMs, lockWaitMs, total.attempts, total.refused,
          total.refusedTwice, maxInARow, total.saves(), people, uses, jobs);

    QVERIFY2(total.wrongMessages.isEmpty(), qPrintable(total.wrongMessages.join(QLatin1Char('\n'))));
    if (refusalsExpected)
        QVERIFY(total.refused > 0);
    // Every save each worker counted is there, once.
    QCOMPARE(people, total.registerSaves);
    QCOMPARE(uses, total.logSaves);
    QCOMPARE(jobs, total.numberedSaves);
    QCOMPARE(total.attempts, total.saves() + total.refused);
    QCOMPARE(c.scalar(QStringLiteral("select count(distinct per_no) from person")).toInt(), people);
    // Numbered one after another without a number twice or a gap.
    QCOMPARE(c.scalar(QStringLiteral("select count(distinct serv_no) from service")).toInt(), jobs);
    if (jobs > 0)
        QCOMPARE(c.scalar(QStringLiteral("select max(serv_no) from service")).toString(),
                 kHead + QStringLiteral("%1").arg(jobs, 6, 10, QLatin1Char('0')));
    QVERIFY(total.saves() >= processes);
}

RODANZA_TEST(ConcurrentSavesTest)
#include "ConcurrentSavesTest.moc"
