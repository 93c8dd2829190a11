/*
 * A group box for adding, changing and deleting the lines of the purchase shown in the
 * Tmobile_service window. In Add mode the item is found by code or by name (typed, or chosen in
 * the parts grid) and becomes a stock item; Enter on an empty code makes it a free item that is
 * outside the register and never moves stock. An EntryLifecycle runs the commands through the
 * steps set in describeEntry: begin fills the boxes, check finds the part again, write saves
 * lineValues() through DocumentStore::saveLine, and reload reselects the written line. The steps,
 * codeEnter and lineValues share the panel's state: m_part, m_free, m_line, m_termAtBegin and
 * m_savedLine. The panel is visible only while a line is entered, and its buttons are hidden while
 * the window's header is entered.
 */
#include "stock/PurchaseLinePanel.h"

#include "core/DocumentTotals.h"
#include "core/ThaiDate.h"
#include "data/StockQuantity.h"
#include "platform/Prompts.h"
#include "stock/PurchaseDocument.h"
#include "stock/Tmobile_service.h"
#include "data/DocumentStore.h"
#include "ui/EnterOrder.h"
#include "ui/FormHelpers.h"
#include "ui/GridSorting.h"
#include "ui/LineEntry.h"
#include "ui/ListGrid.h"
#include "ui/PagedListModel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace {

const QString kByCode = QStringLiteral("รหัสสินค้า ");
const QString kByName = QStringLiteral("ชื่อสินค้า ");
const QString kStockItem = QStringLiteral(" ปรับ Stock สินค้า");
const QString kFreeItem = QStringLiteral(" ไม่ปรับ Stock สินค้า");
const QString kNotFound = QStringLiteral("ไม่พบรหัสนี้ ...");
// Shown both when a save fails and when the data is locked (see describeEntry).
const QString kLock = QStringLiteral(
    "ยังไม่สามารถบันทึกได้ตอนนี้ USER อื่น กำลัง  LOCK  ข้อมูลอยู่ รอสักครู่.  แล้วลองใหม่อีกครั้ง ... ");

// Shows a stored number in a box as Money's text for it, so the box holds the rounded money figure
// and not the raw double.
QString plain(const QVariant &v)
{
    return Money::fromDouble(v.toDouble()).toString();
}

// A purchase line: a part by code or name, bought in a quantity above 0 at a price not below 0,
// with a discount of 0 to 100.
LineEntryDescription purchaseLine()
{
    // The parts list offers every product's code and name, in code order.
    LineEntryDescription d;
    d.partsSql = QStringLiteral("select  pro_no , pro_name from product order by pro_no");
    d.codeColumn = QStringLiteral("pro_no");
    d.nameColumn = QStringLiteral("pro_name");
    d.partsColumns = {ListGrid::Column(QStringLiteral("pro_no"), QStringLiteral("รหัสสินค้า"), 130),
                      ListGrid::Column(QStringLiteral("pro_name"), QStringLiteral("ชื่อสินค้า"), 400)};
    d.styledColumns = true;
    d.choiceTitle = QStringLiteral("ค้นหาโดย");
    d.codeChoice = QStringLiteral("รหัสสินค้า");
    d.nameChoice = QStringLiteral("ชื่อสินค้า");
    d.codeLabel = kByCode;
    d.nameLabel = kByName;
    d.codeMaxLength = 50;
    auto number = [](FieldDescription &f, const char *column, const QString &caption, int width) {
        f.column = QString::fromLatin1(column);
        f.caption = caption;
        f.kind = FieldKind::Number;
        f.maxLength = 50;
        f.width = width;
    };
    number(d.quantity, "PRO_QTY", QStringLiteral("จำนวนซื้อ"), 70);
    // Together with minimumExcluded, the quantity must be above 0: 0 is refused.
    d.quantity.minimum = 0;
    d.quantity.minimumExcluded = true;
    number(d.price, "UNIT_PRICE", QStringLiteral("ราคาซื้อ"), 80);
    d.price.minimum = 0;
    number(d.discount, "DISCOUNT", QStringLiteral("ลด %"), 45);
    d.discount.minimum = 0;
    d.discount.maximum = 100;
    // The on-hand box has no column: it is shown only, and lineValues never writes it.
    number(d.onHand, "", QStringLiteral("คงเหลือ"), 70);
    return d;
}

