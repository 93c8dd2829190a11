#include "stock/Tfind_product_code.h"

#include "core/NumberFormat.h"
#include "report/ReportPreview.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {
struct Choice
{
    QString text;
    QString label;
};

const Choice choices[] = {
    {QStringLiteral("1. ชื่อ"), QStringLiteral("ชื่อสินค้า ที่ต้องการค้นหา")},
    {QStringLiteral("2. ส่วนของชื่อ"), QStringLiteral("ส่วนหนึ่งของชื่อสินค้า ที่ต้องการค้นหา")},
    {QStringLiteral("3. รหัส"), QStringLiteral("รหัสสินค้า ที่ต้องการค้นหา")},
    {QStringLiteral("4. ส่วนของรหัส"), QStringLiteral("ส่วนหนึ่งของรหัสสินค้า ที่ต้องการค้นหา")},
    {QStringLiteral("5. กลุ่ม"), QStringLiteral("กลุ่มสินค้า ที่ต้องการค้นหา")},
    {QStringLiteral("6. ทั้งหมด"), QStringLiteral("สินค้าทั้งหมด")},
};

// Grid columns, in the order of the listing's statement.
enum Column { ColCode, ColName, ColOnHand, ColUnit, ColBuyPrice, ColSellPrice, ColGroup, ColLastBuy, ColLastSale };

// The quantity on hand as the printed list shows it. Sums of fractional quantities leave
// binary noise (0.1 + 0.2 - 0.3) that the plain display would show as "5.55112e-17".
class QuantityDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QString displayText(const QVariant &value, const QLocale &) const override
    {
        return value.isNull() ? QString() : formatNumber(value.toDouble(), QStringLiteral("###,###,##0.00"));
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }
};
} // namespace

Tfind_product_code::Tfind_product_code(QWidget *parent)
    : DataWindow(QStringLiteral("d_find_product"), QStringLiteral(" ทะเบียนสินค้า"), parent)
{
    setObjectName(QStringLiteral("Tfind_product_code"));
    setFixedPosition(15, 5);

    auto *searchBox = new QGroupBox(QStringLiteral(" ค้นหาโดย "), this);
    searchBox->setObjectName(QStringLiteral("searchGroup"));
    auto *searchLayout = new QGridLayout(searchBox);
    m_searches = new QButtonGroup(this);
    for (int i = 0; i < 6; ++i) {
        auto *r = new QRadioButton(choices[i].text, searchBox);
        r->setObjectName(QStringLiteral("searchRadio%1").arg(i + 1));
        m_searches->addButton(r, i);
        searchLayout->addWidget(r, i % 3, i / 3);
    }
    connect(m_searches, &QButtonGroup::idClicked, this, &Tfind_product_code::searchChosen);

    m_boxLabel = new QLabel(choices[0].label, this);
    m_boxLabel->setObjectName(QStringLiteral("searchLabel"));
    m_box = new QLineEdit(this);
    m_box->setObjectName(QStringLiteral("searchEdit"));
    m_boxLabel->setBuddy(m_box);
    // The box stays in place whichever label the choice puts before it.
    int labelWidth = 0;
    for (const Choice &c : choices)
        labelWidth = std::max(labelWidth, m_boxLabel->fontMetrics().horizontalAdvance(c.label));
    m_boxLabel->setMinimumWidth(labelWidth + 8);
    connect(m_box, &QLineEdit::returnPressed, this, [this] { guarded([this] { runSearch(); }); });

    auto *orderBox = new QGroupBox(QStringLiteral(" จัด เรียงโดย  "), this);
    orderBox->setObjectName(QStringLiteral("orderGroup"));
    m_byName = new QRadioButton(QStringLiteral("ชื่อ"), orderBox);
    m_byName->setObjectName(QStringLiteral("byNameRadio"));
    m_byCode = new QRadioButton(QStringLiteral("รหัส"), orderBox);
    m_byCode->setObjectName(QStringLiteral("byCodeRadio"));
    m_byName->setChecked(true);
    auto *orderLayout = new QVBoxLayout(orderBox);
    orderLayout->addWidget(m_byName);
    orderLayout->addWidget(m_byCode);
    for (QRadioButton *r : {m_byName, m_byCode})
        connect(r, &QRadioButton::clicked, this, [this] { guarded([this] { runSearch(); }); });

    m_printButton = new QPushButton(QStringLiteral("พิมพ์"), this);
    m_printButton->setObjectName(QStringLiteral("printButton"));
    m_closeButton = new QPushButton(QStringLiteral("เลิก"), this);
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    connect(m_printButton, &QPushButton::clicked, this, &Tfind_product_code::printList);
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);

    m_model = new QSqlQueryModel(this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("partsGrid"));
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->verticalHeader()->hide();
    m_grid->setItemDelegateForColumn(ColOnHand, new QuantityDelegate(m_grid));
    connect(m_grid, &QTableView::clicked, this, &Tfind_product_code::cellClicked);
    connect(m_grid, &QTableView::doubleClicked, this, &Tfind_product_code::rowDoubleClicked);

    auto *top = new QHBoxLayout;
    top->addWidget(searchBox, 1);
    top->addWidget(orderBox);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_printButton);
    buttons->addWidget(m_closeButton);
    buttons->addStretch();
    top->addLayout(buttons);
    auto *boxRow = new QHBoxLayout;
    boxRow->addWidget(m_boxLabel);
    boxRow->addWidget(m_box, 1);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addLayout(boxRow);
    lay->addWidget(m_grid, 1);
    resize(760, 520);
}

