/*
 * Checks formatNumber against masks, checks parseNumber on typed text, and checks that formatted
 * text parses back to the same value. Each *_data slot declares QTest columns and rows, and the
 * matching slot reads them with QFETCH by the same name and type. A column added on one side must
 * therefore be fetched with that type on the other.
 */
#include "TestMain.h"

#include "core/NumberFormat.h"

#include <QTest>

class NumberFormatTest : public QObject
{
    Q_OBJECT
private slots:
    void format_data();
    void format();
    void parse_data();
    void parse();
    void formattedTextReadsBack_data();
    void formattedTextReadsBack();
};

void NumberFormatTest::format_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("expected");

    // In these rows a '0' place always prints a digit and a '#' place prints only when needed: 0.0
    // through "0.00" gives "0.00", but through "##,###,###.##" it gives an empty text.
    const QString money = QStringLiteral("###,###,##0.00");
    QTest::newRow("money") << 1234567.891 << money << "1,234,567.89";
    QTest::newRow("money zero") << 0.0 << money << "0.00";
    QTest::newRow("money small") << 7.5 << money << "7.50";
    QTest::newRow("money negative") << -1234.5 << money << "-1,234.50";
    // Rounding 999.995 to two places carries into a fourth integer digit, so a group separator
    // appears that the unrounded value would not have: "1,000.00".
    QTest::newRow("money carry") << 999.995 << money << "1,000.00";
    QTest::newRow("half up") << 0.125 << "0.00" << "0.13";
    // Rounded on the decimal form: 1.005 and 2.675 are stored a hair below.
    QTest::newRow("1.005") << 1.005 << "0.00" << "1.01";
    QTest::newRow("2.675") << 2.675 << "0.00" << "2.68";
    // Halves round away from zero on both sides: -2.5 gives "-3" and 2.5 gives "3".
    QTest::newRow("half away from zero") << -2.5 << "#,##0" << "-3";
    QTest::newRow("half whole") << 2.5 << "#,##0" << "3";
    // A negative value that rounds to zero loses its sign here: -0.001 gives "0.00", not "-0.00".
    QTest::newRow("negative rounds to zero") << -0.001 << "0.00" << "0.00";
    QTest::newRow("no separator") << 1234.5 << "#######0.00" << "1234.50";
    QTest::newRow("leading zeros") << 5.0 << "000000000.00" << "000000005.00";
    QTest::newRow("billion") << 1e9 << "#,##0" << "1,000,000,000";
    QTest::newRow("optional decimals") << 1234.5 << "##,###,###.##" << "1,234.5";
    QTest::newRow("optional decimals whole") << 1234.0 << "##,###,###.##" << "1,234";
    // The mask has no '0' before the point, so 0.5 prints with no integer digit at all.
    QTest::newRow("no integer digit") << 0.5 << "##,###,###.##" << ".5";
    QTest::newRow("all optional zero") << 0.0 << "##,###,###.##" << "";
    QTest::newRow("some decimals optional") << 12.3 << "0.0#" << "12.3";
    QTest::newRow("some decimals optional, more") << 12.345 << "0.0#" << "12.35";
    // Characters that are not mask symbols are copied into the result as they stand.
    QTest::newRow("text around") << 7.0 << "0 บาท" << "7 บาท";
}

void NumberFormatTest::format()
{
    QFETCH(double, value);
    QFETCH(QString, mask);
    QFETCH(QString, expected);
    QCOMPARE(formatNumber(value, mask), expected);
}

void NumberFormatTest::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");

    QTest::newRow("grouped") << "1,234,567.89" << true << 1234567.89;
    QTest::newRow("plain") << "1234.5" << true << 1234.5;
    QTest::newRow("blanks and sign") << " -1,234.50 " << true << -1234.5;
    QTest::newRow("point first") << ".5" << true << 0.5;
    QTest::newRow("empty") << "" << false << 0.0;
    // A group after a comma must hold three digits, so "1,23" is refused even though its digits
    // alone would make a number.
    QTest::newRow("short group") << "1,23" << false << 0.0;
    QTest::newRow("letters") << "12a" << false << 0.0;
    QTest::newRow("two points") << "1.2.3" << false << 0.0;
    QTest::newRow("sign only") << "-" << false << 0.0;
}

void NumberFormatTest::parse()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    // The flag starts as the opposite of the expected result, so the second compare passes only if
    // parseNumber actually writes it.
    bool good = !ok;
    QCOMPARE(parseNumber(text, &good), value);
    QCOMPARE(good, ok);
}

void NumberFormatTest::formattedTextReadsBack_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("mask");
    QTest::newRow("money") << 9876543.21 << "###,###,##0.00";
    QTest::newRow("negative") << -12345.67 << "##,###,##0.00";
    QTest::newRow("whole") << 1234567.0 << "#,##0";
}

void NumberFormatTest::formattedTextReadsBack()
{
    QFETCH(double, value);
    QFETCH(QString, mask);
    bool ok = false;
    // Formatting and then parsing must give back the value: 9876543.21 becomes "9,876,543.21" and
    // reads back as 9876543.21. Only two-decimal values are used, so the mask drops nothing.
    QCOMPARE(parseNumber(formatNumber(value, mask), &ok), value);
    QVERIFY(ok);
}

RODANZA_TEST(NumberFormatTest)
#include "NumberFormatTest.moc"
