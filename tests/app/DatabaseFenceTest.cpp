#include "TempDatabase.h"
#include "TestMain.h"

#include "data/AppSettings.h"
#include "data/Connection.h"
#include "data/DatabaseBackup.h"
#include "data/DatabaseFiles.h"
#include "data/DatabaseServer.h"
#include "data/OperationsLog.h"
#include "data/Schema.h"
#include "data/ServerCopy.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// A restore or a copy to the server replaces or moves the database under stations that have it
// open: each of them refuses its next save into the old content and says why, and the work is
// recorded. A copy to the server that was stopped at any point is finished by running it again.
class DatabaseFenceTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void restoreFencesAStationThatHadItOpen();
    void copyToServerFencesAStationSavingMeanwhile();
    void stoppedCopyIsFinishedByARun_data();
    void stoppedCopyIsFinishedByARun();

private:
    QString emptyServerDatabase();
    QStringList m_made;
};

namespace {

struct Run
{
    int exitCode = -1;
    QString output;
};

QProcess *startProgram(const QStringList &args)
{
    auto *p = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::MergedChannels);
    p->start(QStringLiteral(RODANZA_PROGRAM), args);
    return p;
}

Run finish(QProcess *p)
{
    Run r;
    if (p->state() != QProcess::NotRunning && !p->waitForFinished(120000)) {
        p->kill();
        p->waitForFinished();
        r.output = QStringLiteral("(did not finish) ");
    } else {
        r.exitCode = p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -1;
    }
    r.output += QString::fromUtf8(p->readAll());
    delete p;
    return r;
}

Run rodanza(const QStringList &args)
{
    return finish(startProgram(args));
}

void addUse(Connection &c, const QString &vehicle)
{
    Transaction tx(c);
    Schema::insertRow(c, QStringLiteral("use"), {{QStringLiteral("PRO_NO"), vehicle}});
    tx.commit();
}

// What a save of the station says when it is refused, or empty when it was saved.
QString saveOf(Connection &c, const QString &vehicle)
{
    try {
        addUse(c, vehicle);
    } catch (const DbError &e) {
        return e.text().isEmpty() ? QStringLiteral("(refused without a word)") : e.text();
    }
    return QString();
}

int usesOf(Connection &c, const QString &vehicle)
{
    return c.scalar(QStringLiteral("select count(*) from use where pro_no = :pno"), {{QStringLiteral("pno"), vehicle}})
        .toInt();
}

// A new database folder with a file of a few rows.
QString fileFolder(const QTemporaryDir &here)
{
    const QString folder = DatabaseFiles::folderText(here.filePath(QStringLiteral("office")));
    DatabaseFiles::createDatabaseFolder(folder);
    Connection f(QStringLiteral("t_fill"));
    f.open(folder + AppSettings::databaseFileName);
    for (int i = 1; i <= 20; ++i)
        addUse(f, QStringLiteral("V%1").arg(i));
    return folder;
}

} // namespace

void DatabaseFenceTest::cleanup()
{
    for (const QString &name : m_made)
        TempDatabase::dropServerDatabase(name);
    m_made.clear();
}

QString DatabaseFenceTest::emptyServerDatabase()
{
    const QString name = QStringLiteral("rdz_fence_%1_%2").arg(QCoreApplication::applicationPid()).arg(m_made.size());
    m_made << name;
    return TempDatabase::createServerDatabase(name);
}

// Another process restores a backup while this one (a station) has the database open, an
// accident just saved: the station's next save is refused with the reason, nothing of it lands
// in the restored content, and a station that opens the database afresh saves as before.
void DatabaseFenceTest::restoreFencesAStationThatHadItOpen()
{
    TempDatabase db;
    Connection station(QStringLiteral("t_station"));
    station.openProcessDatabase();
    QCOMPARE(saveOf(station, QStringLiteral("BEFORE")), QString());
    const QString backup = DatabaseBackup::make(db.folder());
    QCOMPARE(saveOf(station, QStringLiteral("AFTER")), QString());

    const Run r = rodanza({QStringLiteral("--restore"), db.folder(), backup});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    QVERIFY2(r.output.contains(QStringLiteral("นำแฟ้มสำรอง")), qPrintable(r.output));

    const QString said = saveOf(station, QStringLiteral("LOST"));
    QVERIFY2(said.contains(QStringLiteral("ถูกแทนที่ด้วยข้อมูลสำรอง")) && said.contains(QStringLiteral("กรุณาปิดโปรแกรมแล้วเปิดใหม่")),
             qPrintable(said));
    QVERIFY(!saveOf(station, QStringLiteral("LOST")).isEmpty()); // and every save after it
    Connection fresh(QStringLiteral("t_fresh"));
    fresh.openProcessDatabase();
    QCOMPARE(usesOf(fresh, QStringLiteral("BEFORE")), 1);
    QCOMPARE(usesOf(fresh, QStringLiteral("AFTER")), 0);
    QCOMPARE(usesOf(fresh, QStringLiteral("LOST")), 0);
    QCOMPARE(saveOf(fresh, QStringLiteral("NEW")), QString());
    const QVector<OperationsLog::Entry> log = OperationsLog::list(fresh);
    QCOMPARE(log.first().kind, QStringLiteral("restore"));
    QCOMPARE(log.first().systemUser, OperationsLog::systemUser());
    QVERIFY(log.first().programUser.isEmpty()); // the command line has no login
    QCOMPARE(QFileInfo(log.first().file).fileName(), QFileInfo(backup).fileName());
}

