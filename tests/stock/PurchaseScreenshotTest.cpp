// Pictures of the purchasing window under both tax systems and of its line panel, for looking
// at the Thai text. Written to $RODANZA_SCREENSHOT_DIR when set (docs/screenshots/), else to the
// build folder.
#include "PurchaseFixture.h"
#include "TestMain.h"

#include "data/DrawnPictures.h"

#include <QDir>
#include <QLineEdit>
#include <QTest>

using namespace PurchaseFixture;

namespace {
// The layout settles (a panel shown or hidden) before the picture is taken.
bool shot(QWidget *w, const QString &path)
{
    QTest::qWait(20);
    return w->grab().save(path);
}
} // namespace

class PurchaseScreenshotTest : public QObject
{
    Q_OBJECT
private slots:
    void windows_data();
    void windows();
};

void PurchaseScreenshotTest::windows_data()
{
    QTest::addColumn<QString>("fPer1");
    QTest::addColumn<QString>("name");
    QTest::newRow("lump-sum") << "0" << "purchase-window-lump-sum";
    QTest::newRow("VAT") << "1" << "purchase-window-vat";
}

void PurchaseScreenshotTest::windows()
{
    QFETCH(QString, fPer1);
    QFETCH(QString, name);
    const QString dir = qEnvironmentVariableIsSet("RODANZA_SCREENSHOT_DIR")
                            ? qEnvironmentVariable("RODANZA_SCREENSHOT_DIR")
                            : QDir::currentPath();
    Session s(fPer1);
    DrawnPictures::banner(QStringLiteral("นำอะไหล่เข้า Stock"), QColor(40, 90, 150)).save(s.db.folder() + "service2.jpg", "JPG");
    part(s.conn, QStringLiteral("OIL-5W30"), QStringLiteral("น้ำมันเครื่อง 5W-30"), 180, 12, QStringLiteral("ลิตร"),
         QString(), 7);
    Tmobile_service *w = s.open();
    s.newDocument(QStringLiteral("S0001"), QStringLiteral("02/12/2569"));
    s.addLine(QStringLiteral("BK-250"), QStringLiteral("4"), QString(), QStringLiteral("5"));
    s.addLine(QStringLiteral("OIL-5W30"), QStringLiteral("20"));
    s.addLine(QString(), QStringLiteral("3"), QStringLiteral("65"), QString(), QStringLiteral("น้ำยาล้างรถ"));
    QVERIFY(shot(w, dir + "/" + name + ".png"));

    if (fPer1 == QLatin1String("0")) {
        s.panel()->addLine();
        s.panel()->codeBox()->setText(QStringLiteral("BK"));
        s.panel()->setSearchByName(false);
        s.panel()->codeBox()->setText(QStringLiteral("BK-250"));
        s.panel()->codeEnter();
        s.panel()->serialBox()->setText(QStringLiteral("SN 2569-0412"));
        QVERIFY(shot(w, dir + "/purchase-line-panel-add.png"));
        s.panel()->cancel();
        s.panel()->addLine();
        s.panel()->codeEnter();
        s.panel()->nameBox()->setText(QStringLiteral("ถุงมือช่าง"));
        QVERIFY(shot(w, dir + "/purchase-line-panel-free-item.png"));
        s.panel()->cancel();
        w->addDocument();
        QVERIFY(shot(w, dir + "/purchase-window-supplier-search.png"));
        w->cancelEntry();
        w->openDocumentList();
        QVERIFY(shot(w, dir + "/purchase-window-list.png"));
        w->closeDocumentList();
    }
    QVERIFY(s.prompts.allAnswered());
}

RODANZA_TEST(PurchaseScreenshotTest)
#include "PurchaseScreenshotTest.moc"
