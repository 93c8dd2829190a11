// The real cash drawer against a pseudo-terminal standing in for the drawer's serial port.
#include "TestMain.h"

#include "platform/CashDrawer.h"

#include <QElapsedTimer>
#include <QTest>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {
// Both ends of a pseudo-terminal; the test keeps the terminal end open too, so that what the
// drawer wrote stays readable after the drawer closed the port.
struct Pty
{
    Pty()
    {
        master = posix_openpt(O_RDWR | O_NOCTTY);
        if (master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0) {
            name = QString::fromLocal8Bit(ptsname(master));
            terminal = ::open(ptsname(master), O_RDWR | O_NOCTTY);
        }
    }
    ~Pty()
    {
        if (terminal >= 0)
            ::close(terminal);
        if (master >= 0)
            ::close(master);
    }
    // Everything that arrives within ms milliseconds of quiet.
    QByteArray read(int ms)
    {
        QByteArray out;
        pollfd p{master, POLLIN, 0};
        while (::poll(&p, 1, ms) > 0 && (p.revents & POLLIN)) {
            char buf[64];
            const ssize_t n = ::read(master, buf, sizeof buf);
            if (n <= 0)
                break;
            out.append(buf, int(n));
        }
        return out;
    }

    int master = -1;
    int terminal = -1;
    QString name;
};
} // namespace

class CashDrawerTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { CashDrawer::setDevice(QStringLiteral("COM1"), QString()); }
    void sendsTheOneByteWithThePortSettings();
    void missingPortDoesNotStopAnything();
    void portNamesStandForDevices();
};

void CashDrawerTest::sendsTheOneByteWithThePortSettings()
{
    Pty pty;
    QVERIFY2(pty.terminal >= 0, "no pseudo-terminal");
    CashDrawer::setDevice(QStringLiteral("COM1"), pty.name);
    // The port's settings while it is open, just after the byte went out.
    termios t{};
    int got = -1;
    SerialCashDrawer([&] { got = tcgetattr(pty.terminal, &t); }).open(QStringLiteral("COM1"));

    QCOMPARE(pty.read(1000), QByteArray(1, '\x30'));
    QCOMPARE(pty.read(200), QByteArray()); // nothing after it
    QCOMPARE(got, 0);
    QCOMPARE(cfgetospeed(&t), speed_t(B9600));
    QCOMPARE(cfgetispeed(&t), speed_t(B9600));
    QCOMPARE(t.c_cflag & CSIZE, tcflag_t(CS8));
    QCOMPARE(t.c_cflag & PARENB, tcflag_t(0));
    QCOMPARE(t.c_cflag & CSTOPB, tcflag_t(0));                  // one stop bit
    QCOMPARE(t.c_iflag & (IXON | IXOFF), tcflag_t(IXON | IXOFF)); // XON/XOFF
    QCOMPARE(t.c_cflag & CRTSCTS, tcflag_t(0));
}

void CashDrawerTest::missingPortDoesNotStopAnything()
{
    CashDrawer::setDevice(QStringLiteral("COM1"), QStringLiteral("/dev/no-such-port-for-rodanza"));
    QElapsedTimer clock;
    clock.start();
    SerialCashDrawer().open(QStringLiteral("COM1")); // no exception, no box
    QVERIFY(clock.elapsed() < 1000);
}

void CashDrawerTest::portNamesStandForDevices()
{
    QCOMPARE(CashDrawer::device(QStringLiteral("COM1")), QStringLiteral("/dev/ttyS0"));
    QCOMPARE(CashDrawer::device(QStringLiteral("com2")), QStringLiteral("/dev/ttyS1"));
    CashDrawer::setDevice(QStringLiteral("COM1"), QStringLiteral("/dev/ttyUSB0"));
    QCOMPARE(CashDrawer::device(QStringLiteral("COM1")), QStringLiteral("/dev/ttyUSB0"));
    QCOMPARE(CashDrawer::device(QStringLiteral("COM2")), QStringLiteral("/dev/ttyS1"));
}

RODANZA_TEST(CashDrawerTest)
#include "CashDrawerTest.moc"