void Tfind_product_code::firstShow()
{
    m_searches->button(0)->setChecked(true);
    m_boxLabel->setText(choices[0].label);
    m_printButton->setEnabled(false);
    m_box->setFocus();
}

StockReports::PartSearch Tfind_product_code::currentSearch() const
{
    const int id = m_searches->checkedId();
    return StockReports::PartSearch(id < 0 ? 0 : id);
}

void Tfind_product_code::runSearch()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore
    {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    const StockReports::PartSearch search = currentSearch();
    conn().fillModel(m_model, StockReports::partSearchSql(search, m_byName->isChecked()),
                     {{QStringLiteral("mspr_no"), StockReports::partSearchValue(search, m_box->text())}});
    const QString titles[] = {QStringLiteral("รหัส / อะไหล่"), QStringLiteral("ชื่อ / อะไหล่"),
                              QStringLiteral("จำนวนคงเหลือ"),  QStringLiteral("หน่วยนับ"),
                              QStringLiteral("ราคาทุน"),        QStringLiteral("ราคาขาย"),
                              QStringLiteral("กลุ่ม"),          QStringLiteral("ซื้อครั้งสุดท้าย"),
                              QStringLiteral("ขายครั้งสุดท้าย")};
    for (int c = 0; c < 9 && c < m_model->columnCount(); ++c)
        m_model->setHeaderData(c, Qt::Horizontal, titles[c]);
    m_model->setHeaderData(ColCode, Qt::Horizontal, int(Qt::AlignCenter), Qt::TextAlignmentRole);
    for (int c : {ColBuyPrice, ColSellPrice, ColLastBuy, ColLastSale})
        m_grid->setColumnHidden(c, true);
    // Room for a whole thirteen-digit code.
    m_grid->setColumnWidth(ColCode, m_grid->fontMetrics().horizontalAdvance(QStringLiteral("8888888888888")) + 16);
    m_grid->setColumnWidth(ColName, 300);
    setWindowTitle(QStringLiteral(" ค้นหา่ "));
}

void Tfind_product_code::searchChosen(int id)
{
    m_boxLabel->setText(choices[id].label);
    m_printButton->setEnabled(true);
    guarded([this] { runSearch(); });
    m_box->setFocus();
}

void Tfind_product_code::cellClicked(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    const int column = index.column() == ColName || index.column() == ColGroup ? index.column() : ColCode;
    m_box->setText(m_model->index(index.row(), column).data().toString());
    m_box->setFocus();
}

void Tfind_product_code::rowDoubleClicked(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    m_box->setText(m_model->index(index.row(), ColName).data().toString());
    guarded([this] { runSearch(); });
}

void Tfind_product_code::printList()
{
    QVector<QSqlRecord> records;
    records.reserve(m_model->rowCount());
    for (int i = 0; i < m_model->rowCount(); ++i)
        records.push_back(m_model->record(i));
    ReportPreview::showModal(StockReports::partsListReport(Report::rowsFromRecords(records)), this);
    m_box->setFocus();
}