// A station goes on saving into the file while the copy to the server runs: every save it was
// told was done is on the server, and once the copy has begun no save lands in the file.
void DatabaseFenceTest::copyToServerFencesAStationSavingMeanwhile()
{
    if (!TempDatabase::serverEngine())
        QSKIP("needs the test server: runs in the _postgres run");
    QTemporaryDir here;
    const QString folder = fileFolder(here);
    const QString conninfo = emptyServerDatabase();
    Connection station(QStringLiteral("t_station"));
    station.open(folder + AppSettings::databaseFileName);

    QStringList saved;
    QString refused;
    QProcess *copy = startProgram({QStringLiteral("--copy-to-server"), folder, conninfo});
    for (int n = 0; copy->state() != QProcess::NotRunning || n < 3; ++n) {
        const QString vehicle = QStringLiteral("S%1").arg(n);
        const QString said = saveOf(station, vehicle);
        if (said.isEmpty())
            saved << vehicle;
        else
            refused = said;
        copy->waitForFinished(20);
        if (n > 5000)
            break;
    }
    const Run r = finish(copy);
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    QVERIFY2(refused.contains(QStringLiteral("ถูกคัดลอกไปใช้บนเซิร์ฟเวอร์แล้ว")), qPrintable(refused));
    QVERIFY2(saveOf(station, QStringLiteral("LATE")).contains(QStringLiteral("ถูกคัดลอกไปใช้บนเซิร์ฟเวอร์แล้ว")),
             "a save after the copy was not refused");

    Connection server(QStringLiteral("t_server"));
    server.open(folder + DatabaseServer::connectionFileName);
    for (const QString &vehicle : std::as_const(saved))
        QVERIFY2(usesOf(server, vehicle) == 1, qPrintable(vehicle + QStringLiteral(" was saved but is not on the server")));
    // The file holds nothing the server lacks.
    QCOMPARE(station.scalar(QStringLiteral("select count(*) from use")).toInt(),
             server.scalar(QStringLiteral("select count(*) from use")).toInt());
    const QVector<OperationsLog::Entry> log = OperationsLog::list(server);
    QCOMPARE(log.first().kind, QStringLiteral("server"));
}

void DatabaseFenceTest::stoppedCopyIsFinishedByARun_data()
{
    // Where the copy was stopped: after it marked the file, after the server committed the
    // rows, after it named the server in the folder.
    QTest::addColumn<QString>("stoppedAfter");
    QTest::newRow("the mark") << "mark";
    QTest::newRow("the commit") << "commit";
    QTest::newRow("naming the server") << "named";
}

void DatabaseFenceTest::stoppedCopyIsFinishedByARun()
{
    QFETCH(QString, stoppedAfter);
    if (!TempDatabase::serverEngine())
        QSKIP("needs the test server: runs in the _postgres run");
    QTemporaryDir here;
    const QString folder = fileFolder(here);
    const QString file = folder + AppSettings::databaseFileName;
    const QString conninfo = emptyServerDatabase();
    {
        // The state a killed run leaves at that point.
        QTemporaryDir named;
        DatabaseServer::writeConnectionFile(named.path(), conninfo);
        Connection server(QStringLiteral("t_target"));
        server.create(QDir(named.path()).filePath(DatabaseServer::connectionFileName)); // empty yet
        Connection f(QStringLiteral("t_file"));
        f.open(file);
        if (stoppedAfter == QLatin1String("mark"))
            OperationsLog::record(f, OperationsLog::Kind::ServerCopy, file, server.whereText());
        else
            ServerCopy::copyFileToServer(file, server);
        if (stoppedAfter == QLatin1String("named"))
            DatabaseServer::writeConnectionFile(folder, conninfo);
    }

    const Run r = rodanza({QStringLiteral("--copy-to-server"), folder, conninfo});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    QVERIFY2(r.output.contains(stoppedAfter == QLatin1String("named") ? QStringLiteral("nothing was done")
                                                                     : QStringLiteral("every table checked")),
             qPrintable(r.output));
    Connection f(QStringLiteral("t_file"));
    f.open(file);
    Connection server(QStringLiteral("t_server"));
    server.open(folder + DatabaseServer::connectionFileName);
    for (const Schema::TableSpec &t : Schema::tables())
        QCOMPARE(server.scalar(QStringLiteral("select count(*) from %1").arg(t.name)).toInt(),
                 f.scalar(QStringLiteral("select count(*) from %1").arg(t.name)).toInt());
    QCOMPARE(usesOf(server, QStringLiteral("V20")), 1);
    QVERIFY(saveOf(f, QStringLiteral("LATE")).contains(QStringLiteral("ถูกคัดลอกไปใช้บนเซิร์ฟเวอร์แล้ว")));
    QCOMPARE(saveOf(server, QStringLiteral("ON_SERVER")), QString());
    // Once finished, a run again changes nothing and says so.
    const Run again = rodanza({QStringLiteral("--copy-to-server"), folder, conninfo});
    QVERIFY2(again.exitCode == 0 && again.output.contains(QStringLiteral("nothing was done")), qPrintable(again.output));
    QCOMPARE(usesOf(server, QStringLiteral("ON_SERVER")), 1);
}

RODANZA_TEST(DatabaseFenceTest)
#include "DatabaseFenceTest.moc"
