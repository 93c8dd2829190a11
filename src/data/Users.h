#pragma once

#include <QString>
#include <optional>

class Connection;

// The program's users (table market). A password is kept only as a salted Argon2id hash
// string; the password itself is never stored.
namespace Users {

// A hash string for password, salted afresh each time. Throws std::runtime_error when the
// hashing library cannot run (out of memory).
QString hashPassword(const QString &password);
// Whether password matches a hash made by hashPassword. Anything that is not such a hash
// (an empty column, say) matches no password.
bool verifyPassword(const QString &hash, const QString &password);

struct Found
{
    QString name;   // NAME, the greeting text
    int level = 0;  // AC1 if it is 1-5, else 0
    bool passwordOk = false;
};
// The first user whose login name equals name, letter case aside, and whether password is
// that user's. A name that no user has is answered as a wrong password (passwordOk false, no
// name, level 0) after the same hash check against a fixed stand-in hash, so that neither the
// time taken nor the window's answer tells a guesser which names exist. A user whose stored
// hash is unusable (empty, say) costs the same check too. Never std::nullopt.
std::optional<Found> login(Connection &c, const QString &name, const QString &password);

// How many password hash checks have run in this process: lets tests see that every answer
// of login() cost one.
int hashChecks();

// Adds a user. Throws DbError when the database refuses it (the name is taken, say).
void createUser(Connection &c, const QString &name, const QString &password,
                const QString &title, int level);

// A password of length letters and digits, from the system's secure random source. Letters
// that are easy to mistake for others (0/O, 1/l/I) are left out.
QString randomPassword(int length = 12);

} // namespace Users
