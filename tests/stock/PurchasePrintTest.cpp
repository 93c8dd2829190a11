/*
 * Builds a database with one supplier and two purchase documents of the same two lines, one
 * numbered under head 4 and one under head 3. It reads each back with PurchasePrint::read and lays
 * it out with document(), then checks the texts of named items in the resulting
 * Report::ReportDocument. Totals are stored beforehand through
 * PurchaseDocument::description().amounts, as the window would write them, so the print is checked
 * against stored amounts. Tests that change settings or the discount call storeTotals again before
 * reading.
 */
#include "TempDatabase.h"
#include "TestMain.h"

#include "data/DrawnPictures.h"
#include "data/Schema.h"
#include "stock/PurchaseDocument.h"
#include "stock/PurchasePrint.h"

#include <QDir>
#include <QTest>

using namespace PurchasePrint;

namespace {

// A supplier and a purchase document of each kind with the same two lines: 1,000.00 at 7% and
// 500.00 at 10%, the first with two more lines of description.
struct Purchases
{
    Purchases() : conn(QStringLiteral("t_purchase_doc"))
    {
        conn.open(db.path());
        // blank = 0 prints captions, which onForm turns off. prn_top 6 is what printed() finds as
        // the top margin, with the bottom at 12.5 − 6.
        conn.execWrite(QStringLiteral("update sevrsys set f_per1 = '0', blank = 0, logo = 0, prn_top = 6, prn_left = 12"));
        conn.execWrite(QStringLiteral("update norimsys set of_name = 'อู่ซ่อมสำนักงาน', of_add1 = '99 ถนนพระราม 4', "
                                      "of_taxid = '0105551234567'"));
        Schema::insertRow(conn, QStringLiteral("supply"),
                          {{QStringLiteral("CUST_NO"), QStringLiteral("S0001")},
                           {QStringLiteral("CUST_NAME"), QStringLiteral("บริษัท อะไหล่ยนต์ จำกัด")},
                           {QStringLiteral("CUST_ADD1"), QStringLiteral("5 ถนนเพชรบุรี")},
                           {QStringLiteral("CUST_ZIP"), QStringLiteral("10400")},
                           {QStringLiteral("CUST_TEL"), QStringLiteral("02-999-0000")}});
        // Both headers are identical apart from the number, so anything that differs between their
        // prints follows from the number alone.
        for (const QString &number : {vat, flat}) {
            Schema::insertRow(conn, QStringLiteral("order0"),
                              {{QStringLiteral("INV_NO"), number}, {QStringLiteral("INV_DATE"), QStringLiteral("10/03/2567")},
                               {QStringLiteral("CUST_NO"), QStringLiteral("S0001")},
                               {QStringLiteral("CUST_NAME"), QStringLiteral("บริษัท อะไหล่ยนต์ จำกัด")},
                               {QStringLiteral("REF_ORDER"), QStringLiteral("PR-2567/015")},
                               {QStringLiteral("SALE_NO"), QStringLiteral("E01")}, {QStringLiteral("CUST_CRE"), QStringLiteral("30 ว.")},
                               {QStringLiteral("DUE_DATE"), QStringLiteral("09/04/2567")}, {QStringLiteral("CUST_DISC"), 0},
                               {QStringLiteral("TAX_RATE"), 7}});
            // Line one is 2 × 500 = 1,000.00 at 7 % with two description lines; line two is 5 ×
            // 100 = 500.00 at 10 %. PRICE is passed as given, not worked out here.
            line(number, QStringLiteral("BK-100"), QStringLiteral("ผ้าเบรกหน้า"), 2, 500, 1000, 7, QStringLiteral("ชุดหน้า"),
                 QStringLiteral("รุ่นปี 2020"));
            line(number, QStringLiteral("OIL-5W30"), QStringLiteral("น้ำมันเครื่อง"), 5, 100, 500, 10);
            storeTotals(number);
        }
    }

