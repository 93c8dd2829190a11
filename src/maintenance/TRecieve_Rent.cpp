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
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kDeleteDeclined = QStringLiteral("ไม่ดำเนินการลบข้อมูล ...");
const QString kDeleted = QStringLiteral("ข้อมูลถูกลบแล้ว  ...");
const QString kDeleteFailed = QStringLiteral("ไม่สามารถบันทึกข้อมูล ขณะนี้ได้ อาจเกิดจาก User อื่นกำลัง Lock ข้อมูล อยู่ ");

const char *const kDateColumns[] = {"SERV_DATE", "EVAL_DATE", "FINI_DATE", "RECV_DATE"};

QString col(const char *c)
{
    return QString::fromLatin1(c);
}

} // namespace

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
    buildToolbar(m_toolbar);
    outer->addWidget(m_toolbar);

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("pages"));
    for (int i = 0; i <= RegistrationPage; ++i)
        m_pages->addWidget(new QWidget(m_pages));
    buildMainPage(m_pages->widget(MainPage));
    buildVehiclePage(m_pages->widget(VehiclePage));
    buildOwnerPage(m_pages->widget(OwnerPage));
    buildJobSearchPage(m_pages->widget(JobSearchPage));
    buildRegistrationPage(m_pages->widget(RegistrationPage));
    outer->addWidget(m_pages, 1);
    buildEnterOrder();

    EntryTexts texts;
    texts.deleteDeclined = kDeleteDeclined;
    texts.deleted = kDeleted;
    DbErrorTexts deleteErrors;
    deleteErrors.failure = kDeleteFailed;
    deleteErrors.lock = kDeleteFailed;
    texts.deleteErrors = deleteErrors;
    entry().setTexts(texts);
    entry().addNumberBox(m_discount, QStringLiteral("ส่วนลดรวม %"));

    // Larger than the old form's 780 x 503: Thai in Loma needs the room.
    setFixedSize(900, 610);
    m_built = true;
}

TRecieve_Rent::~TRecieve_Rent() = default;

// ---- building -------------------------------------------------------------------------------

void TRecieve_Rent::buildToolbar(QWidget *bar)
{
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
    m_nav = new RecordNavigator(this);
    m_nav->setEndsShown(false);
    m_nav->addRefresh();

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
    for (QPushButton *b : bar->findChildren<QPushButton *>())
        b->setMinimumWidth(0);

    connect(mechanic, &QPushButton::clicked, this, [this] { changeMechanic(); });
    connect(parts, &QPushButton::clicked, this, [this] { openParts(); });
    connect(finish, &QPushButton::clicked, this, [this] { finishJob(); });
    connect(giveBack, &QPushButton::clicked, this, [this] { returnJob(); });
    connect(receipt, &QPushButton::clicked, this, [this] { printReceipt(); });
    connect(note, &QPushButton::clicked, this, [this] { printReturnNote(); });
    connect(m_nav, &RecordNavigator::moveTo, this, [this](int where) {
        guarded([&] { setCurrentRow(where == 1 ? currentRow() - 1 : currentRow() + 1); });
    });
    connect(m_nav, &RecordNavigator::refresh, this, [this] { entry().refresh(); });
}

QLineEdit *TRecieve_Rent::lineBox(const QString &column, int maxLength)
{
    auto *e = new QLineEdit(this);
    e->setObjectName(column);
    if (maxLength > 0)
        setTypingLimit(e, maxLength);
    m_boxes.insert(column, e);
    return e;
}

