/*
 * Tests ServiceDocuments::document, which turns a job read from a temporary database into a
 * Report::ReportDocument of drawn, named items for three kinds: receipts and return notes in
 * numbered styles, and a parts list. Each slot builds a fresh Office, which seeds the shop
 * settings, an owner, two parts and two jobs, then changes single sevrsys columns with set()
 * before asking for a document. Results are checked through item names: allTexts gives every text
 * of one name, pageText a page's text, and namesOn and first search the drawn items. The tests
 * call o.job() again after each set() rather than reuse a Job read earlier. The last slot renders
 * every style to PNG files for looking at.
 */
#include "ShopFixture.h"
#include "TempDatabase.h"
#include "TestMain.h"

#include "data/DrawnPictures.h"
#include "data/Schema.h"
#include "maintenance/ServiceDocuments.h"

#include <QDir>
#include <QImage>
#include <QTest>

using namespace ServiceDocuments;
using Report::ReportDocument;

namespace {

// The two seeded jobs: flatJob carries the 10% discount and vatJob the 7% tax; return note 1 shows
// flatJob as SERV-1-000001.
const QString flatJob = QStringLiteral("SERV1000001");
const QString vatJob = QStringLiteral("SERV2000001");

// The office and the job of every test: a flat-rate job with a 10% discount and two lines
// (1,000.00 before the discount) and a VAT job with one line of 21.00 at 7%.
struct Office
{
    // The connection name is fixed, so at most one Office should be alive at a time; each slot
    // makes exactly one.
    Office() : conn(QStringLiteral("t_docs"))
    {
        conn.open(db.path());
        ShopFixture::settings(conn, QStringLiteral("0"));
        // blank 0 means plain paper, with captions and frames drawn; paper and paper1 hold the
        // default receipt and return-note styles that styleOutOfRange overrides; prn_top and
        // prn_left are the 5 mm and 8 mm offsets that pageSetup expects as margins.
        conn.execWrite(QStringLiteral("update sevrsys set line1 = 'ใบรับซ่อม', line2 = 'ใบส่งของ', line3 = 'ใบเสร็จรับเงิน/ใบกำกับภาษี', "
                                      "remark1 = 'รับรถภายใน 30 วัน', remark2 = 'ขอบคุณที่ใช้บริการ', blank = 0, logo = 0, "
                                      "paper = 1, paper1 = 2, prn_top = 5, prn_left = 8"));
        // of_add2 is emptied so that heading can show how each style joins the address parts
        // around an empty one.
        conn.execWrite(QStringLiteral("update norimsys set of_add2 = '', of_add4 = 'กรุงเทพฯ', of_zip = '10500', "
                                      "of_tel = '02-123-4567', of_taxid = '0105551234567'"));
        ShopFixture::owner(conn, QStringLiteral("C0001"), QStringLiteral("กองพาหนะ"), QStringLiteral("30 ว."),
                           {{QStringLiteral("CUST_ADD1"), QStringLiteral("12 ถนนสาทร")},
                            {QStringLiteral("CUST_ADD4"), QStringLiteral("กรุงเทพฯ")},
                            {QStringLiteral("CUST_TEL"), QStringLiteral("02-111-2222")}});
        ShopFixture::part(conn, QStringLiteral("P-01"), QStringLiteral("ผ้าเบรกหน้า"), 400);
        ShopFixture::part(conn, QStringLiteral("0-01"), QStringLiteral("ค่าแรงเปลี่ยนผ้าเบรก"), 200);
        const QVariantMap jobRow{{QStringLiteral("DAMAGE"), QStringLiteral("เบรกมีเสียงดัง")},
                                 {QStringLiteral("STATUS"), QStringLiteral("ยางอะไหล่ครบ")},
                                 {QStringLiteral("BRAND"), QStringLiteral("โตโยต้า")},
                                 {QStringLiteral("MODEL"), QStringLiteral("ไฮเอซ")},
                                 {QStringLiteral("COLOR"), QStringLiteral("ขาว")},
                                 {QStringLiteral("MAKER_NO"), QStringLiteral("M01")},
                                 {QStringLiteral("RECV_DATE"), QStringLiteral("05/02/2567")},
                                 {QStringLiteral("REM2"), QStringLiteral("เปลี่ยนผ้าเบรกหน้า")},
                                 {QStringLiteral("DISCOUNT"), 10},
                                 {QStringLiteral("PROCESS"), 2}};
        // The flat job's lines are 2 × 400 = 800.00 and 1 × 200 = 200.00, so 1,000.00 in all; a
        // 10% discount takes 100.00, leaving 900.00.
        ShopFixture::job(conn, flatJob, jobRow);
        ShopFixture::line(conn, flatJob, QStringLiteral("P-01"), 2, 400);
        ShopFixture::line(conn, flatJob, QStringLiteral("0-01"), 1, 200);
        // The VAT job copies the flat job's fields, then drops the discount and adds the 7% tax.
        QVariantMap vatRow = jobRow;
        vatRow.insert(QStringLiteral("DISCOUNT"), 0);
        vatRow.insert(QStringLiteral("TAX"), 7);
        ShopFixture::job(conn, vatJob, vatRow);
        // A single 21.00 line: 7% of it is 1.47, so the total is 22.47, as returnNoteAmounts
        // expects.
        ShopFixture::line(conn, vatJob, QStringLiteral("0-01"), 1, 21, 0, 7);
    }

