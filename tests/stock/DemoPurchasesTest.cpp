// The demo's purchases as the purchasing window would have written them.
#include "TempDatabase.h"
#include "TestMain.h"

#include "data/Connection.h"
#include "data/DemoData.h"
#include "data/StockQuantity.h"
#include "stock/PurchaseDocument.h"
#include "data/DocumentStore.h"

#include <QTest>

class DemoPurchasesTest : public QObject
{
    Q_OBJECT
private slots:
    void purchasesOfBothSystemsIntoStock();
};

void DemoPurchasesTest::purchasesOfBothSystemsIntoStock()
{
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    c.open(db.path());
    DemoData::fillDemo(c, db.folder(), 1);
    // Each system has purchases; the lines of one of them are part of its parts' quantity on
    // hand (taking them out, and putting nothing else back, lowers it by just their quantity).
    for (const char *kind : {"3", "4"}) {
        const QString number = c.scalar(QStringLiteral("select max(inv_no) from order0 h where substr(inv_no, 5, 1) = :k "
                                                       "and exists (select 1 from order1 l where l.inv_no = h.inv_no "
                                                       "and l.stk_post = 2)"),
                                        {{QStringLiteral("k"), QString::fromLatin1(kind)}})
                                   .toString();
        QVERIFY2(!number.isEmpty(), kind);
        const auto line = c.rows(QStringLiteral("select pro_no, sum(pro_qty) from order1 where inv_no = :n and stk_post = 2 "
                                                "group by pro_no"),
                                 {{QStringLiteral("n"), number}})
                              .first();
        const QString code = line.value(0).toString();
        const double before = StockQuantity::partOnHand(c, code);
        {
            Transaction t(c);
            c.execWrite(QStringLiteral("delete from order1 where inv_no = :n and pro_no = :p"),
                        {{QStringLiteral("n"), number}, {QStringLiteral("p"), code}});
            QCOMPARE(StockQuantity::partOnHand(c, code), before - line.value(1).toDouble());
        } // rolled back
        QCOMPARE(StockQuantity::partOnHand(c, code), before);
    }
    // The stored totals are the lines' by the purchase rules.
    for (const QSqlRecord &h : c.rows(QStringLiteral("select * from order0"))) {
        const QString number = h.value(QStringLiteral("INV_NO")).toString();
        const auto lines = c.rows(QStringLiteral("select * from order1 where inv_no = :n"), {{"n", number}});
        const QVariantMap stored = DocumentStore::valuesOf(QStringLiteral("order0"), h);
        const QVariantMap worked = PurchaseDocument::description().amounts(stored, lines);
        for (auto it = worked.constBegin(); it != worked.constEnd(); ++it)
            QVERIFY2(qAbs(stored.value(it.key()).toDouble() - it.value().toDouble()) < 0.00005,
                     qPrintable(number + QLatin1Char(' ') + it.key()));
    }
}

RODANZA_TEST(DemoPurchasesTest)
#include "DemoPurchasesTest.moc"
