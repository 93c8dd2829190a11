/*
 * Checks the money arithmetic behind documents. Money keeps amounts to four decimals, rounds half
 * away from zero, and throws for values it cannot hold. lineAmount takes a percentage discount off
 * quantity times price, and documentTotals sums the lines into sum, discount, tax, net and total
 * under a tax system. mechanicShare takes a percentage of that net. Lines are written as short
 * text and parsed by linesOf into DocumentLine values.
 */
#include "TestMain.h"

#include "core/DocumentTotals.h"
#include "core/Money.h"

#include <QTest>
#include <stdexcept>

// Registered so that TaxSystem can be a QTest data column.
Q_DECLARE_METATYPE(TaxSystem)

namespace {

// Lines written as "quantity x price - discount% @ rate%", separated by ";".
QVector<DocumentLine> linesOf(const QString &text)
{
    QVector<DocumentLine> out;
    for (const QString &l : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        DocumentLine d;
        QString rest = l;
        // take reads the number after a mark, then cuts the text at that mark, and a missing mark
        // gives 0. For example, "10 x 100 - 10 @ 7" yields rate 7, then discount 10, then price
        // 100, leaving "10" as the quantity.
        const auto take = [&rest](QChar mark) {
            const int at = rest.indexOf(mark);
            if (at < 0)
                return 0.0;
            // SectionSkipEmpty skips the blank after the mark, so only the first word after it is
            // read.
            const double v = rest.mid(at + 1).section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty).toDouble();
            rest = rest.left(at);
            return v;
        };
        // The marks must come off from the right: each take keeps only the text left of its mark,
        // so taking the price first would drop the discount and the rate.
        d.vatRate = take(QLatin1Char('@'));
        d.discountPercent = take(QLatin1Char('-'));
        d.price = take(QLatin1Char('x'));
        d.quantity = rest.trimmed().toDouble();
        out << d;
    }
    return out;
}

} // namespace

class DocumentTotalsTest : public QObject
{
    Q_OBJECT
private slots:
    void money_data();
    void money();
    void moneyRefusesWhatIsNoAmount();
    void sumsDoNotDrift();
    void lineAmount_data();
    void lineAmount();
    void totals_data();
    void totals();
    void mechanicShare_data();
    void mechanicShare();
};

void DocumentTotalsTest::money_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 1500.0 << "1500";
    QTest::newRow("satang") << 0.07 << "0.07";
    QTest::newRow("four decimals") << 12.3456 << "12.3456";
    // Rounded on the decimal form, half away from zero.
    QTest::newRow("fifth decimal half") << 1.00005 << "1.0001";
    // 1.00004 rounds down to 1.0000, and trailing zeros are not printed.
    QTest::newRow("fifth decimal below half") << 1.00004 << "1";
    QTest::newRow("negative half") << -2.00005 << "-2.0001";
    // Rounding at the fifth decimal carries through every nine, up to 1.
    QTest::newRow("carry into whole") << 0.99995 << "1";
    // The double sum is slightly above 0.3, and rounding to four decimals removes the excess.
    QTest::newRow("binary 0.1 + 0.2") << 0.1 + 0.2 << "0.3";
}

void DocumentTotalsTest::money()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(Money::fromDouble(value).toString(), text);
}

void DocumentTotalsTest::moneyRefusesWhatIsNoAmount()
{
    // NaN, infinity and amounts too large throw std::range_error rather than giving a wrong
    // amount. The last line shows the limit also holds on multiplication.
    QVERIFY_THROWS_EXCEPTION(std::range_error, Money::fromDouble(qQNaN()));
    QVERIFY_THROWS_EXCEPTION(std::range_error, Money::fromDouble(qInf()));
    QVERIFY_THROWS_EXCEPTION(std::range_error, Money::fromDouble(1e16));
    QVERIFY_THROWS_EXCEPTION(std::range_error, Money::fromInt(900000000000000).times(100000));
}

// A thousand lines of 0.10 make exactly 100, which a sum of doubles does not.
void DocumentTotalsTest::sumsDoNotDrift()
{
    double d = 0;
    Money m;
    for (int i = 0; i < 1000; ++i) {
        d += 0.1;
        m += Money::fromDouble(0.1);
    }
    // This shows that the double sum really drifted, so the exact Money result below is not luck
    // of rounding.
    QVERIFY(d != 100.0);
    QCOMPARE(m, Money::fromInt(100));
    QCOMPARE(m.toDouble(), 100.0);
}

void DocumentTotalsTest::lineAmount_data()
{
    QTest::addColumn<double>("quantity");
    QTest::addColumn<double>("price");
    QTest::addColumn<double>("discount");
    QTest::addColumn<QString>("amount");
    // 2 x 250 is 500, and the 10 % discount of 50 comes off, leaving 450.
    QTest::newRow("250 x 2, 10 %") << 2.0 << 250.0 << 10.0 << "450";
    QTest::newRow("3 x 250, 10 %") << 3.0 << 250.0 << 10.0 << "675";
    QTest::newRow("10 x 100, 10 %") << 10.0 << 100.0 << 10.0 << "900";
    QTest::newRow("no discount") << 2.0 << 250.0 << 0.0 << "500";
    // A negative discount is treated as none, so the amount is never raised.
    QTest::newRow("negative discount takes nothing off") << 2.0 << 250.0 << -10.0 << "500";
    // 4.5 x 32.19 is 144.855, which needs only three decimals and is kept whole.
    QTest::newRow("litres") << 4.5 << 32.19 << 0.0 << "144.855";
    // Kept to four decimals, not cut to two; the discount (7.49925) is an amount of its own,
    // rounded before it is taken off.
    QTest::newRow("odd discount") << 3.0 << 33.33 << 7.5 << "92.4907";
}

