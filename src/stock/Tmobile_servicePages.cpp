// The pages over the purchasing window's main page: the supplier search, the document list and
// the help page. Each is an overlay of the entry lifecycle and hides the button bar.
#include "stock/Tmobile_service.h"

#include "data/Locate.h"
#include "platform/Prompts.h"
#include "stock/PurchaseLinePanel.h"
#include "ui/EnterOrder.h"
#include "ui/FormHelpers.h"
#include "ui/ListGrid.h"
#include "ui/StatementSort.h"
#include "ui/PagedListModel.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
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

const QString kSupplierNotFound = QStringLiteral("ไม่พบ รหัสลูกค้านี้..");
const QString kSuppliers = QStringLiteral(" select cust_no, cust_name from Supply \n order by cust_name ");

} // namespace

void Tmobile_service::buildSupplierPage(QWidget *page)
{
    auto *v = new QVBoxLayout(page);
    auto *top = new QHBoxLayout;
    auto *by = new QGroupBox(QStringLiteral("ค้นหาโดย"), page);
    auto *byLay = new QHBoxLayout(by);
    m_supplierByCode = new QRadioButton(QStringLiteral("รหัส"), by);
    m_supplierByName = new QRadioButton(QStringLiteral("ชื่อ"), by);
    m_supplierByCode->setObjectName(QStringLiteral("supplierByCode"));
    m_supplierByName->setObjectName(QStringLiteral("supplierByName"));
    m_supplierByName->setChecked(true);
    byLay->addWidget(m_supplierByCode);
    byLay->addWidget(m_supplierByName);
    top->addWidget(by);
    m_supplierSearch = FormHelpers::lineBox(QStringLiteral("supplierSearch"), 100);
    auto *caption = FormHelpers::captionFor(QStringLiteral("ข้อมูลการค้นหา"), m_supplierSearch);
    top->addWidget(caption);
    top->addWidget(m_supplierSearch, 1);
    m_useSupplier = new QPushButton(QStringLiteral("ใช้ข้อมูลนี้"), page);
    m_useSupplier->setObjectName(QStringLiteral("useSupplierButton"));
    auto *cancel = new QPushButton(QStringLiteral("ยกเลิก"), page);
    cancel->setObjectName(QStringLiteral("supplierCancelButton"));
    top->addWidget(m_useSupplier);
    top->addWidget(cancel);
    v->addLayout(top);
    m_supplierGrid = ListGrid::make(page, QStringLiteral("supplierGrid"));
    m_supplierGrid->setModel(m_suppliers);
    StatementSort::enable(m_supplierGrid, m_suppliers, this, kSuppliers);
    v->addWidget(m_supplierGrid, 1);

    connect(m_supplierByCode, &QRadioButton::clicked, this, [this] { setSupplierSearchByName(false); });
    connect(m_supplierByName, &QRadioButton::clicked, this, [this] { setSupplierSearchByName(true); });
    connect(m_useSupplier, &QPushButton::clicked, this, [this] { acceptSupplier(); });
    connect(cancel, &QPushButton::clicked, this, [this] { leaveSupplierSearch(); });
    connect(m_supplierGrid, &QTableView::clicked, this, [this](const QModelIndex &i) { supplierGridChosen(i.row()); });
    ListGrid::onEnter(m_supplierGrid, [this] { m_useSupplier->setFocus(); });
    m_enter->setHandler(m_supplierSearch, [this] { m_useSupplier->setFocus(); });
}

void Tmobile_service::buildListPage(QWidget *page)
{
    auto *v = new QVBoxLayout(page);
    m_listGrid = ListGrid::make(page, QStringLiteral("documentGrid"));
    m_listGrid->setModel(list());
    sortByHeader(m_listGrid);
    v->addWidget(m_listGrid, 1);
    auto *back = new QPushButton(QStringLiteral("กลับรายการหลัก"), page);
    back->setObjectName(QStringLiteral("listBackButton"));
    v->addWidget(back, 0, Qt::AlignLeft);
    connect(back, &QPushButton::clicked, this, [this] { closeDocumentList(); });
    connect(m_listGrid, &QTableView::clicked, this, [this](const QModelIndex &i) { documentListChosen(i.row()); });
}

