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
#include "ui/DocumentStore.h"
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

const QString kLock = QStringLiteral(
    "ยังไม่สามารถบันทึกได้ตอนนี้ USER อื่น กำลัง  LOCK  ข้อมูลอยู่ รอสักครู่.  แล้วลองใหม่อีกครั้ง ... ");
const QString kAskDeleteAgain = QStringLiteral("ยืนยันการลบใบสำคัญ .. ");

} // namespace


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
    m_nav = new RecordNavigator(this);
    m_nav->addRefresh();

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
    lay->addStretch();
    bar->setLayout(lay);

    connect(search, &QPushButton::clicked, this, [this] { openDocumentList(); });
    connect(printButton, &QPushButton::clicked, this, [this] { print(); });
    connect(m_nav, &RecordNavigator::moveTo, this, [this](int where) {
        guarded([&] {
            if (where == 0)
                showFirst();
            else if (where == 3)
                showLast();
            else
                setCurrentRow(where == 1 ? currentRow() - 1 : currentRow() + 1);
        });
        entryStateChanged();
    });
    connect(m_nav, &RecordNavigator::refresh, this, [this] { entry().refresh(); });
}

QLineEdit *Tmobile_service::lineBox(const QString &column, int maxLength, bool readOnly)
{
    auto *e = new QLineEdit(this);
    e->setObjectName(column);
    if (maxLength > 0)
        setTypingLimit(e, maxLength);
    e->setReadOnly(readOnly);
    m_boxes.insert(column, e);
    return e;
}

