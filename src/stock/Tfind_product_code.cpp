/*
 * Builds the parts listing window on ReportWindow: six search radio buttons, a label and box for
 * the typed value, and a grid whose quantity column is drawn by QuantityDelegate. Choosing a
 * search, pressing Enter in the box or double-clicking a row calls process(), which runs the
 * statement from composeQuery; processed() then sets the grid's header alignment and column
 * widths. A radio's id is its index into choices and is cast straight to StockReports::PartSearch,
 * so choices, the ids and that enum must keep the same order.
 */
#include "stock/Tfind_product_code.h"

#include "core/NumberFormat.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QStyledItemDelegate>
#include <QTableView>

#include <algorithm>

namespace {
struct Choice
{
    QString text;
    QString label;
};

// Index i is both the radio's id and its PartSearch value. text is the radio caption and label is
// the text shown before the box.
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
        // A null quantity shows as empty rather than as zero.
        return value.isNull() ? QString() : formatNumber(value.toDouble(), QStringLiteral("###,###,##0.00"));
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Set after the base has filled the option, so the right alignment is not overwritten.
        option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }
};

ReportWindowDescription describe()
{
    ReportWindowDescription d;
    d.className = QStringLiteral("Tfind_product_code");
    d.logicalName = QStringLiteral("d_find_product");
    d.caption = QStringLiteral(" ทะเบียนสินค้า");
    d.position = QPoint(15, 5);
    d.sortTitle = QStringLiteral(" จัด เรียงโดย  ");
    d.sortChoices = {QStringLiteral("ชื่อ"), QStringLiteral("รหัส")};
    d.process.text.clear();
    d.prints = {{QStringLiteral("printButton"), QStringLiteral("พิมพ์")}};
    d.criteriaStretch = true;
    d.gridName = QStringLiteral("partsGrid");
    // The prices and the last dates are read but not shown.
    d.gridColumns = {{QStringLiteral("pro_no"), QStringLiteral("รหัส / อะไหล่")},
                     {QStringLiteral("pro_name"), QStringLiteral("ชื่อ / อะไหล่")},
                     {QStringLiteral("on_hand"), QStringLiteral("จำนวนคงเหลือ")},
                     {QStringLiteral("pro_unit"), QStringLiteral("หน่วยนับ")},
                     {QStringLiteral("pro_group"), QStringLiteral("กลุ่ม")}};
    return d;
}
} // namespace

Tfind_product_code::Tfind_product_code(QWidget *parent) : ReportWindow(describe(), parent)
{
    sortButton(0)->setObjectName(QStringLiteral("byNameRadio"));
    sortButton(1)->setObjectName(QStringLiteral("byCodeRadio"));

    auto *searchBox = new QGroupBox(QStringLiteral(" ค้นหาโดย "), this);
    searchBox->setObjectName(QStringLiteral("searchGroup"));
    auto *searchLayout = new QGridLayout(searchBox);
    m_searches = new QButtonGroup(this);
    // The buttons fill column by column: i % 3 is the row and i / 3 the column, so choices 1-3 sit
    // in the first column and 4-6 in the second.
    for (int i = 0; i < 6; ++i) {
        auto *r = new QRadioButton(choices[i].text, searchBox);
        r->setObjectName(QStringLiteral("searchRadio%1").arg(i + 1));
        m_searches->addButton(r, i);
        searchLayout->addWidget(r, i % 3, i / 3);
    }
    // idClicked passes the button id, which searchChosen uses to index choices.
    connect(m_searches, &QButtonGroup::idClicked, this, &Tfind_product_code::searchChosen);
    criteria()->addWidget(searchBox, 0, 0);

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
    // Enter runs the current search with the typed text.
    connect(m_box, &QLineEdit::returnPressed, this, [this] { process(); });
    auto *boxRow = new QHBoxLayout;
    boxRow->addWidget(m_boxLabel);
    boxRow->addWidget(m_box, 1);
    belowCriteria()->addLayout(boxRow);

    // ColOnHand is 2, matching on_hand, the third column of the statement and of gridColumns.
    grid()->setItemDelegateForColumn(ColOnHand, new QuantityDelegate(grid()));
    connect(grid(), &QTableView::clicked, this, &Tfind_product_code::cellClicked);
    connect(grid(), &QTableView::doubleClicked, this, &Tfind_product_code::rowDoubleClicked);
    // After the preview the cursor is back in the search box.
    connect(button(QStringLiteral("printButton")), &QPushButton::clicked, this, [this] { m_box->setFocus(); });
    resize(760, 520);
}

void Tfind_product_code::firstShow()
{
    // Checking a button from code emits no idClicked, so no search runs on first show. The print
    // button stays disabled until a search is chosen by a click.
    m_searches->button(0)->setChecked(true);
    m_boxLabel->setText(choices[0].label);
    button(QStringLiteral("printButton"))->setEnabled(false);
    m_box->setFocus();
}

StockReports::PartSearch Tfind_product_code::currentSearch() const
{
    // checkedId is -1 when no button is checked, which falls back to 0, the name search.
    const int id = m_searches->checkedId();
    return StockReports::PartSearch(id < 0 ? 0 : id);
}

ReportQuery Tfind_product_code::composeQuery()
{
    // Sort choice 0 is by name, so orderByName is true for the first sort button.
    return StockReports::partSearchQuery(currentSearch(), m_box->text(), sortChoice() == 0);
}

Report::ReportLayout Tfind_product_code::printLayout(int) const
{
    return StockReports::partsListLayout();
}

void Tfind_product_code::processed()
{
    // Applied each time a search has run, to the model that run filled.
    resultModel()->setHeaderData(ColCode, Qt::Horizontal, int(Qt::AlignCenter), Qt::TextAlignmentRole);
    // Room for a whole thirteen-digit code.
    grid()->setColumnWidth(ColCode, grid()->fontMetrics().horizontalAdvance(QStringLiteral("8888888888888")) + 16);
    grid()->setColumnWidth(ColName, 300);
    setWindowTitle(QStringLiteral(" ค้นหา่ "));
}

void Tfind_product_code::searchChosen(int id)
{
    // id comes from the button group, so it is 0 to 5 and a valid index into choices.
    m_boxLabel->setText(choices[id].label);
    // Choosing a search enables printing and runs the search at once with whatever is already in
    // the box.
    button(QStringLiteral("printButton"))->setEnabled(true);
    process();
    m_box->setFocus();
}

void Tfind_product_code::cellClicked(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    // A click on the name or group cell copies that cell into the box; a click on any other column
    // copies the part code. For example, clicking a row's unit cell copies its pro_no.
    const int column = index.column() == ColName || index.column() == ColGroup ? index.column() : ColCode;
    m_box->setText(resultModel()->index(index.row(), column).data().toString());
    m_box->setFocus();
}

void Tfind_product_code::rowDoubleClicked(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    // A double-click always takes the name, whichever cell was clicked, and reruns the current
    // search with it.
    m_box->setText(resultModel()->index(index.row(), ColName).data().toString());
    process();
}