    // The amounts stored with the document, as the purchasing window writes them after a change.
    void storeTotals(const QString &number)
    {
        const SqlParams n{{QStringLiteral("n"), number}};
        // Only the number and CUST_DISC are read back from the header, so a cust_disc update made
        // before this call changes the amounts.
        const QVariantMap header{{QStringLiteral("INV_NO"), number},
                                 {QStringLiteral("CUST_DISC"),
                                  conn.rows(QStringLiteral("select cust_disc from order0 where inv_no = :n"), n).first().value(0)}};
        const QVariantMap t = PurchaseDocument::description().amounts(
            header, conn.rows(QStringLiteral("select * from order1 where inv_no = :n order by auto"), n));
        SqlParams write = n;
        // Each amount key, lowered, becomes a parameter name; the update below binds :total, :tax,
        // :sum_total and :discount from them.
        for (auto it = t.constBegin(); it != t.constEnd(); ++it)
            write.push_back({it.key().toLower(), it.value()});
        conn.execWrite(QStringLiteral("update order0 set total = :total, tax = :tax, sum_total = :sum_total, "
                                      "discount = :discount where inv_no = :n"),
                       write);
    }

    void line(const QString &number, const QString &code, const QString &name, double qty, double unitPrice,
              double price, double rate, const QString &attrib = QString(), const QString &attrib2 = QString())
    {
        Schema::insertRow(conn, QStringLiteral("order1"),
                          {{QStringLiteral("INV_NO"), number}, {QStringLiteral("PRO_NO"), code},
                           {QStringLiteral("PRO_NAME"), name}, {QStringLiteral("ATTRIB"), attrib},
                           {QStringLiteral("ATTRIB2"), attrib2}, {QStringLiteral("PRO_QTY"), qty},
                           {QStringLiteral("PRO_UNIT"), QStringLiteral("ชุด")}, {QStringLiteral("UNIT_PRICE"), unitPrice},
                           {QStringLiteral("DISCOUNT"), 0}, {QStringLiteral("PRICE"), price},
                           {QStringLiteral("TAX_RATE"), rate}});
    }

    Purchase purchase(const QString &number)
    {
        Purchase p;
        // read returns false for an unknown number, and qFatal then stops the whole run. The
        // folder passed is where printed() writes logo.bmp.
        if (!read(conn, number, p, db.folder()))
            qFatal("no purchase %s", qPrintable(number));
        return p;
    }

    // The two numbers differ only in the digit after "PO01": 4 here and 3 for flat. printed()
    // expects the first shown as "PO01-4-000001".
    const QString vat = QStringLiteral("PO014000001");
    const QString flat = QStringLiteral("PO013000001");
    TempDatabase db;
    Connection conn;
};

} // namespace

class PurchasePrintTest : public QObject
{
    Q_OBJECT
private slots:
    void amounts_data();
    void amounts();
    void printed();
    void onForm();
    void missing();
};

void PurchasePrintTest::amounts_data()
{
    // Tax under VAT is taken per line: 1,000.00 × 7 % + 500.00 × 10 % = 70 + 50 = 120.00, so the
    // grand total is 1,620.00. words is the grand total spelled out.
    QTest::addColumn<bool>("vatDocument");
    QTest::addColumn<QString>("fPer1");
    QTest::addColumn<double>("discount");
    QTest::addColumn<QStringList>("texts"); // total, discount, net, tax, grand
    QTest::addColumn<QString>("words");
    // The tax and its caption follow the document's own kind, whatever the settings say now.
    QTest::newRow("VAT document") << true << "0" << 0.0 << QStringList{"1,500.00", "", "1,500.00", "120.00", "1,620.00"}
                                  << QStringLiteral("< หนึ่งพัน หกร้อยยี่สิบบาทถ้วน>");
    // The print gives the totals stored with the document, which are the window's: no overall
    // discount under VAT, even on a document that carries a rate.
    QTest::newRow("VAT document, 10% discount")
        << true << "1" << 10.0 << QStringList{"1,500.00", "", "1,500.00", "120.00", "1,620.00"}
        << QStringLiteral("< หนึ่งพัน หกร้อยยี่สิบบาทถ้วน>");
    // 10 % of 1,500.00 is 150.00, leaving 1,350.00 with no tax line.
    QTest::newRow("flat-rate document, 10% discount")
        << false << "0" << 10.0 << QStringList{"1,500.00", "150.00", "1,350.00", "", "1,350.00"}
        << QStringLiteral("< หนึ่งพัน สามร้อยห้าสิบบาทถ้วน>");
    // The settings say VAT, but the document is of the flat head: no tax, and with no discount the
    // grand total is 1,500.00.
    QTest::newRow("flat-rate document under VAT settings")
        << false << "1" << 0.0 << QStringList{"1,500.00", "", "1,500.00", "", "1,500.00"}
        << QStringLiteral("< หนึ่งพัน ห้าร้อยบาทถ้วน>");
}

