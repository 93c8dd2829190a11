/*
 * Tests AppSettings::loadLockWait, which reads the lock wait from an environment variable or a
 * settings file in a given folder and stores it for lockWaitMs. It returns a complaint text when a
 * value is refused. Each row sets or clears the variable, writes the file into a temporary folder
 * when one is given, loads, then restores the variable and the stored wait.
 */
#include "TestMain.h"

#include "data/AppSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// How long a statement waits for another connection's lock: the environment variable, else the
// settings file beside app_path.txt, else the default; a value that is no wait is ignored.
class LockWaitTest : public QObject
{
    Q_OBJECT
private slots:
    void fromEnvironmentOrSettingsFile_data();
    void fromEnvironmentOrSettingsFile();
};

void LockWaitTest::fromEnvironmentOrSettingsFile_data()
{
    QTest::addColumn<QString>("environment"); // a null text: not set
    QTest::addColumn<QString>("file");        // a null text: no settings file
    QTest::addColumn<int>("expectedMs");
    QTest::addColumn<bool>("complaint");
    // Rows whose value is absent or refused expect this default.
    const int fallback = AppSettings::defaultLockWaitMs;
    QTest::newRow("neither") << QString() << QString() << fallback << false;
    QTest::newRow("file without the key") << QString() << "[other]\nx=1\n" << fallback << false;
    QTest::newRow("file") << QString() << "[database]\nlock_wait_ms=1500\n" << 1500 << false;
    QTest::newRow("environment wins") << "250" << "[database]\nlock_wait_ms=1500\n" << 250 << false;
    QTest::newRow("no wait at all") << "0" << QString() << 0 << false;
    QTest::newRow("not a number") << "soon" << QString() << fallback << true;
    QTest::newRow("negative") << QString() << "[database]\nlock_wait_ms=-5\n" << fallback << true;
    // 600001 ms is refused: the default stays and a complaint is returned.
    QTest::newRow("beyond the longest wait") << "600001" << QString() << fallback << true;
}

void LockWaitTest::fromEnvironmentOrSettingsFile()
{
    QFETCH(QString, environment);
    QFETCH(QString, file);
    QFETCH(int, expectedMs);
    QFETCH(bool, complaint);
    // The variable and the current wait are saved here and put back before any comparison, so a
    // failing row cannot leave them changed for later tests.
    const QByteArray saved = qgetenv(AppSettings::lockWaitVariable);
    const bool wasSet = qEnvironmentVariableIsSet(AppSettings::lockWaitVariable);
    const int savedMs = AppSettings::lockWaitMs();
    if (environment.isNull())
        qunsetenv(AppSettings::lockWaitVariable);
    else
        qputenv(AppSettings::lockWaitVariable, environment.toUtf8());
    QTemporaryDir dir;
    if (!file.isNull()) {
        QFile f(QDir(dir.path()).filePath(AppSettings::settingsFileName));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(file.toUtf8());
    }
    AppSettings::setLockWaitMs(1); // a value no row expects

    const QString problem = AppSettings::loadLockWait(dir.path());
    const int loaded = AppSettings::lockWaitMs();
    if (wasSet)
        qputenv(AppSettings::lockWaitVariable, saved);
    else
        qunsetenv(AppSettings::lockWaitVariable);
    AppSettings::setLockWaitMs(savedMs);

    QCOMPARE(loaded, expectedMs);
    // Any non-empty problem text counts as a complaint; a missing key or missing file gives none.
    QCOMPARE(!problem.isEmpty(), complaint);
}

RODANZA_TEST(LockWaitTest)
#include "LockWaitTest.moc"
