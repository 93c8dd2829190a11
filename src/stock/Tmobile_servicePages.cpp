// The pages over the purchasing window's main page: the supplier search (a picker page), the
// document list and the help page. Each is an overlay of the entry lifecycle and hides the button bar.
#include "stock/Tmobile_service.h"

#include "data/Locate.h"
#include "platform/Prompts.h"
#include "stock/PurchaseLinePanel.h"
#include "ui/EnterOrder.h"
#include "ui/FormHelpers.h"
#include "ui/ListGrid.h"
#include "ui/ListPicker.h"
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

// Shown both when a code typed into the CUST_NO box matches no supplier and when the picker's text
// matches none; each time the box is then emptied and focused again.
const QString kSupplierNotFound = QStringLiteral("ไม่พบ รหัสลูกค้านี้..");
// The picker's list, in name order; the codeColumn and nameColumn set below must match the names
// in this select list.
const QString kSuppliers = QStringLiteral(" select cust_no, cust_name from Supply \n order by cust_name ");

} // namespace

// Describes the picker and lets PickerPage build it. Its accepted and cancelled signals lead to
// acceptSupplier and leaveSupplierSearch, and both of those return to the main page.
void Tmobile_service::buildSupplierPage(QWidget *page)
{
    PickerPageDescription d;
    d.listSql = kSuppliers;
    d.codeColumn = QStringLiteral("cust_no");
    d.nameColumn = QStringLiteral("cust_name");
    d.columns = {ListGrid::Column(QStringLiteral("cust_no"), QStringLiteral("รหัส"), 90, true),
                 ListGrid::Column(QStringLiteral("cust_name"), QStringLiteral("ชื่อ"), 400)};
    d.styledColumns = true;
    d.layout = PickerPageDescription::Layout::Row;
    d.choiceTitle = QStringLiteral("ค้นหาโดย");
    d.codeChoice = QStringLiteral("รหัส");
    d.nameChoice = QStringLiteral("ชื่อ");
    d.startByName = true;
    d.codeLabel = QStringLiteral("ข้อมูลการค้นหา");
    d.maxLength = 100;
    d.okText = QStringLiteral("ใช้ข้อมูลนี้");
    d.cancelText = QStringLiteral("ยกเลิก");
    d.searchName = QStringLiteral("supplierSearch");
    d.gridName = QStringLiteral("supplierGrid");
    d.okName = QStringLiteral("useSupplierButton");
    d.cancelName = QStringLiteral("supplierCancelButton");
    d.byCodeName = QStringLiteral("supplierByCode");
    d.byNameName = QStringLiteral("supplierByName");
    // The choice and the text stay as they were left; a new document starts them by name.
    d.open = PickerPageDescription::Open::AsLeft;
    // Switching between search by code and by name empties the search text. Enter in the search
    // box does not look anything up, and Enter in the grid only moves focus to the OK button.
    d.choiceClearsBox = true;
    d.enterFinds = false;
    d.gridEnter = PickerPageDescription::GridEnter::FocusOk;
    m_supplierPicker = new PickerPage(d, this, page);
    auto *v = new QVBoxLayout(page);
    // With zero margins the picker fills the whole overlay page.
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(m_supplierPicker);
    connect(m_supplierPicker, &PickerPage::accepted, this, [this] { acceptSupplier(); });
    connect(m_supplierPicker, &PickerPage::cancelled, this, [this] { leaveSupplierSearch(); });
}

// The grid shows the list() model, and clicking a header sorts it. A mouse click on a row makes
// that document current; moving the selection with the keyboard does not, since only
// QTableView::clicked is connected.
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

// Returning early for the page already shown keeps a repeated call from calling openOverlay or
// closeOverlay again. The button bar is visible only on the main page.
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
    // Enter in the code box does nothing unless an entry is under way and no overlay is open. An
    // empty box opens the search instead; any other text is looked up as a whole code (false
    // selects the code, not the name).
    if (!entry().isEntering() || entry().overlayOpen())
        return;
    const QString code = boxText(QStringLiteral("CUST_NO"));
    if (code.isEmpty()) {
        openSupplierSearch();
        return;
    }
    QSqlRecord supplier;
    // guarded returns false when the lookup threw; its error has already been shown, so the box is
    // left as typed.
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
    // The search opens only during an entry. The page is shown before open() so the picker starts
    // on a visible page.
    if (!entry().isEntering())
        return;
    showPage(SupplierPage);
    m_supplierPicker->open();
}

void Tmobile_service::setSupplierSearchByName(bool byName)
{
    m_supplierPicker->setSearchByName(byName);
    m_supplierPicker->searchEdit()->clear();
    m_supplierPicker->searchEdit()->setFocus();
}

QLineEdit *Tmobile_service::supplierSearchBox() const
{
    return m_supplierPicker->searchEdit();
}

QTableView *Tmobile_service::supplierGrid() const
{
    return m_supplierPicker->grid();
}

void Tmobile_service::acceptSupplier()
{
    if (page() != SupplierPage)
        return;
    // A whole code or a whole name: a text that only begins one finds no supplier.
    QSqlRecord supplier;
    // The search text is looked up by code or by name, whichever the picker is set to. If the
    // lookup throws, the return comes before showPage, so the picker stays open with its text.
    if (!guarded([&] { supplier = supplierBy(m_supplierPicker->text(), m_supplierPicker->byName()); }))
        return;
    // Returning to the main page first means the not-found message and the focus on the CUST_NO
    // box both apply there.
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
    // The list opens only outside any entry, with no overlay and no panel entry. The grid is
    // refilled from listRows each time, and the current document is preselected when one exists.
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
    // Ignores a click that arrives after the page has changed, and any row outside 0 to
    // rowCount()-1.
    if (page() != ListPage || row < 0 || row >= rowCount())
        return;
    guarded([&] { setCurrentRow(row); });
    m_listGrid->selectRow(row);
}

void Tmobile_service::closeDocumentList()
{
    // entryStateChanged runs once the main page and its button bar are back.
    showPage(MainPage);
    entryStateChanged();
}

void Tmobile_service::openHelp()
{
    // Unlike the document list, help may open during an entry, but not over another overlay or
    // while the panel is entering.
    if (entry().overlayOpen() || m_panel->isEntering())
        return;
    showPage(HelpPage);
}

void Tmobile_service::closeHelp()
{
    showPage(MainPage);
    entryStateChanged();
}