// The colour is also kept in a "colour" property, because markerColour reads the colour back from
// there and not from the style sheet.
void setMarker(QLabel *marker, const QString &colour)
{
    marker->setProperty("colour", colour);
    marker->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray;").arg(colour));
}

} // namespace

PurchaseLinePanel::PurchaseLinePanel(Tmobile_service *window, QWidget *parent)
    : QGroupBox(parent), m_window(window), m_entry(new EntryLifecycle(window)), m_enter(new EnterOrder(this))
{
    setObjectName(QStringLiteral("linePanel"));
    auto *g = new QGridLayout(this);
    g->setContentsMargins(6, 4, 6, 4);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(2);

    // Finding the item.
    m_lineEntry = new LineEntry(purchaseLine(), window, this);
    m_lineEntry->choice()->layout()->setContentsMargins(4, 0, 4, 0);
    // The search choice takes two rows and two columns on the left. The code line and the hint sit
    // beside it.
    g->addWidget(m_lineEntry->choice(), 0, 0, 2, 2);
    m_vatMarker = new QLabel(this);
    m_vatMarker->setObjectName(QStringLiteral("vatMarker"));
    m_vatMarker->setFixedSize(14, 14);
    // The VAT marker starts white. It turns red for a part whose TAX_RATE is above 0.
    setMarker(m_vatMarker, QStringLiteral("white"));
    auto *codeLine = new QHBoxLayout;
    codeLine->addWidget(m_lineEntry->codeLabel());
    codeLine->addWidget(m_lineEntry->codeBox(), 1);
    codeLine->addWidget(m_vatMarker);
    auto *hint = new QLabel(QStringLiteral("( กด Enter  'ว่าง' เพื่อใส่สินค้าที่ไม่ต้องการตัด Stock )"), this);
    hint->setStyleSheet(QStringLiteral("color: gray;"));
    g->addLayout(codeLine, 0, 2, 1, 4);
    g->addWidget(hint, 1, 2, 1, 4);
    // The buttons come from the lifecycle, so it runs Cancel and Save and keeps their state.
    QPushButton *cancel = m_entry->makeButton(EntryCommand::Cancel, QStringLiteral("ยกเลิก"));
    QPushButton *ok = m_entry->makeButton(EntryCommand::Save, QStringLiteral("ตกลง"));
    g->addWidget(cancel, 0, 6);
    g->addWidget(ok, 1, 6);

    // Serial number and detail (stock items), and what the line does to stock.
    m_serial = FormHelpers::lineBox(QStringLiteral("serialBox"), 40);
    m_detail = FormHelpers::lineBox(QStringLiteral("detailBox"), 40);
    m_serialCaption = FormHelpers::captionFor(QStringLiteral("หมายเลข / SN : "), m_serial);
    m_detailCaption = FormHelpers::captionFor(QStringLiteral("รายละเอียด 2"), m_detail);
    auto *serialLine = new QHBoxLayout;
    serialLine->addWidget(m_serialCaption);
    serialLine->addWidget(m_serial, 1);
    serialLine->addWidget(m_detailCaption);
    serialLine->addWidget(m_detail, 1);
    m_stockMarker = new QLabel(this);
    m_stockMarker->setObjectName(QStringLiteral("stockMarker"));
    m_stockMarker->setFixedSize(14, 14);
    m_stockCaption = new QLabel(kStockItem, this);
    m_stockCaption->setObjectName(QStringLiteral("stockCaption"));
    serialLine->addWidget(m_stockMarker);
    serialLine->addWidget(m_stockCaption);
    g->addLayout(serialLine, 2, 0, 1, 7);

    // The line's boxes in one row.
    auto box = [this](const QString &name, int width) {
        QLineEdit *e = FormHelpers::lineBox(name, 50);
        if (width > 0)
            e->setFixedWidth(width);
        return e;
    };
    m_name = box(QStringLiteral("nameBox"), 0);
    m_warranty = box(QStringLiteral("warrantyBox"), 70);
    // The warranty term is only shown. It comes from the part, and lineValues reads it to work out
    // the warranty end.
    m_warranty->setReadOnly(true);
    m_unit = box(QStringLiteral("unitBox"), 60);
    m_unit->setMaxLength(10);
    auto *nameCaption = new QHBoxLayout;
    nameCaption->addWidget(FormHelpers::captionFor(QStringLiteral("ชื่อสินค้า/บริการ"), m_name));
    auto *note = new QLabel(QStringLiteral(" ( ไม่ปรับ Stock )"), this);
    note->setStyleSheet(QStringLiteral("color: gray;"));
    nameCaption->addWidget(note);
    nameCaption->addStretch();
    g->addLayout(nameCaption, 3, 0);
    g->addWidget(m_name, 4, 0);
    m_onHandCaption = m_lineEntry->caption(m_lineEntry->onHandBox());
    m_warrantyCaption = FormHelpers::captionFor(QStringLiteral("การรับประกัน"), m_warranty);
    const QVector<QPair<QLabel *, QLineEdit *>> row = {
        {m_onHandCaption, m_lineEntry->onHandBox()},
        {m_warrantyCaption, m_warranty},
        {m_lineEntry->caption(m_lineEntry->quantityBox()), m_lineEntry->quantityBox()},
        {FormHelpers::captionFor(QStringLiteral("หน่วยนับ"), m_unit), m_unit},
        {m_lineEntry->caption(m_lineEntry->priceBox()), m_lineEntry->priceBox()},
        {m_lineEntry->caption(m_lineEntry->discountBox()), m_lineEntry->discountBox()}};
    // Captions go in row 3 and their boxes under them in row 4, in columns 1 to 6. The name box
    // keeps column 0.
    for (int i = 0; i < row.size(); ++i) {
        g->addWidget(row.at(i).first, 3, 1 + i);
        g->addWidget(row.at(i).second, 4, 1 + i);
    }
    g->setColumnStretch(0, 1);

    // All parts, while a line is added.
    // Up to three rows, fewer when the window leaves the panel less room: never cut off.
    m_lineEntry->partsGrid()->setMinimumHeight(52);
    m_lineEntry->partsGrid()->setMaximumHeight(110);
    g->addWidget(m_lineEntry->partsGrid(), 5, 0, 1, 7);

    // The label has no parent here; addButtonsTo places it in the window's button bar. It is
    // yellow while no line is entered.
    m_modeMarker = new QLabel;
    m_modeMarker->setObjectName(QStringLiteral("lineModeMarker"));
    m_modeMarker->setFixedSize(14, 14);
    setMarker(m_modeMarker, QStringLiteral("yellow"));

    // These chains and handlers set where Enter leads from each box. Stock items pass through
    // serial and detail, free items through the name, and both then reach quantity, price,
    // discount and OK.
    m_enter->addChain({m_serial, m_detail, m_lineEntry->quantityBox()});
    m_enter->addChain({m_name, m_lineEntry->quantityBox()});
    m_enter->addChain({m_unit, m_lineEntry->priceBox(), m_lineEntry->discountBox(), ok});
    m_enter->setHandler(m_lineEntry->codeBox(), [this] { codeEnter(); });
    // From quantity, a free item goes to its unit. A stock item skips the unit box, which is
    // read-only for it, and goes to the price.
    m_enter->setHandler(m_lineEntry->quantityBox(), [this] { (m_free ? m_unit : m_lineEntry->priceBox())->setFocus(); });
    connect(m_lineEntry->byCodeButton(), &QRadioButton::clicked, this, [this] { setSearchByName(false); });
    connect(m_lineEntry->byNameButton(), &QRadioButton::clicked, this, [this] { setSearchByName(true); });
    // A click or Enter on a row of the parts grid takes that row as if it had been typed.
    connect(m_lineEntry->partsGrid(), &QTableView::clicked, this, [this](const QModelIndex &i) { partsGridChosen(i.row()); });
    ListGrid::onEnter(m_lineEntry->partsGrid(), [this] { partsGridChosen(m_lineEntry->partsGrid()->currentIndex().row()); });

    // Tab as the boxes stand, not as they were made.
    const QVector<QWidget *> tabs = {m_lineEntry->byCodeButton(), m_lineEntry->byNameButton(), m_lineEntry->codeBox(), cancel, ok,
                                     m_serial, m_detail, m_name, m_lineEntry->onHandBox(), m_warranty,
                                     m_lineEntry->quantityBox(), m_unit, m_lineEntry->priceBox(), m_lineEntry->discountBox(),
                                     m_lineEntry->partsGrid()};
    // Each widget is chained to the one before it, so Tab follows the panel's layout.
    for (int i = 1; i < tabs.size(); ++i)
        setTabOrder(tabs.at(i - 1), tabs.at(i));

    // Describes the boxes and steps before the lifecycle is tied to the window's header entry.
    describeEntry();
    m_entry->holdWhileEntering(&m_window->entry());
}

