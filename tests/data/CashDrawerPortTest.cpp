/*
 * Checks how the COM1 device of the cash drawer is chosen. Each row sets or clears the environment
 * variable and may write the settings file into a temporary directory. It then loads the port and
 * reads the device back through CashDrawer. The variable and the device are restored before any
 * QCOMPARE, because a failed compare returns from the slot and would otherwise leave them set for
 * later rows and tests.
 */
#include "TestMain.h"

#include "data/AppSettings.h"
#include "platform/CashDrawer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The device of the cash drawer's COM1: the environment variable, else the settings file
// beside app_path.txt, else the machine's first serial port.
class CashDrawerPortTest : public QObject
{
    Q_OBJECT
private slots:
    void fromEnvironmentOrSettingsFile_data();
    void fromEnvironmentOrSettingsFile();
};

void CashDrawerPortTest::fromEnvironmentOrSettingsFile_data()
{
    QTest::addColumn<QString>("environment"); // a null text: not set
    QTest::addColumn<QString>("file");        // a null text: no settings file
    QTest::addColumn<QString>("device");
    QTest::newRow("neither") << QString() << QString() << "/dev/ttyS0";
    QTest::newRow("file") << QString() << "[cash_drawer]\ncom1=/dev/ttyUSB0\n" << "/dev/ttyUSB0";
    QTest::newRow("environment wins") << "/dev/ttyACM0" << "[cash_drawer]\ncom1=/dev/ttyUSB0\n" << "/dev/ttyACM0";
}

void CashDrawerPortTest::fromEnvironmentOrSettingsFile()
{
    QFETCH(QString, environment);
    QFETCH(QString, file);
    QFETCH(QString, device);
    const QByteArray saved = qgetenv(AppSettings::cashDrawerVariable);
    // Set-ness is kept apart from the value because qgetenv gives an empty array both when the
    // variable is unset and when it is set to empty.
    const bool wasSet = qEnvironmentVariableIsSet(AppSettings::cashDrawerVariable);
    if (environment.isNull())
        qunsetenv(AppSettings::cashDrawerVariable);
    else
        qputenv(AppSettings::cashDrawerVariable, environment.toUtf8());
    QTemporaryDir dir;
    if (!file.isNull()) {
        QFile f(QDir(dir.path()).filePath(AppSettings::settingsFileName));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(file.toUtf8());
    }
    // A stale device is set first, so the row proves that loading replaces it, even with the
    // default port in the "neither" row.
    CashDrawer::setDevice(QStringLiteral("COM1"), QStringLiteral("/dev/left-from-before"));
    const QString loaded = AppSettings::loadCashDrawerPort(dir.path());
    const QString used = CashDrawer::device(QStringLiteral("COM1"));
    // Both checks are taken before this point, so the restore runs whatever their outcome.
    if (wasSet)
        qputenv(AppSettings::cashDrawerVariable, saved);
    else
        qunsetenv(AppSettings::cashDrawerVariable);
    CashDrawer::setDevice(QStringLiteral("COM1"), QString());
    QCOMPARE(loaded, device);
    QCOMPARE(used, device);
}

RODANZA_TEST(CashDrawerPortTest)
#include "CashDrawerPortTest.moc"
