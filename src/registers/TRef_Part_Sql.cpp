/*
 * Builds the parts and service charges register and adds four behaviours to the shared window.
 * describe gives the SQL, the boxes (five of them hidden number boxes) and the search panel. The
 * constructor adds a copy button, a barcode button, a caption that repeats the unit, and a
 * read-only on-hand field, and it wires Enter on the selling price and the warranty choice.
 * fillBoxes reads the on-hand quantity for each part shown, addCopy starts an add from the current
 * part, and printBarcodes hands a 13-character code to the label sheet hook.
 */
#include "registers/TRef_Part_Sql.h"

#include "core/AppTexts.h"
#include "ui/EnterOrder.h"
#include "core/TermLists.h"
#include "data/StockQuantity.h"
#include "platform/Prompts.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QString kNotEan13 = QStringLiteral("รหัส 13 หลัก ( EAN13 ) เท่านั้น");
// Each level becomes a hidden box bound to a parameter named p plus the column in lower case, so
// PRO_SP2 binds to ppro_sp2. sellingPriceEnter fills all four.
const QStringList kPriceLevels = {QStringLiteral("PRO_SP2"), QStringLiteral("PRO_SP3"),
                                  QStringLiteral("PRO_SP4"), QStringLiteral("PRO_SP5")};

// One opener is shared by every part window, and it is empty until setLabelSheetOpener installs
// one.
TRef_Part_Sql::LabelSheetOpener &labelSheetOpener()
{
    static TRef_Part_Sql::LabelSheetOpener opener;
    return opener;
}

