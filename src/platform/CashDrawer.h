#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// The cash drawer under the counter opens when it receives one byte on its serial port. The
// job window sends it when a return note is printed. A seam of the same kind as Prompts: tests
// install a recording drawer, or drive the real one against a pseudo-terminal.
class CashDrawer
{
public:
    virtual ~CashDrawer() = default;

    // Sends the opening byte to the drawer on port ("COM1"). A port that is missing, busy or
    // does not take the byte in time is not reported: the return goes on without the drawer.
    virtual void open(const QString &port) = 0;

    // The byte that opens the drawer: the character "0".
    static constexpr char openingByte = 0x30;

    static CashDrawer &get();
    // Installs d (not owned) and returns the one it replaces; nullptr restores the real one.
    static CashDrawer *install(CashDrawer *d);

    // The device a port name stands for on this machine. On Linux COM1 is /dev/ttyS0 and COM2
    // /dev/ttyS1 unless the installation says otherwise (AppSettings::loadCashDrawerPort);
    // elsewhere the name itself.
    static QString device(const QString &port);
    static void setDevice(const QString &port, const QString &device);
};

// The real drawer: the port at 9600 baud, 8 data bits, no parity, 1 stop bit, XON/XOFF flow
// control; the byte is written, waited for at most 100 ms, and the port closed. Nothing is read
// back. The port's own settings come back when it is closed.
class SerialCashDrawer : public CashDrawer
{
public:
    // whileOpen runs after the byte was written, before the port is closed (tests look at the
    // port's settings then).
    explicit SerialCashDrawer(std::function<void()> whileOpen = {}) : m_whileOpen(std::move(whileOpen)) {}
    void open(const QString &port) override;

private:
    std::function<void()> m_whileOpen;
};
