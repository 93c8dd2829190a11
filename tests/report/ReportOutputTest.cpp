#include "TempDatabase.h"
#include "TestMain.h"

#include "data/Connection.h"
#include "report/ReportCommand.h"
#include "report/ReportEngine.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>

// Where the report command may write: never over the program's own files in the database folder,
// an existing file only with --force, and a whole file or none.
class ReportOutputTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void writesOnlyWhereAllowed_data();
    void writesOnlyWhereAllowed();
    void pagePicturesAreAllOrNothing();
};

namespace {

// Every file under folder with a hash of its bytes.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        out.insert(QDir(folder).relativeFilePath(path),
                   f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                               : QByteArray("(unreadable)"));
    }
    return out;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

void ReportOutputTest::initTestCase()
{
    // A report of the settings row: enough to be a real PDF of the database.
    ReportCommand::registerKind(
        {QStringLiteral("sample"), QStringLiteral("test"), {}, {}, [](Connection &c, const ReportCommand::Values &) {
             Report::ReportLayout l;
             l.detail = Report::Band(7);
             l.detail.add(Report::Item::field({0, 0, 50, 7}, QStringLiteral("PREFIX1")));
             QSqlQuery q = c.exec(QStringLiteral("select prefix1 from sevrsys"));
             return Report::layout(l, Report::rowsFromQuery(q));
         }});
}

void ReportOutputTest::writesOnlyWhereAllowed_data()
{
    // Paths are relative to the database folder; "other.pdf" and the help page exist beforehand.
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("force");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("the database") << "dat_serv50.abs" << false << 1;
    QTest::newRow("the database, forced") << "dat_serv50.abs" << true << 1;
    QTest::newRow("the database by a detour") << "sub/../dat_serv50.abs" << true << 1;
    QTest::newRow("the database through a link") << "link.pdf" << true << 1;
    QTest::newRow("a journal not there yet") << "dat_serv50.abs-journal" << false << 1;
    QTest::newRow("the write-ahead log") << "dat_serv50.abs-wal" << true << 1;
    QTest::newRow("app_path.txt") << "app_path.txt" << true << 1;
    QTest::newRow("the logo") << "logo.bmp" << true << 1;
    QTest::newRow("a copy Repair kept") << "dat_serv50-repair-20240101-120000.abs" << true << 1;
    QTest::newRow("in the picture folder") << "picture/report.pdf" << true << 1;
    QTest::newRow("a help page") << "HB_Rodanza50.html" << true << 1;
    QTest::newRow("a folder") << "sub" << true << 1;
    QTest::newRow("an existing file") << "other.pdf" << false << 1;
    QTest::newRow("an existing file, forced") << "other.pdf" << true << 0;
    QTest::newRow("a new file beside the database") << "new.pdf" << false << 0;
}

void ReportOutputTest::writesOnlyWhereAllowed()
{
    QFETCH(QString, target);
    QFETCH(bool, force);
    QFETCH(int, exitCode);
    TempDatabase db;
    QDir folder(db.folder());
    folder.mkdir(QStringLiteral("sub"));
    writeFile(folder.filePath(QStringLiteral("other.pdf")), "someone's own PDF");
    writeFile(folder.filePath(QStringLiteral("HB_Rodanza50.html")), "<html>help</html>");
    writeFile(folder.filePath(QStringLiteral("app_path.txt")), db.folder().toUtf8());
    QVERIFY(QFile::link(db.path(), folder.filePath(QStringLiteral("link.pdf"))));
    const QMap<QString, QByteArray> before = snapshot(db.folder());

    QStringList args{"report", "sample", "--folder", db.folder(), "--pdf", folder.filePath(target)};
    if (force)
        args << "--force";
    QCOMPARE(runReportCommand(args), exitCode);

    QMap<QString, QByteArray> after = snapshot(db.folder());
    if (exitCode == 0) {
        QFile pdf(folder.filePath(target));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.readAll().startsWith("%PDF"));
        after.remove(QDir::cleanPath(target));
        QMap<QString, QByteArray> expected = before;
        expected.remove(QDir::cleanPath(target));
        QCOMPARE(after, expected);
    } else {
        // Every byte where it was, the database's above all, and no temporary file left.
        QCOMPARE(after, before);
    }
}

void ReportOutputTest::pagePicturesAreAllOrNothing()
{
    TempDatabase db;
    const QString pdf = db.folder() + QStringLiteral("r.pdf");
    // The pictures cannot be written: the PDF is not written either.
    QCOMPARE(runReportCommand({"report", "sample", "--folder", db.folder(), "--pdf", pdf, "--png",
                               db.folder() + QStringLiteral("missing/page")}),
             1);
    QVERIFY(!QFile::exists(pdf));
    // A page picture that exists is replaced only with --force, and then the PDF is not written.
    writeFile(db.folder() + QStringLiteral("page-1.png"), "old");
    QCOMPARE(runReportCommand({"report", "sample", "--folder", db.folder(), "--pdf", pdf, "--png",
                               db.folder() + QStringLiteral("page")}),
             1);
    QVERIFY(!QFile::exists(pdf));
    QCOMPARE(runReportCommand({"report", "sample", "--folder", db.folder(), "--pdf", pdf, "--png",
                               db.folder() + QStringLiteral("page"), "--force"}),
             0);
    QVERIFY(QFile::exists(pdf));
    QFile png(db.folder() + QStringLiteral("page-1.png"));
    QVERIFY(png.open(QIODevice::ReadOnly));
    QVERIFY(png.readAll().startsWith("\x89PNG"));
}

RODANZA_TEST(ReportOutputTest)
#include "ReportOutputTest.moc"