void PurchasePrintTest::amounts()
{
    QFETCH(bool, vatDocument);
    QFETCH(QString, fPer1);
    QFETCH(double, discount);
    QFETCH(QStringList, texts);
    QFETCH(QString, words);
    Purchases f;
    // Both updates hit every row and come before storeTotals, so the stored amounts are worked out
    // again under them.
    f.conn.execWrite(QStringLiteral("update sevrsys set f_per1 = :f"), {{QStringLiteral("f"), fPer1}});
    f.conn.execWrite(QStringLiteral("update order0 set cust_disc = :d"), {{QStringLiteral("d"), discount}});
    const QString number = vatDocument ? f.vat : f.flat;
    f.storeTotals(number);
    const Report::ReportDocument d = document(f.purchase(number));
    const QStringList names{"total", "discount", "net", "tax", "grand"};
    // A name with no item joins to "", so an empty expected text means nothing was printed for it.
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(d.allTexts(names.at(i)).join(QString()), texts.at(i));
    QCOMPARE(d.allTexts(QStringLiteral("words")), QStringList{words});
    QCOMPARE(d.allTexts(QStringLiteral("caption")).contains(QStringLiteral("ภาษี")), vatDocument);
    QCOMPARE(d.allTexts(QStringLiteral("taxRate")), vatDocument ? QStringList{"7%"} : QStringList());
    // A discount rate is printed only where a discount amount is; "10%" matches the discount set
    // above.
    QCOMPARE(d.allTexts(QStringLiteral("discountRate")).join(QString()), texts.at(1).isEmpty() ? QString() : QStringLiteral("10%"));
}