void TRecieve_Rent::buildMainPage(QWidget *page)
{
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    auto caption = [&](const QString &column, const QString &text, QWidget *buddy, int row, int column0) {
        auto *l = new QLabel(text, page);
        l->setBuddy(buddy);
        m_captions.insert(column, l);
        grid->addWidget(l, row, column0);
        return l;
    };

    // Dates on the left, the job's number, mechanic, payment and due date on the right.
    const QStringList dateCaptions = {QStringLiteral("วันที่รับซ่อม"), QStringLiteral("วันนัดรับสินค้าคืน"),
                                      QStringLiteral(" วันที่ซ่อมเสร็จ"), QStringLiteral("วันคืนสินค้า")};
    for (int i = 0; i < 4; ++i) {
        auto *e = new DateBox(this);
        e->setObjectName(col(kDateColumns[i]));
        m_boxes.insert(e->objectName(), e);
        if (i == 1)
            e->setToolTip(QStringLiteral("รูปแบบ 31/01/2545"));
        e->setFixedWidth(90);
        caption(col(kDateColumns[i]), dateCaptions.at(i), e, i, 0);
        grid->addWidget(e, i, 1);
    }

    QLineEdit *number = lineBox(QStringLiteral("SERV_NO"));
    number->setReadOnly(true);
    m_jobSearch = new QPushButton(QStringLiteral("?"), page);
    m_jobSearch->setObjectName(QStringLiteral("jobSearchButton"));
    m_jobSearch->setToolTip(QStringLiteral("ค้นหา"));
    m_jobSearch->setFixedWidth(26);
    connect(m_jobSearch, &QPushButton::clicked, this, [this] { openJobSearch(); });
    auto *numberLine = new QHBoxLayout;
    numberLine->addWidget(number);
    numberLine->addWidget(m_jobSearch);
    caption(QStringLiteral("SERV_NO"), QStringLiteral("เลขที่"), number, 0, 2);
    grid->addLayout(numberLine, 0, 3);

    m_mechanic = new QComboBox(page);
    m_mechanic->setObjectName(QStringLiteral("MAKER_NAME"));
    m_mechanic->setEditable(true);
    m_boxes.insert(QStringLiteral("MAKER_NAME"), m_mechanic);
    m_refill = new QPushButton(QStringLiteral("R"), page);
    m_refill->setObjectName(QStringLiteral("refillButton"));
    m_refill->setFixedWidth(26);
    connect(m_refill, &QPushButton::clicked, this, [this] { refillMechanics(); });
    auto *mechanicLine = new QHBoxLayout;
    mechanicLine->addWidget(m_mechanic, 1);
    mechanicLine->addWidget(m_refill);
    caption(QStringLiteral("MAKER_NAME"), QStringLiteral("ชื่อช่าง"), m_mechanic, 1, 2);
    grid->addLayout(mechanicLine, 1, 3);

    m_term = new QComboBox(page);
    m_term->setObjectName(QStringLiteral("CUST_CRE"));
    m_term->setEditable(true);
    m_term->addItems(TermLists::creditTerms());
    m_boxes.insert(QStringLiteral("CUST_CRE"), m_term);
    caption(QStringLiteral("CUST_CRE"), QStringLiteral("การชำระเงิน"), m_term, 2, 2);
    grid->addWidget(m_term, 2, 3);

    QLineEdit *due = lineBox(QStringLiteral("DUE_DATE"));
    due->setReadOnly(true);
    caption(QStringLiteral("DUE_DATE"), QStringLiteral("วันครบชำระ"), due, 3, 2);
    grid->addWidget(due, 3, 3);

    // The vehicle.
    QLineEdit *reg = lineBox(QStringLiteral("SER_NO1"), 15);
    m_pick = new QPushButton(QStringLiteral("..."), page);
    m_pick->setObjectName(QStringLiteral("pickerButton"));
    m_pick->setFixedWidth(26);
    connect(m_pick, &QPushButton::clicked, this, [this] { pickerButton(); });
    auto *regLine = new QHBoxLayout;
    regLine->addWidget(reg);
    regLine->addWidget(m_pick);
    caption(QStringLiteral("SER_NO1"), QStringLiteral("ทะเบียนพาหนะ"), reg, 4, 0);
    grid->addLayout(regLine, 4, 1);
    QLineEdit *vehicleName = lineBox(QStringLiteral("PRO_NAME"));
    vehicleName->setReadOnly(true);
    caption(QStringLiteral("PRO_NAME"), QStringLiteral("ชื่อพาหนะ"), vehicleName, 4, 2);
    grid->addWidget(vehicleName, 4, 3);

    // Brand, model and colour: filled by the vehicle picker only.
    QLineEdit *brand = lineBox(QStringLiteral("BRAND"));
    QLineEdit *model = lineBox(QStringLiteral("MODEL"));
    QLineEdit *colour = lineBox(QStringLiteral("COLOR"));
    for (QLineEdit *e : {brand, model, colour})
        e->setReadOnly(true);
    caption(QStringLiteral("BRAND"), QStringLiteral("ยี่ห้อ"), brand, 5, 0);
    grid->addWidget(brand, 5, 1);
    caption(QStringLiteral("MODEL"), QStringLiteral("รุ่น"), model, 5, 2);
    auto *looks = new QHBoxLayout;
    looks->addWidget(model, 3);
    looks->addSpacing(6);
    auto *colourCaption = new QLabel(QStringLiteral("สี"), page);
    colourCaption->setBuddy(colour);
    m_captions.insert(QStringLiteral("COLOR"), colourCaption);
    looks->addWidget(colourCaption);
    // The vowel of "สี" reaches past the letter's advance: room for it before the box.
    looks->addSpacing(4);
    looks->addWidget(colour, 2);
    grid->addLayout(looks, 5, 3);

    // The owner: code and name are the job's own; address and telephone are shown from the
    // register and never saved with the job.
    QLineEdit *custNo = lineBox(QStringLiteral("CUST_NO"), 10);
    custNo->setFixedWidth(90);
    caption(QStringLiteral("CUST_NO"), QStringLiteral("รหัสผู้ครอบครอง"), custNo, 6, 0);
    grid->addWidget(custNo, 6, 1);
    QLineEdit *custName = lineBox(QStringLiteral("CUST_NAME"), 80);
    caption(QStringLiteral("CUST_NAME"), QStringLiteral("ชื่อผู้ครอบครอง"), custName, 6, 2);
    grid->addWidget(custName, 6, 3);
    QLineEdit *add1 = lineBox(QStringLiteral("CUST_ADD1"));
    QLineEdit *add2 = lineBox(QStringLiteral("CUST_ADD2"));
    caption(QStringLiteral("CUST_ADD1"), QStringLiteral("ที่อยู่"), add1, 7, 0);
    grid->addWidget(add1, 7, 1, 1, 3);
    grid->addWidget(add2, 8, 1, 1, 3);
    QLineEdit *province = lineBox(QStringLiteral("CUST_ADD4"));
    QLineEdit *tel = lineBox(QStringLiteral("CUST_TEL"));
    caption(QStringLiteral("CUST_ADD4"), QStringLiteral("จังหวัด"), province, 9, 0);
    grid->addWidget(province, 9, 1);
    caption(QStringLiteral("CUST_TEL"), QStringLiteral("โทร"), tel, 9, 2);
    grid->addWidget(tel, 9, 3);

    QLineEdit *condition = lineBox(QStringLiteral("STATUS"), 100);
    caption(QStringLiteral("STATUS"), QStringLiteral("สภาพ"), condition, 10, 0);
    grid->addWidget(condition, 10, 1, 1, 3);
    QLineEdit *damage = lineBox(QStringLiteral("DAMAGE"), 100);
    caption(QStringLiteral("DAMAGE"), QStringLiteral("รับแจ้ง"), damage, 11, 0);
    grid->addWidget(damage, 11, 1, 1, 3);

    // Right: the picture, the two memos and the status.
    auto *right = new QGridLayout;
    right->setVerticalSpacing(2);
    m_picture = new QLabel(page);
    m_picture->setObjectName(QStringLiteral("picture"));
    m_picture->setFixedSize(200, 90);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setFrameShape(QFrame::StyledPanel);
    right->addWidget(m_picture, 0, 0, 1, 2, Qt::AlignCenter);
    const QStringList memoColumns = {QStringLiteral("REM2"), QStringLiteral("REM")};
    const QStringList memoCaptions = {QStringLiteral("ซ่อมจริง"), QStringLiteral("หมายเหตุ")};
    for (int i = 0; i < 2; ++i) {
        auto *memo = new QPlainTextEdit(page);
        memo->setObjectName(memoColumns.at(i));
        memo->setTabChangesFocus(true);
        memo->setFixedHeight(64);
        m_boxes.insert(memoColumns.at(i), memo);
        auto *l = new QLabel(memoCaptions.at(i), page);
        l->setBuddy(memo);
        m_captions.insert(memoColumns.at(i), l);
        right->addWidget(l, 1 + 2 * i, 0, 1, 2);
        right->addWidget(memo, 2 + 2 * i, 0, 1, 2);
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
    grid->addLayout(right, 0, 4, 12, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnMinimumWidth(4, 230);

    QTableView *lines = makeLinesGrid(page);
    grid->addWidget(lines, 12, 0, 1, 5);
    grid->setRowStretch(12, 1);

    // Totals: the line total, the discount (flat rate) or the tax (VAT), the amount payable.
    auto *totals = new QHBoxLayout;
    totals->setSpacing(6);
    auto *partsList = new QPushButton(QStringLiteral("พิมพ์อะไหล่"), page);
    partsList->setObjectName(QStringLiteral("partsListButton"));
    connect(partsList, &QPushButton::clicked, this, [this] { printPartsList(); });
    entry().addBrowseWidget(partsList);
    totals->addWidget(partsList);
    totals->addStretch();
    auto amount = [&](const QString &text, const QString &name, QLabel **caption) {
        auto *c = new QLabel(text, page);
        auto *v = new QLabel(page);
        v->setObjectName(name);
        v->setMinimumWidth(90);
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        v->setFrameShape(QFrame::StyledPanel);
        totals->addWidget(c);
        totals->addWidget(v);
        if (caption)
            *caption = c;
        return v;
    };
    m_sum = amount(QStringLiteral("รวม"), QStringLiteral("sumAmount"), nullptr);
    m_discountCaption = new QLabel(QStringLiteral("ส่วนลดรวม %"), page);
    m_discount = new QLineEdit(page);
    m_discount->setObjectName(QStringLiteral("DISCOUNT"));
    m_discount->setFixedWidth(50);
    m_discount->setAlignment(Qt::AlignRight);
    m_discountCaption->setBuddy(m_discount);
    m_boxes.insert(QStringLiteral("DISCOUNT"), m_discount);
    totals->addWidget(m_discountCaption);
    totals->addWidget(m_discount);
    m_tax = amount(QStringLiteral("ภาษี"), QStringLiteral("taxAmount"), &m_taxCaption);
    m_total = amount(QStringLiteral("รวมเงิน"), QStringLiteral("totalAmount"), nullptr);
    grid->addLayout(totals, 13, 0, 1, 5);

    // What the lifecycle switches: the boxes a whole edit may change, the widgets of either state.
    for (const QString &c : {QStringLiteral("SERV_DATE"), QStringLiteral("EVAL_DATE"), QStringLiteral("FINI_DATE"),
                             QStringLiteral("RECV_DATE"), QStringLiteral("SER_NO1"), QStringLiteral("CUST_NO"),
                             QStringLiteral("CUST_NAME"), QStringLiteral("CUST_ADD1"), QStringLiteral("CUST_ADD2"),
                             QStringLiteral("CUST_ADD4"), QStringLiteral("CUST_TEL"), QStringLiteral("STATUS"),
                             QStringLiteral("DAMAGE"), QStringLiteral("REM"), QStringLiteral("REM2"),
                             QStringLiteral("MAKER_NAME"), QStringLiteral("CUST_CRE"), QStringLiteral("DISCOUNT")})
        entry().addBox(m_boxes.value(c));
    entry().addBox(m_statusBox);
    entry().addEntryWidget(m_refill);
    entry().addBrowseWidget(m_jobSearch);

    connect(m_discount, &QLineEdit::textEdited, this, [this] { showAmounts(); });
    connect(m_term, &QComboBox::activated, this, [this] { workOutDueDate(false); });
    connect(m_mechanic, &QComboBox::activated, this, [this] { m_boxes.value(QStringLiteral("CUST_NO"))->setFocus(); });
}

void TRecieve_Rent::buildEnterOrder()
{
    auto w = [this](const char *c) { return m_boxes.value(col(c)); };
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
    m_enter->setHandler(w("RECV_DATE"), [this] { workOutDueDate(true); });
    m_enter->setHandler(w("CUST_CRE"), [this] { workOutDueDate(false); });
    m_boxes.value(QStringLiteral("RECV_DATE"))->installEventFilter(this);
}

// ---- boxes ----------------------------------------------------------------------------------

int TRecieve_Rent::page() const { return m_pages->currentIndex(); }
QWidget *TRecieve_Rent::box(const QString &column) const { return m_boxes.value(column.toUpper()); }
QLabel *TRecieve_Rent::captionOf(const QString &column) const { return m_captions.value(column.toUpper()); }
int TRecieve_Rent::status() const { return m_status->checkedId() < 0 ? 0 : m_status->checkedId(); }
QString TRecieve_Rent::sumText() const { return m_sum->text(); }
QString TRecieve_Rent::taxText() const { return m_tax->text(); }
QString TRecieve_Rent::totalText() const { return m_total->text(); }
bool TRecieve_Rent::taxShown() const { return !m_tax->isHidden(); }
bool TRecieve_Rent::discountShown() const { return !m_discount->isHidden(); }
QPushButton *TRecieve_Rent::button(const QString &objectName) const { return findChild<QPushButton *>(objectName); }

void TRecieve_Rent::setStatus(int process)
{
    if (QAbstractButton *b = m_status->button(qBound(0, process, 2)))
        b->setChecked(true);
}

QString TRecieve_Rent::boxText(const QString &column) const
{
    return EntryLifecycle::boxText(box(column));
}

void TRecieve_Rent::setBoxText(const QString &column, const QString &text)
{
    QWidget *w = box(column);
    if (auto *e = qobject_cast<QLineEdit *>(w))
        setStoredText(e, text);
    else if (auto *c = qobject_cast<QComboBox *>(w))
        c->setCurrentText(text);
    else if (auto *p = qobject_cast<QPlainTextEdit *>(w))
        p->setPlainText(text);
}

bool TRecieve_Rent::isWritable(const QString &column) const
{
    QWidget *w = box(column);
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return !e->isReadOnly() && e->isEnabled();
    if (auto *p = qobject_cast<QPlainTextEdit *>(w))
        return !p->isReadOnly() && p->isEnabled();
    return w && w->isEnabled();
}

void TRecieve_Rent::clearBoxes()
{
    for (auto it = m_boxes.constBegin(); it != m_boxes.constEnd(); ++it)
        if (it.key() != QLatin1String("MAKER_NAME") && it.key() != QLatin1String("CUST_CRE"))
            setBoxText(it.key(), QString());
    m_mechanic->setCurrentText(QString());
    m_term->setCurrentText(QString());
    m_discount->setText(QStringLiteral("0"));
    setStatus(0);
}

