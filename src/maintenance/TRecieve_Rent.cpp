/*
 * Builds the window for receiving repair jobs and handing them back: a toolbar, a stack of pages,
 * the boxes of a job with its lines and totals, and the Enter-key chains between boxes. The
 * constructor needs its steps in order. The toolbar comes first because it creates the navigator
 * that the bar places. The pages come next, the main page making the boxes that later steps look
 * up. The enter order follows, then the entry texts and the discount box. Status is kept in a
 * group of three radio buttons with ids 0 to 2, read by status() and written by setStatus().
 */
#include "maintenance/TRecieve_Rent.h"

#include "core/AppTexts.h"
#include "core/DocumentNumber.h"
#include "core/NumberFormat.h"
#include "core/TermLists.h"
#include "core/ThaiDate.h"
#include "data/AppSettings.h"
#include "maintenance/JobDocument.h"
#include "maintenance/Tbetween.h"
#include "platform/CashDrawer.h"
#include "platform/Prompts.h"
#include "ui/BoxText.h"
#include "ui/DateBox.h"
#include "ui/EnterOrder.h"
#include "ui/RecordNavigator.h"
#include "ui/WindowHost.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Messages handed to entry() in the constructor; kDeleteFailed serves as both the failure and the
// lock text of a delete.
const QString kDeleteDeclined = QStringLiteral("ไม่ดำเนินการลบข้อมูล ...");
const QString kDeleted = QStringLiteral("ข้อมูลถูกลบแล้ว  ...");
const QString kDeleteFailed = QStringLiteral("ไม่สามารถบันทึกข้อมูล ขณะนี้ได้ อาจเกิดจาก User อื่นกำลัง Lock ข้อมูล อยู่ ");

// Turns a Latin-1 column name into a QString for lookups such as m_boxes.
QString col(const char *c)
{
    return QString::fromLatin1(c);
}

} // namespace

// m_enter is parented to the window, so the window owns it.
TRecieve_Rent::TRecieve_Rent(QWidget *parent)
    : DocumentWindow(JobDocument::description(), QStringLiteral("d_recieve"), QStringLiteral("  รับงาน / ส่งงาน"),
                     parent),
      m_enter(new EnterOrder(this))
{
    setObjectName(QStringLiteral("TRecieve_Rent"));
    setFixedPosition(5, 2);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->setSpacing(3);
    m_toolbar = new QWidget(this);
    m_toolbar->setObjectName(QStringLiteral("toolbar"));
    // buildToolbar must run first: it calls makeNavigator, and its bar places m_nav.
    buildToolbar(m_toolbar);
    outer->addWidget(m_toolbar);

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("pages"));
    // Adds RegistrationPage + 1 empty pages, so each page's index in the stack equals its enum
    // value and the build calls below can fetch them by that value.
    for (int i = 0; i <= RegistrationPage; ++i)
        m_pages->addWidget(new QWidget(m_pages));
    buildMainPage(m_pages->widget(MainPage));
    buildVehiclePage(m_pages->widget(VehiclePage));
    buildOwnerPage(m_pages->widget(OwnerPage));
    buildJobSearchPage(m_pages->widget(JobSearchPage));
    buildRegistrationPage(m_pages->widget(RegistrationPage));
    outer->addWidget(m_pages, 1);
    // Must follow buildMainPage: the chains look up boxes in m_boxes, and a box not yet made would
    // come back null.
    buildEnterOrder();

    EntryTexts texts;
    texts.deleteDeclined = kDeleteDeclined;
    texts.deleted = kDeleted;
    DbErrorTexts deleteErrors;
    deleteErrors.failure = kDeleteFailed;
    deleteErrors.lock = kDeleteFailed;
    texts.deleteErrors = deleteErrors;
    entry().setTexts(texts);
    // m_discount is created in buildMainPage, so this line must follow the page building.
    entry().addNumberBox(m_discount, QStringLiteral("ส่วนลดรวม %"));

    // Larger than the old form's 780 x 503: Thai in Loma needs the room.
    setFixedSize(900, 610);
    // Set only once the bar, every page, the chains and the entry texts are in place.
    m_built = true;
}

TRecieve_Rent::~TRecieve_Rent() = default;

// ---- building -------------------------------------------------------------------------------

