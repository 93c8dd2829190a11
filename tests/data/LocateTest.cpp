/*
 * Table test of locateMatches: each row gives a stored value, the typed text, and the expected
 * result under StartsWith and under WholeTextAnyCase.
 */
#include "TestMain.h"

#include "data/Locate.h"

#include <QTest>

class LocateTest : public QObject
{
    Q_OBJECT
private slots:
    void rules_data();
    void rules();
};

void LocateTest::rules_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("startsWith");
    QTest::addColumn<bool>("wholeAnyCase");
    QTest::newRow("beginning") << "กข1234" << "กข" << true << false;
    QTest::newRow("whole, same case") << "Ab12" << "Ab12" << true << true;
    QTest::newRow("whole, other case") << "Ab12" << "aB12" << false << true;
    QTest::newRow("beginning, other case") << "Ab12" << "ab" << false << false;
    QTest::newRow("middle") << "Ab12" << "b1" << false << false;
    // Empty typed text matches under neither rule, even though every value starts with it.
    QTest::newRow("empty finds nothing") << "Ab12" << "" << false << false;
}

void LocateTest::rules()
{
    QFETCH(QString, value);
    QFETCH(QString, typed);
    QFETCH(bool, startsWith);
    QFETCH(bool, wholeAnyCase);
    // Case counts for StartsWith but not for a whole-text match, and neither rule finds text in
    // the middle.
    QCOMPARE(locateMatches(value, typed, LocateRule::StartsWith), startsWith);
    QCOMPARE(locateMatches(value, typed, LocateRule::WholeTextAnyCase), wholeAnyCase);
}

RODANZA_TEST(LocateTest)
#include "LocateTest.moc"