    // No WHERE clause, so every sevrsys row changes. The column name is pasted into the SQL while
    // the value is bound, so only the constant names used in this file should be passed.
    void set(const QString &column, const QVariant &value)
    {
        conn.execWrite(QStringLiteral("update sevrsys set %1 = :v").arg(column), {{QStringLiteral("v"), value}});
    }

    // db.folder() is where the documents look for logo.bmp, which is why logo and pictures write
    // the image there. qFatal ends the whole run, not just the slot, when the number is not found.
    Job job(const QString &number = flatJob)
    {
        Job j;
        if (!read(conn, number, j, db.folder()))
            qFatal("no job %s", qPrintable(number));
        return j;
    }

    // db is declared before conn, so the temporary database exists before the constructor opens it
    // and is destroyed only after the connection.
    TempDatabase db;
    Connection conn;
};

// Item names from all pages in drawing order, with duplicates kept; used to ask whether any item
// such as a frame or a logo was drawn at all.
QStringList namesOn(const ReportDocument &d)
{
    QStringList out;
    for (const auto &p : d.pages)
        for (const auto &i : p.items)
            out << i.name;
    return out;
}

// The pointer refers into d, so it is valid only while that document lives. It returns nullptr
// when no page has the name.
const Report::DrawnItem *first(const ReportDocument &d, const QString &name)
{
    for (const auto &p : d.pages)
        for (const auto &i : p.items)
            if (i.name == name)
                return &i;
    return nullptr;
}

} // namespace

// Every slot builds its own Office, so no database state carries over from one test to the next.
class ServiceDocumentsTest : public QObject
{
    Q_OBJECT
private slots:
    void receiptCaptions_data();
    void receiptCaptions();
    void receiptOnForm_data();
    void receiptOnForm();
    void heading();
    void pageSetup_data();
    void pageSetup();
    void logo();
    void returnNoteAmounts_data();
    void returnNoteAmounts();
    void returnNoteFromStoredLines();
    void returnNoteTaxAndDiscountRows();
    void styleOutOfRange();
    void partsList();
    void pictures();
};

