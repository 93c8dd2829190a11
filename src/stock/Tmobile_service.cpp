/*
 * Builds the purchasing window's widgets. The constructor makes the toolbar and a stacked widget
 * with one page per Page value, then sets the entry texts and the fixed size. buildMainPage lays
 * out the supplier boxes, the picture, the document boxes, the line panel, the lines grid and the
 * four totals. Boxes are made by addBox or makeBox by column name and are reached later through
 * box() and boxText(). m_built is set last because entryStateChanged returns early until it is
 * true.
 */
#include "stock/Tmobile_service.h"

#include "core/AppTexts.h"
#include "core/DocumentNumber.h"
#include "core/NumberFormat.h"
#include "core/TermLists.h"
#include "core/ThaiDate.h"
#include "data/AppSettings.h"
#include "platform/Prompts.h"
#include "stock/PurchaseDocument.h"
#include "stock/PurchaseLinePanel.h"
#include "ui/BoxText.h"
#include "ui/DateBox.h"
#include "data/DocumentStore.h"
#include "ui/EnterOrder.h"
#include "ui/RecordNavigator.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Used as both the failure message and the lock message of the entry.
const QString kLock = QStringLiteral(
    "ยังไม่สามารถบันทึกได้ตอนนี้ USER อื่น กำลัง  LOCK  ข้อมูลอยู่ รอสักครู่.  แล้วลองใหม่อีกครั้ง ... ");
const QString kAskDeleteAgain = QStringLiteral("ยืนยันการลบใบสำคัญ .. ");

} // namespace


// m_enter is made in the initializer list because buildMainPage, called from the body, adds its
// chain and handler to it.
Tmobile_service::Tmobile_service(QWidget *parent)
    : DocumentWindow(PurchaseDocument::description(), QStringLiteral("d_mobile_service"),
                     QStringLiteral("ซื้อสินค้า/วัตถุดิบ โดยภาษีเหมาจ่าย  "), parent),
      m_enter(new EnterOrder(this))
{
    setObjectName(QStringLiteral("Tmobile_service"));
    setFixedPosition(2, 1);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->setSpacing(3);
    m_toolbar = new QWidget(this);
    m_toolbar->setObjectName(QStringLiteral("toolbar"));
    buildToolbar(m_toolbar);
    outer->addWidget(m_toolbar);

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("pages"));
    // One empty page per Page value up to HelpPage; the enum values are the stack indexes that
    // setCurrentIndex and showPage rely on.
    for (int i = 0; i <= HelpPage; ++i)
        m_pages->addWidget(new QWidget(m_pages));
    buildMainPage(m_pages->widget(MainPage));
    buildSupplierPage(m_pages->widget(SupplierPage));
    buildListPage(m_pages->widget(ListPage));
    buildHelpPage(m_pages->widget(HelpPage));
    outer->addWidget(m_pages, 1);

    EntryTexts texts;
    texts.errors.failure = kLock;
    texts.errors.lock = kLock;
    // The first question comes before the lines are looked at (mayDeleteDocument).
    texts.deleteQuestions = {kAskDeleteAgain};
    entry().setTexts(texts);

    // Larger than the old form: Thai in Loma needs the room.
    setFixedSize(870, 680);
    // Set only after every page exists, which lets entryStateChanged start touching the widgets.
    m_built = true;
}

Tmobile_service::~Tmobile_service() = default;

// ---- building -------------------------------------------------------------------------------

void Tmobile_service::buildToolbar(QWidget *bar)
{
    auto *search = new QPushButton(QStringLiteral("?"), this);
    search->setObjectName(QStringLiteral("searchButton"));
    search->setToolTip(QStringLiteral("ค้นหา"));
    search->setFixedWidth(26);
    auto *printButton = new QPushButton(QStringLiteral("ใบสั่งซื้อ"), this);
    printButton->setObjectName(QStringLiteral("printButton"));
    // Called before buildBar, which places m_nav in the bar.
    makeNavigator(true);

    // The items appear on the bar in this order. Entry commands get their buttons from buildBar;
    // the other items are widgets made here.
    QHBoxLayout *lay = entry().buildBar({
        BarItem(search),
        {EntryCommand::Add, QStringLiteral("เ&พิ่ม")},
        {EntryCommand::Edit, QStringLiteral("แ&ก้ไข")},
        {EntryCommand::Delete, QStringLiteral("&ลบ")},
        BarItem(m_nav),
        {EntryCommand::Cancel, QStringLiteral("ไ&ม่บันทึก")},
        {EntryCommand::Save, QStringLiteral("บัน&ทึก")},
        BarItem(printButton),
        {EntryCommand::Close, QStringLiteral("เ&ลิก"), QStringLiteral("เลิกการทำงาน")},
    });
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(2);
    // The stretch after the last item keeps the buttons packed to the left.
    lay->addStretch();
    bar->setLayout(lay);

    // The ? button opens the document list, not the supplier search.
    connect(search, &QPushButton::clicked, this, [this] { openDocumentList(); });
    // print() returns without doing anything unless a saved document is shown.
    connect(printButton, &QPushButton::clicked, this, [this] { print(); });
}

