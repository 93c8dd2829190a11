/*
 * Creates the first users of a new database and reads the first administrator's name and password
 * from a stream. askFirstAdmin takes the name from --admin-name or a line of input. On a terminal
 * it then asks for the password twice, with echo turned off by readHidden; otherwise it reads one
 * plain line. createFirstAdmin and createDemoUsers write the users through Users::createUser, and
 * demoLoginsText formats the random demo passwords to be printed once.
 */
#include "app/AdminSetup.h"

#include "data/Connection.h"
#include "data/Users.h"

#include <QTextStream>
#include <iostream>
#include <string>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <termios.h>
#include <unistd.h>
#endif

namespace {

std::optional<QString> readLine(std::istream &in)
{
    std::string line;
    if (!std::getline(in, line))
        return std::nullopt;
    // Drops a trailing carriage return, so piped input with Windows line endings does not add it
    // to a name or password.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromStdString(line);
}

// One line from the terminal with echo off, restored whatever happens.
std::optional<QString> readHidden(std::istream &in)
{
#ifdef Q_OS_WIN
    HANDLE h = GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    // When the console mode cannot be read, echo is left as it is and nothing is restored
    // afterwards.
    const bool hidden = GetConsoleMode(h, &mode) && SetConsoleMode(h, mode & ~ENABLE_ECHO_INPUT);
    auto line = readLine(in);
    if (hidden)
        SetConsoleMode(h, mode);
#else
    termios old{};
    const bool hidden = ::tcgetattr(STDIN_FILENO, &old) == 0;
    if (hidden) {
        termios quiet = old;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    auto line = readLine(in);
    if (hidden)
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &old);
#endif
    // Ends the line on stderr, because the Enter the user pressed was not echoed.
    std::cerr << std::endl;
    return line;
}

} // namespace

namespace AdminSetup {

bool stdinIsTerminal()
{
#ifdef Q_OS_WIN
    return _isatty(_fileno(stdin));
#else
    return ::isatty(STDIN_FILENO);
#endif
}

bool createFirstAdmin(Connection &c, const QString &name, const QString &password)
{
    // Only the name is trimmed, so leading or trailing spaces in a password are kept.
    if (name.trimmed().isEmpty() || password.isEmpty())
        return false;
    Users::createUser(c, name.trimmed(), password, QStringLiteral("ผู้ดูแลระบบ"), 1);
    return true;
}

DemoLogins createDemoUsers(Connection &c)
{
    DemoLogins d{QStringLiteral("admin"), Users::randomPassword(), QStringLiteral("counter"),
                 Users::randomPassword()};
    Users::createUser(c, d.adminName, d.adminPassword, QStringLiteral("ผู้ดูแลระบบ"), 1);
    Users::createUser(c, d.counterName, d.counterPassword, QStringLiteral("พนักงานหน้า Counter"), 5);
    return d;
}

QString demoLoginsText(const DemoLogins &d)
{
    return QStringLiteral("Demo logins (shown only now, keep them):\n"
                          "  User Name: %1   Password: %2   (level 1, administrator)\n"
                          "  User Name: %3   Password: %4   (level 5, counter)\n")
        .arg(d.adminName, d.adminPassword, d.counterName, d.counterPassword);
}

std::optional<Credentials> askFirstAdmin(const QStringList &args, std::istream &in, QTextStream &err,
                                         bool terminal)
{
    Credentials c;
    const int i = args.indexOf(QStringLiteral("--admin-name"));
    // If --admin-name is the last argument and has no value after it, the name is asked for
    // instead.
    if (i >= 0 && i + 1 < args.size())
        c.name = args.at(i + 1);

    if (c.name.trimmed().isEmpty()) {
        if (terminal)
            err << "User Name of the first administrator (level 1): " << Qt::flush;
        c.name = readLine(in).value_or(QString()).trimmed();
    }
    // A failed read also gives an empty name and is refused here. The length counts UTF-16 units:
    // "admin" (5) passes, and a 17-character name is refused.
    if (c.name.isEmpty() || c.name.size() > 16) {
        err << "The administrator's User Name must be 1 to 16 characters." << Qt::endl;
        return std::nullopt;
    }

    if (terminal) {
        err << "Password: " << Qt::flush;
        c.password = readHidden(in).value_or(QString());
        err << "Password (again): " << Qt::flush;
        // End of input on either reading gives an empty string. So a mismatch is reported here,
        // and an empty password that matches is refused below.
        if (readHidden(in).value_or(QString()) != c.password) {
            err << "The two passwords differ." << Qt::endl;
            return std::nullopt;
        }
    } else {
        c.password = readLine(in).value_or(QString());
    }
    if (c.password.isEmpty()) {
        err << "The administrator's password must not be empty." << Qt::endl;
        return std::nullopt;
    }
    return c;
}

} // namespace AdminSetup
