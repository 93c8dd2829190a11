#include "data/Users.h"

#include "data/Connection.h"

#include <sodium.h>
#include <stdexcept>

namespace {
void initSodium()
{
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium cannot be initialised");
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
    if (h.isEmpty() || h.size() >= crypto_pwhash_STRBYTES)
        return false;
    const QByteArray pw = password.toUtf8();
    return crypto_pwhash_str_verify(h.constData(), pw.constData(),
                                    static_cast<unsigned long long>(pw.size()))
           == 0;
}

std::optional<Found> login(Connection &c, const QString &name, const QString &password)
{
    const auto rows = c.rows(Connection::lines({QStringLiteral(" select name, passwd, ac1 from market "),
                                                QStringLiteral(" where lower(usrname) = lower(:pusrname) ")}),
                             {{QStringLiteral("pusrname"), name}});
    if (rows.isEmpty())
        return std::nullopt;
    const auto &r = rows.first();
    Found f;
    f.name = r.value(0).toString();
    bool ok = false;
    const int level = r.value(2).toInt(&ok);
    f.level = ok && level >= 1 && level <= 5 ? level : 0;
    f.passwordOk = verifyPassword(r.value(1).toString(), password);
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
