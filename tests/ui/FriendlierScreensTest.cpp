/*
 * Checks how the program's screens behave, using Qt Test: the order the grid proxy gives to cell
 * values, the Thai date picker's Buddhist-era calendar, a message box wide enough for its title,
 * where MDI sub-windows are placed, and how each window's user-set geometry is kept under its
 * object name. Each data-driven slot pairs with a _data slot whose columns it fetches by name. The
 * last test installs a QMdiArea as the WindowHost area and clears it again when it leaves.
 */
#include "TestMain.h"

#include "platform/MessageBoxes.h"
#include "ui/GridSorting.h"
#include "ui/ThaiDatePicker.h"
#include "ui/WindowHost.h"
#include "ui/WindowPlaces.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>
#include <QTableView>
#include <QTest>
#include <QToolButton>

class FriendlierScreensTest : public QObject
{
    Q_OBJECT
private slots:
    void gridOrder_data();
    void gridOrder();
    void calendarInThaiWithBuddhistYears();
    void messageBoxFitsItsTitle();
    void windowPlacedWhereItFits_data();
    void windowPlacedWhereItFits();
    void windowReopensWhereTheUserPutIt();
};

void FriendlierScreensTest::gridOrder_data()
{
    QTest::addColumn<QVariant>("a");
    QTest::addColumn<QVariant>("b");
    // -1 when a sorts before b, 0 when equal, 1 when after; gridOrder also checks the reverse call
    // gives the negated value.
    QTest::addColumn<int>("expected"); // a against b
    const auto t = [](const char *s) { return QVariant(QString::fromUtf8(s)); };
    // Thai dictionary order passes over a leading vowel: "เก" sorts under ก, before ข.
    QTest::newRow("leading vowel") << t("เกษตร") << t("ขนส่ง") << -1;
    QTest::newRow("consonants") << t("กองช่าง") << t("สำนักปลัด") << -1;
    QTest::newRow("code points would say otherwise") << t("ไก่") << t("ขวด") << -1;
    QTest::newRow("numbers by value") << QVariant(9.5) << QVariant(10) << -1;
    // As text "950" would follow "1200" because '9' is greater than '1'; by value 950 is less than
    // 1200.
    QTest::newRow("number texts by value") << t("950") << t("1200") << -1;
    // Plain text order would put "V10" first, since '1' is less than '2'; the number part is
    // compared as 2 against 10.
    QTest::newRow("codes with numbers") << t("V2") << t("V10") << -1;
    // Day/month/year: 2 January against 1 February; comparing the text would put "02" after "01".
    QTest::newRow("dates by day, not by text") << t("02/01/2569") << t("01/02/2569") << -1;
    QTest::newRow("dates across years") << t("31/12/2568") << t("01/01/2569") << -1;
    QTest::newRow("empty first") << t("") << t("ก") << -1;
    QTest::newRow("null first") << QVariant() << QVariant(0) << -1;
    QTest::newRow("equal") << t("กข-1234") << t("กข-1234") << 0;
    QTest::newRow("after") << t("ฮ") << t("ก") << 1;
}

void FriendlierScreensTest::gridOrder()
{
    QFETCH(QVariant, a);
    QFETCH(QVariant, b);
    QFETCH(int, expected);
    QCOMPARE(GridSorting::Proxy::compare(a, b), expected);
    // Swapping the arguments must flip the sign, so an ordering that is not antisymmetric fails
    // even when the first call is right; "equal" must give 0 both ways.
    QCOMPARE(GridSorting::Proxy::compare(b, a), -expected);
}

void FriendlierScreensTest::calendarInThaiWithBuddhistYears()
{
    // 2026 plus 543 is Buddhist year 2569, the year the title must show.
    ThaiDatePicker picker(QDate(2026, 12, 13));
    picker.show();
    picker.showCalendar();
    QVERIFY(picker.calendarPopup()->isVisible());
    QCOMPARE(picker.calendarTitle(), QStringLiteral("ธันวาคม 2569"));
    // Going forward from December must carry into the next Buddhist year, 2570; previousYear then
    // steps back a whole year to January 2569.
    picker.calendarPopup()->findChild<QToolButton *>(QStringLiteral("nextMonth"))->click();
    QCOMPARE(picker.calendarTitle(), QStringLiteral("มกราคม 2570"));
    picker.calendarPopup()->findChild<QToolButton *>(QStringLiteral("previousYear"))->click();
    QCOMPARE(picker.calendarTitle(), QStringLiteral("มกราคม 2569"));
    // Qt's own bar, which would show the Christian year, is not there; the days are headed in Thai.
    QVERIFY(!picker.calendar()->isNavigationBarVisible());
    auto *days = picker.calendar()->findChild<QTableView *>();
    QVERIFY(days);
    QStringList heads;
    for (int c = 0; c < 7; ++c)
        heads << days->model()->index(0, c).data().toString();
    QCOMPARE(heads.first(), QStringLiteral("อา."));
    QVERIFY2(heads.contains(QStringLiteral("จ.")), qPrintable(heads.join(' ')));
    // A day clicked is the box's date, written in the Buddhist era.
    emit picker.calendar()->clicked(QDate(2027, 1, 5));
    QCOMPARE(picker.text(), QStringLiteral("05/01/2570"));
    QVERIFY(!picker.calendarPopup()->isVisible());
}