PurchaseLinePanel::~PurchaseLinePanel() = default;

QString PurchaseLinePanel::stockCaption() const { return m_stockCaption->text(); }
// These accessors expose the LineEntry's widgets.
QLineEdit *PurchaseLinePanel::codeBox() const { return m_lineEntry->codeBox(); }
QLineEdit *PurchaseLinePanel::onHandBox() const { return m_lineEntry->onHandBox(); }
QLineEdit *PurchaseLinePanel::quantityBox() const { return m_lineEntry->quantityBox(); }
QLineEdit *PurchaseLinePanel::priceBox() const { return m_lineEntry->priceBox(); }
QLineEdit *PurchaseLinePanel::discountBox() const { return m_lineEntry->discountBox(); }
QTableView *PurchaseLinePanel::partsGrid() const { return m_lineEntry->partsGrid(); }

// Gives the colour that setMarker last stored: blue in Add, green in Edit, and yellow otherwise.
QString PurchaseLinePanel::markerColour() const
{
    return m_modeMarker->property("colour").toString();
}

// Puts the Add, Edit and Delete buttons into the window's bar. applyState runs once they exist, so
// they start in the lifecycle's current state.
void PurchaseLinePanel::addButtonsTo(QHBoxLayout *bar)
{
    bar->addSpacing(12);
    bar->addWidget(m_entry->makeButton(EntryCommand::Add, QStringLiteral("เพิ่ม"), QStringLiteral("เพิ่มรายการ")));
    bar->addWidget(m_entry->makeButton(EntryCommand::Edit, QStringLiteral("แก้ไข")));
    bar->addWidget(m_entry->makeButton(EntryCommand::Delete, QStringLiteral("ลบ"), QStringLiteral("ลบรายการ")));
    bar->addWidget(m_modeMarker);
    m_entry->applyState();
}

