/*
 * Turns a libpq connection string, typed or read from a folder's connection file, into a Target
 * the program connects with, and words its failures in Thai. parse() does the work:
 * readConnectionFile joins the file's lines and passes them to it, and writeConnectionFile runs it
 * first so only accepted text is saved. connectFailureText and noSchemaText use the Target it
 * returns. parse lets libpq read the text, refuses a password or a semicolon, rebuilds the options
 * as quoted pairs for Qt's driver, and fills a missing host, port, user or dbname from libpq's
 * defaults.
 */
#include "data/DatabaseServer.h"

#include "data/AppSettings.h"
#include "data/DbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>
#include <QStringList>
#include <libpq-fe.h>

namespace DatabaseServer {

namespace {

// Backslashes are doubled before quotes are escaped, so the backslash added for a quote is not
// doubled again: it's becomes 'it\'s'.
QString quoted(QString v)
{
    v.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    v.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + v + QLatin1Char('\'');
}

// An empty source means the text was typed rather than read from a file.
QString fromSource(const QString &source)
{
    return source.isEmpty() ? QStringLiteral("ข้อความติดต่อเซิร์ฟเวอร์")
                            : QStringLiteral("แฟ้ม %1").arg(QDir::toNativeSeparators(source));
}

// Every refusal is of kind CannotOpen, so windows treat bad connection text like a server that
// cannot be opened.
DbError refused(const QString &text)
{
    return DbError(DbError::Kind::CannotOpen, text);
}

// libpq's own default for an option (from PGHOST, PGPORT, ... or its built-in value).
QString defaultOf(const char *keyword)
{
    // Stays empty when libpq gives no defaults or none for this keyword; the list ends at the
    // entry whose keyword is null.
    QString out;
    if (PQconninfoOption *defs = PQconndefaults()) {
        for (PQconninfoOption *o = defs; o->keyword; ++o)
            if (qstrcmp(o->keyword, keyword) == 0 && o->val)
                out = QString::fromUtf8(o->val);
        PQconninfoFree(defs);
    }
    return out;
}

} // namespace

bool isConnectionFile(const QString &path)
{
    return QFileInfo(path).fileName() == connectionFileName;
}

QString databasePathIn(const QString &folder)
{
    // An empty folder gives an empty path rather than a relative file name.
    if (folder.isEmpty())
        return QString();
    const QString server = folder + connectionFileName;
    // The connection file is used only if it exists; otherwise the database file's path is
    // returned even when that file is missing.
    return QFileInfo::exists(server) ? server : folder + AppSettings::databaseFileName;
}

QString Target::description() const
{
    // An empty port is shown as 5432, and an empty dbname as the user name.
    return QStringLiteral("เซิร์ฟเวอร์ %1 พอร์ต %2 ฐานข้อมูล %3")
        .arg(host.isEmpty() ? QStringLiteral("(เครื่องนี้)") : host, port.isEmpty() ? QStringLiteral("5432") : port,
             dbname.isEmpty() ? user : dbname);
}

// libpq's complaint about a text it cannot parse may quote the text, password and all: every
// password the text seems to hold (a URI's user:password@, password=..., ?password=...) is
// blanked out of it before anyone sees it.
QString withoutPasswords(QString said, const QString &conninfo)
{
    // Built once. The first pattern captures a URI's password between user: and @. The second
    // captures the value after password=, either quoted with escapes (a closing quote is optional)
    // or running up to a blank or &.
    static const QRegularExpression secrets[] = {
        QRegularExpression(QStringLiteral("://[^/@\\s]*?:([^@\\s]*)@")),
        QRegularExpression(QStringLiteral("password\\s*=\\s*('(?:[^'\\\\]|\\\\.)*'?|[^\\s&]*)"),
                           QRegularExpression::CaseInsensitiveOption),
    };
    QStringList found;
    for (const QRegularExpression &re : secrets)
        for (auto it = re.globalMatch(conninfo); it.hasNext();) {
            const QString secret = it.next().captured(1);
            // Each password is blanked both as written and percent-encoded, since the message may
            // quote either form.
            if (!secret.isEmpty())
                found << secret << QString::fromUtf8(QUrl::toPercentEncoding(secret));
        }
    for (const QString &secret : std::as_const(found))
        said.replace(secret, QStringLiteral("***"));
    return said;
}

Target parse(const QString &conninfo, const QString &source)
{
    const QString text = conninfo.trimmed();
    if (text.isEmpty())
        throw refused(QStringLiteral("%1 ไม่มีข้อความติดต่อเซิร์ฟเวอร์ฐานข้อมูล").arg(fromSource(source)));
    // libpq allocates error; it is freed with PQfreemem once its text is copied.
    char *error = nullptr;
    PQconninfoOption *opts = PQconninfoParse(text.toUtf8().constData(), &error);
    if (!opts) {
        const QString detail = withoutPasswords(error ? QString::fromUtf8(error).trimmed() : QString(), text);
        PQfreemem(error);
        throw refused(QStringLiteral("%1 ไม่ใช่ข้อความติดต่อเซิร์ฟเวอร์ฐานข้อมูลที่ถูกต้อง\n\n%2")
                          .arg(fromSource(source), detail));
    }
    Target t;
    t.conninfo = text;
    QStringList pairs;
    bool hasPassword = false;
    bool hasSemicolon = false;
    // Keywords without a value are skipped, so they add no pair.
    for (PQconninfoOption *o = opts; o->keyword; ++o) {
        if (!o->val || !*o->val)
            continue;
        const QString key = QString::fromUtf8(o->keyword);
        const QString val = QString::fromUtf8(o->val);
        if (key == QLatin1String("password"))
            hasPassword = true;
        // Qt's driver turns every ';' of its options into a blank.
        if (val.contains(QLatin1Char(';')))
            hasSemicolon = true;
        // Quoting keeps blanks, quotes and backslashes inside one value.
        pairs << key + QLatin1Char('=') + quoted(val);
        // host always wins over hostaddr: hostaddr fills only an empty host, and a later host
        // overwrites it.
        if (key == QLatin1String("host"))
            t.host = val;
        else if (key == QLatin1String("hostaddr") && t.host.isEmpty())
            t.host = val;
        else if (key == QLatin1String("port"))
            t.port = val;
        else if (key == QLatin1String("dbname"))
            t.dbname = val;
        else if (key == QLatin1String("user"))
            t.user = val;
    }
    // The options are freed before the refusals below can throw.
    PQconninfoFree(opts);
    // A password in a file on a shared folder is readable by everyone who can open the folder.
    if (hasPassword)
        throw refused(QStringLiteral("%1 มีรหัสผ่านอยู่ในข้อความติดต่อเซิร์ฟเวอร์ ซึ่งโปรแกรมไม่ยอมใช้\n"
                                     "ให้ลบรหัสผ่านออก แล้วให้รหัสผ่านทางตัวแปร PGPASSWORD "
                                     "หรือแฟ้มรหัสผ่านของผู้ใช้ (.pgpass) แทน")
                          .arg(fromSource(source)));
    if (hasSemicolon)
        throw refused(QStringLiteral("%1: ค่าในข้อความติดต่อเซิร์ฟเวอร์มีเครื่องหมาย ; ซึ่งใช้ไม่ได้")
                          .arg(fromSource(source)));
    // connectOptions holds only what the text gave; the defaults below fill only the fields used
    // for description and messages.
    t.connectOptions = pairs.join(QLatin1Char(' '));
    if (t.host.isEmpty())
        t.host = defaultOf("host");
    if (t.port.isEmpty())
        t.port = defaultOf("port");
    if (t.user.isEmpty())
        t.user = defaultOf("user");
    if (t.dbname.isEmpty())
        t.dbname = defaultOf("dbname");
    return t;
}

Target readConnectionFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw refused(QStringLiteral("อ่านแฟ้ม %1 ไม่ได้").arg(QDir::toNativeSeparators(path)));
    QStringList lines;
    // Each line is trimmed, and blank and # lines are dropped; the rest are joined with blanks so
    // one string may span several lines. A file with nothing left is refused by parse.
    for (const QString &line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        const QString l = line.trimmed();
        if (!l.isEmpty() && !l.startsWith(QLatin1Char('#')))
            lines << l;
    }
    return parse(lines.join(QLatin1Char(' ')), path);
}

