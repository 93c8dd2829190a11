#include "TestMain.h"

#include "data/AppSettings.h"
#include "data/Connection.h"
#include "data/DatabaseCheck.h"
#include "data/Schema.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <QTextStream>

#include <unistd.h>

using DatabaseCheck::Verdict;

namespace {

QByteArray fileHash(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

void makeOurs(const QString &path, int rows = 0)
{
    Connection c(QStringLiteral("t_make"));
    c.create(path);
    Schema::create(c);
    Transaction t(c);
    for (int i = 1; i <= rows; ++i)
        Schema::insertRow(c, QStringLiteral("use"),
                          {{"PRO_NO", QStringLiteral("V%1").arg(i)}, {"USE_DATE", QStringLiteral("01/02/2567")},
                           {"USE_REM", QString(120, QChar(0x0E01 + i % 40))}});
    t.commit();
}

void exec(const QString &path, const QString &sql)
{
    Connection c(QStringLiteral("t_exec"));
    c.open(path);
    c.exec(sql).finish();
}

// Writes garbage over a leaf page of table, one the engine reads in a quick check.
void damageLeaf(const QString &path, const QString &table)
{
    int page = 0, size = 0;
    {
        Connection c(QStringLiteral("t_pages"));
        c.open(path);
        page = c.scalar(QStringLiteral("select pageno from dbstat where name = :t and pagetype = 'leaf' "
                                       "order by pageno limit 1 offset 2"),
                        {{QStringLiteral("t"), table}})
                   .toInt();
        size = c.scalar(QStringLiteral("PRAGMA page_size")).toInt();
    }
    QVERIFY(page > 1);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QByteArray junk(size, '\0');
    QRandomGenerator gen(7);
    for (char &ch : junk)
        ch = char(gen.bounded(256));
    junk[0] = char(0xff); // no page kind has this mark
    f.seek(qint64(page - 1) * size);
    f.write(junk);
}

bool runningAsRoot()
{
    return ::geteuid() == 0;
}

// The check as a user without rights to the folder sees it: run in a helper process as
// "nobody" when the tests run as root (root reads every folder).
QString verdictOutsideRights(const QString &path)
{
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (setpriv.isEmpty())
        return QStringLiteral("no setpriv");
    QProcess p;
    p.start(setpriv, QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                 QStringLiteral("--clear-groups")}
                         + TestMain::helperCommand("startup-check", {path}));
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

const int helperRegistered = TestMain::addHelper("startup-check", [](const QStringList &args) {
    const DatabaseCheck::Result r = DatabaseCheck::atStartup(args.value(0));
    QTextStream(stdout) << int(r.verdict) << '\n';
    return 0;
});

} // namespace

class DatabaseCheckTest : public QObject
{
    Q_OBJECT
private slots:
    void startupCases_data();
    void startupCases();
    void folderWithoutRightsIsNotMissing();
    void olderFileIsUpgradedAfterACopy();
    void damageCheckStopsWhenAsked();
};

void DatabaseCheckTest::startupCases_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("verdict");
    QTest::addColumn<bool>("usable");
    QTest::addColumn<QString>("says"); // a fragment of the message

    QTest::newRow("sound") << "ours" << int(Verdict::Ready) << true << QString();
    QTest::newRow("no file") << "none" << int(Verdict::Missing) << false << "ไม่พบแฟ้มฐานข้อมูล";
    QTest::newRow("no folder") << "no folder" << int(Verdict::Missing) << false << "ไม่พบโฟลเดอร์";
    QTest::newRow("text file") << "text" << int(Verdict::NotDatabase) << false << "ไม่ใช่แฟ้มฐานข้อมูล";
    QTest::newRow("empty file") << "empty" << int(Verdict::NotDatabase) << false << "ไม่ใช่แฟ้มฐานข้อมูล";
    QTest::newRow("another program's database") << "foreign" << int(Verdict::NotOurs) << false << "โปรแกรมอื่น";
    QTest::newRow("our tables missing") << "lacks use" << int(Verdict::NotOurs) << false << "ไม่มีตาราง use";
    QTest::newRow("newer version") << "newer" << int(Verdict::Newer) << false << "ใหม่กว่า";
    QTest::newRow("read-only") << "read-only" << int(Verdict::ReadOnly) << true << "อ่านอย่างเดียว";
    QTest::newRow("older and read-only") << "older read-only" << int(Verdict::NotUpgraded) << false << "อ่านอย่างเดียว";
    QTest::newRow("damaged pages") << "damaged" << int(Verdict::Damaged) << true << "Repair";
    // Found before the upgrade, which would write into them.
    QTest::newRow("older with damaged pages") << "older damaged" << int(Verdict::Damaged) << true << "Repair";
}