void TRecieve_Rent::buildToolbar(QWidget *bar)
{
    // Each button is created with the window as parent; the bar's layout later places it.
    auto make = [this](const QString &text, const QString &name) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(name);
        return b;
    };
    QPushButton *mechanic = make(QStringLiteral("ช่าง"), QStringLiteral("mechanicButton"));
    QPushButton *parts = make(QStringLiteral("อะไหล่"), QStringLiteral("partsButton"));
    QPushButton *finish = make(QStringLiteral("ซ่อมเสร็จ"), QStringLiteral("finishButton"));
    QPushButton *giveBack = make(QStringLiteral("คืนสินค้า"), QStringLiteral("returnButton"));
    QPushButton *receipt = make(QStringLiteral("ใบ&รับซ่อม"), QStringLiteral("receiptButton"));
    QPushButton *note = make(QStringLiteral("ใบคืน"), QStringLiteral("returnNoteButton"));
    // Must come before buildBar, which reads m_nav through BarItem.
    makeNavigator(false);

    // The bar lays out the entry commands and the window's own buttons in exactly this order. An &
    // marks the next letter as the button's mnemonic.
    QHBoxLayout *lay = entry().buildBar({
        {EntryCommand::Add, QStringLiteral("เ&พิ่ม")},
        {EntryCommand::Edit, QStringLiteral("แ&ก้ไข")},
        {EntryCommand::Delete, QStringLiteral("ล&บ")},
        BarItem(mechanic),
        BarItem(parts),
        BarItem(finish),
        BarItem(giveBack),
        {EntryCommand::Cancel, QStringLiteral("&ยกเลิก")},
        {EntryCommand::Save, QStringLiteral("บัน&ทึก")},
        BarItem(m_nav),
        BarItem(receipt),
        BarItem(note),
        {EntryCommand::Close, QStringLiteral("เ&ลิก"), QStringLiteral("เลิกการทำงาน")},
    });
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(2);
    lay->addStretch();
    bar->setLayout(lay);
    // With the minimum width cleared, each button can shrink to its text so the full bar fits the
    // fixed 900-wide window.
    for (QPushButton *b : bar->findChildren<QPushButton *>())
        b->setMinimumWidth(0);
    // The bar is full: the navigator's arrows take only what they need, so its refresh button
    // stays inside it instead of running into the print buttons.
    for (QToolButton *b : m_nav->findChildren<QToolButton *>())
        b->setMinimumWidth(0);

    connect(mechanic, &QPushButton::clicked, this, [this] { changeMechanic(); });
    connect(parts, &QPushButton::clicked, this, [this] { openParts(); });
    connect(finish, &QPushButton::clicked, this, [this] { finishJob(); });
    connect(giveBack, &QPushButton::clicked, this, [this] { returnJob(); });
    connect(receipt, &QPushButton::clicked, this, [this] { printReceipt(); });
    connect(note, &QPushButton::clicked, this, [this] { printReturnNote(); });
}