QString writeConnectionFile(const QString &folder, const QString &conninfo)
{
    // Bad text throws here, so nothing is written; the Target itself is not needed.
    parse(conninfo);
    const QString path = QDir(folder).filePath(connectionFileName);
    // QSaveFile replaces the file only on commit, so a failed write leaves the old file as it was.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(conninfo.trimmed().toUtf8() + '\n') < 0 || !f.commit())
        throw DbError(DbError::Kind::Other, QStringLiteral("บันทึก %1 ไม่ได้").arg(QDir::toNativeSeparators(path)));
    return path;
}

QString connectFailureText(const Target &t)
{
    const QByteArray conninfo = t.conninfo.toUtf8();
    // The server is pinged first: no response means it cannot be reached, and no login is tried.
    const PGPing ping = PQping(conninfo.constData());
    QString head;
    QString detail;
    if (ping == PQPING_NO_RESPONSE) {
        head = QStringLiteral("ติดต่อ%1 ไม่ได้\nตรวจว่าเซิร์ฟเวอร์เปิดอยู่ และเครื่องนี้ติดต่อเครือข่ายถึงเซิร์ฟเวอร์ได้");
    } else {
        // Otherwise a full connection is tried to tell a missing password from a refused login.
        // The probe is closed after its status and message are read.
        PGconn *probe = PQconnectdb(conninfo.constData());
        const bool ok = PQstatus(probe) == CONNECTION_OK;
        const bool needsPassword = PQconnectionNeedsPassword(probe);
        detail = QString::fromUtf8(PQerrorMessage(probe)).trimmed();
        PQfinish(probe);
        // A probe that succeeds means the earlier failure did not last.
        if (ok)
            head = QStringLiteral("ติดต่อ%1 ได้เพียงบางครั้ง ลองใหม่อีกครั้ง");
        else if (needsPassword)
            head = QStringLiteral("%1 ต้องการรหัสผ่านของผู้ใช้ %2\n"
                                  "ให้รหัสผ่านทางตัวแปร PGPASSWORD หรือแฟ้มรหัสผ่านของผู้ใช้ (.pgpass)");
        else
            head = QStringLiteral("%1 ไม่ยอมให้เข้าใช้ (ผู้ใช้ %2)\n"
                                  "ตรวจชื่อผู้ใช้ รหัสผ่าน และชื่อฐานข้อมูล");
    }
    // Only messages holding %2 also get the user name.
    head = head.contains(QLatin1String("%2")) ? head.arg(t.description(), t.user) : head.arg(t.description());
    // libpq's detail goes under a blank line when there is one; the unreachable case has none.
    return detail.isEmpty() ? head : head + QStringLiteral("\n\n") + detail;
}

QString noSchemaText(const Target &t)
{
    return QStringLiteral("%1 ยังไม่มีตารางของโปรแกรม\n"
                          "ตรวจชื่อฐานข้อมูลในแฟ้ม %2 หรือสร้างฐานข้อมูลบนเซิร์ฟเวอร์ก่อน")
        .arg(t.description(), connectionFileName);
}

} // namespace DatabaseServer
