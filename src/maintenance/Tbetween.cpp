/*
 * Draws parts against one repair job: the job's header fields are shown read only, the parts lines
 * already recorded under the job number are listed, and a new line can be added through an entry
 * panel or the current line removed. A part is found in the product list by code prefix or name
 * prefix, by click or Enter in the parts grid, and is read again from the product table when
 * saved. m_chosen holds the product record that fills the price, the unit and the written line.
 * m_entry drives add, save, cancel and delete through the steps set in describeEntry, and its
 * entering state decides whether the panel shows and whether sorting, part choosing and save
 * respond.
 */
#include "maintenance/Tbetween.h"

#include "core/DocumentTotals.h"
#include "data/StockQuantity.h"
#include "maintenance/JobDocument.h"
#include "platform/Prompts.h"
#include "data/DocumentStore.h"
#include "ui/EnterOrder.h"
#include "ui/FormHelpers.h"
#include "ui/GridSorting.h"
#include "ui/InputChecks.h"
#include "ui/LineEntry.h"
#include "ui/ListGrid.h"
#include "ui/PagedListModel.h"
#include "ui/MaskedListModel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Shown by chooseNothing whenever a typed, clicked or saved text finds no product.
const QString kNotFound = QStringLiteral("ไม่พบรหัสนี้ ...");
// Shown by the check step for a code that JobDocument::isServiceCharge picks out; the save still
// goes on, and such a line is written with STK_POST 0.
const QString kNoStockMove = QStringLiteral("รหัส 0 ... รายการนี้ไม่ปรับ Stock ....");
const QString kMoney = QStringLiteral("##,###,##0.00");
// Service columns read into the four header boxes, in order. Each box takes its column name as
// objectName so headerBox can find it, and kHeaderCaptions gives the caption at the same index.
const char *const kHeaderColumns[] = {"SERV_NO", "SER_NO1", "CUST_NAME", "MAKER_NAME"};
const char *const kHeaderCaptions[] = {"เลขที่ใบสำคัญ", "เลขทะเบียน / SN", "ชื่อผู้นำมาซ่อม", "ช่างที่รับผิดชอบ"};

QString plain(const QVariant &v)
{
    return Money::fromDouble(v.toDouble()).toString();
}

// The parts line: a part by code or name, used in a quantity above 0, with a discount of 0 to 100.
LineEntryDescription partsLine()
{
    LineEntryDescription d;
    d.partsSql = QStringLiteral("select * from  product order by pro_no");
    d.codeColumn = QStringLiteral("PRO_NO");
    d.nameColumn = QStringLiteral("PRO_NAME");
    d.partsColumns = {ListGrid::Column(QStringLiteral("PRO_NO"), QStringLiteral("รหัสอะไหล่")),
                      ListGrid::Column(QStringLiteral("PRO_NAME"), QStringLiteral("ชื่ออะไหล่"))};
    d.choiceTitle = QStringLiteral("  ค้นหาโดย  ");
    d.codeChoice = QStringLiteral("รหัส");
    d.nameChoice = QStringLiteral("ชื่อ");
    d.codeLabel = QStringLiteral("รหัสอะไหล่");
    d.nameLabel = QStringLiteral("ชื่ออะไหล่");
    d.codeMaxLength = 15;
    d.quantity.column = QStringLiteral("QTY");
    d.quantity.caption = QStringLiteral("จำนวนที่ใช้");
    d.quantity.kind = FieldKind::Number;
    d.quantity.minimum = 0;
    d.quantity.minimumExcluded = true;
    d.price.column = QStringLiteral("P_PERU");
    d.price.caption = QStringLiteral("ราคา/หน่วย");
    d.price.kind = FieldKind::Number;
    d.discount.column = QStringLiteral("DISC");
    d.discount.caption = QStringLiteral("ลด %");
    d.discount.kind = FieldKind::Number;
    d.discount.minimum = 0;
    d.discount.maximum = 100;
    // On hand has no column, so it is never part of the written line; choose fills it through
    // showOnHand.
    d.onHand.caption = QStringLiteral("จำนวนคงเหลือ");
    d.onHand.kind = FieldKind::Number;
    return d;
}

} // namespace