// Each row sets the sevrsys category, a receipt style, the captions that must appear and some that
// must not; category "9" has no case of its own and still gets a caption.
void ServiceDocumentsTest::receiptCaptions_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("notShown");
    const QString vehicleStub = QStringLiteral(" ตัดส่วนนี้ติดไว้กับพาหนะ");
    QTest::newRow("1 vehicles") << 1 << "0"
                                << QStringList{vehicleStub, "เลขทะเบียน", "พนักงานรับงานซ่อม", "สภาพ / อุปกรณ์อื่น ๆ",
                                               "ชื่อผู้ส่งซ่อม", "รายละเอียดสินค้าที่นำมาซ่อม", "วันนัดรับ", "สี",
                                               "เลขที่ ใบรับซ่อม SERV1000001"}
                                << QStringList{"หมายเลข"};
    QTest::newRow("1 air conditioning")
        << 1 << "1"
        << QStringList{"ตัดส่วนนี้ติดไว้กับเครื่อง", "หมายเลข", "พนักงานรับแจ้ง", "เงื่อนไขในการเข้าซ่อม", "ชื่อผู้สั่งซ่อม",
                       "รายละเอียดสินค้าที่แจ้งซ่อม", "วันนัด"}
        << QStringList{"วันนัดรับ", vehicleStub};
    QTest::newRow("2 other equipment: no colour")
        << 2 << "2" << QStringList{"ตัดส่วนนี้ติดไว้กับเครื่อง", "พนักงานรับเครื่อง", "สภาพ / อุปกรณ์อื่น ๆ"}
        << QStringList{"สี"};
    QTest::newRow("3 half page: no stub")
        << 3 << "0" << QStringList{"พนักงานรับงานซ่อม", "เลขทะเบียน"}
        << QStringList{vehicleStub, "สี", "เลขที่ ใบรับซ่อม SERV1000001"};
    QTest::newRow("3 unknown category keeps its own staff caption")
        << 3 << "9" << QStringList{"พนักงานรับสินค้า", "สภาพ/อุปกรณ์อื่น ๆ"} << QStringList{"พนักงานรับเครื่อง"};
    QTest::newRow("4 air conditioning") << 4 << "1" << QStringList{"เงื่อนไขในการเข้าซ่อม", "หมายเหตุ"}
                                        << QStringList{"ตัดส่วนนี้ติดไว้กับเครื่อง"};
}

void ServiceDocumentsTest::receiptCaptions()
{
    QFETCH(int, style);
    QFETCH(QString, category);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, notShown);
    Office o;
    o.set(QStringLiteral("catagory"), category);
    // The style is passed explicitly here, so the paper setting plays no part.
    const ReportDocument d = document(o.job(), Kind::Receipt, style);
    QCOMPARE(d.pageCount(), 1);
    const QStringList captions = d.allTexts(QStringLiteral("caption"));
    for (const QString &c : shown)
        QVERIFY2(captions.contains(c), qPrintable(c + QStringLiteral(" missing from\n") + d.pageText(0)));
    for (const QString &c : notShown)
        QVERIFY2(!captions.contains(c), qPrintable(c));
    // Every receipt has the job's data and no amounts, lines or not.
    QCOMPARE(d.allTexts(QStringLiteral("SERV_NO")).first(), flatJob);
    QVERIFY(d.allTexts(QStringLiteral("DAMAGE")).contains(QStringLiteral("เบรกมีเสียงดัง")));
    QCOMPARE(d.allTexts(QStringLiteral("REMARK1")), QStringList{QStringLiteral("รับรถภายใน 30 วัน")});
    // 1,000.00 is the flat job's sum before the discount; a receipt must print no money at all.
    QVERIFY(!d.pageText(0).contains(QStringLiteral("1,000.00")));
}

// Rows cover every receipt style and every return-note style, so this slot checks return notes as
// well as receipts.
void ServiceDocumentsTest::receiptOnForm_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("style");
    for (int s = 1; s <= receiptStyles; ++s)
        QTest::addRow("receipt %d", s) << int(Kind::Receipt) << s;
    for (int s = 1; s <= returnNoteStyles; ++s)
        QTest::addRow("return note %d", s) << int(Kind::ReturnNote) << s;
}

void ServiceDocumentsTest::receiptOnForm()
{
    QFETCH(int, kind);
    QFETCH(int, style);
    Office o;
    // paper is built from a Job read while blank was still 0; form is built after blank becomes 1.
    const ReportDocument paper = document(o.job(), Kind(kind), style);
    o.set(QStringLiteral("blank"), 1);
    const ReportDocument form = document(o.job(), Kind(kind), style);
    QVERIFY(!paper.allTexts(QStringLiteral("caption")).isEmpty());
    QVERIFY(namesOn(paper).contains(QStringLiteral("frame")));
    // A pre-printed form: only data, the heading and the title.
    QVERIFY2(form.allTexts(QStringLiteral("caption")).isEmpty(), qPrintable(form.allTexts(QStringLiteral("caption")).join('|')));
    QVERIFY(!namesOn(form).contains(QStringLiteral("frame")));
    // On a form, each data item keeps exactly the texts it has on plain paper.
    for (const char *n : {"name", "address", "title", "SERV_NO", "CUST_NAME", "REMARK1", "REMARK2", "DESCRIP"}) {
        const QString name = QString::fromLatin1(n);
        QCOMPARE(form.allTexts(name), paper.allTexts(name));
    }
    QVERIFY(!form.allTexts(QStringLiteral("title")).first().isEmpty());
    // Any other value leaves the layout as designed.
    o.set(QStringLiteral("blank"), 5);
    // blank 5 yields the same captions as blank 0, so only the value 1 switches to the form
    // layout.
    QCOMPARE(document(o.job(), Kind(kind), style).allTexts(QStringLiteral("caption")), paper.allTexts(QStringLiteral("caption")));
}