void TRecieve_Rent::buildMainPage(QWidget *page)
{
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    // A box with its button (a search, a refill, the picker) at the right.
    auto withButton = [&](const QString &column, int row, int gridColumn, const QString &text, const QString &name) {
        QWidget *w = makeBox(column, page);
        auto *b = new QPushButton(text, page);
        b->setObjectName(name);
        b->setFixedWidth(26);
        auto *line = new QHBoxLayout;
        line->addWidget(w, 1);
        line->addWidget(b);
        grid->addWidget(captionOf(column), row, gridColumn);
        grid->addLayout(line, row, gridColumn + 1);
        return b;
    };

    // Dates on the left, the job's number, mechanic, payment and due date on the right.
    const QStringList dates = {QStringLiteral("SERV_DATE"), QStringLiteral("EVAL_DATE"), QStringLiteral("FINI_DATE"),
                               QStringLiteral("RECV_DATE")};
    // The four dates fill rows 0 to 3 of grid column 0, in the order of the list.
    for (int i = 0; i < 4; ++i)
        addBox(grid, dates.at(i), i, 0);
    box(QStringLiteral("EVAL_DATE"))->setToolTip(QStringLiteral("รูปแบบ 31/01/2545"));
    m_jobSearch = withButton(QStringLiteral("SERV_NO"), 0, 2, QStringLiteral("?"), QStringLiteral("jobSearchButton"));
    m_jobSearch->setToolTip(QStringLiteral("ค้นหา"));
    connect(m_jobSearch, &QPushButton::clicked, this, [this] { openJobSearch(); });
    m_refill = withButton(QStringLiteral("MAKER_NAME"), 1, 2, QStringLiteral("R"), QStringLiteral("refillButton"));
    connect(m_refill, &QPushButton::clicked, this, [this] { refillMechanics(); });
    // The casts take the MAKER_NAME and CUST_CRE boxes to be combo boxes, as makeBox and addBox
    // build them for these columns.
    m_mechanic = static_cast<QComboBox *>(box(QStringLiteral("MAKER_NAME")));
    m_term = static_cast<QComboBox *>(addBox(grid, QStringLiteral("CUST_CRE"), 2, 2));
    addBox(grid, QStringLiteral("DUE_DATE"), 3, 2);

    // The vehicle.
    m_pick = withButton(QStringLiteral("SER_NO1"), 4, 0, QStringLiteral("..."), QStringLiteral("pickerButton"));
    connect(m_pick, &QPushButton::clicked, this, [this] { pickerButton(); });
    addBox(grid, QStringLiteral("PRO_NAME"), 4, 2);
    addBox(grid, QStringLiteral("BRAND"), 5, 0);
    // MODEL and COLOR share cell (5, 3), splitting its width 3 to 2. MODEL's caption sits in
    // column 2 as the other captions do.
    auto *looks = new QHBoxLayout;
    looks->addWidget(makeBox(QStringLiteral("MODEL"), page), 3);
    grid->addWidget(captionOf(QStringLiteral("MODEL")), 5, 2);
    looks->addSpacing(6);
    QWidget *colour = makeBox(QStringLiteral("COLOR"), page);
    looks->addWidget(captionOf(QStringLiteral("COLOR")));
    // The vowel of "สี" reaches past the letter's advance: room for it before the box.
    looks->addSpacing(4);
    looks->addWidget(colour, 2);
    grid->addLayout(looks, 5, 3);

    // The owner: code and name are the job's own; address and telephone are shown from the
    // register and never saved with the job.
    addBox(grid, QStringLiteral("CUST_NO"), 6, 0);
    addBox(grid, QStringLiteral("CUST_NAME"), 6, 2);
    addBox(grid, QStringLiteral("CUST_ADD1"), 7, 0, 3);
    addBox(grid, QStringLiteral("CUST_ADD2"), 8, 0, 3);
    addBox(grid, QStringLiteral("CUST_ADD4"), 9, 0);
    addBox(grid, QStringLiteral("CUST_TEL"), 9, 2);
    addBox(grid, QStringLiteral("STATUS"), 10, 0, 3);
    addBox(grid, QStringLiteral("DAMAGE"), 11, 0, 3);

    // Right: the picture, the two memos and the status.
    auto *right = new QGridLayout;
    right->setVerticalSpacing(2);
    m_picture = new QLabel(page);
    m_picture->setObjectName(QStringLiteral("picture"));
    m_picture->setFixedSize(200, 90);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setFrameShape(QFrame::StyledPanel);
    right->addWidget(m_picture, 0, 0, 1, 2, Qt::AlignCenter);
    int row = 1;
    // Each memo takes a caption row and a box row, filling rows 1 to 4 of the right-hand grid, so
    // the status group goes in row 5.
    for (const QString &column : {QStringLiteral("REM2"), QStringLiteral("REM")}) {
        QWidget *memo = makeBox(column, page);
        memo->setFixedHeight(64);
        right->addWidget(captionOf(column), row++, 0, 1, 2);
        right->addWidget(memo, row++, 0, 1, 2);
    }
    m_statusBox = new QGroupBox(QStringLiteral("  การดำเนินการ  "), page);
    m_statusBox->setObjectName(QStringLiteral("statusGroup"));
    auto *statusLay = new QVBoxLayout(m_statusBox);
    statusLay->setContentsMargins(6, 2, 6, 2);
    statusLay->setSpacing(0);
    m_status = new QButtonGroup(this);
    const QStringList statusTexts = {QStringLiteral("0. ระหว่างซ่อม"), QStringLiteral("1. เสร็จแล้ว"),
                                     QStringLiteral("2. ส่งคืน /ส่งงาน")};
    for (int i = 0; i < 3; ++i) {
        auto *r = new QRadioButton(statusTexts.at(i), m_statusBox);
        r->setObjectName(QStringLiteral("status%1").arg(i));
        m_status->addButton(r, i);
        statusLay->addWidget(r);
    }
    right->addWidget(m_statusBox, 5, 0, 1, 2);
    // The right-hand grid spans rows 0 to 11 of grid column 4, beside all the boxes. Column 4
    // keeps at least 230 so the 200-wide picture fits.
    grid->addLayout(right, 0, 4, 12, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnMinimumWidth(4, 230);

    // The lines grid spans all five columns in row 12, which takes any spare height.
    QTableView *lines = makeLinesGrid(page);
    grid->addWidget(lines, 12, 0, 1, 5);
    grid->setRowStretch(12, 1);

    // Totals: the line total, the discount (flat rate) or the tax (VAT), the amount payable.
    auto *totals = new QHBoxLayout;
    totals->setSpacing(6);
    auto *partsList = new QPushButton(QStringLiteral("พิมพ์อะไหล่"), page);
    partsList->setObjectName(QStringLiteral("partsListButton"));
    connect(partsList, &QPushButton::clicked, this, [this] { printPartsList(); });
    // The parts-list button is registered with entry() as a browse widget, as the job search
    // button is.
    entry().addBrowseWidget(partsList);
    totals->addWidget(partsList);
    totals->addStretch();
    grid->addLayout(totals, 13, 0, 1, 5);
    // The totals read left to right: sum, discount caption and box, tax, then the amount payable.
    addAmount(totals, QStringLiteral("รวม"), QStringLiteral("sumAmount"), 90);
    m_discount = static_cast<QLineEdit *>(makeBox(QStringLiteral("DISCOUNT"), page));
    totals->addWidget(captionOf(QStringLiteral("DISCOUNT")));
    totals->addWidget(m_discount);
    addAmount(totals, QStringLiteral("ภาษี"), QStringLiteral("taxAmount"), 90);
    addAmount(totals, QStringLiteral("รวมเงิน"), QStringLiteral("totalAmount"), 90);

    entry().addBox(m_statusBox);
    entry().addEntryWidget(m_refill);
    entry().addBrowseWidget(m_jobSearch);

    // textEdited fires only on the user's typing, not on setText, so a record filled by code does
    // not trigger showAmounts here.
    connect(m_discount, &QLineEdit::textEdited, this, [this] { showAmounts(); });
    // activated fires only on the user's choice, not when the current index is set in code.
    connect(m_term, &QComboBox::activated, this, [this] { workOutDueDate(false); });
    connect(m_mechanic, &QComboBox::activated, this, [this] { box(QStringLiteral("CUST_NO"))->setFocus(); });
}

void TRecieve_Rent::buildEnterOrder()
{
    // A column with no box in m_boxes yields null.
    auto w = [this](const char *c) { return m_boxes.value(col(c)); };
    // BRAND closes this chain and opens the next; MODEL ends three chains, so BRAND, COLOR and
    // PRO_NAME each lead to it.
    m_enter->addChain({w("CUST_NAME"), w("CUST_ADD1"), w("CUST_ADD2"), w("CUST_ADD4"), w("CUST_TEL"), w("STATUS"),
                       w("DAMAGE"), w("REM"), w("BRAND")});
    m_enter->addChain({w("BRAND"), w("MODEL")});
    m_enter->addChain({w("COLOR"), w("MODEL")});
    m_enter->addChain({w("PRO_NAME"), w("MODEL")});
    m_enter->addChain({w("SER_NO1"), w("EVAL_DATE")});
    m_enter->addChain({w("SERV_DATE"), w("EVAL_DATE"), w("FINI_DATE"), w("RECV_DATE")});
    // An empty owner code opens the owner picker while entering; a filled one does nothing.
    m_enter->setHandler(w("CUST_NO"), [this] {
        if (entry().isEntering() && boxText(QStringLiteral("CUST_NO")).isEmpty()
            && isWritable(QStringLiteral("CUST_NO")))
            openOwnerPicker();
    });
    // The RECV_DATE handler passes true and the CUST_CRE handler passes false, so the two boxes
    // work the due date out in different ways.
    m_enter->setHandler(w("RECV_DATE"), [this] { workOutDueDate(true); });
    m_enter->setHandler(w("CUST_CRE"), [this] { workOutDueDate(false); });
    m_boxes.value(QStringLiteral("RECV_DATE"))->installEventFilter(this);
}

// ---- boxes ----------------------------------------------------------------------------------

int TRecieve_Rent::status() const { return m_status->checkedId() < 0 ? 0 : m_status->checkedId(); }
// Reads the box's own hidden flag, so a box hidden only because its parent is hidden still counts
// as shown.
bool TRecieve_Rent::discountShown() const { return !m_discount->isHidden(); }

// The value is clamped to the three buttons: 5 checks button 2 and -1 checks button 0.
void TRecieve_Rent::setStatus(int process)
{
    if (QAbstractButton *b = m_status->button(qBound(0, process, 2)))
        b->setChecked(true);
}

// The base class clears the boxes first; the status group is then set back to 0.
void TRecieve_Rent::clearBoxes()
{
    DocumentWindow::clearBoxes();
    setStatus(0);
}

