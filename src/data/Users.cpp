#include "data/Users.h"

#include "data/Connection.h"

#include <sodium.h>
#include <stdexcept>

namespace {
int g_hashChecks = 0;

void initSodium()
{
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium cannot be initialised");
}

// Usable as a hash string by crypto_pwhash_str_verify.
bool isHashString(const QByteArray &h)
{
    return !h.isEmpty() && h.size() < crypto_pwhash_STRBYTES;
}

// Checked against when there is no real hash to check, so that the answer takes as long as
// for a real user. Made once, with the parameters every stored hash is made with, of a
// password nobody knows.
const QByteArray &standInHash()
{
    static const QByteArray hash = Users::hashPassword(Users::randomPassword(24)).toLatin1();
    return hash;
}

bool verify(const QByteArray &hash, const QString &password)
{
    ++g_hashChecks;
    const QByteArray pw = password.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), pw.constData(),
                                    static_cast<unsigned long long>(pw.size()))
           == 0;
}
} // namespace

namespace Users {

QString hashPassword(const QString &password)
{
    initSodium();
    const QByteArray pw = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, pw.constData(), static_cast<unsigned long long>(pw.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        throw std::runtime_error("password hashing ran out of memory");
    return QString::fromLatin1(out);
}

bool verifyPassword(const QString &hash, const QString &password)
{
    initSodium();
    const QByteArray h = hash.toLatin1();
    // crypto_pwhash_str_verify wants a terminated string of at most STRBYTES.
    if (!isHashString(h))
        return false;
    return verify(h, password);
}

int hashChecks()
{
    return g_hashChecks;
}

std::optional<Found> login(Connection &c, const QString &name, const QString &password)
{
    const auto rows = c.rows(Connection::lines({QStringLiteral(" select name, passwd, ac1 from market "),
                                                QStringLiteral(" where lower(usrname) = lower(:pusrname) ")}),
                             {{QStringLiteral("pusrname"), name}});
    initSodium();
    standInHash(); // made before the first answer, so that no answer carries its cost
    const QByteArray stored = rows.isEmpty() ? QByteArray() : rows.first().value(1).toString().toLatin1();
    if (!isHashString(stored)) {
        // The same cost and the same answer as a wrong password.
        verify(standInHash(), password);
        return Found{};
    }
    const auto &r = rows.first();
    Found f;
    f.passwordOk = verify(stored, password);
    if (!f.passwordOk)
        return Found{};
    f.name = r.value(0).toString();
    bool ok = false;
    const int level = r.value(2).toInt(&ok);
    f.level = ok && level >= 1 && level <= 5 ? level : 0;
    return f;
}

void createUser(Connection &c, const QString &name, const QString &password, const QString &title,
                int level)
{
    c.execWrite(Connection::lines({QStringLiteral(" insert into market "),
                                   QStringLiteral(" (usrname, passwd, name, ac1) "),
                                   QStringLiteral(" values (:pusrname, :ppasswd, :pname, :pac1) ")}),
                {{QStringLiteral("pusrname"), name},
                 {QStringLiteral("ppasswd"), hashPassword(password)},
                 {QStringLiteral("pname"), title},
                 {QStringLiteral("pac1"), level}});
}

QString randomPassword(int length)
{
    initSodium();
    static const char alphabet[] = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    const uint32_t n = sizeof(alphabet) - 1;
    QString out;
    for (int i = 0; i < length; ++i)
        out += QLatin1Char(alphabet[randombytes_uniform(n)]);
    return out;
}

} // namespace Users
