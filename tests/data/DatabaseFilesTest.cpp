#include "TestMain.h"

#include "data/AppSettings.h"
#include "data/Connection.h"
#include "data/DatabaseFiles.h"
#include "data/Schema.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

class DatabaseFilesTest : public QObject
{
    Q_OBJECT
private slots:
    void createsAWorkingFolder();
    void refusesAFolderWithADatabase();
};

void DatabaseFilesTest::createsAWorkingFolder()
{
    QTemporaryDir tmp;
    const QString folder = tmp.path() + QStringLiteral("/ข้อมูล/fleet"); // parents made too
    const QStringList made = DatabaseFiles::createDatabaseFolder(folder);
    const QDir dir(folder);
    QCOMPARE(made.first(), dir.filePath(AppSettings::databaseFileName));
    for (const QString &f : made)
        QVERIFY2(QFile::exists(f), qPrintable(f));

    // app_path.txt holds the folder with its trailing separator and nothing after it.
    QFile app(dir.filePath(AppSettings::appPathFileName));
    QVERIFY(app.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(app.readAll());
    QCOMPARE(text, QDir::toNativeSeparators(dir.absolutePath()) + QDir::separator());
    QCOMPARE(AppSettings::normaliseFolder(text), text);

    QVERIFY(!QImage(dir.filePath(QStringLiteral("picture/temp.jpg"))).isNull());
    QVERIFY(!QImage(dir.filePath(QStringLiteral("logo.bmp"))).isNull());

    Connection c(QStringLiteral("t"));
    c.open(dir.filePath(AppSettings::databaseFileName));
    QCOMPARE(Schema::storedVersion(c), Schema::currentVersion());
    QCOMPARE(c.scalar(QStringLiteral("select count(*) from sevrsys")).toInt(), 1);
}

void DatabaseFilesTest::refusesAFolderWithADatabase()
{
    QTemporaryDir tmp;
    DatabaseFiles::createDatabaseFolder(tmp.path());
    const QString db = QDir(tmp.path()).filePath(AppSettings::databaseFileName);
    {
        Connection c(QStringLiteral("t"));
        c.open(db);
        c.execWrite(QStringLiteral("insert into type (type_no, type_name) values ('01', 'x')"));
    }
    QVERIFY_THROWS_EXCEPTION(DbError, DatabaseFiles::createDatabaseFolder(tmp.path()));
    Connection c(QStringLiteral("t"));
    c.open(db);
    QCOMPARE(c.scalar(QStringLiteral("select count(*) from type")).toInt(), 1);
}

RODANZA_TEST(DatabaseFilesTest)
#include "DatabaseFilesTest.moc"