void PurchaseLinePanel::closeData()
{
    // Empties the parts list; the next Add reads it again.
    m_lineEntry->parts()->clear();
}

int PurchaseLinePanel::selectedLine() const
{
    const int row = m_window->linesGrid()->currentIndex().row();
    // Gives -1 when the grid has no current row or its row lies past the loaded records. For
    // example, row 5 with 5 records gives -1.
    return row >= 0 && row < m_window->lineRecords().size() ? row : -1;
}

// The line buttons work on a saved document shown while browsing, and are hidden while the
// header is being added or changed.
void PurchaseLinePanel::windowStateChanged()
{
    const bool headerEntering = m_window->entry().isEntering();
    const bool open = m_window->linesOpen() && !m_entry->isEntering();
    for (EntryCommand c : {EntryCommand::Add, EntryCommand::Edit, EntryCommand::Delete}) {
        if (QPushButton *b = m_entry->button(c)) {
            b->setVisible(!headerEntering);
            // A button works only while the window's lines are open and no line of this panel is
            // being entered.
            b->setEnabled(open);
        }
    }
}

// ---- finding the item -----------------------------------------------------------------------

void PurchaseLinePanel::setSearchByName(bool byName)
{
    m_lineEntry->setSearchByName(byName);
    m_lineEntry->codeBox()->setFocus();
}

// Gives the first matching product, or an empty record when none matches.
QSqlRecord PurchaseLinePanel::findPart(const QString &typed, bool byName)
{
    // A code is one code whatever its letter case; a name is found by its first letters.
    const auto rows = byName
                          ? m_window->conn().rows(
                                Connection::lines({QStringLiteral(" Select * from Product "),
                                                   QStringLiteral(" where Pro_Name like :m_Pro_No order by pro_no ")}),
                                {{QStringLiteral("m_Pro_No"), typed + QLatin1Char('%')}})
                          : m_window->conn().rows(
                                Connection::lines({QStringLiteral(" Select * from Product "),
                                                   QStringLiteral(" where upper(Pro_No) = upper(:m_Pro_No) ")}),
                                {{QStringLiteral("m_Pro_No"), typed}});
    return rows.isEmpty() ? QSqlRecord() : rows.first();
}

