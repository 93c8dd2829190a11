/*
 * Checks the job window's print commands and the purchase document opener against a preview hook
 * instead of a real preview, with a cash drawer that only records ports. init installs the hook
 * that appends each previewed document to m_previews and then installs PrintedDocuments; cleanup
 * removes the hook, clears both windows' document openers and resets the user level, so each test
 * starts from the same process-wide state. Tests seed rows with Schema::insertRow and choose
 * styles in sevrsys: paper for receipts, paper1 for return notes.
 */
#include "ScriptedPrompts.h"
#include "TempDatabase.h"
#include "TestMain.h"

#include "app/PrintedDocuments.h"
#include "data/AppSettings.h"
#include "data/Schema.h"
#include "maintenance/TRecieve_Rent.h"
#include "platform/CashDrawer.h"
#include "report/ReportPreview.h"
#include "stock/Tmobile_service.h"

#include <QPointer>
#include <QTest>

namespace {
// Installs itself as the process's cash drawer, keeps the one it replaced and puts it back on
// destruction; each open only records its port.
struct QuietDrawer : CashDrawer
{
    QuietDrawer() : previous(CashDrawer::install(this)) {}
    ~QuietDrawer() override { CashDrawer::install(previous); }
    void open(const QString &port) override { ports << port; }
    CashDrawer *previous;
    QStringList ports;
};
} // namespace

// The job window's print buttons and the purchasing window's opener show the documents in the
// preview; what cannot be printed is said in a box.
class PrintedDocumentsTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void jobWindowButtons();
    void purchaseOpener();

private:
    // Documents in the order the preview was asked for them.
    QVector<Report::ReportDocument> m_previews;
};

void PrintedDocumentsTest::init()
{
    m_previews.clear();
    ReportPreview::setHook([this](const Report::ReportDocument &d) { m_previews << d; });
    PrintedDocuments::install();
}

void PrintedDocumentsTest::cleanup()
{
    ReportPreview::setHook(nullptr);
    TRecieve_Rent::setDocumentOpener({});
    Tmobile_service::setDocumentOpener({});
    AppSettings::setUserLevel(0);
}

void PrintedDocumentsTest::jobWindowButtons()
{
    TempDatabase db;
    ScriptedPrompts prompts;
    QuietDrawer drawer;
    Connection c(QStringLiteral("t_printdocs"));
    c.open(db.path());
    Schema::insertRow(c, QStringLiteral("service"),
                      {{QStringLiteral("SERV_NO"), QStringLiteral("SERV1000001")},
                       {QStringLiteral("SERV_DATE"), QStringLiteral("01/02/2567")},
                       {QStringLiteral("CUST_NAME"), QStringLiteral("กองพาหนะ")}, {QStringLiteral("PROCESS"), 2}});
    Schema::insertRow(c, QStringLiteral("service1"),
                      {{QStringLiteral("SERV_NO"), QStringLiteral("SERV1000001")}, {QStringLiteral("SPR_NO"), QStringLiteral("P-01")},
                       {QStringLiteral("QTY"), 1}, {QStringLiteral("P_PERU"), 250}, {QStringLiteral("SUM"), 250}});
    // Receipt style 3 and return note style 2, both within the ranges the error texts below name.
    c.execWrite(QStringLiteral("update sevrsys set paper = 3, paper1 = 2"));
    AppSettings::setUserLevel(1);
    AppSettings::setJobKind(1);
    QPointer<TRecieve_Rent> w = new TRecieve_Rent;
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));

    w->printReceipt();
    w->printReturnNote();
    w->printPartsList();
    // Three previews in call order: receipt, return note, parts list.
    QCOMPARE(m_previews.size(), 3);
    QCOMPARE(m_previews.at(0).page.size, Report::PageSize::HalfLetter); // receipt style 3
    QCOMPARE(m_previews.at(0).allTexts(QStringLiteral("SERV_NO")), QStringList{"SERV1000001"});
    QCOMPARE(m_previews.at(1).allTexts(QStringLiteral("total")), QStringList{"250.00"});
    QCOMPARE(m_previews.at(2).allTexts(QStringLiteral("SPR_NO")), QStringList{"P-01"});
    QCOMPARE(drawer.ports, QStringList{QStringLiteral("COM1")}); // the return note only

    // A style the settings do not have is said, instead of printing nothing.
    c.execWrite(QStringLiteral("update sevrsys set paper = 0"));
    w->printReceipt();
    // The count stays at 3: an unknown receipt style shows a box naming the style and the valid
    // range instead of a preview.
    QCOMPARE(m_previews.size(), 3);
    QCOMPARE(prompts.texts(), QStringList{QStringLiteral("ไม่มีรูปแบบใบสำคัญรับแบบที่ 0 เลือกแบบที่ 1 - 4 ได้ที่การตั้งค่าระบบ")});
    // Nor does a return note of such a style open the cash drawer.
    c.execWrite(QStringLiteral("update sevrsys set paper1 = 7"));
    w->printReturnNote();
    QCOMPARE(m_previews.size(), 3);
    QCOMPARE(prompts.texts().last(), QStringLiteral("ไม่มีรูปแบบใบสำคัญคืนแบบที่ 7 เลือกแบบที่ 1 - 6 ได้ที่การตั้งค่าระบบ"));
    // Still one port, so the rejected return note did not open the drawer.
    QCOMPARE(drawer.ports.size(), 1);
    w->close();
    // Runs pending deferred deletions, so whatever the close scheduled is destroyed while the
    // database still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void PrintedDocumentsTest::purchaseOpener()
{
    TempDatabase db;
    ScriptedPrompts prompts;
    Connection c(QStringLiteral("t_printdocs"));
    c.open(db.path());
    Schema::insertRow(c, QStringLiteral("order0"), {{QStringLiteral("INV_NO"), QStringLiteral("BUYV4000001")}});
    // The stored number BUYV4000001 comes out formatted as BUYV-4-000001 in the document.
    PrintedDocuments::openPurchaseDocument(QStringLiteral("BUYV4000001"));
    QCOMPARE(m_previews.size(), 1);
    QCOMPARE(m_previews.first().allTexts(QStringLiteral("INV_NO")), QStringList{"BUYV-4-000001"});
    // An unknown number shows one box naming it and adds no preview.
    PrintedDocuments::openPurchaseDocument(QStringLiteral("BUYV4000009"));
    QCOMPARE(m_previews.size(), 1);
    QCOMPARE(prompts.texts(), QStringList{QStringLiteral("ไม่พบใบสั่งซื้อเลขที่ BUYV4000009")});
}

RODANZA_TEST(PrintedDocumentsTest)
#include "PrintedDocumentsTest.moc"