void Tmobile_service::buildHelpPage(QWidget *page)
{
    auto *v = new QVBoxLayout(page);
    m_help = new QPlainTextEdit(QStringLiteral("การใช้งาน"), page);
    m_help->setObjectName(QStringLiteral("helpText"));
    v->addWidget(m_help, 1);
    auto *back = new QPushButton(QStringLiteral("กลับหน้าหลัก"), page);
    back->setObjectName(QStringLiteral("helpBackButton"));
    v->addWidget(back, 0, Qt::AlignLeft);
    connect(back, &QPushButton::clicked, this, [this] { closeHelp(); });
}

void Tmobile_service::showPage(Page page)
{
    if (m_pages->currentIndex() == page)
        return;
    m_pages->setCurrentIndex(page);
    m_toolbar->setVisible(page == MainPage);
    if (page == MainPage)
        entry().closeOverlay();
    else
        entry().openOverlay();
}

// ---- supplier -------------------------------------------------------------------------------

void Tmobile_service::supplierCodeEnter()
{
    if (!entry().isEntering() || entry().overlayOpen())
        return;
    const QString code = boxText(QStringLiteral("CUST_NO"));
    if (code.isEmpty()) {
        openSupplierSearch();
        return;
    }
    QSqlRecord supplier;
    if (!guarded([&] { supplier = supplierBy(code, false); }))
        return;
    if (supplier.isEmpty()) {
        Prompts::get().message(kSupplierNotFound);
        setBoxText(QStringLiteral("CUST_NO"), QString());
        box(QStringLiteral("CUST_NO"))->setFocus();
        return;
    }
    takeSupplier(supplier);
    m_term->setFocus();
}

void Tmobile_service::openSupplierSearch()
{
    if (!entry().isEntering())
        return;
    guarded([this] {
        conn().fillModel(m_suppliers, kSuppliers);
        ListGrid::showStyled(m_supplierGrid, m_suppliers,
                             {ListGrid::Column(QStringLiteral("cust_no"), QStringLiteral("รหัส"), 90, true),
                              ListGrid::Column(QStringLiteral("cust_name"), QStringLiteral("ชื่อ"), 400)});
    });
    showPage(SupplierPage);
    m_supplierSearch->setFocus();
}

void Tmobile_service::setSupplierSearchByName(bool byName)
{
    (byName ? m_supplierByName : m_supplierByCode)->setChecked(true);
    m_supplierSearch->clear();
    m_supplierSearch->setFocus();
}

void Tmobile_service::supplierGridChosen(int row)
{
    if (row < 0 || row >= m_suppliers->rowCount())
        return;
    m_supplierGrid->selectRow(row);
    m_supplierSearch->setText(ListGrid::text(m_suppliers, row, m_supplierByName->isChecked() ? QStringLiteral("cust_name")
                                                                                             : QStringLiteral("cust_no")));
}

void Tmobile_service::acceptSupplier()
{
    if (page() != SupplierPage)
        return;
    // A whole code or a whole name: a text that only begins one finds no supplier.
    QSqlRecord supplier;
    if (!guarded([&] { supplier = supplierBy(m_supplierSearch->text(), m_supplierByName->isChecked()); }))
        return;
    showPage(MainPage);
    if (supplier.isEmpty()) {
        Prompts::get().message(kSupplierNotFound);
        setBoxText(QStringLiteral("CUST_NO"), QString());
        box(QStringLiteral("CUST_NO"))->setFocus();
        return;
    }
    takeSupplier(supplier);
    m_term->setFocus();
}

void Tmobile_service::leaveSupplierSearch()
{
    showPage(MainPage);
    box(QStringLiteral("CUST_NO"))->setFocus();
}

// ---- document list and help -----------------------------------------------------------------

void Tmobile_service::openDocumentList()
{
    if (entry().isEntering() || entry().overlayOpen() || m_panel->isEntering())
        return;
    ListGrid::showStyled(m_listGrid, listRows(), {ListGrid::Column(QStringLiteral("inv_no"), QStringLiteral("เลขใบสำคัญ"), 160, true)});
    if (currentRow() >= 0)
        m_listGrid->selectRow(currentRow());
    showPage(ListPage);
    m_listGrid->setFocus();
}

void Tmobile_service::documentListChosen(int row)
{
    if (page() != ListPage || row < 0 || row >= rowCount())
        return;
    guarded([&] { setCurrentRow(row); });
    m_listGrid->selectRow(row);
}

void Tmobile_service::closeDocumentList()
{
    showPage(MainPage);
    entryStateChanged();
}

void Tmobile_service::openHelp()
{
    if (entry().overlayOpen() || m_panel->isEntering())
        return;
    showPage(HelpPage);
}

void Tmobile_service::closeHelp()
{
    showPage(MainPage);
    entryStateChanged();
}