void ServiceDocumentsTest::heading()
{
    Office o;
    const Job j = o.job();
    // Receipts 1 and 2 join the address with two blanks whatever is empty; the rest skip empties.
    const QString twoBlanks = QStringLiteral("99 ถนนพระราม 4    กรุงเทพฯ  10500");
    const QString oneBlank = QStringLiteral(" 99 ถนนพระราม 4 กรุงเทพฯ 10500");
    QCOMPARE(document(j, Kind::Receipt, 1).allTexts(QStringLiteral("address")), QStringList{twoBlanks});
    QCOMPARE(document(j, Kind::Receipt, 2).allTexts(QStringLiteral("address")), QStringList{twoBlanks});
    QCOMPARE(document(j, Kind::Receipt, 3).allTexts(QStringLiteral("address")), QStringList{oneBlank});
    QCOMPARE(document(j, Kind::ReturnNote, 2).allTexts(QStringLiteral("address")), QStringList{oneBlank});
    // The receipt's contact line begins with a blank and the return note's does not.
    QCOMPARE(document(j, Kind::Receipt, 1).allTexts(QStringLiteral("contact")), QStringList{" Tel. 02-123-4567"});
    QCOMPARE(document(j, Kind::ReturnNote, 1).allTexts(QStringLiteral("contact")), QStringList{"Tel. 02-123-4567"});
    // The tax identification on return notes only.
    QCOMPARE(document(j, Kind::ReturnNote, 3).allTexts(QStringLiteral("taxId")),
             QStringList{QStringLiteral("เลขประจำตัวผู้เสียภาษี  0105551234567")});
    QVERIFY(document(j, Kind::Receipt, 1).allTexts(QStringLiteral("taxId")).isEmpty());
    // Titles: LINE1 on receipts; LINE2 for a flat-rate job, LINE3 for a VAT job on return notes.
    QCOMPARE(document(j, Kind::Receipt, 1).allTexts(QStringLiteral("title")), QStringList{"ใบรับซ่อม"});
    QCOMPARE(document(j, Kind::ReturnNote, 2).allTexts(QStringLiteral("title")), QStringList{"ใบส่งของ"});
    QCOMPARE(document(o.job(vatJob), Kind::ReturnNote, 1).allTexts(QStringLiteral("title")),
             QStringList{"ใบเสร็จรับเงิน/ใบกำกับภาษี"});
    // Return note 1 prints the number as AAAA-D-NNNNNN, the others as stored.
    QCOMPARE(document(j, Kind::ReturnNote, 1).allTexts(QStringLiteral("SERV_NO")), QStringList{"SERV-1-000001"});
    QCOMPARE(document(j, Kind::ReturnNote, 2).allTexts(QStringLiteral("SERV_NO")), QStringList{flatJob});
    // The return-date caption by category.
    QVERIFY(document(j, Kind::ReturnNote, 5).allTexts(QStringLiteral("caption")).contains(QStringLiteral("วันที่ส่งคืน")));
    // Category 0 gives return note 5 the caption วันที่ส่งคืน; category 1 gives every return-note
    // style วันที่ส่งมอบ.
    o.set(QStringLiteral("catagory"), QStringLiteral("1"));
    for (int s = 1; s <= returnNoteStyles; ++s)
        QVERIFY(document(o.job(), Kind::ReturnNote, s).allTexts(QStringLiteral("caption")).contains(QStringLiteral("วันที่ส่งมอบ")));
}

// half marks a half sheet of 215.9 × 139.7 mm; the others are 215.9 × 279.4 mm. That means
// receipts 3 and 4 and return notes 3, 4 and 6.
void ServiceDocumentsTest::pageSetup_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("half");
    QTest::addRow("receipt 1") << int(Kind::Receipt) << 1 << false;
    QTest::addRow("receipt 2") << int(Kind::Receipt) << 2 << false;
    QTest::addRow("receipt 3") << int(Kind::Receipt) << 3 << true;
    QTest::addRow("receipt 4") << int(Kind::Receipt) << 4 << true;
    for (int s = 1; s <= returnNoteStyles; ++s)
        QTest::addRow("return note %d", s) << int(Kind::ReturnNote) << s << (s == 3 || s == 4 || s == 6);
}

