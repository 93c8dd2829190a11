// Small things on the maintenance screens, pictured for looking at and held by checks: a
// 13-digit part code shown whole in the job and parts windows, the colour's caption clear of
// its box, the history window wide enough for its grid, its prices with two decimals, and a
// sort arrow that leaves its column's title whole. Pictures go to $RODANZA_SCREENSHOT_DIR when
// set (docs/screenshots/), else to the build folder.
#include "GridDriving.h"
#include "ShopFixture.h"
#include "TestMain.h"

#include "maintenance/Tbetween.h"
#include "maintenance/TfMaster3.h"
#include "maintenance/Thistory_pt.h"

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>

using namespace ShopFixture;
using namespace GridDriving;

namespace {
const QString kCode = QStringLiteral("8854100003012");

QString dir()
{
    return qEnvironmentVariableIsSet("RODANZA_SCREENSHOT_DIR") ? qEnvironmentVariable("RODANZA_SCREENSHOT_DIR")
                                                               : QDir::currentPath();
}

// The cell shows the whole text: the column is at least as wide as the text and its margins.
bool wholeIn(QTableView *grid, const QString &title, const QString &text)
{
    const int c = columnOf(grid, title);
    return c >= 0 && grid->columnWidth(c) >= grid->fontMetrics().horizontalAdvance(text) + 8;
}

void seed(Session &s)
{
    part(s.conn, kCode, QStringLiteral("ไส้กรองอากาศ ฮีโน่"), 34, 10, QStringLiteral("ลูก"));
    job(s.conn, QStringLiteral("SERV1000001"),
        {{"BRAND", QStringLiteral("ฮีโน่")}, {"MODEL", QStringLiteral("FC9J")}, {"COLOR", QStringLiteral("ขาว")},
         {"RECV_DATE", QStringLiteral("05/02/2567")}, {"PROCESS", 2}});
    line(s.conn, QStringLiteral("SERV1000001"), kCode, 2, 34);
}
} // namespace

class ScreenDetailsScreenshotTest : public QObject
{
    Q_OBJECT
private slots:
    void jobAndPartsWindows();
    void partHistory();
    void sortArrowKeepsTheTitle();
};

void ScreenDetailsScreenshotTest::jobAndPartsWindows()
{
    Session s;
    seed(s);
    TRecieve_Rent *w = s.open();
    auto *lines = w->findChild<QTableView *>(QStringLiteral("linesGrid"));
    QVERIFY(wholeIn(lines, QStringLiteral("รหัสอะไหล่"), kCode));
    // The colour's caption ends before its box begins.
    auto *colour = w->findChild<QLineEdit *>(QStringLiteral("COLOR"));
    QLabel *caption = nullptr;
    for (QLabel *l : w->findChildren<QLabel *>())
        if (l->buddy() == colour)
            caption = l;
    QVERIFY(caption);
    const int captionRight = caption->mapTo(w, QPoint(caption->fontMetrics().boundingRect(caption->text()).right(), 0)).x();
    QVERIFY2(captionRight < colour->mapTo(w, QPoint(0, 0)).x(), qPrintable(QString::number(captionRight)));
    QVERIFY(w->grab().save(dir() + "/job-window-long-code.png"));

    w->openParts();
    Tbetween *parts = w->partsWindow();
    QVERIFY(parts);
    QVERIFY(wholeIn(parts->linesGrid(), QStringLiteral("รหัสอะไหล่"), kCode));
    parts->addLine();
    parts->codeBox()->setText(QStringLiteral("885"));
    parts->codeEnter();
    QVERIFY(wholeIn(parts->partsGrid(), QStringLiteral("รหัสอะไหล่"), kCode));
    QVERIFY(parts->grab().save(dir() + "/parts-window-long-code.png"));
    parts->cancelLine();
    parts->close();
}

void ScreenDetailsScreenshotTest::partHistory()
{
    Session s;
    seed(s);
    auto *h = new Thistory_pt;
    h->show();
    QVERIFY(QTest::qWaitForWindowExposed(h));
    auto *box = h->findChild<QLineEdit *>();
    box->setText(kCode);
    QTest::keyClick(box, Qt::Key_Return);
    auto *grid = h->findChild<QTableView *>(QStringLiteral("matchGrid"));
    QCOMPARE(grid->model()->rowCount(), 1);
    // As the grid paints it.
    const QModelIndex price = grid->model()->index(0, columnOf(grid, QStringLiteral("ราคา")));
    QString shown = price.data().toString();
    if (auto *d = qobject_cast<QStyledItemDelegate *>(grid->itemDelegateForColumn(price.column())))
        shown = d->displayText(price.data(), QLocale());
    QCOMPARE(shown, QStringLiteral("34.00"));
    // The grid's columns fit the window: no scrolling sideways.
    QApplication::processEvents();
    QVERIFY2(!grid->horizontalScrollBar()->isVisible(), qPrintable(QString::number(h->width())));
    QVERIFY(h->grab().save(dir() + "/history-part-price.png"));
    h->close();
}

void ScreenDetailsScreenshotTest::sortArrowKeepsTheTitle()
{
    Session s;
    seed(s);
    auto *r = new TfMaster3;
    r->show();
    QVERIFY(QTest::qWaitForWindowExposed(r));
    r->findChild<QPushButton *>(QStringLiteral("processButton"))->click();
    auto *grid = r->findChild<QTableView *>(QStringLiteral("resultGrid"));
    QHeaderView *h = grid->horizontalHeader();
    const int c = columnOf(grid, QStringLiteral("วันส่งคืน/ส่งงาน"));
    QVERIFY(c >= 0);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(c) + 5, 5));
    QVERIFY(h->isSortIndicatorShown());
    QVERIFY2(h->sectionSize(c) >= h->sectionSizeHint(c),
             qPrintable(QStringLiteral("%1 < %2").arg(h->sectionSize(c)).arg(h->sectionSizeHint(c))));
    QVERIFY(r->grab().save(dir() + "/job-report-sorted.png"));
    r->close();
}

RODANZA_TEST(ScreenDetailsScreenshotTest)
#include "ScreenDetailsScreenshotTest.moc"