void Tmobile_service::buildMainPage(QWidget *page)
{
    auto *v = new QVBoxLayout(page);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(3);
    auto *grid = new QGridLayout;
    v->addLayout(grid);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);

    // The supplier: only the code is typed, the rest comes from the register.
    QWidget *code = addBox(grid, QStringLiteral("CUST_NO"), 0, 0);
    addBox(grid, QStringLiteral("CUST_NAME"), 1, 0, 3);
    addBox(grid, QStringLiteral("CUST_ADD1"), 2, 0, 3);
    addBox(grid, QStringLiteral("CUST_ADD2"), 3, 0, 3);
    addBox(grid, QStringLiteral("CUST_ADD4"), 4, 0);
    addBox(grid, QStringLiteral("CUST_ZIP"), 4, 2);
    addBox(grid, QStringLiteral("CUST_TEL"), 5, 0);
    addBox(grid, QStringLiteral("CUST_FAX"), 5, 2);

    // The picture beside the supplier opens the help page.
    m_picture = new QLabel(page);
    m_picture->setObjectName(QStringLiteral("picture"));
    m_picture->setFixedSize(170, 80);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setFrameShape(QFrame::StyledPanel);
    m_picture->setCursor(Qt::PointingHandCursor);
    m_picture->installEventFilter(this);
    // The picture spans rows 0-2 of column 4, between the supplier boxes in columns 0-3 and the
    // document boxes in columns 5-6.
    grid->addWidget(m_picture, 0, 4, 3, 1, Qt::AlignCenter);

    // The document.
    addBox(grid, QStringLiteral("INV_NO"), 0, 5);
    addBox(grid, QStringLiteral("INV_DATE"), 1, 5);
    // The casts rely on addBox making a combo box for CUST_CRE and SALE_NAME.
    m_term = static_cast<QComboBox *>(addBox(grid, QStringLiteral("CUST_CRE"), 2, 5));
    addBox(grid, QStringLiteral("DUE_DATE"), 3, 5);
    m_staff = static_cast<QComboBox *>(addBox(grid, QStringLiteral("SALE_NAME"), 4, 5));
    // Not editable: firstShow fills the list from the sale table, and a name has to be picked from
    // it.
    m_staff->setEditable(false);
    QWidget *ref = addBox(grid, QStringLiteral("REF_ORDER"), 5, 5);
    // The discount box is made apart from addBox and placed by hand, so that applyTaxSystem can
    // hide it together with its caption.
    m_discount = static_cast<QLineEdit *>(makeBox(QStringLiteral("CUST_DISC"), page));
    grid->addWidget(captionOf(QStringLiteral("CUST_DISC")), 6, 5);
    grid->addWidget(m_discount, 6, 6, Qt::AlignLeft);
    // Only the value columns stretch; the caption columns keep their size.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(6, 1);

    // The lines: caption, mode marker and the line buttons, the panel, the grid.
    auto *linesBar = new QHBoxLayout;
    auto *linesCaption = new QLabel(QStringLiteral("รายการสินค้า"), page);
    linesCaption->setStyleSheet(QStringLiteral("font-weight: bold;"));
    m_marker = new QLabel(page);
    m_marker->setObjectName(QStringLiteral("modeMarker"));
    m_marker->setFixedSize(14, 14);
    linesBar->addWidget(linesCaption);
    linesBar->addWidget(m_marker);
    m_panel = new PurchaseLinePanel(this, page);
    m_panel->addButtonsTo(linesBar);
    linesBar->addStretch();
    v->addLayout(linesBar);
    v->addWidget(m_panel);
    // The line panel starts hidden.
    m_panel->hide();
    QTableView *lines = makeLinesGrid(page);
    lines->setMinimumHeight(110);
    v->addWidget(lines, 1);

    // Totals.
    auto *totals = new QHBoxLayout;
    totals->setSpacing(4);
    totals->addStretch();
    v->addLayout(totals);
    const QString baht = QStringLiteral("บาท");
    // Each name is the key that addAmount, setAmountShown and amountText use; for example,
    // discountText() reads discountAmount.
    const std::pair<QString, const char *> amounts[] = {{QStringLiteral("ส่วนลดรวม"), "discountAmount"},
                                                       {QStringLiteral("มูลค่าก่อนรวมภาษี"), "sumAmount"},
                                                       {QStringLiteral("ภาษี"), "taxAmount"},
                                                       {QStringLiteral("รวม"), "totalAmount"}};
    for (const auto &[caption, name] : amounts) {
        addAmount(totals, caption, QString::fromLatin1(name), 100, baht);
        totals->addSpacing(6);
    }

    // Enter moves through date, term, staff, reference and discount in that order, while Enter in
    // the supplier code box runs supplierCodeEnter instead.
    m_enter->addChain({box(QStringLiteral("INV_DATE")), m_term, m_staff, ref, m_discount});
    m_enter->setHandler(code, [this] { supplierCodeEnter(); });
    // Every typed change to the discount recomputes the shown totals at once.
    connect(m_discount, &QLineEdit::textEdited, this, [this] { showAmounts(); });
    connect(m_term, &QComboBox::activated, this, [this] { termChosen(); });
    connect(m_staff, &QComboBox::activated, this, [this] { staffChosen(); });
    // Its focus-out is caught in eventFilter to work out the due date again.
    box(QStringLiteral("INV_DATE"))->installEventFilter(this);
}

// ---- boxes ----------------------------------------------------------------------------------

bool Tmobile_service::discountShown() const { return !m_discount->isHidden(); }

QString Tmobile_service::markerColour() const
{
    // Blue while adding, green while editing, and yellow in any other mode.
    return mode() == Mode::Add ? QStringLiteral("blue") : mode() == Mode::Edit ? QStringLiteral("green")
                                                                               : QStringLiteral("yellow");
}