void DatabaseCheckTest::startupCases()
{
    QFETCH(QString, fixture);
    QFETCH(int, verdict);
    QFETCH(bool, usable);
    QFETCH(QString, says);

    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("dat_serv50.abs"));
    QString immutable;
    const auto release = qScopeGuard([&] {
        if (!immutable.isEmpty())
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), immutable});
    });

    if (fixture == QLatin1String("ours") || fixture == QLatin1String("read-only")) {
        makeOurs(path);
    } else if (fixture == QLatin1String("no folder")) {
        path = dir.filePath(QStringLiteral("gone/dat_serv50.abs"));
    } else if (fixture == QLatin1String("text")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("C:\\Rodanza30\\ ไม่ใช่ฐานข้อมูล\n").repeated(20).toUtf8());
    } else if (fixture == QLatin1String("empty")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
    } else if (fixture == QLatin1String("foreign")) {
        Connection c(QStringLiteral("t_foreign"));
        c.create(path);
        c.exec(QStringLiteral("create table _data (k text, v text)")).finish();
        c.execWrite(QStringLiteral("insert into _data values ('a', 'b')"));
    } else if (fixture == QLatin1String("lacks use")) {
        makeOurs(path);
        exec(path, QStringLiteral("drop table use"));
    } else if (fixture == QLatin1String("newer")) {
        makeOurs(path);
        exec(path, QStringLiteral("PRAGMA user_version = %1").arg(Schema::currentVersion() + 1));
    } else if (fixture == QLatin1String("older read-only")) {
        makeOurs(path);
        exec(path, QStringLiteral("PRAGMA user_version = 0"));
    } else if (fixture.endsWith(QLatin1String("damaged"))) {
        makeOurs(path, 400);
        if (fixture.startsWith(QLatin1String("older")))
            exec(path, QStringLiteral("PRAGMA user_version = 0"));
        damageLeaf(path, QStringLiteral("use"));
    }
    if (fixture.endsWith(QLatin1String("read-only"))) {
        if (runningAsRoot()) {
            // Root writes any file whatever its mode; an immutable one it cannot.
            if (QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) != 0)
                QSKIP("chattr cannot make the file read-only here");
            immutable = path;
        } else {
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        }
    }
    const QByteArray before = fileHash(path);
    const QStringList filesBefore = QDir(dir.path()).entryList(QDir::Files);

    DatabaseCheck::Result r = DatabaseCheck::atStartup(path);
    // Damage in the pages is the later check's, as the main window runs it.
    if (DatabaseCheck::needsDamageCheck(r)) {
        const DatabaseCheck::Result pages = DatabaseCheck::DamageCheck(path).run();
        if (pages.verdict != Verdict::Ready)
            r = pages;
    }
    QCOMPARE(int(r.verdict), verdict);
    QCOMPARE(r.usable(), usable);
    if (says.isEmpty()) {
        QVERIFY(r.message.isEmpty());
    } else {
        QVERIFY2(r.message.contains(says), qPrintable(r.message));
        QVERIFY(!r.message.contains(QStringLiteral("select"), Qt::CaseInsensitive));
    }
    // Nothing changed, and nothing left beside the file.
    QCOMPARE(fileHash(path), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), filesBefore);
}

