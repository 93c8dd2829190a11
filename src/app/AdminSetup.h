#pragma once

#include <QString>
#include <QStringList>
#include <iosfwd>
#include <optional>

class Connection;
class QTextStream;

// The first users of a new database. No password is built into the program: the first
// administrator's is typed by whoever creates the database, the demo users' are random.
namespace AdminSetup {

struct Credentials
{
    QString name;
    QString password;
};

struct DemoLogins
{
    QString adminName;
    QString adminPassword;
    QString counterName;
    QString counterPassword;
};

// Adds a level-1 user. False (nothing written) when the name or the password is empty;
// throws DbError when the database refuses the row.
bool createFirstAdmin(Connection &c, const QString &name, const QString &password);

// Adds a level-1 user and a counter user (level 5) with random passwords.
DemoLogins createDemoUsers(Connection &c);
// The demo logins as printed once on the terminal.
QString demoLoginsText(const DemoLogins &logins);

// Whether standard input is a terminal (rather than a pipe or a file).
bool stdinIsTerminal();

// The first administrator's name and password for --create-database: the name from
// --admin-name NAME or asked (a line of in); the password asked twice without echo when in is
// the terminal, or read as one line of in for scripts. Problems are written to err;
// std::nullopt then.
std::optional<Credentials> askFirstAdmin(const QStringList &args, std::istream &in, QTextStream &err,
                                         bool terminal);

} // namespace AdminSetup