void PurchaseLinePanel::codeEnter()
{
    // Only Add looks up an item. In Edit the code box is read-only and the line keeps its item.
    if (m_entry->mode() != Mode::Add)
        return;
    const QString typed = m_lineEntry->codeBox()->text();
    // An empty code with Enter makes a free item, as the hint under the code box says.
    if (typed.isEmpty()) {
        becomeFreeItem();
        return;
    }
    QSqlRecord part;
    // When guarded reports that the lookup failed, nothing changes.
    if (!m_window->guarded([&] { part = findPart(typed, m_lineEntry->byNameButton()->isChecked()); }))
        return;
    // Nothing found: the user corrects or empties the code.
    if (part.isEmpty())
        return;
    becomeStockItem(part);
}

void PurchaseLinePanel::partsGridChosen(int row)
{
    if (m_entry->mode() != Mode::Add || row < 0 || row >= m_lineEntry->parts()->rowCount())
        return;
    // Puts the row's name or code into the code box, following the search mode, so codeEnter looks
    // it up again as if typed.
    m_lineEntry->codeBox()->setText(ListGrid::text(m_lineEntry->parts(), row, m_lineEntry->byNameButton()->isChecked() ? QStringLiteral("pro_name")
                                                                       : QStringLiteral("pro_no")));
    codeEnter();
}

void PurchaseLinePanel::becomeStockItem(const QSqlRecord &part)
{
    // lineValues takes the code, name, unit and CUT_STOCK from m_part, not from the boxes.
    m_part = part;
    m_free = false;
    const QString code = part.value(QStringLiteral("PRO_NO")).toString();
    const int row = m_lineEntry->parts()->rowOfKey(code);
    // The part is selected in the grid only when the part is listed there.
    if (row >= 0)
        m_lineEntry->partsGrid()->selectRow(row);
    m_name->setText(part.value(QStringLiteral("PRO_NAME")).toString());
    // A stock item's name and unit come from the register, so the user cannot change them.
    m_name->setEnabled(false);
    m_unit->setText(part.value(QStringLiteral("PRO_UNIT")).toString());
    m_unit->setReadOnly(true);
    // The price box starts at the part's PRO_BPRICE, shown as money.
    m_lineEntry->priceBox()->setText(plain(part.value(QStringLiteral("PRO_BPRICE"))));
    m_lineEntry->quantityBox()->setText(QStringLiteral("1"));
    m_warranty->setText(part.value(QStringLiteral("WARN_TERM")).toString());
    setMarker(m_vatMarker, part.value(QStringLiteral("TAX_RATE")).toDouble() > 0 ? QStringLiteral("red")
                                                                                  : QStringLiteral("white"));
    showOnHand(code);
    showStockEffect();
    m_serial->setFocus();
}

void PurchaseLinePanel::becomeFreeItem()
{
    // Clearing m_part makes lineValues take the name and unit from the boxes.
    m_part = QSqlRecord();
    m_free = true;
    m_name->setEnabled(true);
    m_name->clear();
    // A free item has no stock, so on hand shows 0 (and the box is hidden).
    m_lineEntry->onHandBox()->setText(QStringLiteral("0"));
    m_lineEntry->quantityBox()->setText(QStringLiteral("1"));
    m_lineEntry->priceBox()->setText(QStringLiteral("0"));
    m_lineEntry->discountBox()->setText(QStringLiteral("0"));
    m_unit->clear();
    m_unit->setReadOnly(false);
    m_warranty->clear();
    m_serial->clear();
    m_detail->clear();
    setMarker(m_vatMarker, QStringLiteral("white"));
    showStockEffect();
    m_name->setFocus();
}

void PurchaseLinePanel::showStockEffect()
{
    // Stock items get a blue marker and free items a red one. The serial, detail, on-hand and
    // warranty boxes and their captions are shown only for stock items.
    setMarker(m_stockMarker, m_free ? QStringLiteral("red") : QStringLiteral("blue"));
    m_stockCaption->setText(m_free ? kFreeItem : kStockItem);
    for (QWidget *w : {static_cast<QWidget *>(m_serial), static_cast<QWidget *>(m_detail),
                       static_cast<QWidget *>(m_serialCaption), static_cast<QWidget *>(m_detailCaption),
                       static_cast<QWidget *>(m_lineEntry->onHandBox()), static_cast<QWidget *>(m_warranty),
                       static_cast<QWidget *>(m_onHandCaption), static_cast<QWidget *>(m_warrantyCaption)})
        w->setVisible(!m_free);
}

