#include "app/CommandLineNewFolder.h"

#include "app/AdminSetup.h"
#include "app/SideFiles.h"
#include "data/AppSettings.h"
#include "data/Connection.h"
#include "data/DatabaseFiles.h"
#include "data/DatabaseServer.h"
#include "data/DemoData.h"
#include "data/Schema.h"
#include "data/ServerCopy.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>
#include <iostream>
#include <memory>

namespace CommandLine {

namespace {

const QString lockName = QStringLiteral(".building.lock");

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// A database folder being built beside its place, and moved there when complete.
class StagedFolder
{
public:
    explicit StagedFolder(const QString &target)
        : m_target(QDir::cleanPath(QDir(target).absolutePath())), m_name(QFileInfo(m_target).fileName())
    {
    }

    ~StagedFolder()
    {
        m_lock.reset();
        if (!m_committed) {
            if (!m_path.isEmpty())
                QDir(m_path).removeRecursively();
            // Parents made for the target and still empty go too, deepest first.
            for (const QString &made : m_madeParents)
                QDir().rmdir(made);
        }
    }

    const QString &target() const { return m_target; }
    const QString &path() const { return m_path; }

    // What stands in the way of a new database at the target, or empty.
    QString obstacle() const
    {
        const QFileInfo t(m_target);
        if (t.exists() && !t.isDir())
            return QStringLiteral("%1 is a file, not a folder").arg(shown(m_target));
        if (QFileInfo::exists(QDir(m_target).filePath(AppSettings::databaseFileName)))
            return QStringLiteral("a database already exists in %1").arg(shown(m_target));
        if (QFileInfo::exists(QDir(m_target).filePath(DatabaseServer::connectionFileName)))
            return QStringLiteral("%1 already names a database server in %2")
                .arg(shown(m_target), DatabaseServer::connectionFileName);
        return QString();
    }

    // Makes the hidden folder; what went wrong, or empty.
    QString begin()
    {
        const QString parent = QFileInfo(m_target).absolutePath();
        for (QString p = parent; !QFileInfo::exists(p); p = QFileInfo(p).absolutePath())
            m_madeParents << p;
        if (!QDir().mkpath(parent))
            return QStringLiteral("cannot make the folder %1").arg(shown(parent));
        removeAbandoned(parent);
        // Made like any new folder (not private as a temporary one), since it becomes the
        // office's database folder.
        for (int tries = 0; tries < 100 && m_path.isEmpty(); ++tries) {
            const QString candidate = QDir(parent).filePath(
                prefix() + QString::number(QRandomGenerator::global()->generate(), 36));
            if (QDir().mkdir(candidate))
                m_path = candidate;
        }
        if (m_path.isEmpty())
            return QStringLiteral("cannot make a folder in %1").arg(shown(parent));
        m_lock = std::make_unique<QLockFile>(QDir(m_path).filePath(lockName));
        m_lock->setStaleLockTime(0); // a long build is not stale: only a dead process's is
        if (!m_lock->tryLock(0))
            return QStringLiteral("cannot lock %1").arg(shown(m_path));
        return QString();
    }

