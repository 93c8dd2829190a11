#include "TempDatabase.h"
#include "TestMain.h"

#include "data/AppSettings.h"
#include "data/Connection.h"

#include <QTest>

class ConnectionTest : public QObject
{
    Q_OBJECT
private slots:
    void openingMissingFileFailsAndCreatesNothing();
};

void ConnectionTest::openingMissingFileFailsAndCreatesNothing()
{
    TempDatabase db;
    const QString missing = db.folder() + QStringLiteral("nothing.abs");
    Connection c(QStringLiteral("t"));
    QVERIFY_THROWS_EXCEPTION(DbError, c.open(missing));
    QVERIFY(!QFile::exists(missing));
}

RODANZA_TEST(ConnectionTest)
#include "ConnectionTest.moc"