RegisterDescription describe()
{
    RegisterDescription s;
    s.form = RegisterForm::Full;
    s.className = QStringLiteral("TRef_Part_Sql");
    s.table = QStringLiteral("product");
    s.logicalName = QStringLiteral("d_part");
    s.caption = QStringLiteral(" ทะเบียนอะไหล่ และค่าบริการ");
    s.listSql = {QStringLiteral(" select * from product "), QStringLiteral(" order by pro_no ")};
    // The duplicate check ignores case, so ab1 clashes with an existing AB1, while the delete
    // matches pro_no exactly.
    s.duplicateSql = {QStringLiteral(" Select pro_no from product "), QStringLiteral(" where upper(pro_no) = upper(:m_pro_no) ")};
    s.duplicateParam = QStringLiteral("m_pro_no");
    s.duplicateTest = DuplicateTest::ExactOnLeave;
    s.focusNameWhenFree = true;
    s.deleteSql = {QStringLiteral(" delete from product "), QStringLiteral(" where pro_no =:ppro_no ")};
    s.codeColumn = QStringLiteral("PRO_NO");
    s.nameColumn = QStringLiteral("PRO_NAME");
    s.oldCodeParam = QStringLiteral("popro_no");
    s.deleteParam = QStringLiteral("ppro_no");

    // Kept on add, with the width set to 110.
    RegisterBox warranty = keptOnAdd(comboBox(QStringLiteral("WARN_TERM"), QStringLiteral("เวลารับประกัน"),
                                              TermLists::warrantyTerms(), QStringLiteral("pwarn_term")));
    warranty.width = 110;
    s.boxes = {
        inGrid(textBox(s.codeColumn, QStringLiteral("รหัสสินค้า"), 13, QStringLiteral("ppro_no"),
                       QStringLiteral("( ไม่เกิน 13 หลัก )")),
               QStringLiteral("รหัส"), 130, true),
        inGrid(textBox(s.nameColumn, QStringLiteral("ชื่อสินค้า"), 40, QStringLiteral("ppro_name")),
               QStringLiteral("ชื่อ"), 300),
        textBox(QStringLiteral("PRO_UNIT"), QStringLiteral("หน่วยนับ"), 10, QStringLiteral("ppro_unit")),
        textBox(QStringLiteral("PRO_GROUP"), QStringLiteral("กลุ่มสินค้า"), 5, QStringLiteral("ppro_group")),
        numberBox(QStringLiteral("PRO_BPRICE"), QStringLiteral("ราคาซื้อ"), 15, QStringLiteral("ppro_bprice")),
        numberBox(QStringLiteral("PRO_SPRICE"), QStringLiteral("ราคาขาย"), 15, QStringLiteral("ppro_sprice")),
        numberBox(QStringLiteral("PRO_RORDER"), QStringLiteral("จำนวนต่ำสุดที่ต้องสั่งซื้อ"), 15,
                  QStringLiteral("ppro_rorder"), QStringLiteral("1")),
        warranty,
        // Saved but never shown: the VAT rate and the price levels 2 to 5.
        hiddenBox(numberBox(QStringLiteral("TAX_RATE"), QString(), 0, QStringLiteral("ptax_rate"), QStringLiteral("7"))),
    };
    // Appended after the VAT box, so these four boxes sit at indices 9 to 12.
    for (const QString &level : kPriceLevels)
        s.boxes << hiddenBox(numberBox(level, QString(), 0, QStringLiteral("p") + level.toLower()));
    // Enter runs from the code to the warranty and back to the code. The constructor gives the
    // selling price box its own handler, which also moves on to PRO_RORDER.
    s.enterOrder = {{s.codeColumn, s.nameColumn, QStringLiteral("PRO_UNIT"), QStringLiteral("PRO_GROUP"),
                     QStringLiteral("PRO_BPRICE"), QStringLiteral("PRO_SPRICE"), QStringLiteral("PRO_RORDER"),
                     QStringLiteral("WARN_TERM"), s.codeColumn}};
    s.requiredColumn = s.codeColumn;
    s.requiredMessage = AppTexts::incomplete;
    // A failed save says so, rather than leaving the user to guess why nothing happened.
    s.failureMessage = AppTexts::cannotSave;
    s.focusOnAdd = s.codeColumn;

    s.search.groupTitle = QStringLiteral("ค้นหาโดย");
    s.search.codeLabel = QStringLiteral("พิมพ์รายการที่ค้นหา");
    s.search.nameLabel = s.search.codeLabel;
    s.search.okText = QStringLiteral("ตกลง");
    s.search.startByName = false;
    // Searching starts by code, runs as the user types, and takes at most 40 characters.
    s.search.incremental = true;
    s.search.maxLength = 40;
    s.search.besideColumn = s.codeColumn;
    s.search.columns = {ListGrid::Column(s.boxes[0]), ListGrid::Column(s.boxes[1])};
    return s;
}
} // namespace

// Builds a fresh description on each call; addCopy reads its box list from here.
RegisterDescription TRef_Part_Sql::description()
{
    return describe();
}

TRef_Part_Sql::TRef_Part_Sql(QWidget *parent) : RegisterWindow(describe(), parent)
{
    auto *copy = new QPushButton(QStringLiteral("เพิ่ม Copy ข้อมูล"), this);
    copy->setObjectName(QStringLiteral("copyButton"));
    connect(copy, &QPushButton::clicked, this, &TRef_Part_Sql::addCopy);
    // Goes second on the button bar, at index 1.
    insertBarButton(1, copy);

    auto *barcode = new QPushButton(QStringLiteral("พิมพ์บาร์โค๊ด รหัส Ean 13"), this);
    barcode->setObjectName(QStringLiteral("barcodeButton"));
    connect(barcode, &QPushButton::clicked, this, &TRef_Part_Sql::printBarcodes);
    // Placed beside the code box.
    addBeside(QStringLiteral("PRO_NO"), barcode);
    addBrowseOnly(barcode);

    m_unitCaption = new QLabel(this);
    m_unitCaption->setObjectName(QStringLiteral("unitCaption"));
    addBeside(QStringLiteral("PRO_RORDER"), m_unitCaption);
    // The caption beside the minimum order quantity repeats the unit text as it is typed or filled
    // in.
    auto *unit = qobject_cast<QLineEdit *>(box(QStringLiteral("PRO_UNIT")));
    connect(unit, &QLineEdit::textChanged, m_unitCaption, &QLabel::setText);

    // Read-only and not one of the description's boxes; only fillBoxes and prepareAdd set its
    // text.
    m_onHand = new QLineEdit(this);
    m_onHand->setObjectName(QStringLiteral("onHandDisplay"));
    m_onHand->setReadOnly(true);
    m_onHand->setFixedWidth(120);
    addRow(QStringLiteral("คงเหลือ"), m_onHand);

    // Enter in the selling price box runs sellingPriceEnter.
    enterOrder()->setHandler(box(QStringLiteral("PRO_SPRICE")), [this] { sellingPriceEnter(); });
    // Choosing a warranty with the mouse sends the cursor back to the code.
    auto *warranty = qobject_cast<QComboBox *>(box(QStringLiteral("WARN_TERM")));
    connect(warranty, &QComboBox::activated, this, [this] { focusBox(QStringLiteral("PRO_NO")); });
}