    // Moves the built files into place; gives their paths there (database first), or fills why.
    QStringList commit(QString &why)
    {
        m_lock.reset(); // its file goes with it
        QStringList files;
        QDirIterator it(path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QDir(path()).relativeFilePath(it.next());
        files.sort();
        // The database (or the connection file naming the server) goes last: a folder holding it
        // is complete.
        for (const QString &last : {AppSettings::databaseFileName, DatabaseServer::connectionFileName})
            if (files.removeAll(last) > 0)
                files << last;

        QStringList placed;
        if (!QFileInfo::exists(m_target)) {
            if (!QDir().rename(path(), m_target)) {
                why = QStringLiteral("cannot move the new folder to %1").arg(shown(m_target));
                return {};
            }
            m_committed = true;
            for (const QString &f : files)
                placed << QDir(m_target).filePath(f);
        } else {
            // The folder is there already (perhaps with other files): the new files join it.
            QStringList moved;
            for (const QString &f : files) {
                const QString from = QDir(path()).filePath(f);
                const QString to = QDir(m_target).filePath(f);
                if (QFileInfo::exists(to) || QFileInfo(to).isSymLink()) {
                    if (f != AppSettings::appPathFileName)
                        continue; // kept as it was
                    QFile::remove(to);
                }
                if (!QDir().mkpath(QFileInfo(to).absolutePath()) || !QFile::rename(from, to)) {
                    for (const QString &back : moved)
                        QFile::rename(QDir(m_target).filePath(back), QDir(path()).filePath(back));
                    why = QStringLiteral("cannot move %1 into %2").arg(f, shown(m_target));
                    return {};
                }
                moved << f;
                placed << to;
            }
            m_committed = true;
            QDir(m_path).removeRecursively(); // what was kept from before, and emptied folders
        }
        // Database first in the list, as the program reads it.
        placed.move(placed.size() - 1, 0);
        return placed;
    }

private:
    QString prefix() const { return QStringLiteral(".%1.rodanza-new-").arg(m_name); }

    // Hidden folders of runs that were killed: no living process holds their lock.
    void removeAbandoned(const QString &parent) const
    {
        const QDir dir(parent);
        const QStringList found = dir.entryList({prefix() + QLatin1Char('*')},
                                                QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QString &name : found) {
            QDir abandoned(dir.filePath(name));
            QLockFile lock(abandoned.filePath(lockName));
            lock.setStaleLockTime(0);
            if (lock.tryLock(0)) {
                lock.unlock();
                abandoned.removeRecursively();
            }
        }
    }

    QString m_target;
    QString m_name;
    QStringList m_madeParents; // deepest first
    QString m_path; // the hidden folder
    std::unique_ptr<QLockFile> m_lock;
    bool m_committed = false;
};

bool writeAppPath(const QString &folder, const QString &text)
{
    QSaveFile f(QDir(folder).filePath(AppSettings::appPathFileName));
    return f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) >= 0 && f.commit();
}

// Empties a server database of what the create command made in it.
void dropProgramTables(Connection &c)
{
    try {
        Transaction tx(c);
        // Our own names, never user text.
        for (const QString &t : Schema::tableNames() << Schema::serverVersionTable)
            c.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(t)).finish();
        tx.commit();
    } catch (const DbError &) {
    }
}

// A connection to the server a connection string names, through a connection file of its own
// (the folder's is written only once the work is done). It may still be empty.
class ServerTarget
{
public:
    explicit ServerTarget(const QString &conninfo) : conn(QStringLiteral("d_create_server"))
    {
        DatabaseServer::writeConnectionFile(dir.path(), conninfo);
        conn.create(QDir(dir.path()).filePath(DatabaseServer::connectionFileName));
    }
    QTemporaryDir dir;
    Connection conn;
};

} // namespace

int makeDatabaseFolder(const Request &r, QTextStream &out, QTextStream &err)
{
    const bool demo = r.command == Command::Demo;
    StagedFolder staged(r.operand);
    if (const QString why = staged.obstacle(); !why.isEmpty()) {
        err << why << Qt::endl;
        return 1;
    }
    // The first administrator is asked before anything is written, so that a database is never
    // left without one.
    std::optional<AdminSetup::Credentials> admin;
    if (!demo) {
        const QStringList nameArgs = r.adminName.isEmpty()
                                         ? QStringList()
                                         : QStringList{QStringLiteral("--admin-name"), r.adminName};
        admin = AdminSetup::askFirstAdmin(nameArgs, std::cin, err, AdminSetup::stdinIsTerminal());
        if (!admin)
            return 2;
    }
    // The server is asked first too: it must answer and be empty before a folder is made for it.
    std::unique_ptr<ServerTarget> server;
    if (!r.server.isEmpty()) {
        try {
            server = std::make_unique<ServerTarget>(r.server);
            if (!ServerCopy::isEmpty(server->conn)) {
                err << QStringLiteral("ฐานข้อมูลบน%1 ไม่ว่าง จึงไม่สร้างตารางลงไป").arg(server->conn.whereText()) << Qt::endl;
                return 1;
            }
        } catch (const DbError &e) {
            err << e.text() << Qt::endl;
            return 1;
        }
    }
    if (const QString why = staged.begin(); !why.isEmpty()) {
        err << why << Qt::endl;
        return 1;
    }

    DemoData::Summary summary;
    AdminSetup::DemoLogins logins;
    QStringList made;
    try {
        const QString building = DatabaseFiles::folderText(staged.path());
        DatabaseFiles::createDatabaseFolder(building);
        if (server) {
            // The folder keeps its pictures; its data is on the server.
            QFile::remove(building + AppSettings::databaseFileName);
            DatabaseServer::writeConnectionFile(building, r.server);
        } else {
            Connection c(QStringLiteral("d_create"));
            c.open(building + AppSettings::databaseFileName);
            if (demo)
                summary = DemoData::fillDemo(c, building, r.scale, [&logins](Connection &conn) {
                    logins = AdminSetup::createDemoUsers(conn);
                });
            else
                AdminSetup::createFirstAdmin(c, admin->name, admin->password);
            c.close();
        }
        SideFiles::install(building);
        // It names the folder the database will be in, not the one it is built in.
        if (!writeAppPath(building, DatabaseFiles::folderText(staged.target()))) {
            err << "cannot write " << AppSettings::appPathFileName << Qt::endl;
            return 1;
        }
        if (server) {
            // Last but the move into place, in one transaction: what fails before it leaves
            // the server database empty.
            Transaction tx(server->conn);
            Schema::createObjects(server->conn, true);
            AdminSetup::createFirstAdmin(server->conn, admin->name, admin->password);
            tx.commit();
        }
        QString why;
        made = staged.commit(why);
        if (!why.isEmpty()) {
            if (server)
                dropProgramTables(server->conn);
            err << why << Qt::endl;
            return 1;
        }
    } catch (const DbError &e) {
        err << e.text() << Qt::endl;
        return 1;
    }

    if (demo) {
        out << "Demo organisation written:" << Qt::endl;
        for (auto it = summary.rows.cbegin(); it != summary.rows.cend(); ++it)
            out << "  " << it.key() << ": " << it.value() << " rows" << Qt::endl;
        out << "  " << summary.pictures.size() << " vehicle photographs" << Qt::endl;
    }
    // A folder (the vehicle photographs) is one line.
    QStringList entries;
    for (const QString &f : made) {
        const QString relative = QDir(staged.target()).relativeFilePath(f);
        const int slash = relative.indexOf(QLatin1Char('/'));
        const QString entry = QDir(staged.target()).filePath(slash < 0 ? relative : relative.left(slash + 1));
        if (!entries.contains(entry))
            entries << entry;
    }
    out << "Made:" << Qt::endl;
    for (const QString &e : entries)
        out << "  " << shown(e) << Qt::endl;
    if (demo)
        out << AdminSetup::demoLoginsText(logins) << Qt::flush;
    else
        out << "Administrator (level 1): " << admin->name << Qt::endl;
    return 0;
}

