// The job window's pages over its main page, each a picker page: the vehicle and owner pickers,
// which fill the job's boxes while a job is entered, and the job and registration searches, which
// move the job list while browsing. Each is an overlay of the entry lifecycle.
#include "maintenance/TRecieve_Rent.h"

#include "data/Locate.h"
#include "ui/ListGrid.h"
#include "ui/ListPicker.h"
#include "ui/StatementSort.h"
#include "ui/PagedListModel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Pro_Cust is read by acceptVehicle to find the vehicle's owner in the register.
const QString kVehicles = QStringLiteral(
    " select Pro_No, Pro_Name , Pro_Brand , Pro_Color, Pro_Model , Pro_Cust from project order by pro_no ");
const QString kOwners = QStringLiteral(" select cust_no, cust_name from customer order by cust_no ");

// A negative row, when no job is current, leaves the grid's selection as it is.
void moveGrid(QTableView *grid, int row)
{
    if (row >= 0)
        grid->selectRow(row);
}

// The two pickers differ in their list, their texts and names, and in what the box holds when
// they open.
PickerPageDescription pickerOf(const QString &name, const QString &sql, const QString &code, const QString &codeTitle,
                               const QString &nameColumn, const QString &nameTitle, const QString &codeChoice,
                               const QString &nameChoice)
{
    // The object names are built from the name given, so "vehicle" gives vehicleSearch,
    // vehicleGrid, vehicleOk and vehicleCancel.
    PickerPageDescription d;
    d.listSql = sql;
    d.codeColumn = code;
    d.nameColumn = nameColumn;
    d.columns = {ListGrid::Column(code, codeTitle), ListGrid::Column(nameColumn, nameTitle)};
    d.layout = PickerPageDescription::Layout::Beside;
    d.choiceTitle = QStringLiteral("  ค้นหาโดย  ");
    d.codeChoice = codeChoice;
    d.nameChoice = nameChoice;
    d.codeLabel = QStringLiteral("ค้นหาโดยรหัส");
    d.nameLabel = QStringLiteral("ค้นหาโดยชื่อ");
    d.okText = QStringLiteral("&ตกลง");
    d.cancelText = QStringLiteral("ยกเ&ลิก");
    d.searchName = name + QStringLiteral("Search");
    d.gridName = name + QStringLiteral("Grid");
    d.okName = name + QStringLiteral("Ok");
    d.cancelName = name + QStringLiteral("Cancel");
    d.byCodeName = QStringLiteral("byCode");
    d.byNameName = QStringLiteral("byName");
    d.foundFillsBox = true;
    d.okOnlyWhenFound = true;
    d.clickFocusesBox = true;
    d.gridEnter = PickerPageDescription::GridEnter::AsClick;
    return d;
}

// The job and registration searches: one box over the job list, found as it is typed.
PickerPageDescription listSearch(const QString &column, const QString &label, const QString &box,
                                        const QString &grid, const QString &okText, const QString &okName)
{
    // Code and name are the same column and there is no choice of search, so the one box searches
    // that column as it is typed.
    PickerPageDescription d;
    d.codeColumn = column;
    d.nameColumn = column;
    d.layout = PickerPageDescription::Layout::Row;
    d.choice = false;
    d.choiceAsLabel = true;
    d.codeLabel = label;
    d.okText = okText;
    d.searchName = box;
    d.gridName = grid;
    d.okName = okName;
    d.incremental = true;
    d.doubleClickAccepts = true;
    return d;
}

// A picker page filling one page of the stacked pages.
PickerPage *placed(PickerPage *picker, QWidget *page)
{
    // A zero-margin layout, so the picker fills the whole page.
    auto *lay = new QVBoxLayout(page);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(picker);
    return picker;
}

} // namespace

// ---- building -------------------------------------------------------------------------------

void TRecieve_Rent::buildVehiclePage(QWidget *page)
{
    page->setObjectName(QStringLiteral("vehiclePage"));
    // The vehicle picker lists the vehicles by code and name; accepting fills the job's vehicle
    // and owner, and cancelling goes back to the main page.
    m_vehiclePicker = placed(new PickerPage(pickerOf(QStringLiteral("vehicle"), kVehicles, QStringLiteral("Pro_No"),
                                                     QStringLiteral("รหัสพาหนะ"), QStringLiteral("Pro_Name"),
                                                     QStringLiteral("ชื่อพาหนะ"), QStringLiteral("  รหัสพาหนะ"),
                                                     QStringLiteral("ชื่อพาหนะ\n")),
                                            this, page),
                             page);
    connect(m_vehiclePicker, &PickerPage::accepted, this, [this] { acceptVehicle(); });
    connect(m_vehiclePicker, &PickerPage::cancelled, this, [this] { leavePicker(); });
}

