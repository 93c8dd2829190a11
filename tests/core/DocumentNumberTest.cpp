/*
 * Checks the rules for document numbers. A head is a four-character prefix plus one kind digit, a
 * number is the head plus a six-digit run, and next adds one to the run. Refused input gives an
 * empty optional and reports its Problem through an out pointer, which every data-driven test
 * compares. The billing key built from a date, a kind and a code is checked as well.
 */
#include "TestMain.h"

#include "core/DocumentNumber.h"

#include <QTest>

using DocumentNumber::Problem;
// QTest data columns and QFETCH need Problem registered as a metatype; next_data uses it as a
// column type.
Q_DECLARE_METATYPE(DocumentNumber::Problem)

class DocumentNumberTest : public QObject
{
    Q_OBJECT
private slots:
    void head_data();
    void head();
    void first_data();
    void first();
    void next_data();
    void next();
    void firstThenNext();
    void billingKey_data();
    void billingKey();
};

void DocumentNumberTest::head_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("kind");
    // An empty expected value means the head is refused, and the test then wants
    // Problem::BadPrefix; any other value wants Problem::None.
    QTest::addColumn<QString>("expected"); // empty: refused
    QTest::newRow("job, flat rate") << "SERV" << DocumentNumber::jobFlatRate << "SERV1";
    QTest::newRow("purchase, VAT") << "BUYV" << DocumentNumber::purchaseVat << "BUYV4";
    // Kept as stored: the numbers already in the file begin with it.
    QTest::newRow("blanks kept") << "AB  " << 3 << "AB  3";
    QTest::newRow("short prefix") << "PO1" << 3 << "";
    QTest::newRow("long prefix") << "PO013" << 3 << "";
    QTest::newRow("empty prefix") << "" << 1 << "";
    // The kind must be a single digit, so 10 is refused.
    QTest::newRow("kind not a digit") << "SERV" << 10 << "";
}

void DocumentNumberTest::head()
{
    QFETCH(QString, prefix);
    QFETCH(int, kind);
    QFETCH(QString, expected);
    // The variable starts as None, so the check below also holds when a successful call leaves it
    // untouched.
    Problem problem = Problem::None;
    const auto h = DocumentNumber::head(prefix, kind, &problem);
    // value_or turns a refused result into an empty string, which matches an empty expected cell.
    QCOMPARE(h.value_or(QString()), expected);
    QCOMPARE(problem, expected.isEmpty() ? Problem::BadPrefix : Problem::None);
}

void DocumentNumberTest::first_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("expected"); // empty: refused
    QTest::newRow("default") << "000001" << "PO013000001";
    // A blank answer falls back to the default run, the same one the first row gives.
    QTest::newRow("cancelled box gives the default") << "" << "PO013000001";
    // A shorter run is zero-padded to six digits: 12 becomes 000012 behind the head PO013.
    QTest::newRow("padded") << "12" << "PO013000012";
    // Blanks around the answer are trimmed, but a blank inside it is refused, as the inner-blank
    // row shows.
    QTest::newRow("blanks around") << " 1007 " << "PO013001007";
    QTest::newRow("six digits") << "999999" << "PO013999999";
    QTest::newRow("seven digits") << "1234567" << "";
    QTest::newRow("letters") << "12a" << "";
    QTest::newRow("sign") << "-12" << "";
    QTest::newRow("decimal") << "1.5" << "";
    QTest::newRow("inner blank") << "1 2" << "";
    // Only ASCII digits count, so Thai digits are refused even though they are numerals.
    QTest::newRow("Thai digits") << QStringLiteral("๑๒") << "";
    // A run of zero is refused, so the lowest run is 000001.
    QTest::newRow("zero") << "000000" << "";
}

void DocumentNumberTest::first()
{
    QFETCH(QString, answer);
    QFETCH(QString, expected);
    Problem problem = Problem::None;
    const auto n = DocumentNumber::first(QStringLiteral("PO013"), answer, &problem);
    QCOMPARE(n.value_or(QString()), expected);
    QCOMPARE(problem, expected.isEmpty() ? Problem::BadAnswer : Problem::None);
    // Every accepted number has the fixed length, which these rows show to be eleven characters:
    // five for the head and six for the run.
    if (!expected.isEmpty())
        QCOMPARE(n->size(), DocumentNumber::length);
}