int copyToServer(const Request &r, QTextStream &out, QTextStream &err)
{
    const QDir folder(QDir(r.operand).absolutePath());
    const QString file = folder.filePath(AppSettings::databaseFileName);
    if (!QFileInfo(file).isFile()) {
        err << QStringLiteral("ไม่พบแฟ้มฐานข้อมูล %1").arg(shown(file)) << Qt::endl;
        return 1;
    }
    // A copy killed after it named the server is finished by running it again on the same server.
    const QString named = folder.filePath(DatabaseServer::connectionFileName);
    bool sameServer = false;
    try {
        sameServer = QFileInfo::exists(named)
                     && DatabaseServer::readConnectionFile(named).conninfo == DatabaseServer::parse(r.server).conninfo;
    } catch (const DbError &) {
    }
    if (QFileInfo::exists(named) && !sameServer) {
        err << QStringLiteral("โฟลเดอร์ %1 ใช้ฐานข้อมูลบนเซิร์ฟเวอร์ตามแฟ้ม %2 อยู่แล้ว จึงไม่คัดลอก")
                   .arg(shown(folder.path()), DatabaseServer::connectionFileName)
            << Qt::endl;
        return 1;
    }
    ServerCopy::Counts counts;
    QString where;
    try {
        ServerTarget server(r.server);
        where = server.conn.whereText();
        if (sameServer && ServerCopy::holdsCopyOf(file, server.conn)) {
            out << "The folder already names " << where << ", which holds the whole copy of " << shown(file)
                << "; nothing was done." << Qt::endl;
            return 0;
        }
        counts = ServerCopy::copyFileToServer(file, server.conn);
        server.conn.close();
        // From now on the folder's database is the server; the file stays beside it, marked as moved.
        if (!sameServer)
            DatabaseServer::writeConnectionFile(folder.path(), r.server);
    } catch (const DbError &e) {
        err << e.text() << Qt::endl;
        return 1;
    }
    qint64 total = 0;
    out << "Copied " << shown(file) << " to " << where << ":" << Qt::endl;
    for (const auto &[table, n] : counts) {
        out << "  " << table << ": " << n << " rows" << Qt::endl;
        total += n;
    }
    out << "  " << total << " rows in all, every table checked" << Qt::endl
        << "The folder now names the server in " << shown(folder.filePath(DatabaseServer::connectionFileName))
        << "; the file is kept, marked as moved: no station saves into it any more." << Qt::endl;
    return 0;
}

} // namespace CommandLine
