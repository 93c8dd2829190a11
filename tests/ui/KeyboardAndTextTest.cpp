// What a clerk's keys and eyes meet in every window: the date box, Enter on a button, and Thai
// broken into lines between its words.
#include "TestMain.h"

#include "core/Fonts.h"
#include "report/ReportText.h"
#include "ui/DateBox.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// "\b" in a row's keys is Backspace, "\x7f" Delete, "\x01" select all.
void press(QLineEdit *box, const QString &keys)
{
    for (const QChar c : keys) {
        if (c == QLatin1Char('\b'))
            QTest::keyClick(box, Qt::Key_Backspace);
        else if (c == QChar(0x7f))
            QTest::keyClick(box, Qt::Key_Delete);
        else if (c == QChar(0x01))
            box->selectAll();
        else if (c.unicode() > 0x7f) // a Thai letter: no key of QtTest's table
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
        else
            QTest::keyClicks(box, QString(c));
    }
}

// A sentence of a message and the words a Thai reader sees in it.
const QStringList kWords = {QStringLiteral("ข้อมูล"), QStringLiteral("ไม่"),   QStringLiteral("ต่อ"),
                            QStringLiteral("เนื่อง"), QStringLiteral("ได้"),   QStringLiteral("กรุณา"),
                            QStringLiteral("ตรวจสอบ"), QStringLiteral("วัน"),   QStringLiteral("ที่"),
                            QStringLiteral("บันทึก"),
                            QStringLiteral("อีก"),    QStringLiteral("ครั้ง")};

QString sentence()
{
    return kWords.join(QString());
}

// The places between two words of the sentence, and its ends.
QSet<int> wordBoundaries()
{
    QSet<int> at{0};
    int pos = 0;
    for (const QString &w : kWords)
        at << (pos += w.size());
    return at;
}
} // namespace

class KeyboardAndTextTest : public QObject
{
    Q_OBJECT
private slots:
    void dateBoxTyping_data();
    void dateBoxTyping();
    void enterClicksTheFocusedButton_data();
    void enterClicksTheFocusedButton();
    void thaiBreaksBetweenWords();
};

void KeyboardAndTextTest::dateBoxTyping_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("cursor"); // -1: where setText leaves it (the end)
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("expected");
    const QString blank = QStringLiteral("  /  /    ");
    QTest::newRow("blank date, cursor behind it") << blank << -1 << "15012569" << "15/01/2569";
    QTest::newRow("blank date, cursor in the year") << blank << 8 << "15012569" << "15/01/2569";
    QTest::newRow("blank date, slashes typed too") << blank << -1 << "15/01/2569" << "15/01/2569";
    QTest::newRow("slash moves on to the month") << blank << -1 << "1/" << "1 /  /    ";
    QTest::newRow("letters are not dates") << blank << -1 << "ก1x" << "1 /  /    ";
    QTest::newRow("more digits than places") << blank << -1 << "150125691" << "15/01/2569";
    QTest::newRow("backspace puts blanks back over the slash")
        << "15/01/2569" << -1 << "\b\b\b\b\b2" << "15/02/    ";
    QTest::newRow("delete blanks the digit under the cursor") << "15/01/2569" << 0 << "\x7f" << " 5/01/2569";
    QTest::newRow("a whole date typed over when selected") << "15/01/2569" << 0 << "\x01" "0102" << "01/02/    ";
    QTest::newRow("a digit typed over a full date") << "15/01/2569" << 3 << "02" << "15/02/2569";
    QTest::newRow("an empty box is a plain box") << "" << -1 << "1/2/2569" << "1/2/2569";
}

void KeyboardAndTextTest::dateBoxTyping()
{
    QFETCH(QString, start);
    QFETCH(int, cursor);
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    DateBox box;
    box.setText(start);
    if (cursor >= 0)
        box.setCursorPosition(cursor);
    press(&box, keys);
    QCOMPARE(box.text(), expected);
    // Read-only, it takes nothing.
    box.setReadOnly(true);
    QTest::keyClicks(&box, QStringLiteral("9"));
    QCOMPARE(box.text(), expected);
}

void KeyboardAndTextTest::enterClicksTheFocusedButton_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("key");
    QTest::newRow("push button, Enter") << "push" << int(Qt::Key_Return);
    QTest::newRow("push button, keypad Enter") << "push" << int(Qt::Key_Enter);
    QTest::newRow("tool button, Enter") << "tool" << int(Qt::Key_Return);
}

void KeyboardAndTextTest::enterClicksTheFocusedButton()
{
    QFETCH(QString, kind);
    QFETCH(int, key);
    QWidget window;
    auto *lay = new QVBoxLayout(&window);
    auto *box = new QLineEdit(&window);
    QAbstractButton *button = nullptr;
    if (kind == QLatin1String("push"))
        button = new QPushButton(QStringLiteral("เข้าที่ทำงาน"), &window);
    else
        button = new QToolButton(&window);
    button->setFocusPolicy(Qt::StrongFocus);
    lay->addWidget(box);
    lay->addWidget(button);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    button->setFocus();
    QTest::keyClick(button, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(clicked.count(), 1);
    // Enter in a box is the box's, and a button without the focus is left alone.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(clicked.count(), 1);
    button->setEnabled(false);
    QTest::keyClick(button, Qt::Key_Return);
    QCOMPARE(clicked.count(), 1);
}

// Qt breaks Thai lines by libthai's dictionary when the library is there; without it a Thai
// sentence has no break at all, and a box too narrow for it cuts it anywhere ("ไม่ต่อ|เนื่องได้"
// would be a word cut in two only by chance; "เนื่|อง" is what comes then).
void KeyboardAndTextTest::thaiBreaksBetweenWords()
{
    const QString text = sentence();
    const QSet<int> words = wordBoundaries();

    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    QList<int> breaks;
    while (finder.toNextBoundary() != -1)
        breaks << finder.position();
    QVERIFY2(breaks.size() >= 5, "no dictionary breaks: is libthai installed?");
    for (int at : breaks)
        QVERIFY2(words.contains(at), qPrintable(QStringLiteral("line break inside a word: %1|%2")
                                                     .arg(text.left(at), text.mid(at))));

    // A message box's label at a narrow width: every line starts at a word.
    QFont screen(Fonts::screenFamily);
    screen.setPointSize(10);
    const QFontMetrics fm(screen);
    for (int width : {fm.horizontalAdvance(text) / 2, fm.horizontalAdvance(text) / 3, fm.horizontalAdvance(text) / 5}) {
        QTextLayout layout(text, screen);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        int lines = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            QVERIFY2(words.contains(line.textStart()),
                     qPrintable(QStringLiteral("width %1 starts a line inside a word: %2")
                                    .arg(width)
                                    .arg(text.mid(line.textStart()))));
            ++lines;
        }
        layout.endLayout();
        QVERIFY(lines >= 2);
    }

    // A report cell that wraps the same sentence.
    const QStringList cell = Report::Text::wrap(text, Report::Text::widthMm(text, 10, false) / 3, 10, false);
    QVERIFY(cell.size() >= 3);
    int pos = 0;
    for (const QString &line : cell) {
        QVERIFY2(words.contains(pos), qPrintable(QStringLiteral("cell line inside a word: ") + line));
        pos += line.size();
    }
    QCOMPARE(cell.join(QString()), text);
}

RODANZA_TEST(KeyboardAndTextTest)
#include "KeyboardAndTextTest.moc"
