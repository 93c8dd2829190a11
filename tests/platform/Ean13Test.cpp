#include "TestMain.h"

#include "platform/Ean13.h"

#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

// Reads an EAN-13 symbol back from its modules, as a scanner would.
QString decode(const QString &m)
{
    static const QStringList L{"0001101", "0011001", "0010011", "0111101", "0100011",
                               "0110001", "0101111", "0111011", "0110111", "0001011"};
    static const QStringList parity{"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
                                    "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL"};
    auto invert = [](QString s) {
        for (QChar &c : s)
            c = c == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    };
    if (m.size() != 95 || m.left(3) != "101" || m.mid(45, 5) != "01010" || m.right(3) != "101")
        return QString();
    QString digits, pattern;
    for (int i = 0; i < 6; ++i) {
        const QString c = m.mid(3 + 7 * i, 7);
        int d = int(L.indexOf(c));
        if (d >= 0) {
            pattern += 'L';
        } else {
            // G codes are the R codes read backwards; R codes are L codes inverted.
            QString r = c;
            std::reverse(r.begin(), r.end());
            d = int(L.indexOf(invert(r)));
            if (d < 0)
                return QString();
            pattern += 'G';
        }
        digits += QString::number(d);
    }
    for (int i = 0; i < 6; ++i) {
        const int d = int(L.indexOf(invert(m.mid(50 + 7 * i, 7))));
        if (d < 0)
            return QString();
        digits += QString::number(d);
    }
    const int first = int(parity.indexOf(pattern));
    return first < 0 ? QString() : QString::number(first) + digits;
}

} // namespace

class Ean13Test : public QObject
{
    Q_OBJECT
private slots:
    void symbolDecodesToTheCode();
    void validity_data();
    void validity();
    void paintsBarsAndDigits();
};

void Ean13Test::symbolDecodesToTheCode()
{
    const Ean13::Symbol s = Ean13::encode("8851234567898");
    QVERIFY2(s.ok, qPrintable(s.error));
    QCOMPARE(s.text, QStringLiteral("8851234567898"));
    QCOMPARE(decode(Ean13::modules(s)), QStringLiteral("8851234567898"));
    // The digits under the bars: the first one outside, then two groups of six.
    QStringList digits;
    for (const auto &d : s.digits)
        digits << d.text;
    QCOMPARE(digits.join(' '), QStringLiteral("8 851234 567898"));
    // The library computes the check digit from the first twelve digits.
    QCOMPARE(decode(Ean13::modules(Ean13::encode("400638133393"))), QStringLiteral("4006381333931"));
}

void Ean13Test::validity_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("valid");
    QTest::newRow("right check digit") << "8851234567898" << true;
    QTest::newRow("check digit 0") << "0000000000000" << true;
    QTest::newRow("wrong check digit") << "8851234567891" << false;
    QTest::newRow("letter") << "885123456789A" << false;
    QTest::newRow("blank inside") << "885123 567898" << false;
    QTest::newRow("twelve digits") << "885123456789" << false;
    QTest::newRow("Thai digits") << QString::fromUtf8("๘๘๕๑๒๓๔๕๖๗๘๙๘") << false;
}

void Ean13Test::validity()
{
    QFETCH(QString, code);
    QFETCH(bool, valid);
    QCOMPARE(Ean13::isValid(code), valid);
}

void Ean13Test::paintsBarsAndDigits()
{
    QImage img(400, 200, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        Ean13::paint(p, QRectF(0, 0, 400, 200), "8851234567898");
    }
    // A row through the bars crosses 30 dark bars.
    int bars = 0;
    bool dark = false;
    for (int x = 0; x < img.width(); ++x) {
        const bool d = qGray(img.pixel(x, 50)) < 128;
        if (d && !dark)
            ++bars;
        dark = d;
    }
    QCOMPARE(bars, 30);
    // Something is written under the bars.
    int ink = 0;
    for (int y = 185; y < 200; ++y)
        for (int x = 100; x < 300; ++x)
            ink += qGray(img.pixel(x, y)) < 128;
    QVERIFY(ink > 50);
}

RODANZA_TEST(Ean13Test)
#include "Ean13Test.moc"