// Builds the window top to bottom (header grid, command bar, lines grid, hidden entry panel), then
// wires keys and signals. m_entry, m_lines and m_enter are created in the initializer list because
// the layout code below already uses them.
Tbetween::Tbetween(const QString &jobNumber, QWidget *parent)
    : DataWindow(QStringLiteral("d_between"), QStringLiteral("เบิกอะไหล่ที่ใช้ในการซ่อม "), parent),
      m_jobNumber(jobNumber), m_entry(new EntryLifecycle(this)), m_lines(new MaskedListModel(this)), m_enter(new EnterOrder(this))
{
    setObjectName(QStringLiteral("Tbetween"));
    setFixedPosition(14, 170);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->setSpacing(3);

    // The job, read only.
    auto *head = new QGridLayout;
    // Four boxes in a 2 x 2 grid: row i / 2, caption column (i % 2) * 2, box in the next column.
    // For example, i = 3 gives row 1, caption in column 2, box in column 3. Columns 1 and 3
    // stretch.
    for (int i = 0; i < 4; ++i) {
        m_header[i] = new QLineEdit(this);
        m_header[i]->setObjectName(QString::fromLatin1(kHeaderColumns[i]));
        m_header[i]->setReadOnly(true);
        auto *l = FormHelpers::captionFor(QString::fromUtf8(kHeaderCaptions[i]), m_header[i]);
        head->addWidget(l, i / 2, (i % 2) * 2);
        head->addWidget(m_header[i], i / 2, (i % 2) * 2 + 1);
    }
    head->setColumnStretch(1, 1);
    head->setColumnStretch(3, 1);
    outer->addLayout(head);

    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("buttonBar"));
    bar->setAutoFillBackground(true);
    QPalette teal = bar->palette();
    teal.setColor(QPalette::Window, QColor(0, 128, 128));
    bar->setPalette(teal);
    // The bar holds only Add, Delete and Close; Cancel and Save are made later on the panel, so
    // they can be reached only while a line is being entered.
    QHBoxLayout *barLay = m_entry->buildBar({{EntryCommand::Add, QStringLiteral("เ&พิ่ม")},
                                             {EntryCommand::Delete, QStringLiteral("ล&บ")},
                                             {EntryCommand::Close, QStringLiteral("&ปิด"), QStringLiteral("เลิกการทำงาน")}});
    barLay->setContentsMargins(4, 2, 4, 2);
    barLay->addStretch();
    bar->setLayout(barLay);
    outer->addWidget(bar);

    m_linesGrid = ListGrid::make(this, QStringLiteral("linesGrid"));
    m_linesGrid->setModel(m_lines);
    m_linesGrid->setMinimumHeight(130);
    outer->addWidget(m_linesGrid, 1);

    // The entry panel, shown while a line is added.
    m_panel = new QGroupBox(QStringLiteral("เพิ่ม"), this);
    m_panel->setObjectName(QStringLiteral("entryPanel"));
    auto *p = new QGridLayout(m_panel);
    p->setVerticalSpacing(2);
    // LineEntry is built from partsLine and owns the search choice, the boxes, the parts grid and
    // the parts model used below.
    m_lineEntry = new LineEntry(partsLine(), this, m_panel);
    // Each time the parts grid is shown, its code column is widened to at least codeWidth; it is
    // never narrowed.
    m_lineEntry->setPartsShown([this] {
        m_lineEntry->partsGrid()->setColumnWidth(0, qMax(m_lineEntry->partsGrid()->columnWidth(0), codeWidth()));
    });
    // Search choice in rows 0 to 1, code below it, number boxes in columns 2 to 4, buttons in
    // column 5, and the parts grid in column 6 across all four rows, taking the spare width.
    p->addWidget(m_lineEntry->choice(), 0, 0, 2, 2);
    m_unit = new QLabel(m_panel);
    m_unit->setObjectName(QStringLiteral("unitCaption"));
    m_unit->setMinimumWidth(60);
    p->addWidget(m_lineEntry->codeLabel(), 2, 0);
    p->addWidget(m_lineEntry->codeBox(), 3, 0, 1, 2);
    p->addWidget(m_lineEntry->caption(m_lineEntry->onHandBox()), 0, 2);
    p->addWidget(m_lineEntry->onHandBox(), 1, 2);
    p->addWidget(m_lineEntry->caption(m_lineEntry->quantityBox()), 0, 3);
    p->addWidget(m_lineEntry->quantityBox(), 1, 3);
    p->addWidget(m_unit, 1, 4);
    p->addWidget(m_lineEntry->caption(m_lineEntry->priceBox()), 2, 2);
    p->addWidget(m_lineEntry->priceBox(), 3, 2);
    p->addWidget(m_lineEntry->caption(m_lineEntry->discountBox()), 2, 3);
    p->addWidget(m_lineEntry->discountBox(), 3, 3);
    QPushButton *cancel = m_entry->makeButton(EntryCommand::Cancel, QStringLiteral("&ยกเลิก"));
    QPushButton *save = m_entry->makeButton(EntryCommand::Save, QStringLiteral("บัน&ทึก"));
    p->addWidget(cancel, 0, 5);
    p->addWidget(save, 1, 5);
    m_lineEntry->partsGrid()->setMinimumWidth(300);
    p->addWidget(m_lineEntry->partsGrid(), 0, 6, 4, 1);
    p->setColumnStretch(6, 1);
    outer->addWidget(m_panel);
    m_panel->hide();

    // Price, discount and save are chained for Enter. Code and quantity get their own handlers
    // instead, because Enter there looks up the part or refills the price.
    m_enter->addChain({m_lineEntry->priceBox(), m_lineEntry->discountBox(), save});
    m_enter->setHandler(m_lineEntry->codeBox(), [this] { codeEnter(); });
    m_enter->setHandler(m_lineEntry->quantityBox(), [this] { quantityEnter(); });
    // An empty code box saves nothing: the save waits for a part.
    connect(m_lineEntry->codeBox(), &QLineEdit::textChanged, this, [this](const QString &t) {
        // Only while entering, so clearing the code box in other states leaves the save state
        // alone.
        if (m_entry->isEntering())
            m_entry->setSaveAllowed(!t.isEmpty());
    });
    // Switching between code and name search empties the code box, since its text was typed for
    // the other kind of search.
    connect(m_lineEntry->byCodeButton(), &QRadioButton::clicked, this, [this] { setSearchByName(false); });
    connect(m_lineEntry->byNameButton(), &QRadioButton::clicked, this, [this] { setSearchByName(true); });
    connect(m_lineEntry->partsGrid(), &QTableView::clicked, this, [this](const QModelIndex &i) { partsGridClicked(i.row()); });
    ListGrid::onEnter(m_lineEntry->partsGrid(), [this] { partsGridEnter(); });
    enableSorting();
    // Tab as the boxes stand, not as they were made.
    const QVector<QWidget *> tabs = {m_lineEntry->byCodeButton(), m_lineEntry->byNameButton(), m_lineEntry->codeBox(),
                                     m_lineEntry->onHandBox(),    m_lineEntry->quantityBox(),  m_lineEntry->priceBox(),
                                     m_lineEntry->discountBox(),  cancel,                 save,
                                     m_lineEntry->partsGrid()};
    // Links each widget to the next, from the by-code button through to the parts grid.
    for (int i = 1; i < tabs.size(); ++i)
        setTabOrder(tabs.at(i - 1), tabs.at(i));

    // Last, because the steps it sets use the panel, the line entry and the lines grid built
    // above.
    describeEntry();
    // Taller than the old form's 768 x 367, so the lines stay in sight while one is added.
    setFixedSize(768, 450);
}

