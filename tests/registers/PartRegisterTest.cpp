// What the parts register does beyond the register pattern.
#include "RegisterKit.h"
#include "TestMain.h"

#include "registers/TRef_Part_Sql.h"
#include "ui/EntryLifecycle.h"

#include <QRadioButton>

using namespace RegisterKit;

namespace {
// These button captions keep the ampersand that marks the shortcut letter, exactly as clicks and
// the window carry them.
const QString kSave = QStringLiteral("บัน&ทึก");
const QString kAdd = QStringLiteral("เ&พิ่ม");

// A seeded purchase line (order1) or service line (service1): its quantity and its stk_post flag.
// In the onHand rows, a line with flag 0 is left out of the on-hand figure.
struct Line
{
    double qty;
    double post;
};

// Three parts are seeded. 8850001000017 is shown first by code and carries a warranty, 7% tax and
// an opening quantity of 10. B-200 has distinct price levels 740 to 710 and no opening quantity.
// C-300 has all levels at 95 and an empty tax rate.
void seedParts(Connection &c)
{
    c.execWrite("insert into product (pro_no, pro_name, pro_unit, pro_group, pro_bprice, pro_sprice, pro_sp2, "
                "pro_sp3, pro_sp4, pro_sp5, pro_rorder, warn_term, tax_rate, pro_total) values "
                "('8850001000017', 'ไส้กรองน้ำมันเครื่อง', 'ลูก', 'F1', 80, 120, 115, 110, 105, 100, 5, '3 ด.', 7, 10), "
                "('B-200', 'ผ้าเบรกหน้า', 'ชุด', 'B1', 500, 750, 740, 730, 720, 710, 2, '', 7, null), "
                "('C-300', 'หลอดไฟหน้า', 'ดวง', 'L1', 60, 95, 95, 95, 95, 95, 1, '', null, null)");
}

// Factory that Session calls to build a fresh parts window for each test.
RegisterWindow *makeParts()
{
    return new TRef_Part_Sql;
}
} // namespace

class PartRegisterTest : public QObject
{
    Q_OBJECT
private slots:
    void newPartValues_data();
    void newPartValues();
    void addAsCopy();
    void onHand_data();
    void onHand();
    void failedSaveSaysSo_data();
    void failedSaveSaysSo();
    void barcodeButtonChecksThirteen_data();
    void barcodeButtonChecksThirteen();
    void searchMovesAsTyped();
    void unitCaptionFollowsUnit();
    void enterOrder();
    void codeIsOneWhateverItsLetterCase();
};

// levels is what pro_sp2..pro_sp5 hold after the save. When adding, all four levels are equal:
// Enter in a selling price of 250 copies 250 into them, and with no Enter they stay at 0. When
// editing, 740 is B-200's first level and the next three fall by 10 each.
void PartRegisterTest::newPartValues_data()
{
    QTest::addColumn<bool>("editing");
    QTest::addColumn<bool>("enterInPrice");
    QTest::addColumn<double>("levels");
    QTest::newRow("adding, Enter in the selling price") << false << true << 250.0;
    QTest::newRow("adding, no Enter") << false << false << 0.0;
    QTest::newRow("editing, Enter only moves on") << true << true << 740.0;
}