void PurchaseLinePanel::showOnHand(const QString &code)
{
    // Errors are left to guarded; the box keeps whatever showOnHand put in it.
    m_window->guarded([&] { m_lineEntry->showOnHand(code); });
}

// ---- the line -------------------------------------------------------------------------------

QVariantMap PurchaseLinePanel::lineValues()
{
    // A box that is empty or does not hold a number counts as 0.
    const double qty = EntryLifecycle::numberIn(m_lineEntry->quantityBox()->text()).value_or(0);
    const double price = EntryLifecycle::numberIn(m_lineEntry->priceBox()->text()).value_or(0);
    const double disc = EntryLifecycle::numberIn(m_lineEntry->discountBox()->text()).value_or(0);
    // The line's tax rate follows the purchase's number (7 under VAT, 0 under lump-sum), not the
    // part's own TAX_RATE, which only colours the marker.
    const bool vat = PurchaseDocument::purchaseTaxSystem(m_window->currentNumber()) == TaxSystem::Vat;
    const bool editing = m_entry->mode() == Mode::Edit;
    // In Edit, the stored value is kept when m_line has the column. In Add, the fresh value is
    // used.
    auto kept = [&](const char *column, const QVariant &fresh) {
        return editing ? m_line.value(QString::fromLatin1(column), fresh) : fresh;
    };
    // The warranty counts from the document's date; a changed line keeps its end unless its
    // term changed.
    const QString term = m_free ? QString() : m_warranty->text();
    // The warranty box is read-only, and in Edit it is set only from m_termAtBegin, so an edited
    // line always keeps its stored WARN_DATE; the free-item case also matches, as both terms are
    // empty. Add always works the end out again from the document's date.
    const QString warrantyEnd = editing && term == m_termAtBegin
                                    ? m_line.value(QStringLiteral("WARN_DATE")).toString()
                                    : WarrantyEndDate(m_window->documentDate(), term);
    QString code, name, unit, cutStock;
    if (m_free) {
        name = m_name->text();
        unit = m_unit->text();
    } else if (!m_part.isEmpty()) {
        code = m_part.value(QStringLiteral("PRO_NO")).toString();
        name = m_part.value(QStringLiteral("PRO_NAME")).toString();
        unit = m_part.value(QStringLiteral("PRO_UNIT")).toString();
        cutStock = m_part.value(QStringLiteral("CUT_STOCK")).toString();
    } else {
        // A changed line of a part no longer in the register keeps what it had.
        code = m_line.value(QStringLiteral("PRO_NO")).toString();
        name = m_line.value(QStringLiteral("PRO_NAME")).toString();
        unit = m_line.value(QStringLiteral("PRO_UNIT")).toString();
        cutStock = m_line.value(QStringLiteral("CUT_STOCK")).toString();
    }
    // A non-null empty string, used for the text columns a free item leaves blank.
    const QString empty = QString(QLatin1String(""));
    // PRICE is lineAmount of the quantity, price and discount. The name is cut to 50 characters.
    // STK_POST is 0 for a free item and 2 for a stock item.
    return {{QStringLiteral("PRO_NO"), code},
            {QStringLiteral("PRO_NAME"), name.left(50)},
            {QStringLiteral("ATTRIB"), m_free ? empty : m_serial->text()},
            {QStringLiteral("ATTRIB2"), m_free ? empty : m_detail->text()},
            {QStringLiteral("PRO_QTY"), qty},
            {QStringLiteral("PRO_UNIT"), unit},
            {QStringLiteral("UNIT_PRICE"), price},
            {QStringLiteral("EARN"), kept("EARN", 1.0)},
            {QStringLiteral("WARN_DATE"), warrantyEnd},
            {QStringLiteral("DISCOUNT"), disc},
            {QStringLiteral("V_STATUS"), kept("V_STATUS", empty)},
            {QStringLiteral("PRICE"), lineAmount(qty, price, disc).toDouble()},
            {QStringLiteral("S_PRICE"), kept("S_PRICE", 0.0)},
            {QStringLiteral("FG_BILL"), kept("FG_BILL", 0)},
            {QStringLiteral("P_BILL"), kept("P_BILL", empty)},
            {QStringLiteral("TAX_RATE"), vat ? 7.0 : 0.0},
            {QStringLiteral("CUT_STOCK"), m_free ? empty : cutStock},
            {QStringLiteral("STK_POST"), m_free ? PurchaseDocument::freeItem : PurchaseDocument::stockItem}};
}