Tbetween::~Tbetween() = default;

bool Tbetween::panelShown() const { return !m_panel->isHidden(); }
QString Tbetween::unitText() const { return m_unit->text(); }
QString Tbetween::codeCaption() const { return m_lineEntry->codeLabel()->text(); }
QLineEdit *Tbetween::codeBox() const { return m_lineEntry->codeBox(); }
QLineEdit *Tbetween::quantityBox() const { return m_lineEntry->quantityBox(); }
QLineEdit *Tbetween::priceBox() const { return m_lineEntry->priceBox(); }
QLineEdit *Tbetween::discountBox() const { return m_lineEntry->discountBox(); }
QLineEdit *Tbetween::onHandBox() const { return m_lineEntry->onHandBox(); }
QTableView *Tbetween::partsGrid() const { return m_lineEntry->partsGrid(); }
int Tbetween::lineCount() const { return m_lines->rowCount(); }
// Empty while no part is chosen, for example after chooseNothing or at the start of an add.
QString Tbetween::chosenCode() const { return m_chosen.isEmpty() ? QString() : m_chosen.value(QStringLiteral("PRO_NO")).toString(); }

// The given name is upper-cased before comparing, so "serv_no" finds the SERV_NO box. A column
// that is not a header column gives nullptr.
QLineEdit *Tbetween::headerBox(const QString &column) const
{
    for (QLineEdit *e : m_header)
        if (e->objectName() == column.toUpper())
            return e;
    return nullptr;
}