void ServiceDocumentsTest::pageSetup()
{
    QFETCH(int, kind);
    QFETCH(int, style);
    QFETCH(bool, half);
    Office o;
    const ReportDocument d = document(o.job(), Kind(kind), style);
    QCOMPARE(d.page.sizeMm(), half ? QSizeF(215.9, 139.7) : QSizeF(215.9, 279.4));
    QCOMPARE(d.page.marginsMm.top(), 5.0);
    QCOMPARE(d.page.marginsMm.left(), 8.0);
    // The bottom margin is the style's 22 mm or 12.5 mm less the 5 mm top offset: 17 mm on a half
    // sheet, 7.5 mm on a full one. Return note 1 is left out of this check.
    if (!(kind == int(Kind::ReturnNote) && style == 1))
        QCOMPARE(d.page.marginsMm.bottom(), (half ? 22.0 : 12.5) - 5);
    // The heading starts at the offsets; everything stays on the sheet.
    const Report::DrawnItem *name = first(d, QStringLiteral("name"));
    QVERIFY(name);
    QCOMPARE(name->rect.top(), 5.0);
    QCOMPARE(name->rect.left(), 8.0);
    for (const auto &p : d.pages)
        for (const auto &i : p.items) {
            // 0.01 mm of slack absorbs rounding when an item ends exactly on the bottom margin.
            QVERIFY2(i.rect.bottom() <= d.page.sizeMm().height() - d.page.marginsMm.bottom() + 0.01,
                     qPrintable(i.name + ": " + i.text));
            QVERIFY2(i.rect.right() <= 215.9, qPrintable(i.name));
        }
    // Return notes with money (styles up to 4) place the total below the first DESCRIP line and
    // toward the right edge, past 150 mm.
    if (kind == int(Kind::ReturnNote) && style <= 4) {
        const Report::DrawnItem *total = first(d, QStringLiteral("total"));
        QVERIFY(total);
        QVERIFY(total->rect.top() > first(d, QStringLiteral("DESCRIP"))->rect.top());
        QVERIFY(total->rect.right() > 150);
    }

    // Offsets outside 0-20 mm are taken as the nearest end: no margin is negative.
    o.set(QStringLiteral("prn_top"), 35);
    o.set(QStringLiteral("prn_left"), -4);
    const ReportDocument clamped = document(o.job(), Kind(kind), style);
    QCOMPARE(clamped.page.marginsMm.top(), 20.0);
    QCOMPARE(clamped.page.marginsMm.left(), 0.0);
    QVERIFY(clamped.page.marginsMm.bottom() >= 0);
    QVERIFY(clamped.page.marginsMm.right() >= 0);
}