void TRecieve_Rent::buildOwnerPage(QWidget *page)
{
    page->setObjectName(QStringLiteral("ownerPage"));
    PickerPageDescription d = pickerOf(QStringLiteral("owner"), kOwners, QStringLiteral("cust_no"),
                                       QStringLiteral("รหัสลูกค้า"), QStringLiteral("cust_name"),
                                       QStringLiteral("ชื่อลูกค้า"), QStringLiteral("  รหัส"), QStringLiteral("   ชื่อ"));
    // Unlike the vehicle picker, the owner picker opens with its FirstCode setting.
    d.open = PickerPageDescription::Open::FirstCode;
    m_ownerPicker = placed(new PickerPage(d, this, page), page);
    connect(m_ownerPicker, &PickerPage::accepted, this, [this] { acceptOwner(); });
    connect(m_ownerPicker, &PickerPage::cancelled, this, [this] { leavePicker(); });
}

void TRecieve_Rent::buildJobSearchPage(QWidget *page)
{
    page->setObjectName(QStringLiteral("jobSearchPage"));
    PickerPageDescription d = listSearch(QStringLiteral("SERV_NO"), QStringLiteral("เลขใบซ่อม "), QStringLiteral("jobSearch"),
                                         QStringLiteral("jobGrid"), QStringLiteral("ปิด"), QStringLiteral("jobSearchClose"));
    // Enter in the job grid moves the focus to the close button instead of acting as a click.
    d.gridEnter = PickerPageDescription::GridEnter::FocusOk;
    m_jobPicker = placed(new PickerPage(d, this, page), page);
    // The search works on the window's own job list: each row found moves the current job, so the
    // main page follows the search.
    m_jobPicker->useList(list(), [this](int row) { guarded([&] { setCurrentRow(row); }); });
    sortByHeader(m_jobPicker->grid());
    connect(m_jobPicker, &PickerPage::accepted, this, [this] { closeJobSearch(); });
}

void TRecieve_Rent::buildRegistrationPage(QWidget *page)
{
    page->setObjectName(QStringLiteral("registrationPage"));
    m_registrationPicker = placed(
        new PickerPage(listSearch(QStringLiteral("SER_NO1"), QStringLiteral("หมายเลข / เลขทะเบียน / SN:"),
                                  QStringLiteral("registrationSearch"), QStringLiteral("registrationGrid"),
                                  QStringLiteral("ตกลง"), QStringLiteral("registrationOk")),
                       this, page),
        page);
    m_registrationPicker->useList(list(), [this](int row) { guarded([&] { setCurrentRow(row); }); });
    // The registration grid also shares the job list and can be sorted by its column headers.
    sortByHeader(m_registrationPicker->grid());
    connect(m_registrationPicker, &PickerPage::accepted, this, [this] { closeRegistrationSearch(); });
}

// ---- pages ----------------------------------------------------------------------------------

QLineEdit *TRecieve_Rent::searchBox(Page page) const
{
    // The main page has no picker, so it has no search box.
    switch (page) {
    case VehiclePage: return m_vehiclePicker->searchEdit();
    case OwnerPage: return m_ownerPicker->searchEdit();
    case JobSearchPage: return m_jobPicker->searchEdit();
    case RegistrationPage: return m_registrationPicker->searchEdit();
    case MainPage: break;
    }
    return nullptr;
}

QTableView *TRecieve_Rent::searchGrid(Page page) const
{
    switch (page) {
    case VehiclePage: return m_vehiclePicker->grid();
    case OwnerPage: return m_ownerPicker->grid();
    case JobSearchPage: return m_jobPicker->grid();
    case RegistrationPage: return m_registrationPicker->grid();
    case MainPage: break;
    }
    return nullptr;
}

void TRecieve_Rent::showPage(Page page, bool hideToolbar)
{
    // The Page values are used directly as indexes of the stacked pages.
    m_pages->setCurrentIndex(page);
    // The main page brings the toolbar back and closes the overlay; any other page opens the
    // overlay, and the layout is activated so a hidden toolbar is gone before the picker opens.
    if (page == MainPage) {
        m_toolbar->setVisible(true);
        m_pickerHidesToolbar = false;
        entry().closeOverlay();
        return;
    }
    m_pickerHidesToolbar = hideToolbar;
    m_toolbar->setVisible(!hideToolbar);
    layout()->activate();
    entry().openOverlay();
}

void TRecieve_Rent::focusCondition()
{
    box(QStringLiteral("STATUS"))->setFocus();
}

void TRecieve_Rent::pickerButton()
{
    // While an overlay is open the button does nothing; during a whole entry it opens the vehicle
    // picker with the toolbar hidden, during a partial edit nothing, and while browsing the
    // registration search.
    if (entry().overlayOpen())
        return;
    if (entry().isEntering()) {
        if (editKind() == EditKind::Whole) {
            openVehiclePicker();
            m_toolbar->setVisible(false);
            layout()->activate();
        }
        return;
    }
    openRegistrationSearch();
}

