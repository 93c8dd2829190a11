/*
 * Opens the cash drawer through a replaceable seam. get() returns an installed test drawer or the
 * built-in serial one. device() maps a port name to a device path. SerialCashDrawer::open()
 * configures the port, writes the single opening byte and closes the port, ignoring any failure.
 */
#include "platform/CashDrawer.h"

#include <QHash>
#include <QSerialPort>

namespace {
// The default drawer has no whileOpen callback, so it runs nothing while the port is open.
SerialCashDrawer g_serial;
CashDrawer *g_installed = nullptr;

QHash<QString, QString> &devices()
{
    static QHash<QString, QString> d;
    return d;
}

constexpr int kWriteTimeoutMs = 100;
} // namespace

CashDrawer &CashDrawer::get()
{
    // Once install(nullptr) clears the installed drawer, callers get this serial drawer again.
    return g_installed ? *g_installed : static_cast<CashDrawer &>(g_serial);
}

CashDrawer *CashDrawer::install(CashDrawer *d)
{
    CashDrawer *previous = g_installed;
    g_installed = d;
    return previous;
}

QString CashDrawer::device(const QString &port)
{
    // Names are trimmed and upper-cased both here and in setDevice, so " com1" and "COM1" find the
    // same entry.
    const QString name = port.trimmed().toUpper();
    const QString set = devices().value(name);
    if (!set.isEmpty())
        return set;
#ifdef Q_OS_LINUX
    // Only when no device is set: COM3 becomes /dev/ttyS2. COM0 or COMX falls through and returns
    // port as given, untrimmed.
    if (name.startsWith(QLatin1String("COM"))) {
        bool ok = false;
        const int n = name.mid(3).toInt(&ok);
        if (ok && n >= 1)
            return QStringLiteral("/dev/ttyS%1").arg(n - 1);
    }
#endif
    return port;
}

void CashDrawer::setDevice(const QString &port, const QString &device)
{
    devices().insert(port.trimmed().toUpper(), device.trimmed());
}

void SerialCashDrawer::open(const QString &port)
{
    QSerialPort serial;
    serial.setPortName(device(port));
    // A port that will not open ends the call without a word, as the header promises.
    if (!serial.open(QIODevice::WriteOnly))
        return;
    // Each setter runs only if the one before it succeeded. If any fails, no byte is sent, but the
    // port is still closed below.
    const bool set = serial.setBaudRate(QSerialPort::Baud9600) && serial.setDataBits(QSerialPort::Data8)
                     && serial.setParity(QSerialPort::NoParity) && serial.setStopBits(QSerialPort::OneStop)
                     && serial.setFlowControl(QSerialPort::SoftwareControl);
    if (set) {
        const char byte = openingByte;
        if (serial.write(&byte, 1) == 1)
            serial.waitForBytesWritten(kWriteTimeoutMs);
        if (m_whileOpen)
            m_whileOpen();
    }
    serial.close();
}