void FriendlierScreensTest::messageBoxFitsItsTitle()
{
    QMessageBox box;
    MessageBoxes::setUp(box, QMessageBox::Information, QStringLiteral("ok"), QMessageBox::Ok);
    QCOMPARE(box.windowTitle(), QStringLiteral("Rodanza 3.0"));
    QVERIFY(box.sizeHint().width() >= MessageBoxes::titleWidth(QStringLiteral("Rodanza 3.0"), &box));
    // The width kept for the title must be more than the bare text advance of the title in the
    // box's font.
    QVERIFY(MessageBoxes::titleWidth(QStringLiteral("Rodanza 3.0"), &box)
            > QFontMetrics(box.font()).horizontalAdvance(QStringLiteral("Rodanza 3.0")));
}

void FriendlierScreensTest::windowPlacedWhereItFits_data()
{
    QTest::addColumn<QPoint>("wanted");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QPoint>("placed");
    // The frame area of a 1366 x 768 screen, under the title and menu bars.
    QTest::newRow("fits where asked") << QPoint(150, 100) << QSize(400, 300) << QPoint(150, 100);
    // 170 + 600 = 770 overruns the 690 height, so y becomes 690 - 600 = 90 and x stays.
    QTest::newRow("moved up to fit") << QPoint(14, 170) << QSize(700, 600) << QPoint(14, 90);
    // 900 + 600 = 1500 overruns 1366, so x becomes 1366 - 600 = 766.
    QTest::newRow("moved left to fit") << QPoint(900, 2) << QSize(600, 300) << QPoint(766, 2);
    // 820 is taller than 690, so the top goes to 0 rather than to a negative y; x = 1 stays, since
    // 900 fits in the width.
    QTest::newRow("taller than the area: top, the area scrolls") << QPoint(1, 1) << QSize(900, 820) << QPoint(1, 0);
}

void FriendlierScreensTest::windowPlacedWhereItFits()
{
    QFETCH(QPoint, wanted);
    QFETCH(QSize, window);
    QFETCH(QPoint, placed);
    QCOMPARE(WindowHost::fittingPosition(wanted, window, QSize(1366, 690)), placed);
}

// Dragged by its title bar and resized by its corner, a window reopens there; one never touched
// keeps its own place; a place kept from a larger screen is brought back onto this one.
void FriendlierScreensTest::windowReopensWhereTheUserPutIt()
{
    QMdiArea area;
    area.resize(1366, 690);
    area.show();
    WindowHost::setArea(&area);
    // Clears the host area on every exit, including a failed QCOMPARE, so later tests do not use a
    // destroyed QMdiArea.
    const auto restore = qScopeGuard([] { WindowHost::setArea(nullptr); });
    const auto open = [](const char *name) {
        auto *w = new QWidget;
        w->setObjectName(QString::fromLatin1(name));
        auto *lay = new QVBoxLayout(w);
        lay->addWidget(new QTableView(w));
        w->resize(400, 300);
        WindowHost::open(w);
        // The sub-window that WindowHost wrapped the widget in, or null if the widget's parent is
        // not a QMdiSubWindow.
        return qobject_cast<QMdiSubWindow *>(w->parentWidget());
    };

    QMdiSubWindow *sub = open("Tmoved");
    const QRect own = sub->geometry();
    // The program's own moves are not the user's.
    sub->move(own.topLeft() + QPoint(30, 30));
    sub->close();
    // After a move made only by code, closing the window must leave nothing stored for its name.
    QVERIFY(!WindowPlaces::stored(QStringLiteral("Tmoved")));

    sub = open("Tmoved");
    // 60 px in from the left and half the title bar's height down: a point on the title bar, in
    // the sub-window's own coordinates.
    const QPoint title(60, sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub) / 2);
    // The frame learns what the pointer is over as it hovers, before the press.
    QTest::mouseMove(sub, title);
    QTest::mousePress(sub, Qt::LeftButton, {}, title);
    QTest::mouseMove(sub, title + QPoint(120, 80));
    QTest::mouseRelease(sub, Qt::LeftButton, {}, title + QPoint(120, 80));
    // Two pixels inside the bottom-right corner, where the frame's resize grip is.
    const QPoint corner(sub->width() - 2, sub->height() - 2);
    QTest::mouseMove(sub, corner);
    QTest::mousePress(sub, Qt::LeftButton, {}, corner);
    QTest::mouseMove(sub, corner + QPoint(90, 50));
    QTest::mouseRelease(sub, Qt::LeftButton, {}, corner + QPoint(90, 50));
    const QRect dragged = sub->geometry();
    QVERIFY(dragged.topLeft() != own.topLeft());
    QVERIFY(dragged.size() != own.size());
    sub->close();

    sub = open("Tmoved");
    // The geometry left by the drag and the resize comes back exactly when the window reopens.
    QCOMPARE(sub->geometry(), dragged);
    sub->close();
    // Nothing is stored for "Tother", so it opens where "Tmoved" opened the first time.
    QCOMPARE(open("Tother")->geometry(), own); // another class keeps its own
    area.closeAllSubWindows();

    // A rectangle lying beyond the 1366 x 690 area and taller than it; opening must cut the height
    // to the viewport, keep the 500 width, and move the window fully inside.
    WindowPlaces::store(QStringLiteral("Tfar"), QRect(1900, 1000, 500, 900));
    sub = open("Tfar");
    const QSize room = area.viewport()->size();
    QCOMPARE(sub->height(), room.height());
    QCOMPARE(sub->width(), 500);
    QVERIFY(QRect(QPoint(0, 0), room).contains(sub->geometry()));
    area.closeAllSubWindows();
}

RODANZA_TEST(FriendlierScreensTest)
#include "FriendlierScreensTest.moc"