void ServiceDocumentsTest::logo()
{
    Office o;
    o.set(QStringLiteral("logo"), 1);
    // No logo.bmp in the folder: printed without it, the name at the left edge.
    ReportDocument d = document(o.job(), Kind::Receipt, 1);
    QVERIFY(!namesOn(d).contains(QStringLiteral("logo")));
    QCOMPARE(first(d, QStringLiteral("name"))->rect.left(), 8.0);

    // A 60 × 40 BMP written into the folder that read() was given; once it exists, the name is
    // pushed to the right of the logo.
    QImage logo(60, 40, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    QVERIFY(logo.save(o.db.folder() + QStringLiteral("logo.bmp"), "BMP"));
    d = document(o.job(), Kind::Receipt, 1);
    QVERIFY(namesOn(d).contains(QStringLiteral("logo")));
    QVERIFY(first(d, QStringLiteral("name"))->rect.left() > first(d, QStringLiteral("logo"))->rect.right());
    // LOGO 0 hides it again.
    o.set(QStringLiteral("logo"), 0);
    QVERIFY(!namesOn(document(o.job(), Kind::Receipt, 1)).contains(QStringLiteral("logo")));
}

// Each row lists the texts of sum, discount, net, tax and total in that order, plus the amount in
// words. For example, style 3 prints a tax of 0.00 on the flat job, and style 2 prints a discount
// of 0.00 on the VAT job but no net.
void ServiceDocumentsTest::returnNoteAmounts_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("job");
    QTest::addColumn<QStringList>("totals"); // sum, discount, net, tax, total; empty: not printed
    QTest::addColumn<QString>("words");
    const QStringList flat{"1,000.00", "100.00", "900.00", "", "900.00"};
    const QString flatWords = QStringLiteral("< เก้าร้อยบาทถ้วน>");
    QTest::newRow("1 flat rate") << 1 << flatJob << flat << flatWords;
    QTest::newRow("1 VAT") << 1 << vatJob << QStringList{"21.00", "", "", "1.47", "22.47"}
                           << QStringLiteral("< ยี่สิบสองบาท สี่สิบเจ็ดสตางค์ >");
    QTest::newRow("2 flat rate") << 2 << flatJob << QStringList{"1,000.00", "100.00", "", "", "900.00"} << flatWords;
    QTest::newRow("2 VAT") << 2 << vatJob << QStringList{"21.00", "0.00", "", "1.47", "22.47"}
                           << QStringLiteral("< ยี่สิบสองบาท สี่สิบเจ็ดสตางค์ >");
    QTest::newRow("3") << 3 << flatJob << QStringList{"1,000.00", "100.00", "900.00", "0.00", "900.00"} << flatWords;
    QTest::newRow("4") << 4 << vatJob << QStringList{"21.00", "0.00", "21.00", "1.47", "22.47"}
                       << QStringLiteral("< ยี่สิบสองบาท สี่สิบเจ็ดสตางค์ >");
    QTest::newRow("5 no money") << 5 << flatJob << QStringList{"", "", "", "", ""} << QString();
    QTest::newRow("6 no money") << 6 << vatJob << QStringList{"", "", "", "", ""} << QString();
}

void ServiceDocumentsTest::returnNoteAmounts()
{
    QFETCH(int, style);
    QFETCH(QString, job);
    QFETCH(QStringList, totals);
    QFETCH(QString, words);
    Office o;
    const ReportDocument d = document(o.job(job), Kind::ReturnNote, style);
    const QStringList names{"sum", "discount", "net", "tax", "total"};
    for (int i = 0; i < names.size(); ++i) {
        const QStringList got = d.allTexts(names.at(i));
        // join concatenates every text of the name, so an absent item compares as "" and an item
        // printed twice would not match.
        QCOMPARE(got.join(QString()), totals.at(i));
    }
    QCOMPARE(d.allTexts(QStringLiteral("words")).join(QString()), words);
    const bool money = style <= 4;
    // The unit price and line sum columns appear only on the money styles 1 to 4.
    QCOMPARE(d.allTexts(QStringLiteral("P_PERU")).isEmpty(), !money);
    QCOMPARE(d.allTexts(QStringLiteral("SUM")).isEmpty(), !money);
    QVERIFY(!d.allTexts(QStringLiteral("DESCRIP")).isEmpty());
    if (!money) {
        // On styles 5 and 6 neither the totals nor P-01's line sum of 2 × 400 = 800.00 may appear.
        for (const QString &t : {QStringLiteral("1,000.00"), QStringLiteral("800.00"), QStringLiteral("21.00")})
            QVERIFY2(!d.pageText(0).contains(t), qPrintable(d.pageText(0)));
    }
    QCOMPARE(d.allTexts(QStringLiteral("REMARK2")), QStringList{QStringLiteral("ขอบคุณที่ใช้บริการ")});
}

void ServiceDocumentsTest::returnNoteFromStoredLines()
{
    Office o;
    // An amount in the millions, in words as the documents print them.
    o.conn.execWrite(QStringLiteral("update service1 set p_peru = 1234567.25, sum = 1234567.25, qty = 1 where spr_no = '0-01'"));
    o.conn.execWrite(QStringLiteral("delete from service1 where spr_no = 'P-01'"));
    o.conn.execWrite(QStringLiteral("update service set discount = 0, sum = 5, total = 5"));
    const ReportDocument d = document(o.job(), Kind::ReturnNote, 2);
    // The stored job's SUM and TOTAL are not what the note prints: its lines are.
    QCOMPARE(d.allTexts(QStringLiteral("total")), QStringList{"1,234,567.25"});
    QCOMPARE(d.allTexts(QStringLiteral("words")),
             QStringList{QStringLiteral("<หนึ่งล้าน สองแสนสามหมื่นสี่พัน ห้าร้อยหกสิบเจ็ดบาท ยี่สิบห้าสตางค์ >")});
    QCOMPARE(d.allTexts(QStringLiteral("row")), QStringList{"1"});
}