void DocumentNumberTest::next_data()
{
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<Problem>("problem");
    QTest::newRow("plus one") << "PO013000001" << "PO013000002" << Problem::None;
    QTest::newRow("carry") << "SERV1000099" << "SERV1000100" << Problem::None;
    QTest::newRow("head kept as it is") << "AB  3000041" << "AB  3000042" << Problem::None;
    QTest::newRow("last one that fits") << "SERV1999998" << "SERV1999999" << Problem::None;
    // The run stays at six digits, so there is nothing after 999999; next reports Exhausted
    // instead of widening the number.
    QTest::newRow("no seventh digit") << "SERV1999999" << "" << Problem::Exhausted;
    // Numbers that an older program stored as the user typed them.
    QTest::newRow("short") << "PO01312" << "" << Problem::BadLast;
    QTest::newRow("long") << "PO0131234567" << "" << Problem::BadLast;
    QTest::newRow("run not digits") << "PO01300001X" << "" << Problem::BadLast;
    // The run must be six digits with no blanks, so a run with blanks is refused as BadLast even
    // though it ends in digits.
    QTest::newRow("placeholder run with blanks") << "SERV1   001" << "" << Problem::BadLast;
    QTest::newRow("empty") << "" << "" << Problem::BadLast;
}

void DocumentNumberTest::next()
{
    QFETCH(QString, last);
    QFETCH(QString, expected);
    QFETCH(Problem, problem);
    Problem got = Problem::None;
    QCOMPARE(DocumentNumber::next(last, &got).value_or(QString()), expected);
    QCOMPARE(got, problem);
    // problemText is empty only for None, so every failure has a message to show.
    QCOMPARE(DocumentNumber::problemText(got).isEmpty(), problem == Problem::None);
}

// A head's numbers from its first one on, as the job window gives them.
void DocumentNumberTest::firstThenNext()
{
    const QString head = *DocumentNumber::head(QStringLiteral("SERV"), DocumentNumber::jobFlatRate);
    // The default first run, added to the head, gives run 000001, as the next line checks.
    QString n = *DocumentNumber::first(head, DocumentNumber::defaultFirstRun);
    QCOMPARE(n, QStringLiteral("SERV1000001"));
    n = *DocumentNumber::next(n);
    QCOMPARE(n, QStringLiteral("SERV1000002"));
    // Fixed width: text order is number order, so the highest number of a head is its last.
    QVERIFY(n > QStringLiteral("SERV1000001"));
    // The step from 9 to 10 shows that a carry still sorts higher; this holds only because the run
    // stays zero-padded.
    QVERIFY(*DocumentNumber::next(QStringLiteral("SERV1000009")) > QStringLiteral("SERV1000009"));
}

void DocumentNumberTest::billingKey_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expected");
    // The expected key is a 0, the last two digits of the year, the two-digit month, the kind
    // digit and the code.
    QTest::newRow("VAT purchase due in August 2567") << "15/08/2567" << 4 << "S0001" << "067084S0001";
    QTest::newRow("job returned in January") << "03/01/2568" << 1 << "D0002" << "068011D0002";
    // A blank or empty date leaves four blanks where the year and month digits go; the kind and
    // the code follow as usual.
    QTest::newRow("job not yet returned") << "  /  /    " << 1 << "D0002" << "0    1D0002";
    QTest::newRow("no date text at all") << "" << 2 << "C1" << "0    2C1";
}

void DocumentNumberTest::billingKey()
{
    QFETCH(QString, date);
    QFETCH(int, kind);
    QFETCH(QString, code);
    QFETCH(QString, expected);
    // The :: selects the free function, since the test class's own slot has the same name and
    // would otherwise hide it.
    QCOMPARE(::billingKey(date, kind, code), expected);
}

RODANZA_TEST(DocumentNumberTest)
#include "DocumentNumberTest.moc"