void PartRegisterTest::newPartValues()
{
    QFETCH(bool, editing);
    QFETCH(bool, enterInPrice);
    QFETCH(double, levels);
    Session s(makeParts, seedParts);
    QVERIFY(s.ok);
    // B-200 is selected first, so the edit path changes that part.
    s.window->setCurrentRow(s.window->findCode("B-200", Qt::CaseSensitive));
    QString code = "B-200";
    if (editing) {
        s.click("แ&ก้ไข");
    } else {
        // Adding from the first part shows which boxes are cleared and which, like the warranty,
        // keep the value of the part shown.
        s.window->setCurrentRow(0); // a part with a warranty
        s.click(kAdd);
        // Empty boxes, prices at 0, re-order at 1; the warranty box keeps its term.
        QCOMPARE(textOf(s.box("รหัสสินค้า")), QString());
        QCOMPARE(textOf(s.box("ราคาขาย")), QStringLiteral("0"));
        QCOMPARE(textOf(s.box("จำนวนต่ำสุดที่ต้องสั่งซื้อ")), QStringLiteral("1"));
        QCOMPARE(textOf(s.box("เวลารับประกัน")), QStringLiteral("3 ด."));
        QCOMPARE(textOf(s.box("คงเหลือ")), QString());
        code = "N-1";
        type(s.box("รหัสสินค้า"), code);
        enter(s.box("รหัสสินค้า")); // leaving the code box tests it: free, on to the name
        QCOMPARE(QApplication::focusWidget(), s.box("ชื่อสินค้า"));
        type(s.box("ชื่อสินค้า"), "น้ำมันเบรก");
    }
    // Focus is set explicitly so the Enter below acts on the price box, whichever box the add path
    // left focused.
    s.box("ราคาขาย")->setFocus();
    type(s.box("ราคาขาย"), "250");
    // Enter in the selling price only fills the price levels when adding. When editing it only
    // moves the cursor, so B-200 keeps its levels.
    if (enterInPrice) {
        enter(s.box("ราคาขาย"));
        QCOMPARE(QApplication::focusWidget(), s.box("จำนวนต่ำสุดที่ต้องสั่งซื้อ"));
    }
    s.click(kSave);
    // No prompt at all means the save went through.
    QCOMPARE(s.prompts.texts(), QStringList());
    // value(0) yields an empty record when no row matched, so a lost save fails the comparisons
    // below rather than crashing.
    const QSqlRecord r = s.conn.rows("select * from product where pro_no=:c", {{"c", code}}).value(0);
    QCOMPARE(r.value("pro_sprice").toDouble(), 250.0);
    // Editing keeps the levels the part had (740, 730, 720, 710).
    const char *names[] = {"pro_sp2", "pro_sp3", "pro_sp4", "pro_sp5"};
    // Worked case for editing: i = 2 expects 740 − 20 = 720, B-200's pro_sp4.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(r.value(names[i]).toDouble(), editing ? levels - 10 * i : levels);
    // Both paths expect 7%: B-200 already had it, and the new part is saved from a form that
    // showed the first part's 7%.
    QCOMPARE(r.value("tax_rate").toDouble(), 7.0);
    if (!editing) {
        QCOMPARE(r.value("pro_rorder").toDouble(), 1.0);
        QCOMPARE(r.value("warn_term").toString(), QStringLiteral("3 ด."));
        // The on-hand box was empty for the new part, and the opening quantity stays null rather
        // than taking the 10 of the part shown before.
        QVERIFY(r.value("pro_total").isNull());
    }
    // After saving, the list moves to the code just saved.
    QCOMPARE(textOf(s.box("รหัสสินค้า")), code);
}