// Resets the entry first so the window opens browsing. Then the job, its lines and the parts list
// are read in that order, and focus goes to the first header box.
void Tbetween::firstShow()
{
    m_entry->reset();
    readJob();
    readLines();
    m_lineEntry->readParts();
    m_header[0]->setFocus();
}

void Tbetween::enableSorting()
{
    // The lines only while browsing: a line being entered keeps its rows where they are.
    GridSorting::enableInStatement(
        m_linesGrid,
        [this](int column, Qt::SortOrder order) {
            guarded([&] {
                // The AUTO key of the current line is taken before readLines refills the model,
                // because row numbers change with the new order.
                const int at = m_linesGrid->currentIndex().row();
                const QVariant chosen =
                    at >= 0 && at < m_lines->rowCount() ? m_lines->record(at).value(QStringLiteral("AUTO")) : QVariant();
                // The AUTO column index is passed along with the clicked column to build the ORDER
                // BY kept in m_linesOrderBy.
                m_linesOrderBy =
                    GridSorting::orderBy(m_lines, column, order, m_lines->record().indexOf(QStringLiteral("AUTO")));
                readLines();
                // A line no longer present gives -1, which qMax turns into row 0.
                setCurrentLine(qMax(0, lineRow(chosen)));
            });
        },
        [this] { return !m_entry->isEntering(); });
}

int Tbetween::lineRow(const QVariant &key) const
{
    // Linear search comparing AUTO values as 64-bit integers. An invalid key, such as m_savedLine
    // after a failed write, stops the loop at once and gives -1.
    for (int r = 0; key.isValid() && r < m_lines->rowCount(); ++r)
        if (m_lines->record(r).value(QStringLiteral("AUTO")).toLongLong() == key.toLongLong())
            return r;
    return -1;
}

// Empties both the parts list and the lines before emitting closed.
void Tbetween::closeData()
{
    m_lineEntry->parts()->clear();
    m_lines->clear();
    emit closed();
}

void Tbetween::readJob()
{
    // A job number with no service row leaves all four boxes empty; if several rows match, the
    // first is used.
    const auto rows = conn().rows(Connection::lines({QStringLiteral(" Select * from service "),
                                                     QStringLiteral(" Where serv_no =:mp_service_no ")}),
                                  {{QStringLiteral("mp_service_no"), m_jobNumber}});
    for (int i = 0; i < 4; ++i)
        m_header[i]->setText(rows.isEmpty() ? QString() : rows.first().value(QString::fromLatin1(kHeaderColumns[i])).toString());
}

void Tbetween::readLines()
{
    // Taken before fillModel, which replaces the rows and the current index.
    const int row = m_linesGrid->currentIndex().row();
    // JobDocument's list statement with the chosen sort appended, bound to the job number as
    // pdoc_no.
    conn().fillModel(m_lines, GridSorting::ordered(JobDocument::description().lines.listSql, m_linesOrderBy),
                     {{QStringLiteral("pdoc_no"), m_jobNumber}});
    ListGrid::showColumns(m_linesGrid, m_lines,
                          {{QStringLiteral("SPR_NO"), QStringLiteral("รหัสอะไหล่")},
                           {QStringLiteral("DESCRIP"), QStringLiteral("ชื่ออะไหล่")},
                           {QStringLiteral("QTY"), QStringLiteral("จำนวน")},
                           {QStringLiteral("U_NAME"), QStringLiteral("หน่วยนับ")},
                           {QStringLiteral("P_PERU"), QStringLiteral("ราคา / หน่วย")},
                           {QStringLiteral("DISC"), QStringLiteral("ลด %")},
                           {QStringLiteral("SUM"), QStringLiteral("เป็นเงิน")}});
    // Masks are set again after each fill by looking up column positions in the record just read.
    m_lines->clearLook();
    const QSqlRecord rec = m_lines->record();
    m_lines->setMask(rec.indexOf(QStringLiteral("QTY")), QStringLiteral("###,##0.##"));
    m_lines->setMask(rec.indexOf(QStringLiteral("P_PERU")), kMoney);
    m_lines->setMask(rec.indexOf(QStringLiteral("DISC")), QStringLiteral("##0.##"));
    m_lines->setMask(rec.indexOf(QStringLiteral("SUM")), kMoney);
    m_lines->setCentred(rec.indexOf(QStringLiteral("U_NAME")));
    // SUM gets no fixed width here; the code column uses codeWidth so it matches the parts grid.
    const QVector<QPair<const char *, int>> widths = {{"SPR_NO", codeWidth()}, {"DESCRIP", 215}, {"QTY", 60},
                                                      {"U_NAME", 70}, {"P_PERU", 90}, {"DISC", 50}};
    for (const auto &w : widths)
        m_linesGrid->setColumnWidth(rec.indexOf(QString::fromLatin1(w.first)), w.second);
    // Puts the cursor back on the remembered row, or row 0 if there was none; setCurrentLine
    // clamps it to the new row count.
    setCurrentLine(row < 0 ? 0 : row);
}