void TRecieve_Rent::leavePicker()
{
    showPage(MainPage);
}

// ---- vehicle picker -------------------------------------------------------------------------

void TRecieve_Rent::openVehiclePicker()
{
    showPage(VehiclePage);
    m_vehiclePicker->open();
}

void TRecieve_Rent::setVehicleSearchByName(bool byName)
{
    m_vehiclePicker->setSearchByName(byName);
    m_vehiclePicker->searchEdit()->setFocus();
}

void TRecieve_Rent::searchVehicle()
{
    m_vehiclePicker->search();
}

void TRecieve_Rent::acceptVehicle()
{
    // Nothing to take from an empty list.
    const QSqlRecord v = m_vehiclePicker->currentRecord();
    if (v.isEmpty())
        return;
    // The main page is shown before the boxes are filled; the owner comes from the vehicle's
    // Pro_Cust, and no owner found clears the owner boxes and the term.
    showPage(MainPage);
    setBoxText(QStringLiteral("SER_NO1"), v.value(QStringLiteral("Pro_No")).toString());
    setBoxText(QStringLiteral("PRO_NAME"), v.value(QStringLiteral("Pro_Name")).toString());
    setBoxText(QStringLiteral("BRAND"), v.value(QStringLiteral("Pro_Brand")).toString());
    setBoxText(QStringLiteral("MODEL"), v.value(QStringLiteral("Pro_Model")).toString());
    setBoxText(QStringLiteral("COLOR"), v.value(QStringLiteral("Pro_Color")).toString());
    QSqlRecord owner;
    guarded([&] {
        const auto rows = conn().rows(Connection::lines({QStringLiteral(" select * from customer "),
                                                         QStringLiteral(" where cust_no =:p_cust_no ")}),
                                      {{QStringLiteral("p_cust_no"), v.value(QStringLiteral("Pro_Cust")).toString()}});
        if (!rows.isEmpty())
            owner = rows.first();
    });
    fillOwnerFrom(owner);
    focusCondition();
}

// ---- owner picker ---------------------------------------------------------------------------

void TRecieve_Rent::openOwnerPicker()
{
    showPage(OwnerPage);
    m_ownerPicker->open();
}

void TRecieve_Rent::setOwnerSearchByName(bool byName)
{
    m_ownerPicker->setSearchByName(byName);
    m_ownerPicker->searchEdit()->setFocus();
}

void TRecieve_Rent::acceptOwner()
{
    // An empty list leaves the picker open.
    if (m_ownerPicker->rowCount() == 0)
        return;
    // The whole code or name as it stands in the box: a text that only begins one finds no owner.
    const bool byName = m_ownerPicker->byName();
    QSqlRecord owner;
    guarded([&] {
        // The whole text in the box must match the owner's name or code, depending on which search
        // was chosen; no match fills the job with an empty owner.
        const auto rows = conn().rows(
            Connection::lines({QStringLiteral(" select * from customer "),
                               byName ? QStringLiteral(" where cust_name =:p_cust_no ")
                                      : QStringLiteral(" where cust_no =:p_cust_no ")}),
            {{QStringLiteral("p_cust_no"), m_ownerPicker->text()}});
        if (!rows.isEmpty())
            owner = rows.first();
    });
    showPage(MainPage);
    fillOwnerFrom(owner);
    focusCondition();
}

// ---- job and registration searches ----------------------------------------------------------

void TRecieve_Rent::openJobSearch()
{
    // The searches are only for browsing, so they never open during an entry or over another
    // overlay.
    if (entry().isEntering() || entry().overlayOpen())
        return;
    // The job grid shows only the job number column before the page opens.
    ListGrid::showColumns(m_jobPicker->grid(), listRows(), {{QStringLiteral("SERV_NO"), QStringLiteral("เลขใบรับ")}});
    showPage(JobSearchPage);
    m_jobPicker->open();
    moveGrid(m_jobPicker->grid(), currentRow());
}

void TRecieve_Rent::closeJobSearch()
{
    showPage(MainPage);
}

void TRecieve_Rent::openRegistrationSearch()
{
    if (entry().isEntering() || entry().overlayOpen())
        return;
    ListGrid::showColumns(m_registrationPicker->grid(), listRows(),
                          {{QStringLiteral("SER_NO1"), QStringLiteral("หมายเลข")},
                           {QStringLiteral("SERV_NO"), QStringLiteral("เลขใบสำคัญ")},
                           {QStringLiteral("CUST_NAME"), QStringLiteral("ชื่อลูกค้า")}});
    // Unlike the job search, the registration search hides the toolbar while it is open.
    showPage(RegistrationPage, true);
    m_registrationPicker->open();
    // The grid starts on the job currently shown.
    moveGrid(m_registrationPicker->grid(), currentRow());
}

void TRecieve_Rent::closeRegistrationSearch()
{
    showPage(MainPage);
}