void Tmobile_service::buildMainPage(QWidget *page)
{
    auto *v = new QVBoxLayout(page);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(3);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    auto caption = [&](const QString &text, QWidget *buddy, int row, int column) {
        auto *l = new QLabel(text, page);
        l->setBuddy(buddy);
        grid->addWidget(l, row, column);
        return l;
    };

    // The supplier: only the code is typed, the rest comes from the register.
    QLineEdit *code = lineBox(QStringLiteral("CUST_NO"), 5);
    code->setFixedWidth(90);
    caption(QStringLiteral("รหัสผู้ขาย"), code, 0, 0);
    grid->addWidget(code, 0, 1);
    QLineEdit *name = lineBox(QStringLiteral("CUST_NAME"), 0, true);
    caption(QStringLiteral("ชื่อผู้ขาย"), name, 1, 0);
    grid->addWidget(name, 1, 1, 1, 3);
    QLineEdit *add1 = lineBox(QStringLiteral("CUST_ADD1"), 0, true);
    QLineEdit *add2 = lineBox(QStringLiteral("CUST_ADD2"), 0, true);
    caption(QStringLiteral("ที่อยู่"), add1, 2, 0);
    grid->addWidget(add1, 2, 1, 1, 3);
    grid->addWidget(add2, 3, 1, 1, 3);
    QLineEdit *province = lineBox(QStringLiteral("CUST_ADD4"), 0, true);
    QLineEdit *zip = lineBox(QStringLiteral("CUST_ZIP"), 0, true);
    caption(QStringLiteral("จังหวัด"), province, 4, 0);
    grid->addWidget(province, 4, 1);
    caption(QStringLiteral("รหัสไปรษณีย์"), zip, 4, 2);
    grid->addWidget(zip, 4, 3);
    QLineEdit *tel = lineBox(QStringLiteral("CUST_TEL"), 0, true);
    QLineEdit *fax = lineBox(QStringLiteral("CUST_FAX"), 0, true);
    caption(QStringLiteral("โทร."), tel, 5, 0);
    grid->addWidget(tel, 5, 1);
    caption(QStringLiteral("โทร. / Fax"), fax, 5, 2);
    grid->addWidget(fax, 5, 3);

    // The picture beside the supplier opens the help page.
    m_picture = new QLabel(page);
    m_picture->setObjectName(QStringLiteral("picture"));
    m_picture->setFixedSize(170, 80);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setFrameShape(QFrame::StyledPanel);
    m_picture->setCursor(Qt::PointingHandCursor);
    m_picture->installEventFilter(this);
    grid->addWidget(m_picture, 0, 4, 3, 1, Qt::AlignCenter);

    // The document.
    QLineEdit *number = lineBox(QStringLiteral("INV_NO"), 0, true);
    caption(QStringLiteral("ใบสำคัญเลขที่"), number, 0, 5);
    grid->addWidget(number, 0, 6);
    auto *date = new DateBox(this);
    date->setObjectName(QStringLiteral("INV_DATE"));
    m_boxes.insert(date->objectName(), date);
    caption(QStringLiteral("วันที่"), date, 1, 5);
    grid->addWidget(date, 1, 6);
    m_term = new QComboBox(page);
    m_term->setObjectName(QStringLiteral("CUST_CRE"));
    m_term->setEditable(true);
    m_term->addItems(TermLists::creditTerms());
    m_term->addItem(QString());
    m_boxes.insert(QStringLiteral("CUST_CRE"), m_term);
    caption(QStringLiteral("การชำระเงิน"), m_term, 2, 5);
    grid->addWidget(m_term, 2, 6);
    // Worked out from the date and the term; the stored due date is always the worked-out one.
    QLineEdit *due = lineBox(QStringLiteral("DUE_DATE"), 0, true);
    caption(QStringLiteral("วันครบชำระ"), due, 3, 5);
    grid->addWidget(due, 3, 6);
    m_staff = new QComboBox(page);
    m_staff->setObjectName(QStringLiteral("SALE_NAME"));
    m_boxes.insert(QStringLiteral("SALE_NAME"), m_staff);
    caption(QStringLiteral("พนักงาน"), m_staff, 4, 5);
    grid->addWidget(m_staff, 4, 6);
    QLineEdit *ref = lineBox(QStringLiteral("REF_ORDER"), 20);
    caption(QStringLiteral("อ้างถึง"), ref, 5, 5);
    grid->addWidget(ref, 5, 6);
    m_discount = lineBox(QStringLiteral("CUST_DISC"), 6);
    m_discount->setFixedWidth(60);
    m_discount->setAlignment(Qt::AlignRight);
    m_discountCaption = caption(QStringLiteral("ส่วนลดรวม %"), m_discount, 6, 5);
    grid->addWidget(m_discount, 6, 6, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(6, 1);
    v->addLayout(grid);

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
    m_panel->hide();
    QTableView *lines = makeLinesGrid(page);
    lines->setMinimumHeight(110);
    v->addWidget(lines, 1);

    // Totals.
    auto *totals = new QHBoxLayout;
    totals->setSpacing(4);
    totals->addStretch();
    auto amount = [&](const QString &text, const QString &objectName, QLabel **captionOut, QLabel **bahtOut) {
        auto *c = new QLabel(text, page);
        auto *value = new QLabel(page);
        value->setObjectName(objectName);
        value->setMinimumWidth(100);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setFrameShape(QFrame::StyledPanel);
        auto *baht = new QLabel(QStringLiteral("บาท"), page);
        totals->addWidget(c);
        totals->addWidget(value);
        totals->addWidget(baht);
        totals->addSpacing(6);
        if (captionOut)
            *captionOut = c;
        if (bahtOut)
            *bahtOut = baht;
        return value;
    };
    m_discountAmount = amount(QStringLiteral("ส่วนลดรวม"), QStringLiteral("discountAmount"), &m_discountAmountCaption,
                              &m_discountBaht);
    m_sum = amount(QStringLiteral("มูลค่าก่อนรวมภาษี"), QStringLiteral("sumAmount"), nullptr, nullptr);
    m_tax = amount(QStringLiteral("ภาษี"), QStringLiteral("taxAmount"), &m_taxCaption, &m_taxBaht);
    m_total = amount(QStringLiteral("รวม"), QStringLiteral("totalAmount"), nullptr, nullptr);
    v->addLayout(totals);

    for (const QString &c : {QStringLiteral("CUST_NO"), QStringLiteral("INV_DATE"), QStringLiteral("CUST_CRE"),
                             QStringLiteral("SALE_NAME"), QStringLiteral("REF_ORDER"), QStringLiteral("CUST_DISC")})
        entry().addBox(m_boxes.value(c));

    m_enter->addChain({m_boxes.value(QStringLiteral("INV_DATE")), m_term, m_staff, ref, m_discount});
    m_enter->setHandler(code, [this] { supplierCodeEnter(); });
    connect(m_discount, &QLineEdit::textEdited, this, [this] { showAmounts(); });
    connect(m_term, &QComboBox::activated, this, [this] { termChosen(); });
    connect(m_staff, &QComboBox::activated, this, [this] { staffChosen(); });
    m_boxes.value(QStringLiteral("INV_DATE"))->installEventFilter(this);
}

// ---- boxes ----------------------------------------------------------------------------------

int Tmobile_service::page() const { return m_pages->currentIndex(); }
QWidget *Tmobile_service::box(const QString &column) const { return m_boxes.value(column.toUpper()); }
QString Tmobile_service::discountText() const { return m_discountAmount->text(); }
QString Tmobile_service::sumText() const { return m_sum->text(); }
QString Tmobile_service::taxText() const { return m_tax->text(); }
QString Tmobile_service::totalText() const { return m_total->text(); }
bool Tmobile_service::taxShown() const { return !m_tax->isHidden(); }
bool Tmobile_service::discountShown() const { return !m_discount->isHidden(); }
QPushButton *Tmobile_service::button(const QString &objectName) const { return findChild<QPushButton *>(objectName); }

QString Tmobile_service::markerColour() const
{
    return mode() == Mode::Add ? QStringLiteral("blue") : mode() == Mode::Edit ? QStringLiteral("green")
                                                                               : QStringLiteral("yellow");
}

QString Tmobile_service::boxText(const QString &column) const
{
    return EntryLifecycle::boxText(box(column));
}

void Tmobile_service::setBoxText(const QString &column, const QString &text)
{
    QWidget *w = box(column);
    if (auto *e = qobject_cast<QLineEdit *>(w))
        setStoredText(e, text);
    else if (auto *c = qobject_cast<QComboBox *>(w)) {
        const int i = c->findText(text);
        if (c->isEditable())
            c->setCurrentText(text);
        else
            c->setCurrentIndex(i);
    }
}

bool Tmobile_service::isWritable(const QString &column) const
{
    QWidget *w = box(column);
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return !e->isReadOnly() && e->isEnabled();
    return w && w->isEnabled();
}

void Tmobile_service::clearBoxes()
{
    for (auto it = m_boxes.constBegin(); it != m_boxes.constEnd(); ++it)
        setBoxText(it.key(), QString());
    m_discount->setText(QStringLiteral("0"));
}