int Tbetween::codeWidth() const
{
    // A 13-digit barcode code shown whole, with the cell's margins.
    return m_linesGrid->fontMetrics().horizontalAdvance(QStringLiteral("8888888888888")) + 16;
}

void Tbetween::setCurrentLine(int row)
{
    // An empty list selects nothing. Otherwise the row is clamped; for example, row 7 with 5 lines
    // selects row 4.
    if (m_lines->rowCount() > 0)
        m_linesGrid->selectRow(qBound(0, row, m_lines->rowCount() - 1));
}

// ---- choosing the part ----------------------------------------------------------------------

void Tbetween::setSearchByName(bool byName)
{
    m_lineEntry->setSearchByName(byName);
    m_lineEntry->codeBox()->clear();
    m_lineEntry->codeBox()->setFocus();
}

// Blank or whitespace-only text returns an empty record without querying. Both sides are
// upper-cased, so "ab12" finds "AB12"; if several products match, the first is used.
QSqlRecord Tbetween::partByCode(const QString &code)
{
    if (code.trimmed().isEmpty())
        return QSqlRecord();
    const auto rows = conn().rows(QStringLiteral(" select * from product where upper(pro_no) = upper(:mpro_no) "),
                                  {{QStringLiteral("mpro_no"), code}});
    return rows.isEmpty() ? QSqlRecord() : rows.first();
}

void Tbetween::choose(const QSqlRecord &part, bool showCode)
{
    m_chosen = part;
    // showCode forces the code into the box even in name search. Only a name-search Enter leaves
    // the name there.
    const bool byName = m_lineEntry->byNameButton()->isChecked() && !showCode;
    m_lineEntry->codeBox()->setText(part.value(byName ? QStringLiteral("PRO_NAME") : QStringLiteral("PRO_NO")).toString());
    m_lineEntry->priceBox()->setText(plain(part.value(QStringLiteral("PRO_SPRICE"))));
    m_unit->setText(part.value(QStringLiteral("PRO_UNIT")).toString());
    // Every choice resets discount to 0 and quantity to 1 and takes the product's selling price,
    // dropping whatever was typed before.
    m_lineEntry->discountBox()->setText(QStringLiteral("0"));
    m_lineEntry->quantityBox()->setText(QStringLiteral("1"));
    m_lineEntry->showOnHand(part.value(QStringLiteral("PRO_NO")).toString());
    m_lineEntry->quantityBox()->setFocus();
}

void Tbetween::chooseNothing()
{
    // A text that is no part's leaves no part chosen, rather than the one chosen before.
    m_chosen = QSqlRecord();
    m_lineEntry->codeBox()->clear();
    m_lineEntry->onHandBox()->clear();
    m_unit->clear();
    m_lineEntry->priceBox()->clear();
    Prompts::get().message(kNotFound);
    m_lineEntry->codeBox()->setFocus();
}