void PartRegisterTest::addAsCopy()
{
    Session s(makeParts, seedParts);
    s.window->setCurrentRow(0);
    // The on-hand figure is read before copying, so the test can check the copy shows the same
    // figure rather than a cleared box.
    const QString onHand = textOf(s.box("คงเหลือ"));
    // Copying enters add mode with every box taken from the part shown, the code included, so the
    // code must be changed before saving.
    s.click("เพิ่ม Copy ข้อมูล");
    QCOMPARE(s.window->modeText(), QStringLiteral("add"));
    QCOMPARE(textOf(s.box("รหัสสินค้า")), QStringLiteral("8850001000017"));
    QCOMPARE(textOf(s.box("ราคาขาย")), QStringLiteral("120"));
    QCOMPARE(textOf(s.box("คงเหลือ")), onHand);
    type(s.box("รหัสสินค้า"), "8850001000024");
    s.click(kSave);
    QCOMPARE(s.prompts.texts(), QStringList());
    const auto rows = s.conn.rows("select pro_name, pro_unit, pro_group, pro_bprice, pro_sprice, pro_sp2, pro_sp5, "
                                  "pro_rorder, warn_term, tax_rate from product where pro_no in "
                                  "('8850001000017', '8850001000024') order by pro_no");
    QCOMPARE(rows.size(), 2);
    // Ordered by pro_no, rows[0] is the original and rows[1] the copy. Every selected column must
    // match as text.
    for (int i = 0; i < rows[0].count(); ++i)
        QCOMPARE(rows[1].value(i).toString(), rows[0].value(i).toString());
    // Copying a code that is taken is refused by the database when the box was never left.
    s.click("เพิ่ม Copy ข้อมูล");
    s.click(kSave);
    QCOMPARE(s.prompts.texts(), QStringList{QStringLiteral("รหัสข้อมูลซ้ำ ...")});
    // 3 seeded parts plus the one copy; the refused copy added nothing.
    QCOMPARE(s.count("product"), 4);
    // Cancel leaves add mode, and the prompts are cleared so the next checks see only new
    // messages.
    s.click("&ยกเลิก");
    s.prompts.clear();

    // A copy of a part whose VAT rate is empty writes it out as 0 and saves.
    s.window->setCurrentRow(s.window->findCode("C-300", Qt::CaseSensitive));
    s.click("เพิ่ม Copy ข้อมูล");
    type(s.box("รหัสสินค้า"), "C-301");
    s.click(kSave);
    QCOMPARE(s.prompts.texts(), QStringList());
    QCOMPARE(s.value("select tax_rate from product where pro_no='C-301'").toDouble(), 0.0);
    QCOMPARE(s.value("select pro_sp5 from product where pro_no='C-301'").toDouble(), 95.0);
}

// shown = opening quantity (empty counts as 0) + quantities of purchase lines with a nonzero flag
// − quantities of service lines with a nonzero flag. Worked: 0 + 10 − 3 = 7; with a flag-0
// purchase of 6, 0 + 10 = 10; 1 − 0.5 = 0.5.
void PartRegisterTest::onHand_data()
{
    QTest::addColumn<QVariant>("opening");
    QTest::addColumn<QVector<Line>>("bought");
    QTest::addColumn<QVector<Line>>("used");
    QTest::addColumn<QString>("shown");
    QTest::newRow("no lines, opening quantity") << QVariant(4.0) << QVector<Line>{} << QVector<Line>{} << "4";
    QTest::newRow("no lines, empty opening") << QVariant() << QVector<Line>{} << QVector<Line>{} << "0";
    QTest::newRow("10 bought (2), 3 used (1)") << QVariant() << QVector<Line>{{10, 2}} << QVector<Line>{{3, 1}} << "7";
    QTest::newRow("purchase flag 0 adds nothing") << QVariant() << QVector<Line>{{10, 2}, {6, 0}} << QVector<Line>{} << "10";
    QTest::newRow("service line flag 0 takes nothing") << QVariant(1.0) << QVector<Line>{} << QVector<Line>{{1, 0}, {0.5, 1}} << "0.5";
}

void PartRegisterTest::onHand()
{
    QFETCH(QVariant, opening);
    QFETCH(QVector<Line>, bought);
    QFETCH(QVector<Line>, used);
    QFETCH(QString, shown);
    // The seeding lambda captures this row's lines, so each data row builds its own database.
    Session s(makeParts, [&](Connection &c) {
        seedParts(c);
        // An invalid QVariant is bound here for the empty-opening rows, leaving pro_total empty
        // for B-200.
        c.execWrite("update product set pro_total=:t where pro_no='B-200'", {{"t", opening}});
        for (const Line &l : bought)
            c.execWrite("insert into order1 (pro_no, pro_qty, stk_post) values ('B-200', :q, :p)",
                        {{"q", l.qty}, {"p", l.post}});
        for (const Line &l : used)
            c.execWrite("insert into service1 (spr_no, qty, stk_post) values ('B-200', :q, :p)",
                        {{"q", l.qty}, {"p", l.post}});
    });
    s.window->setCurrentRow(s.window->findCode("B-200", Qt::CaseSensitive));
    QCOMPARE(textOf(s.box("คงเหลือ")), shown);
}

