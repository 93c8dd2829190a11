/*
 * Tests first-admin setup and the demo database. firstAdminFromScript passes each data row's
 * arguments to AdminSetup::askFirstAdmin, after a fixed program name, --create-database and a
 * path, and feeds its stdin from a string stream. It expects either the given name and password or
 * a refusal with error text. demoCreatesTwoHashedUsers builds a demo database in a temporary
 * folder and checks the users stored in its market table.
 */
#include "TestMain.h"

#include "app/AdminSetup.h"
#include "app/CommandLine.h"
#include "data/AppSettings.h"
#include "data/Connection.h"
#include "data/Users.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <sstream>

class AdminSetupTest : public QObject
{
    Q_OBJECT
private slots:
    void firstAdminFromScript_data();
    void firstAdminFromScript();
    void demoCreatesTwoHashedUsers();
};

void AdminSetupTest::firstAdminFromScript_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("name"); // empty: refused
    QTest::addColumn<QString>("password");
    QTest::newRow("name as option, password on stdin") << QStringList{"--admin-name", "Boss"} << "Pw-1\n" << "Boss" << "Pw-1";
    // Name and password come from separate lines. The spaces around the name and the carriage
    // returns are dropped, but the space inside the password is kept.
    QTest::newRow("both on stdin") << QStringList{} << " chief \r\nPw 2\r\n" << "chief" << "Pw 2";
    // An empty stdin here and a blank line in the next row both count as a missing password.
    QTest::newRow("no password") << QStringList{"--admin-name", "Boss"} << "" << "" << "";
    QTest::newRow("empty password") << QStringList{"--admin-name", "Boss"} << "\n" << "" << "";
    // The name has 17 characters and is refused.
    QTest::newRow("name too long") << QStringList{"--admin-name", "a-name-of-17-char"} << "pw\n" << "" << "";
}

void AdminSetupTest::firstAdminFromScript()
{
    QFETCH(QStringList, args);
    QFETCH(QString, input);
    QFETCH(QString, name);
    QFETCH(QString, password);
    std::istringstream in(input.toStdString());
    QString errors;
    QTextStream err(&errors);
    const auto got = AdminSetup::askFirstAdmin(QStringList{"rodanza", "--create-database", "x"} + args, in,
                                               err, false);
    // A result exists exactly when the row expects a name.
    QCOMPARE(got.has_value(), !name.isEmpty());
    if (got) {
        QCOMPARE(got->name, name);
        QCOMPARE(got->password, password);
    } else {
        // A refusal must also write an explanation to the error stream.
        QVERIFY(!errors.isEmpty());
    }
}

void AdminSetupTest::demoCreatesTwoHashedUsers()
{
    // The folder and the demo database in it are removed when dir goes out of scope.
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("demo"));
    QCOMPARE(CommandLine::run({"rodanza", "--demo", folder}), 0);
    Connection c(QStringLiteral("t_demo_users"));
    c.open(folder + QStringLiteral("/") + AppSettings::databaseFileName);
    const auto rows = c.rows(QStringLiteral("select usrname, passwd, ac1 from market order by ac1"));
    QCOMPARE(rows.size(), 2);
    // Exactly two users, ordered by ac1, must hold the values 1 and 5.
    QCOMPARE(rows.at(0).value(2).toInt(), 1);
    QCOMPARE(rows.at(1).value(2).toInt(), 5);
    // Each stored passwd must carry the argon2id hash prefix.
    for (const auto &r : rows)
        QVERIFY(r.value(1).toString().startsWith(QStringLiteral("$argon2id$")));
}

RODANZA_TEST(AdminSetupTest)
#include "AdminSetupTest.moc"