void PurchaseLinePanel::describeEntry()
{
    // Registers the number boxes and the other entry boxes with the lifecycle, which then manages
    // them while a line is entered.
    m_lineEntry->addNumbersTo(*m_entry);
    for (QWidget *w : {m_lineEntry->codeBox(), m_serial, m_detail, m_name, m_lineEntry->quantityBox(), m_unit, m_lineEntry->priceBox(), m_lineEntry->discountBox()})
        m_entry->addBox(w);
    m_entry->addEntryWidget(m_lineEntry->byCodeButton());
    m_entry->addEntryWidget(m_lineEntry->byNameButton());
    EntryTexts texts;
    texts.errors.failure = kLock;
    texts.errors.lock = kLock;
    m_entry->setTexts(texts);

    EntryLifecycle::Steps steps;
    // Add needs only open lines; Edit also needs a selected line, which begin then reads.
    steps.mayBegin = [this](Mode m) { return m_window->linesOpen() && (m == Mode::Add || selectedLine() >= 0); };
    steps.begin = [this](Mode m) {
        // Every begin starts from the same reset state, so nothing from the previous line carries
        // over.
        m_line.clear();
        m_part = QSqlRecord();
        m_termAtBegin.clear();
        m_lineEntry->setSearchByName(false);
        setMarker(m_vatMarker, QStringLiteral("white"));
        m_lineEntry->onHandBox()->clear();
        m_warranty->clear();
        if (m == Mode::Add) {
            setTitle(QStringLiteral("เพิ่ม"));
            m_free = false;
            // The parts list is read again for each Add, so new products appear in it.
            m_lineEntry->readParts();
            for (QLineEdit *e : {m_lineEntry->codeBox(), m_lineEntry->quantityBox(), m_serial, m_detail, m_name, m_unit})
                e->clear();
            m_lineEntry->priceBox()->setText(QStringLiteral("0"));
            m_lineEntry->discountBox()->setText(QStringLiteral("0"));
            m_lineEntry->quantityBox()->setText(QStringLiteral("1"));
            // Until an item is found, the name and unit boxes stay closed. Either becomeStockItem
            // or becomeFreeItem opens them as needed.
            m_name->setEnabled(false);
            m_unit->setReadOnly(true);
            m_lineEntry->codeBox()->setReadOnly(false);
            showStockEffect();
            m_lineEntry->codeBox()->setFocus();
            return;
        }
        // A change starts from the line as it is stored: its quantity, price, discount, unit
        // and warranty end.
        setTitle(QStringLiteral("แก้ไข"));
        // mayBegin has made sure selectedLine() is at least 0.
        const QSqlRecord r = m_window->lineRecords().at(selectedLine());
        m_line = DocumentStore::valuesOf(PurchaseDocument::description().lines.table, r);
        // Any stock flag other than 2 counts as a free item. For example, 0 makes m_free true.
        m_free = m_line.value(QStringLiteral("STK_POST")).toDouble() != PurchaseDocument::stockItem;
        const QString code = m_line.value(QStringLiteral("PRO_NO")).toString();
        m_lineEntry->codeBox()->setText(code);
        // A changed line keeps its item; only its figures and texts can change.
        m_lineEntry->codeBox()->setReadOnly(true);
        m_name->setText(m_line.value(QStringLiteral("PRO_NAME")).toString());
        m_name->setEnabled(m_free);
        m_serial->setText(m_line.value(QStringLiteral("ATTRIB")).toString());
        m_detail->setText(m_line.value(QStringLiteral("ATTRIB2")).toString());
        m_lineEntry->quantityBox()->setText(plain(m_line.value(QStringLiteral("PRO_QTY"))));
        m_lineEntry->priceBox()->setText(plain(m_line.value(QStringLiteral("UNIT_PRICE"))));
        m_lineEntry->discountBox()->setText(plain(m_line.value(QStringLiteral("DISCOUNT"))));
        m_unit->setText(m_line.value(QStringLiteral("PRO_UNIT")).toString());
        m_unit->setReadOnly(!m_free);
        if (!m_free) {
            // The part is read from the register again, so the unit, warranty term and VAT marker
            // show its current values. The unit read here replaces the stored unit shown above.
            // When the part is gone, the stored values stay.
            m_part = findPart(code, false);
            if (!m_part.isEmpty()) {
                m_unit->setText(m_part.value(QStringLiteral("PRO_UNIT")).toString());
                m_termAtBegin = m_part.value(QStringLiteral("WARN_TERM")).toString();
                m_warranty->setText(m_termAtBegin);
                setMarker(m_vatMarker, m_part.value(QStringLiteral("TAX_RATE")).toDouble() > 0 ? QStringLiteral("red")
                                                                                                : QStringLiteral("white"));
            }
            showOnHand(code);
        }
        showStockEffect();
        m_lineEntry->quantityBox()->setFocus();
    };
    steps.check = [this](Mode m) {
        if (!m_free && m == Mode::Add) {
            // A stock item needs a part: the one the code box names now.
            m_part = m_lineEntry->codeBox()->text().isEmpty() ? QSqlRecord() : findPart(m_lineEntry->codeBox()->text(), m_lineEntry->byNameButton()->isChecked());
            if (m_part.isEmpty()) {
                Prompts::get().message(kNotFound);
                m_lineEntry->codeBox()->setFocus();
                return false;
            }
        }
        // The quantity, price and discount must also fall within their ranges from purchaseLine.
        return m_lineEntry->checkRanges();
    };
    steps.write = [this](Mode m) {
        // Edit passes the stored line's AUTO key. Add passes no key, so a new line is written.
        std::optional<qint64> key;
        if (m == Mode::Edit)
            key = m_line.value(QStringLiteral("AUTO")).toLongLong();
        // Cleared first, so that a failed save leaves no earlier line for reload to select.
        m_savedLine.clear();
        try {
            m_savedLine = DocumentStore::saveLine(m_window->conn(), PurchaseDocument::description(),
                                                  m_window->currentNumber(), key, lineValues());
        } catch (const EntryRefusal &) {
            m_lineEntry->quantityBox()->setFocus(); // not enough on hand
            // The refusal is rethrown so that the lifecycle reports it, with the focus now on the
            // quantity.
            throw;
        }
        return 1;
    };
    steps.reload = [this](Mode m) {
        // The row is taken before linesChanged reloads the records.
        const int row = selectedLine();
        m_window->linesChanged();
        const int count = m_window->lineRecords().size();
        // The line written, wherever the lines' order puts it.
        const int saved = m_window->lineRow(m_savedLine);
        if (count > 0)
            m_window->linesGrid()->selectRow(saved >= 0 ? saved : m == Mode::Add || row < 0 ? count - 1 : qMin(row, count - 1));
        m_window->linesGrid()->setFocus();
    };
    steps.cancelled = [this](Mode) { m_window->linesGrid()->setFocus(); };
    steps.mayDelete = [this] { return m_window->linesOpen() && selectedLine() >= 0; };
    steps.remove = [this] {
        // mayDelete has made sure a line is selected.
        const qint64 key = m_window->lineRecords().at(selectedLine()).value(QStringLiteral("AUTO")).toLongLong();
        DocumentStore::removeLine(m_window->conn(), PurchaseDocument::description(), m_window->currentNumber(), key);
        return 1;
    };
    steps.removed = [this] { m_window->linesChanged(); };
    steps.stateChanged = [this] {
        const bool entering = m_entry->isEntering();
        // The panel shows only while entering, and the parts grid only in Add. windowStateChanged
        // then updates the window's line buttons.
        setVisible(entering);
        m_lineEntry->partsGrid()->setVisible(m_entry->mode() == Mode::Add);
        setMarker(m_modeMarker, m_entry->mode() == Mode::Add    ? QStringLiteral("blue")
                                : m_entry->mode() == Mode::Edit ? QStringLiteral("green")
                                                                : QStringLiteral("yellow"));
        windowStateChanged();
    };
    // The steps are set last, after everything they refer to exists.
    m_entry->setSteps(std::move(steps));
}