void DatabaseCheckTest::folderWithoutRightsIsNotMissing()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("shared"));
    QVERIFY(QDir().mkdir(folder));
    const QString path = folder + QStringLiteral("/dat_serv50.abs");
    makeOurs(path);
    QVERIFY(QFile::setPermissions(folder, QFileDevice::Permissions()));
    const auto restore = qScopeGuard([&] {
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    if (runningAsRoot()) {
        // The temporary folder is root's own: another user meets it closed, as a shared
        // folder without rights.
        const QString seen = verdictOutsideRights(path);
        if (seen == QLatin1String("no setpriv"))
            QSKIP("setpriv is not available to check as another user");
        QCOMPARE(seen, QString::number(int(Verdict::NoPermission)));
    } else {
        const DatabaseCheck::Result r = DatabaseCheck::atStartup(path);
        QCOMPARE(int(r.verdict), int(Verdict::NoPermission));
        QVERIFY(r.message.contains(QStringLiteral("ไม่มีสิทธิ์")));
    }
}

void DatabaseCheckTest::olderFileIsUpgradedAfterACopy()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dat_serv50.abs"));
    makeOurs(path, 3);
    // A file from before versioning, without a table a later version added.
    exec(path, QStringLiteral("drop table accident"));
    exec(path, QStringLiteral("PRAGMA user_version = 0"));
    const QByteArray before = fileHash(path);

    const DatabaseCheck::Result r = DatabaseCheck::atStartup(path);
    QCOMPARE(int(r.verdict), int(Verdict::Upgraded));
    QVERIFY(r.usable());
    QCOMPARE(r.storedVersion, 0);
    QVERIFY2(r.message.contains(QDir::toNativeSeparators(r.copyPath)), qPrintable(r.message));

    // The copy beside it, dated, is the file as it was.
    QCOMPARE(QFileInfo(r.copyPath).dir().canonicalPath(), QDir(dir.path()).canonicalPath());
    QVERIFY(QFileInfo(r.copyPath).fileName().startsWith(QStringLiteral("dat_serv50-v0-")));
    {
        Connection c(QStringLiteral("t_copy"));
        c.open(r.copyPath);
        QCOMPARE(Schema::storedVersion(c), 0);
        QCOMPARE(c.scalar(QStringLiteral("select count(*) from sqlite_master where name = 'accident'")).toInt(), 0);
        QCOMPARE(c.scalar(QStringLiteral("select count(*) from use")).toInt(), 3);
    }
    QVERIFY(fileHash(path) != before);
    Connection c(QStringLiteral("t_after"));
    c.open(path);
    QCOMPARE(Schema::storedVersion(c), Schema::currentVersion());
    QCOMPARE(c.scalar(QStringLiteral("select count(*) from accident")).toInt(), 0);
    QCOMPARE(c.scalar(QStringLiteral("select count(*) from use")).toInt(), 3);
    c.close();
    // A second start finds nothing to do.
    QCOMPARE(int(DatabaseCheck::atStartup(path).verdict), int(Verdict::Ready));
}

void DatabaseCheckTest::damageCheckStopsWhenAsked()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dat_serv50.abs"));
    makeOurs(path, 400);
    damageLeaf(path, QStringLiteral("use"));
    {
        DatabaseCheck::DamageCheck stoppedFirst(path);
        stoppedFirst.stop();
        QCOMPARE(int(stoppedFirst.run().verdict), int(Verdict::Ready));
    }
    // Held back by another station's write, then stopped from another thread: it ends at once
    // and says nothing of what it has not finished.
    // Far longer than the test waits, so only a stop can end it.
    const int lockWait = AppSettings::lockWaitMs();
    AppSettings::setLockWaitMs(60000);
    auto restoreWait = qScopeGuard([lockWait] { AppSettings::setLockWaitMs(lockWait); });
    Connection other(QStringLiteral("t_other_station"));
    other.open(path);
    other.exec(QStringLiteral("BEGIN EXCLUSIVE")).finish();
    DatabaseCheck::DamageCheck check(path);
    DatabaseCheck::Result r;
    r.verdict = Verdict::Missing;
    std::unique_ptr<QThread> thread(QThread::create([&] { r = check.run(); }));
    thread->start();
    QVERIFY(!thread->wait(300));
    QElapsedTimer stopping;
    stopping.start();
    check.stop();
    QVERIFY(thread->wait(2000));
    QVERIFY2(stopping.elapsed() < 500, qPrintable(QString::number(stopping.elapsed())));
    QCOMPARE(int(r.verdict), int(Verdict::Ready));
    other.exec(QStringLiteral("ROLLBACK")).finish();
    QCOMPARE(int(DatabaseCheck::DamageCheck(path).run().verdict), int(Verdict::Damaged));
}

RODANZA_TEST(DatabaseCheckTest)
#include "DatabaseCheckTest.moc"