void PurchasePrintTest::printed()
{
    Purchases f;
    const Report::ReportDocument d = document(f.purchase(f.vat));
    QCOMPARE(d.pageCount(), 1);
    // 215.9 × 279.4 mm is the US Letter size.
    QCOMPARE(d.page.sizeMm(), QSizeF(215.9, 279.4));
    QCOMPARE(d.page.marginsMm.top(), 6.0);
    // 12.5 − 6 gives a bottom margin of 6.5.
    QCOMPARE(d.page.marginsMm.bottom(), 12.5 - 6);
    QCOMPARE(d.allTexts(QStringLiteral("title")), QStringList{"ใบสั่งซื้อ"});
    QCOMPARE(d.allTexts(QStringLiteral("INV_NO")), QStringList{"PO01-4-000001"});
    QCOMPARE(d.allTexts(QStringLiteral("taxId")), QStringList{QStringLiteral("เลขประจำตัวผู้เสียภาษี  0105551234567")});
    QCOMPARE(d.allTexts(QStringLiteral("REF_ORDER")), QStringList{"PR-2567/015"});
    QCOMPARE(d.allTexts(QStringLiteral("supplierAddress")),
             QStringList{QStringLiteral("5 ถนนเพชรบุรี 10400 Tel. 02-999-0000")});
    // A line with ATTRIB and ATTRIB2 grows to hold them; the next line comes under them.
    QCOMPARE(d.allTexts(QStringLiteral("PRO_NAME")),
             (QStringList{QStringLiteral("ผ้าเบรกหน้า\nชุดหน้า\nรุ่นปี 2020"), QStringLiteral("น้ำมันเครื่อง")}));
    QCOMPARE(d.allTexts(QStringLiteral("PRICE")), (QStringList{"1,000.00", "500.00"}));
    const QStringList codes = d.allTexts(QStringLiteral("PRO_NO"));
    QCOMPARE(codes, (QStringList{"BK-100", "OIL-5W30"}));
    const QStringList captions = d.allTexts(QStringLiteral("caption"));
    for (const char *c : {"อ้างถึง", "ผู้สั่งซื้อ", "ผู้อนุมัติ"})
        QVERIFY2(captions.contains(QString::fromUtf8(c)), c);
    for (const char *c : {"ผู้ส่งของ", "ผู้รับเงิน"})
        QVERIFY2(!captions.contains(QString::fromUtf8(c)), c);

    // Each PRO_NO item's top is kept by its code: BK-100's in firstTop, the other's in secondTop.
    // A gap over 12 shows the first line grew to hold its two extra description lines.
    double firstTop = 0, secondTop = 0;
    for (const auto &i : d.pages.first().items) {
        if (i.name == QLatin1String("PRO_NO"))
            (i.text == QLatin1String("BK-100") ? firstTop : secondTop) = i.rect.top();
    }
    QVERIFY2(secondTop - firstTop > 12, qPrintable(QString::number(secondTop - firstTop)));

    // Pictures for looking at.
    const QString dir = qEnvironmentVariableIsSet("RODANZA_SCREENSHOT_DIR") ? qEnvironmentVariable("RODANZA_SCREENSHOT_DIR")
                                                                           : QDir::currentPath();
    // The logo and a 5 % discount are switched on only for the picture, after all checks are done.
    f.conn.execWrite(QStringLiteral("update sevrsys set logo = 1"));
    f.conn.execWrite(QStringLiteral("update order0 set cust_disc = 5"));
    // The logo is a 160 × 110 BMP written into the database's folder, which is the folder read()
    // is given.
    DrawnPictures::banner(QStringLiteral("อู่"), QColor(0, 110, 120)).scaled(160, 110).save(f.db.folder() + "logo.bmp", "BMP");
    QVERIFY(document(f.purchase(f.vat)).renderPage(0, 100).save(dir + "/print-purchase.png"));
}

void PurchasePrintTest::onForm()
{
    Purchases f;
    // blank = 1 drops every caption while values such as the tax and the title still print.
    f.conn.execWrite(QStringLiteral("update sevrsys set blank = 1"));
    const Report::ReportDocument d = document(f.purchase(f.vat));
    QVERIFY(d.allTexts(QStringLiteral("caption")).isEmpty());
    QCOMPARE(d.allTexts(QStringLiteral("tax")), QStringList{"120.00"});
    QCOMPARE(d.allTexts(QStringLiteral("title")), QStringList{"ใบสั่งซื้อ"});
}

void PurchasePrintTest::missing()
{
    Purchases f;
    Purchase p;
    // An unknown number gives false, and p is not used afterwards.
    QVERIFY(!read(f.conn, QStringLiteral("PO014999999"), p));
    // A document without lines prints its header and zero totals.
    Schema::insertRow(f.conn, QStringLiteral("order0"),
                      {{QStringLiteral("INV_NO"), QStringLiteral("PO014000002")}, {QStringLiteral("CUST_NO"), QStringLiteral("S9")}});
    // The header has only a number and a supplier code that is not in the supplier register, and
    // it still reads and prints.
    const Report::ReportDocument d = document(f.purchase(QStringLiteral("PO014000002")));
    QCOMPARE(d.allTexts(QStringLiteral("grand")), QStringList{"0.00"});
    QCOMPARE(d.allTexts(QStringLiteral("words")), QStringList{QStringLiteral("<ศูนย์บาทถ้วน>")});
}

RODANZA_TEST(PurchasePrintTest)
#include "PurchasePrintTest.moc"
