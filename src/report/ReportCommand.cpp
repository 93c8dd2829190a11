#include "report/ReportCommand.h"

#include "data/AppSettings.h"
#include "data/Connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace ReportCommand {

namespace {
QVector<Kind> &kinds()
{
    static QVector<Kind> k; // filled by the application at start (app/ReportCatalog)
    return k;
}

QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}

QTextStream &err()
{
    static QTextStream s(stderr);
    return s;
}

QString usage()
{
    return QStringLiteral("usage: rodanza report NAME --pdf FILE [--folder DIR] [--png PREFIX]\n"
                          "       rodanza report --list\n");
}

// The folder named by app_path.txt in the working folder, as the program reads it at start.
QString folderFromAppPath()
{
    QFile f(AppSettings::appPathFileName);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return AppSettings::normaliseFolder(QString::fromUtf8(f.readAll()));
}
} // namespace

void registerKind(const Kind &kind)
{
    for (Kind &k : kinds()) {
        if (k.name == kind.name) {
            k = kind;
            return;
        }
    }
    kinds().push_back(kind);
}

QStringList names()
{
    QStringList n;
    for (const Kind &k : kinds())
        n << k.name;
    return n;
}

} // namespace ReportCommand

int runReportCommand(const QStringList &argsIn)
{
    using namespace ReportCommand;
    QStringList args = argsIn;
    if (!args.isEmpty() && args.first() == QLatin1String("report"))
        args.removeFirst();
    if (args.contains(QLatin1String("--list"))) {
        for (const Kind &k : kinds())
            out() << k.name << '\n';
        out().flush();
        return 0;
    }

    QString name, pdf, folder, png;
    QStringList options;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        auto next = [&](QString &target) {
            if (i + 1 >= args.size())
                return false;
            target = args.at(++i);
            return true;
        };
        if (a == QLatin1String("--pdf")) {
            if (!next(pdf))
                break;
        } else if (a == QLatin1String("--folder")) {
            if (!next(folder))
                break;
        } else if (a == QLatin1String("--png")) {
            if (!next(png))
                break;
        } else if (name.isEmpty() && !a.startsWith(QLatin1String("--"))) {
            name = a;
        } else {
            options << a;
        }
    }
    const Kind *kind = nullptr;
    for (const Kind &k : kinds()) {
        if (k.name == name)
            kind = &k;
    }
    if (!kind || pdf.isEmpty()) {
        if (!name.isEmpty() && !kind)
            err() << "unknown report: " << name << '\n';
        err() << usage();
        err().flush();
        return 2;
    }

    folder = folder.isEmpty() ? folderFromAppPath() : AppSettings::normaliseFolder(folder);
    if (folder.isEmpty()) {
        err() << "no database folder: give --folder DIR or write it in " << AppSettings::appPathFileName << '\n';
        err().flush();
        return 1;
    }
    AppSettings::setDatabaseFolder(folder);

    Report::ReportDocument doc;
    try {
        Connection conn(QStringLiteral("d_report"));
        conn.open(AppSettings::databasePath());
        doc = kind->build(conn, options);
    } catch (const DbError &e) {
        err() << e.text() << '\n';
        err().flush();
        return 1;
    }
    if (!doc.writePdf(pdf)) {
        err() << "cannot write " << QDir::toNativeSeparators(pdf) << '\n';
        err().flush();
        return 1;
    }
    if (!png.isEmpty()) {
        for (int i = 0; i < doc.pageCount(); ++i)
            doc.renderPage(i, 110).save(QStringLiteral("%1-%2.png").arg(png).arg(i + 1));
    }
    out() << QDir::toNativeSeparators(QFileInfo(pdf).absoluteFilePath()) << ": " << doc.pageCount() << " page(s)\n";
    out().flush();
    return 0;
}