void ServiceDocumentsTest::returnNoteTaxAndDiscountRows()
{
    Office o;
    // Style 1 prints the discount rows only with a discount and the tax rows only under VAT,
    // on blank paper and on a form alike.
    for (const int blank : {0, 1}) {
        o.set(QStringLiteral("blank"), blank);
        const ReportDocument flat = document(o.job(flatJob), Kind::ReturnNote, 1);
        QCOMPARE(flat.allTexts(QStringLiteral("discountRate")), QStringList{"10%"});
        QVERIFY(flat.allTexts(QStringLiteral("tax")).isEmpty());
        // The after-discount caption shows only on plain paper, since a form has no captions at
        // all.
        QCOMPARE(flat.allTexts(QStringLiteral("caption")).contains(QStringLiteral("ราคาหลังหักส่วนลด")), blank == 0);
        QCOMPARE(flat.allTexts(QStringLiteral("caption")).contains(QStringLiteral("ภาษี")), false);
        const ReportDocument vat = document(o.job(vatJob), Kind::ReturnNote, 1);
        QVERIFY(vat.allTexts(QStringLiteral("discount")).isEmpty());
        QVERIFY(vat.allTexts(QStringLiteral("net")).isEmpty());
        QCOMPARE(vat.allTexts(QStringLiteral("taxRate")), QStringList{"7%"});
    }
    // Style 2: the tax rate under VAT, the discount rate under the flat rate.
    o.set(QStringLiteral("blank"), 0);
    QCOMPARE(document(o.job(vatJob), Kind::ReturnNote, 2).allTexts(QStringLiteral("taxRate")), QStringList{"7%"});
    QVERIFY(document(o.job(vatJob), Kind::ReturnNote, 2).allTexts(QStringLiteral("discountRate")).isEmpty());
    QCOMPARE(document(o.job(flatJob), Kind::ReturnNote, 2).allTexts(QStringLiteral("discountRate")), QStringList{"10%"});
    QVERIFY(document(o.job(flatJob), Kind::ReturnNote, 2).allTexts(QStringLiteral("taxRate")).isEmpty());
}

void ServiceDocumentsTest::styleOutOfRange()
{
    Office o;
    // paper 7 is beyond the receipt styles and paper1 0 below the return-note styles, so a
    // document() call with no style throws for both kinds.
    o.set(QStringLiteral("paper"), 7);
    o.set(QStringLiteral("paper1"), 0);
    // settingStyle reports the stored value unchecked; styleProblem is where the range is judged.
    QCOMPARE(settingStyle(o.job(), Kind::Receipt), 7);
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, document(o.job(), Kind::Receipt));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, document(o.job(), Kind::ReturnNote));
    QVERIFY(styleProblem(Kind::Receipt, 7).contains(QStringLiteral("7")));
    // 6 is a valid return-note style, so it gets no message, while 7 is not.
    QVERIFY(styleProblem(Kind::ReturnNote, 6).isEmpty());
    QVERIFY(!styleProblem(Kind::ReturnNote, 7).isEmpty());
    // A style given wins over the settings.
    QCOMPARE(document(o.job(), Kind::Receipt, 2).pageCount(), 1);
}