void TRef_Part_Sql::setLabelSheetOpener(LabelSheetOpener opener)
{
    // Replaces the opener for every part window; an empty function turns the labels off again.
    labelSheetOpener() = std::move(opener);
}

void TRef_Part_Sql::fillBoxes(const QSqlRecord &r)
{
    // The base fills the boxes first. An empty record, meaning no part is shown, clears the
    // on-hand figure. Otherwise the quantity for that part's code is read over the window's
    // connection inside guarded and written with plainNumber.
    RegisterWindow::fillBoxes(r);
    if (r.isEmpty()) {
        m_onHand->clear();
        return;
    }
    const QString code = r.value(QStringLiteral("PRO_NO")).toString();
    guarded([&] { m_onHand->setText(plainNumber(StockQuantity::partOnHand(conn(), code))); });
}

void TRef_Part_Sql::prepareAdd()
{
    // A copy keeps the on-hand figure of the part it was copied from.
    if (!m_copying)
        m_onHand->clear();
}

void TRef_Part_Sql::addCopy()
{
    // The flag is true only while beginAdd runs and is reset straight after it.
    m_copying = true;
    beginAdd([this] {
        const QSqlRecord r = currentRecord();
        // The current record goes into the boxes through the base fillBoxes, not this class's
        // override, so the on-hand figure is not read again.
        RegisterWindow::fillBoxes(r);
        // The copy writes every number out, an empty one as 0, so the new part can be saved.
        for (const RegisterBox &b : description().boxes)
            if (b.kind == FieldKind::Number && r.value(b.column).isNull())
                setBoxText(b.column, QStringLiteral("0"));
    });
    m_copying = false;
}

void TRef_Part_Sql::sellingPriceEnter()
{
    const QString price = boxText(QStringLiteral("PRO_SPRICE"));
    // The price is copied only while adding and only when one is typed, so 150 fills PRO_SP2 to
    // PRO_SP5 with 150. When editing, the levels stay as they were. The cursor moves on in every
    // case.
    if (mode() == Mode::Add && !price.isEmpty())
        for (const QString &level : kPriceLevels)
            setBoxText(level, price);
    focusBox(QStringLiteral("PRO_RORDER"));
}

void TRef_Part_Sql::printBarcodes()
{
    const QString code = boxText(QStringLiteral("PRO_NO"));
    // Only the length is checked, so any 13 characters pass. A shorter or longer code gets the
    // message and nothing opens.
    if (code.length() != 13) {
        Prompts::get().message(kNotEan13);
        return;
    }
    // The row is saved before the opener runs, which returns only once its preview closes, and it
    // is set back afterwards whether or not an opener was installed.
    const int row = currentRow();
    if (labelSheetOpener())
        labelSheetOpener()(code, boxText(QStringLiteral("PRO_NAME")));
    setCurrentRow(row);
}