void DocumentTotalsTest::lineAmount()
{
    QFETCH(double, quantity);
    QFETCH(double, price);
    QFETCH(double, discount);
    QFETCH(QString, amount);
    QCOMPARE(::lineAmount(quantity, price, discount).toString(), amount);
}

void DocumentTotalsTest::totals_data()
{
    QTest::addColumn<QString>("lines");
    QTest::addColumn<double>("discount");
    QTest::addColumn<TaxSystem>("system");
    QTest::addColumn<QString>("expected"); // sum / discount / tax / total

    // Under the flat rate the document discount comes off the sum: 10 % of 1000 is 100, leaving
    // 900, and no tax is added.
    QTest::newRow("job, flat rate") << "1 x 600; 1 x 400" << 10.0 << TaxSystem::FlatRate << "1000/100/0/900";
    // In this row the VAT total ignores the document discount, and tax follows each line's rate: 7
    // % of 1000 is 70, 0 % of 500 is 0, giving 1570.
    QTest::newRow("job, VAT per line rate") << "1 x 1000 @ 7; 1 x 500 @ 0" << 10.0 << TaxSystem::Vat
                                            << "1500/0/70/1570";
    // The line discount comes first: 10 x 100 less 10 % is 900. The 5 % document discount of 45
    // then leaves 855.
    QTest::newRow("purchase, lump sum") << "10 x 100 - 10" << 5.0 << TaxSystem::FlatRate << "900/45/0/855";
    // 7 % of the 900 left after the line discount is 63.
    QTest::newRow("purchase, VAT") << "10 x 100 - 10 @ 7" << 0.0 << TaxSystem::Vat << "900/0/63/963";
    QTest::newRow("flat rate ignores line rates") << "1 x 1000 @ 7" << 0.0 << TaxSystem::FlatRate
                                                  << "1000/0/0/1000";
    // A negative document discount is ignored, so the total is not raised.
    QTest::newRow("negative document discount") << "1 x 1000" << -5.0 << TaxSystem::FlatRate
                                                << "1000/0/0/1000";
    // With no lines, every figure is 0 even though a discount and VAT are given.
    QTest::newRow("no lines") << "" << 10.0 << TaxSystem::Vat << "0/0/0/0";
    // Each line's tax (0.00075) is rounded to four decimals before the tax is summed.
    QTest::newRow("tax per line") << "1 x 0.01 @ 7.5; 1 x 0.01 @ 7.5; 1 x 0.01 @ 7.5" << 0.0 << TaxSystem::Vat
                                  << "0.03/0/0.0024/0.0324";
    // 3 % of 99.99 is 2.9997 exactly, kept to four decimals, leaving 96.9903.
    QTest::newRow("discount on fractions") << "3 x 33.33" << 3.0 << TaxSystem::FlatRate
                                           << "99.99/2.9997/0/96.9903";
}

void DocumentTotalsTest::totals()
{
    QFETCH(QString, lines);
    QFETCH(double, discount);
    QFETCH(TaxSystem, system);
    QFETCH(QString, expected);
    const DocumentTotals t = documentTotals(linesOf(lines), discount, system);
    QCOMPARE(QStringList({t.sum.toString(), t.discount.toString(), t.tax.toString(), t.total.toString()})
                 .join(QLatin1Char('/')),
             expected);
    // Net must equal the sum less the discount in every row, so the share below is taken from the
    // discounted amount.
    QCOMPARE(t.net, t.sum - t.discount);
}

void DocumentTotalsTest::mechanicShare_data()
{
    QTest::addColumn<QString>("lines");
    QTest::addColumn<double>("discount");
    QTest::addColumn<TaxSystem>("system");
    QTest::addColumn<double>("percent");
    QTest::addColumn<QString>("share");
    // Taken after the flat-rate discount and before tax.
    QTest::newRow("flat rate") << "1 x 600; 1 x 400" << 10.0 << TaxSystem::FlatRate << 20.0 << "180";
    // The share is 20 % of the 1500 net; the 70 of tax is not included.
    QTest::newRow("VAT") << "1 x 1000 @ 7; 1 x 500 @ 0" << 0.0 << TaxSystem::Vat << 20.0 << "300";
    QTest::newRow("no percentage") << "1 x 600" << 0.0 << TaxSystem::FlatRate << 0.0 << "0";
    // A negative percentage gives no share rather than a negative amount.
    QTest::newRow("negative percentage") << "1 x 600" << 0.0 << TaxSystem::FlatRate << -5.0 << "0";
}

void DocumentTotalsTest::mechanicShare()
{
    QFETCH(QString, lines);
    QFETCH(double, discount);
    QFETCH(TaxSystem, system);
    QFETCH(double, percent);
    QFETCH(QString, share);
    // The :: selects the free function over the slot of the same name.
    QCOMPARE(::mechanicShare(documentTotals(linesOf(lines), discount, system).net, percent).toString(), share);
}

RODANZA_TEST(DocumentTotalsTest)
#include "DocumentTotalsTest.moc"