// Ignored unless a line is being entered.
void Tbetween::codeEnter()
{
    if (!m_entry->isEntering())
        return;
    guarded([this] {
        const QString typed = m_lineEntry->codeBox()->text();
        const bool byName = m_lineEntry->byNameButton()->isChecked();
        int found = -1;
        // Codes are one code whatever their letter case; names are matched as typed.
        if (byName)
            found = m_lineEntry->parts()->locate(QStringLiteral("PRO_NAME"), typed, LocateRule::StartsWith);
        // Code search takes the first row whose key starts with the typed text, ignoring case. For
        // example, "ab" over "AA1", "AB7", "AB9" finds row 1. Empty text never searches, so it
        // ends in chooseNothing.
        for (int r = 0; !byName && r < m_lineEntry->parts()->rowCount() && found < 0 && !typed.isEmpty(); ++r)
            if (m_lineEntry->parts()->keyAt(r).startsWith(typed, Qt::CaseInsensitive))
                found = r;
        if (found < 0) {
            chooseNothing();
            return;
        }
        // Selects the found row so the grid shows which part matched.
        m_lineEntry->partsGrid()->selectRow(found);
        choose(m_lineEntry->parts()->record(found), false);
    });
}

void Tbetween::partsGridClicked(int row)
{
    // Clicks outside entering, or on rows outside the parts model, are ignored.
    if (!m_entry->isEntering() || row < 0 || row >= m_lineEntry->parts()->rowCount())
        return;
    guarded([&] {
        // Puts the listed code into the box first, so the lookup below reads the product again
        // from the product table by that code. If the product is gone, chooseNothing clears the
        // choice.
        choose(m_lineEntry->parts()->record(row), true);
        // Taken again as it is in the register now.
        const QSqlRecord part = partByCode(m_lineEntry->codeBox()->text());
        if (part.isEmpty())
            chooseNothing();
        else
            choose(part, true);
    });
}

void Tbetween::partsGridEnter()
{
    if (!m_entry->isEntering())
        return;
    guarded([this] {
        // Looks up whatever text the code box holds as a product code, not the grid's selected
        // row.
        const QSqlRecord part = partByCode(m_lineEntry->codeBox()->text());
        if (part.isEmpty())
            chooseNothing();
        else
            choose(part, true);
    });
}

void Tbetween::quantityEnter()
{
    // Non-numeric quantity text keeps focus in the quantity box.
    if (!InputChecks::numberText(m_lineEntry->quantityBox()->text()))
        return;
    if (!m_chosen.isEmpty())
        m_lineEntry->priceBox()->setText(plain(m_chosen.value(QStringLiteral("PRO_SPRICE"))));
    m_lineEntry->priceBox()->setFocus();
}

// ---- the line -------------------------------------------------------------------------------

bool Tbetween::resolveAtSave()
{
    // The code box as it stands now names the part: a code (any letter case), or by name a
    // whole name.
    QSqlRecord part = partByCode(m_lineEntry->codeBox()->text());
    // In name search, an exact name is tried after the code lookup fails. If several products
    // share it, the lowest pro_no is taken.
    if (part.isEmpty() && m_lineEntry->byNameButton()->isChecked()) {
        const auto rows = conn().rows(QStringLiteral(" select * from product where pro_name = :mpro_name order by pro_no "),
                                      {{QStringLiteral("mpro_name"), m_lineEntry->codeBox()->text()}});
        if (!rows.isEmpty())
            part = rows.first();
    }
    // chooseNothing also empties the code box, so the next save attempt stops at check's
    // empty-code test until a part is given again.
    if (part.isEmpty()) {
        chooseNothing();
        return false;
    }
    // Replaces the earlier choice with the record found now, so a part that was chosen and then
    // typed over is not the one written.
    m_chosen = part;
    m_unit->setText(part.value(QStringLiteral("PRO_UNIT")).toString());
    return true;
}

QVariantMap Tbetween::lineValues() const
{
    const QString code = m_chosen.value(QStringLiteral("PRO_NO")).toString();
    // Text that does not parse as a number is written as 0.
    const double qty = EntryLifecycle::numberIn(m_lineEntry->quantityBox()->text()).value_or(0);
    const double price = EntryLifecycle::numberIn(m_lineEntry->priceBox()->text()).value_or(0);
    const double disc = EntryLifecycle::numberIn(m_lineEntry->discountBox()->text()).value_or(0);
    const QString empty = QString(QLatin1String(""));
    // DESCRIP keeps only the first 45 characters of the product name. SUM comes from lineAmount of
    // the three numbers, and TAX_RATE comes from the product.
    return {{QStringLiteral("QTY"), qty},
            {QStringLiteral("SPR_NO"), code},
            {QStringLiteral("DESCRIP"), m_chosen.value(QStringLiteral("PRO_NAME")).toString().left(45)},
            {QStringLiteral("U_NAME"), m_chosen.value(QStringLiteral("PRO_UNIT")).toString()},
            {QStringLiteral("WARN_TERM"), empty},
            {QStringLiteral("WARN_DATE"), empty},
            {QStringLiteral("P_PERU"), price},
            {QStringLiteral("DISC"), disc},
            {QStringLiteral("SUM"), lineAmount(qty, price, disc).toDouble()},
            {QStringLiteral("TAX_RATE"), m_chosen.value(QStringLiteral("TAX_RATE")).toDouble()},
            {QStringLiteral("CUT_STOCK"), QStringLiteral("1")},
            {QStringLiteral("STK_POST"), JobDocument::isServiceCharge(code) ? 0.0 : 1.0}};
}