// message is the single prompt expected. In every case the save is refused, the window stays in
// edit mode, and the stored row is unchanged.
void PartRegisterTest::failedSaveSaysSo_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // A hidden VAT rate that is empty in the row cannot be converted either; no box to name.
    QTest::newRow("empty hidden VAT rate") << "C-300" << "ชื่อสินค้า" << "หลอดไฟหน้า H4" << QStringLiteral("ขณะนี้ ไม่สามารถบันทึกข้อมูลได้ ");
    // A box that holds no number is named, before anything is written.
    QTest::newRow("price not a number") << "B-200" << "ราคาซื้อ" << "ห้าร้อย"
                                        << QStringLiteral("ราคาซื้อ : ตัวเลข...ไม่ถูกต้อง ");
    QTest::newRow("price emptied") << "B-200" << "ราคาขาย" << "" << QStringLiteral("ราคาขาย : ตัวเลข...ไม่ถูกต้อง ");
}

void PartRegisterTest::failedSaveSaysSo()
{
    QFETCH(QString, code);
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, message);
    Session s(makeParts, seedParts);
    s.window->setCurrentRow(s.window->findCode(code, Qt::CaseSensitive));
    // Name and both prices are joined into one string, so a single comparison after the failed
    // save shows none of them was written.
    const QString before = s.value("select pro_name || pro_bprice || pro_sprice from product where pro_no=:c",
                                   {{"c", code}}).toString();
    s.click("แ&ก้ไข");
    type(s.box(box), text);
    s.click(kSave);
    QCOMPARE(s.prompts.texts(), QStringList{message});
    QCOMPARE(s.window->modeText(), QStringLiteral("edit"));
    // The box keeps what was typed, so the user can correct it in place.
    QCOMPARE(textOf(s.box(box)), text);
    QCOMPARE(s.value("select pro_name || pro_bprice || pro_sprice from product where pro_no=:c", {{"c", code}})
                 .toString(),
             before);
}

// Only codes of exactly 13 characters open the label sheet; any other length gets the EAN13
// message instead.
void PartRegisterTest::barcodeButtonChecksThirteen_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("opens");
    QTest::newRow("13 characters") << "8850001000017" << true;
    QTest::newRow("12 characters") << "885000100001" << false;
    QTest::newRow("5 characters") << "B-200" << false;
}

void PartRegisterTest::barcodeButtonChecksThirteen()
{
    QFETCH(QString, code);
    QFETCH(bool, opens);
    Session s(makeParts, [&](Connection &c) {
        seedParts(c);
        // A 12-character part is added so the 12-character row can be selected. Being a prefix of
        // 8850001000017, it sorts first, at row 0.
        c.execWrite("insert into product (pro_no, pro_name) values ('885000100001', 'สิบสองหลัก')");
    });
    QStringList opened;
    // The opener records code and name in place of a real label sheet. It then moves to row 0, so
    // the final check proves the register goes back to the row it was on.
    TRef_Part_Sql::setLabelSheetOpener([&](const QString &c, const QString &n) {
        opened << c + "|" + n;
        s.window->setCurrentRow(0); // the sheet may move nothing, but the register returns anyway
    });
    const int row = s.window->findCode(code, Qt::CaseSensitive);
    s.window->setCurrentRow(row);
    const QString name = textOf(s.box("ชื่อสินค้า"));
    s.click("พิมพ์บาร์โค๊ด รหัส Ean 13");
    // The opener is cleared right away, so no later test calls a lambda that refers to this test's
    // locals.
    TRef_Part_Sql::setLabelSheetOpener({});
    if (opens) {
        QCOMPARE(opened, QStringList{code + "|" + name});
        QCOMPARE(s.prompts.texts(), QStringList());
    } else {
        QCOMPARE(opened, QStringList());
        QCOMPARE(s.prompts.texts(), QStringList{"รหัส 13 หลัก ( EAN13 ) เท่านั้น"});
    }
    // Worked: for 8850001000017 the row is 1. The opener moves to 0, and the register must be back
    // on 1.
    QCOMPARE(s.window->currentRow(), row);
}

