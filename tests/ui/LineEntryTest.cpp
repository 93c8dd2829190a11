// The line-entry pattern of the documents: the ranges of a line's numbers and their messages.
#include "ScriptedPrompts.h"
#include "TempDatabase.h"
#include "TestMain.h"

#include "ui/DataWindow.h"
#include "ui/LineEntry.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {
// Checks the range rules of a line entry's number fields, and the order in which a whole line is
// checked. A bare DataWindow subclass hosts the LineEntry. number() builds one FieldDescription
// from optional bounds, and purchaseLike() puts three of them together as a purchase line. The
// first data-driven test calls LineEntry::inRange and rangeText directly on single fields. The
// second fills the quantity, price and discount boxes of a live window and expects checkRanges to
// report only the first field out of range, in that order, and to move focus to that field's box.
class LineWindow : public DataWindow
{
public:
    LineWindow() : DataWindow(QStringLiteral("d_line"), QStringLiteral(" line")) {}

protected:
    // Both overrides are left empty, so showing and closing this window does no data work of its
    // own.
    void firstShow() override {}
    void closeData() override {}
};

// A bound is set only when its QVariant is valid, so an invalid QVariant leaves that side open,
// and excluded makes the minimum strict. For example, number(c, 0, true, {}) accepts 0.25, refuses
// 0 and has no upper limit.
FieldDescription number(const QString &caption, QVariant minimum, bool excluded, QVariant maximum)
{
    FieldDescription f;
    f.caption = caption;
    f.kind = FieldKind::Number;
    if (minimum.isValid())
        f.minimum = minimum.toDouble();
    f.minimumExcluded = excluded;
    if (maximum.isValid())
        f.maximum = maximum.toDouble();
    return f;
}

// A purchase line: quantity above 0, price not below 0, discount 0 to 100.
LineEntryDescription purchaseLike()
{
    LineEntryDescription d;
    d.codeLabel = QStringLiteral("รหัสสินค้า ");
    d.nameLabel = QStringLiteral("ชื่อสินค้า ");
    // The three fields cover the three message forms that rangeOfANumber checks: a strict minimum,
    // an inclusive minimum, and a minimum paired with a maximum.
    d.quantity = number(QStringLiteral("จำนวนซื้อ"), 0, true, {});
    d.price = number(QStringLiteral("ราคาซื้อ"), 0, false, {});
    d.discount = number(QStringLiteral("ลด %"), 0, false, 100);
    return d;
}
} // namespace

class LineEntryTest : public QObject
{
    Q_OBJECT
private slots:
    void rangeOfANumber_data();
    void rangeOfANumber();
    void checkStopsAtTheFirstNumberOutOfRange_data();
    void checkStopsAtTheFirstNumberOutOfRange();
};

void LineEntryTest::rangeOfANumber_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QVariant>("minimum");
    QTest::addColumn<bool>("excluded");
    QTest::addColumn<QVariant>("maximum");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("inRange");
    QTest::addColumn<QString>("message");
    // The same message is expected whether the value is in range or not, because rangeText depends
    // only on the field and not on the value.
    const QString above = QStringLiteral("จำนวนที่ใช้ ต้องมากกว่า 0 ...");
    QTest::newRow("0 is not above 0") << "จำนวนที่ใช้" << QVariant(0) << true << QVariant() << 0.0 << false << above;
    QTest::newRow("a fraction is above 0") << "จำนวนที่ใช้" << QVariant(0) << true << QVariant() << 0.25 << true << above;
    const QString notBelow = QStringLiteral("ราคาซื้อ ต้องไม่ต่ำกว่า 0 ...");
    QTest::newRow("0 is not below 0") << "ราคาซื้อ" << QVariant(0) << false << QVariant() << 0.0 << true << notBelow;
    QTest::newRow("below 0") << "ราคาซื้อ" << QVariant(0) << false << QVariant() << -0.01 << false << notBelow;
    const QString between = QStringLiteral("ลด % ต้องอยู่ระหว่าง 0 ถึง 100 ...");
    QTest::newRow("100 is within 0 to 100") << "ลด %" << QVariant(0) << false << QVariant(100) << 100.0 << true << between;
    QTest::newRow("over 100") << "ลด %" << QVariant(0) << false << QVariant(100) << 100.5 << false << between;
    QTest::newRow("under 0") << "ลด %" << QVariant(0) << false << QVariant(100) << -1.0 << false << between;
    // With neither bound set, any value is in range, even a negative one, and rangeText gives an
    // empty string.
    QTest::newRow("no range") << "ราคา/หน่วย" << QVariant() << false << QVariant() << -5.0 << true << QString();
}

void LineEntryTest::rangeOfANumber()
{
    QFETCH(QString, caption);
    QFETCH(QVariant, minimum);
    QFETCH(bool, excluded);
    QFETCH(QVariant, maximum);
    QFETCH(double, value);
    QFETCH(bool, inRange);
    QFETCH(QString, message);
    const FieldDescription f = number(caption, minimum, excluded, maximum);
    QCOMPARE(LineEntry::inRange(f, value), inRange);
    QCOMPARE(LineEntry::rangeText(f), message);
}

void LineEntryTest::checkStopsAtTheFirstNumberOutOfRange_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<QString>("message"); // empty: the line may be saved
    QTest::addColumn<QString>("cursor");  // the box the cursor goes to
    // An empty message means checkRanges succeeds, shows no prompt and leaves focus in the code
    // box.
    QTest::newRow("all within") << "2" << "0" << "100" << QString() << QString();
    // Each later row puts one more field right, so the message moves from quantity to price to
    // discount. Fields after the first failure are also out of range but are never reported.
    QTest::newRow("quantity first") << "0" << "-1" << "101" << "จำนวนซื้อ ต้องมากกว่า 0 ..." << "quantityBox";
    QTest::newRow("then the price") << "1" << "-1" << "101" << "ราคาซื้อ ต้องไม่ต่ำกว่า 0 ..." << "priceBox";
    QTest::newRow("then the discount") << "1" << "5" << "101" << "ลด % ต้องอยู่ระหว่าง 0 ถึง 100 ..." << "discountBox";
}

void LineEntryTest::checkStopsAtTheFirstNumberOutOfRange()
{
    QFETCH(QString, quantity);
    QFETCH(QString, price);
    QFETCH(QString, discount);
    QFETCH(QString, message);
    QFETCH(QString, cursor);
    TempDatabase db;
    // ScriptedPrompts collects the texts the entry shows, and the compare after checkRanges reads
    // them.
    ScriptedPrompts prompts;
    auto *w = new LineWindow;
    auto *line = new LineEntry(purchaseLike(), w, w);
    w->show();
    w->activateWindow();
    // Only widgets of the active window hold application focus, so the test waits for activation
    // before it reads focusWidget.
    QVERIFY(QTest::qWaitForWindowActive(w));
    // Focus starts in the code box. When every number is in range it must stay there.
    line->codeBox()->setFocus();
    line->quantityBox()->setText(quantity);
    line->priceBox()->setText(price);
    line->discountBox()->setText(discount);
    // checkRanges returns true exactly when the row expects no message.
    QCOMPARE(line->checkRanges(), message.isEmpty());
    QCOMPARE(prompts.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(QApplication::focusWidget()->objectName(), cursor.isEmpty() ? QStringLiteral("codeBox") : cursor);
    w->close();
}

RODANZA_TEST(LineEntryTest)
#include "LineEntryTest.moc"