void ServiceDocumentsTest::partsList()
{
    Office o;
    const ReportDocument d = document(o.job(), Kind::PartsList);
    // The parts list uses 10 mm at the top even though prn_top is 5.
    QCOMPARE(d.page.marginsMm.top(), 10.0); // its own margins, not the settings'
    QCOMPARE(d.allTexts(QStringLiteral("SERV_NO")), QStringList{flatJob});
    QCOMPARE(d.allTexts(QStringLiteral("MAKER_NAME")), QStringList{QStringLiteral("สมศักดิ์ ช่างใหญ่")});
    // One SPR_NO and one SUM per line, in line order: 2 × 400 = 800.00 for P-01, then 200.00 for
    // 0-01.
    QCOMPARE(d.allTexts(QStringLiteral("SPR_NO")), (QStringList{"P-01", "0-01"}));
    QCOMPARE(d.allTexts(QStringLiteral("SUM")), (QStringList{"800.00", "200.00"}));
    for (const char *c : {"เบิกอะไหล่ สำหรับ", "ช่าง / ผู้เบิก", "รหัสอะไหล่", "ชื่ออะไหล่", "จำนวน", "หน่วย",
                          "ราคา/หน่วย", "ลด %", "เป็นเงิน"})
        QVERIFY2(d.allTexts(QStringLiteral("caption")).contains(QString::fromUtf8(c)), c);
    // Many lines run onto more pages, each with its header.
    for (int i = 0; i < 60; ++i)
        ShopFixture::line(o.conn, flatJob, QStringLiteral("P-01"), 1, 400);
    const ReportDocument many = document(o.job(), Kind::PartsList);
    QVERIFY(many.pageCount() > 1);
    QCOMPARE(many.allTexts(QStringLiteral("SERV_NO")).size(), many.pageCount());
    QCOMPARE(many.allTexts(QStringLiteral("SPR_NO")).size(), 62);
}

// Pictures of every style, for looking at the Thai text and the layout. Written to
// $RODANZA_SCREENSHOT_DIR when set (docs/screenshots/), else to the build folder.
void ServiceDocumentsTest::pictures()
{
    const QString dir = qEnvironmentVariableIsSet("RODANZA_SCREENSHOT_DIR") ? qEnvironmentVariable("RODANZA_SCREENSHOT_DIR")
                                                                           : QDir::currentPath();
    Office o;
    // Logo on and offsets of 10 mm and 15 mm, so the pictures show a heading that is moved and
    // decorated.
    o.set(QStringLiteral("logo"), 1);
    o.set(QStringLiteral("prn_top"), 10);
    o.set(QStringLiteral("prn_left"), 15);
    // Fills the address, fax and email parts that Office leaves empty, so the heading shows every
    // line.
    o.conn.execWrite(QStringLiteral("update norimsys set of_add2 = 'แขวงสุริยวงศ์ เขตบางรัก', of_fax = '02-123-4568', "
                                    "of_email = 'shop@example.co.th'"));
    // The save result is not checked; without the file, the documents simply print no logo.
    DrawnPictures::banner(QStringLiteral("อู่"), QColor(0, 110, 120)).scaled(160, 110).save(o.db.folder() + "logo.bmp", "BMP");
    ShopFixture::part(o.conn, QStringLiteral("OIL-5W30"), QStringLiteral("น้ำมันเครื่อง 5W-30 สังเคราะห์แท้"), 180);
    // Two more VAT lines, so the return notes show several lines with their amounts.
    ShopFixture::line(o.conn, vatJob, QStringLiteral("OIL-5W30"), 4, 180, 5, 7);
    ShopFixture::line(o.conn, vatJob, QStringLiteral("P-01"), 1, 400, 0, 7);
    const Job j = o.job(vatJob);
    // The first page is saved as name.png and later pages as name-page2.png and so on. A failing
    // QVERIFY here returns from the lambda only, so the remaining documents are still rendered.
    auto save = [&](const ReportDocument &d, const QString &name) {
        for (int p = 0; p < d.pageCount(); ++p)
            QVERIFY(d.renderPage(p, 100).save(dir + QStringLiteral("/%1%2.png").arg(name, p ? QStringLiteral("-page%1").arg(p + 1) : QString())));
    };
    for (int s = 1; s <= receiptStyles; ++s)
        save(document(j, Kind::Receipt, s), QStringLiteral("print-receipt-%1").arg(s));
    for (int s = 1; s <= returnNoteStyles; ++s)
        save(document(j, Kind::ReturnNote, s), QStringLiteral("print-return-note-%1").arg(s));
    save(document(j, Kind::PartsList), QStringLiteral("print-parts-list"));
    // Return note 1 is also rendered as a form, with blank set to 1, from a Job read again after
    // the change.
    o.set(QStringLiteral("blank"), 1);
    save(document(o.job(vatJob), Kind::ReturnNote, 1), QStringLiteral("print-return-note-1-form"));
}

RODANZA_TEST(ServiceDocumentsTest)
#include "ServiceDocumentsTest.moc"