void PartRegisterTest::searchMovesAsTyped()
{
    Session s(makeParts, seedParts);
    s.window->setCurrentRow(0);
    s.click("?");
    // Opens on the code; every letter typed moves the list at once.
    auto *box = s.window->findChild<QLineEdit *>("searchEdit");
    QVERIFY(s.window->findChild<QRadioButton *>()->isChecked());
    // A partial code leaves the list on the first part. The full code, typed in small letters,
    // then finds C-300.
    type(box, "c-30");
    QCOMPARE(textOf(s.box("รหัสสินค้า")), QStringLiteral("8850001000017"));
    type(box, "c-300");
    QCOMPARE(textOf(s.box("รหัสสินค้า")), QStringLiteral("C-300"));
    // Switching to the name choice makes "ผ้า" match the start of B-200's name.
    s.click("ชื่อ");
    type(box, "ผ้า");
    QCOMPARE(textOf(s.box("รหัสสินค้า")), QStringLiteral("B-200"));
    // Confirming hides the panel and leaves the list on the part found.
    s.click("ตกลง");
    QVERIFY(!s.window->findChild<QWidget *>("searchPanel")->isVisible());
    QCOMPARE(textOf(s.box("รหัสสินค้า")), QStringLiteral("B-200"));
}

void PartRegisterTest::unitCaptionFollowsUnit()
{
    Session s(makeParts, seedParts);
    s.window->setCurrentRow(0);
    auto *caption = s.window->findChild<QLabel *>("unitCaption");
    QCOMPARE(caption->text(), QStringLiteral("ลูก"));
    s.click("แ&ก้ไข");
    // The caption changes as the unit box is typed in, before any save.
    type(s.box("หน่วยนับ"), "กล่อง");
    QCOMPARE(caption->text(), QStringLiteral("กล่อง"));
}

void PartRegisterTest::enterOrder()
{
    Session s(makeParts, seedParts);
    QVERIFY(s.ok);
    s.click("แ&ก้ไข");
    // After the warranty box, Enter wraps around to the code box.
    const QStringList order = {"รหัสสินค้า", "ชื่อสินค้า", "หน่วยนับ", "กลุ่มสินค้า", "ราคาซื้อ", "ราคาขาย",
                               "จำนวนต่ำสุดที่ต้องสั่งซื้อ", "เวลารับประกัน", "รหัสสินค้า"};
    s.box(order[0])->setFocus();
    for (int i = 0; i + 1 < order.size(); ++i) {
        enter(s.box(order[i]));
        QCOMPARE(QApplication::focusWidget(), s.box(order[i + 1]));
    }
}

// "b-200" is the part "B-200": its lines typed in small letters count for it, and a new part
// with that code is refused as taken, by the database when the code box was never left.
void PartRegisterTest::codeIsOneWhateverItsLetterCase()
{
    Session s(makeParts, [](Connection &c) {
        seedParts(c);
        c.execWrite("insert into order1 (pro_no, pro_qty, stk_post) values ('b-200', 6, 2)");
        c.execWrite("insert into service1 (spr_no, qty, stk_post) values ('B-200', 1, 1)");
    });
    s.window->setCurrentRow(s.window->findCode("B-200", Qt::CaseSensitive));
    // 6 bought through the small-letter line (flag 2) − 1 used = 5.
    QCOMPARE(textOf(s.box("คงเหลือ")), QStringLiteral("5"));
    s.click(kAdd);
    type(s.box("รหัสสินค้า"), "b-200");
    s.click(kSave);
    QCOMPARE(s.prompts.texts(), QStringList{QStringLiteral("รหัสข้อมูลซ้ำ ...")});
    // Still the three seeded parts: the small-letter duplicate was not inserted.
    QCOMPARE(s.count("product"), 3);
    s.click("&ยกเลิก");
}

RODANZA_TEST(PartRegisterTest)
#include "PartRegisterTest.moc"