void Tbetween::describeEntry()
{
    // Registers the numeric checks from LineEntry and the four boxes with m_entry.
    m_lineEntry->addNumbersTo(*m_entry);
    m_entry->addBox(m_lineEntry->codeBox());
    m_entry->addBox(m_lineEntry->quantityBox());
    m_entry->addBox(m_lineEntry->priceBox());
    m_entry->addBox(m_lineEntry->discountBox());

    EntryLifecycle::Steps steps;
    // Each add starts from a blank form in code search: no part, quantity 1, discount 0, focus on
    // the code.
    steps.begin = [this](Mode) {
        m_panel->setTitle(QStringLiteral("เพิ่ม"));
        m_lineEntry->setSearchByName(false);
        m_chosen = QSqlRecord();
        m_lineEntry->codeBox()->clear();
        m_lineEntry->quantityBox()->setText(QStringLiteral("1"));
        m_lineEntry->priceBox()->clear();
        m_lineEntry->discountBox()->setText(QStringLiteral("0"));
        m_lineEntry->onHandBox()->clear();
        m_unit->clear();
        m_lineEntry->codeBox()->setFocus();
    };
    // An empty code fails without a message. resolveAtSave may show not-found before the range
    // checks run, and the service-charge message only informs; it does not refuse.
    steps.check = [this](Mode) {
        if (m_lineEntry->codeBox()->text().isEmpty())
            return false;
        if (!resolveAtSave())
            return false;
        if (!m_lineEntry->checkRanges())
            return false;
        if (JobDocument::isServiceCharge(m_chosen.value(QStringLiteral("PRO_NO")).toString()))
            Prompts::get().message(kNoStockMove);
        return true;
    };
    steps.write = [this](Mode) {
        try {
            // Cleared first so that, if saveLine throws, m_savedLine stays invalid.
            m_savedLine.clear();
            // std::nullopt is passed where a line key could go; the returned value is kept so
            // reload can find the new row by its AUTO key.
            m_savedLine = DocumentStore::saveLine(conn(), JobDocument::description(), m_jobNumber, std::nullopt, lineValues());
        } catch (const EntryRefusal &) {
            m_lineEntry->quantityBox()->setFocus(); // not enough on hand
            // The refusal is passed on after focus moves to the quantity box.
            throw;
        }
        return 1;
    };
    steps.reload = [this](Mode) {
        readLines();
        // The line written, wherever the lines' order puts it.
        const int saved = lineRow(m_savedLine);
        // If the saved key is not found, the last row is selected instead.
        setCurrentLine(saved >= 0 ? saved : m_lines->rowCount() - 1);
        m_entry->button(EntryCommand::Add)->setFocus();
    };
    // Delete needs a current row in a non-empty list.
    steps.mayDelete = [this] { return m_linesGrid->currentIndex().row() >= 0 && m_lines->rowCount() > 0; };
    steps.remove = [this] {
        // The line is removed by the AUTO key of the current row.
        const qint64 key = m_lines->record(m_linesGrid->currentIndex().row()).value(QStringLiteral("AUTO")).toLongLong();
        DocumentStore::removeLine(conn(), JobDocument::description(), m_jobNumber, key);
        return 1;
    };
    steps.removed = [this] { readLines(); };
    steps.stateChanged = [this] {
        // The panel and both search buttons are available only while a line is being entered.
        m_panel->setVisible(m_entry->isEntering());
        m_lineEntry->byCodeButton()->setEnabled(m_entry->isEntering());
        m_lineEntry->byNameButton()->setEnabled(m_entry->isEntering());
    };
    m_entry->setSteps(std::move(steps));
}
