// The job window's pages over its main page: the vehicle and owner pickers (picker pages), which
// fill the job's boxes while a job is entered, and the job and registration searches, which move the
// job list while browsing. Each is an overlay of the entry lifecycle.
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

const QString kVehicles = QStringLiteral(
    " select Pro_No, Pro_Name , Pro_Brand , Pro_Color, Pro_Model , Pro_Cust from project order by pro_no ");
const QString kOwners = QStringLiteral(" select cust_no, cust_name from customer order by cust_no ");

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

// A picker page filling one page of the stacked pages.
PickerPage *placed(PickerPage *picker, QWidget *page)
{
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
    d.open = PickerPageDescription::Open::FirstCode;
    m_ownerPicker = placed(new PickerPage(d, this, page), page);
    connect(m_ownerPicker, &PickerPage::accepted, this, [this] { acceptOwner(); });
    connect(m_ownerPicker, &PickerPage::cancelled, this, [this] { leavePicker(); });
}

void TRecieve_Rent::buildJobSearchPage(QWidget *page)
{
    page->setObjectName(QStringLiteral("jobSearchPage"));
    auto *lay = new QGridLayout(page);
    auto *label = new QLabel(QStringLiteral("เลขใบซ่อม "), page);
    m_jobSearchBox = new QLineEdit(page);
    m_jobSearchBox->setObjectName(QStringLiteral("jobSearch"));
    label->setBuddy(m_jobSearchBox);
    m_jobSearchClose = new QPushButton(QStringLiteral("ปิด"), page);
    m_jobSearchClose->setObjectName(QStringLiteral("jobSearchClose"));
    lay->addWidget(label, 0, 0);
    lay->addWidget(m_jobSearchBox, 0, 1);
    lay->addWidget(m_jobSearchClose, 0, 2);
    m_jobGrid = ListGrid::make(page, QStringLiteral("jobGrid"));
    m_jobGrid->setModel(list());
    sortByHeader(m_jobGrid);
    lay->addWidget(m_jobGrid, 1, 0, 1, 3);
    lay->setRowStretch(1, 1);

    connect(m_jobSearchBox, &QLineEdit::textEdited, this, [this](const QString &t) { jobSearchTyped(t); });
    connect(m_jobSearchBox, &QLineEdit::returnPressed, this, [this] { closeJobSearch(); });
    connect(m_jobGrid, &QTableView::clicked, this, [this](const QModelIndex &i) {
        m_jobSearchBox->setText(ListGrid::text(list(), i.row(), QStringLiteral("SERV_NO")));
        jobSearchTyped(m_jobSearchBox->text());
    });
    connect(m_jobGrid, &QTableView::doubleClicked, this, [this] { closeJobSearch(); });
    ListGrid::onEnter(m_jobGrid, [this] { m_jobSearchClose->setFocus(); });
    connect(m_jobSearchClose, &QPushButton::clicked, this, [this] { closeJobSearch(); });
}

void TRecieve_Rent::buildRegistrationPage(QWidget *page)
{
    page->setObjectName(QStringLiteral("registrationPage"));
    auto *lay = new QGridLayout(page);
    auto *label = new QLabel(QStringLiteral("หมายเลข / เลขทะเบียน / SN:"), page);
    m_registrationBox = new QLineEdit(page);
    m_registrationBox->setObjectName(QStringLiteral("registrationSearch"));
    label->setBuddy(m_registrationBox);
    auto *ok = new QPushButton(QStringLiteral("ตกลง"), page);
    ok->setObjectName(QStringLiteral("registrationOk"));
    lay->addWidget(label, 0, 0);
    lay->addWidget(m_registrationBox, 0, 1);
    lay->addWidget(ok, 0, 2);
    m_registrationGrid = ListGrid::make(page, QStringLiteral("registrationGrid"));
    m_registrationGrid->setModel(list());
    sortByHeader(m_registrationGrid);
    lay->addWidget(m_registrationGrid, 1, 0, 1, 3);
    lay->setRowStretch(1, 1);

    connect(m_registrationBox, &QLineEdit::textEdited, this, [this](const QString &t) { registrationTyped(t); });
    connect(m_registrationBox, &QLineEdit::returnPressed, this, [this] { closeRegistrationSearch(); });
    connect(ok, &QPushButton::clicked, this, [this] { closeRegistrationSearch(); });
    connect(m_registrationGrid, &QTableView::clicked, this, [this](const QModelIndex &i) {
        m_registrationBox->setText(ListGrid::text(list(), i.row(), QStringLiteral("SER_NO1")));
        registrationTyped(m_registrationBox->text());
    });
    connect(m_registrationGrid, &QTableView::doubleClicked, this, [this] { closeRegistrationSearch(); });
}

// ---- pages ----------------------------------------------------------------------------------

QLineEdit *TRecieve_Rent::searchBox(Page page) const
{
    switch (page) {
    case VehiclePage: return m_vehiclePicker->searchEdit();
    case OwnerPage: return m_ownerPicker->searchEdit();
    case JobSearchPage: return m_jobSearchBox;
    case RegistrationPage: return m_registrationBox;
    case MainPage: break;
    }
    return nullptr;
}

QTableView *TRecieve_Rent::searchGrid(Page page) const
{
    switch (page) {
    case VehiclePage: return m_vehiclePicker->grid();
    case OwnerPage: return m_ownerPicker->grid();
    case JobSearchPage: return m_jobGrid;
    case RegistrationPage: return m_registrationGrid;
    case MainPage: break;
    }
    return nullptr;
}

void TRecieve_Rent::showPage(Page page, bool hideToolbar)
{
    m_pages->setCurrentIndex(page);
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
    if (m_ownerPicker->rowCount() == 0)
        return;
    // The whole code or name as it stands in the box: a text that only begins one finds no owner.
    const bool byName = m_ownerPicker->byName();
    QSqlRecord owner;
    guarded([&] {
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
    if (entry().isEntering() || entry().overlayOpen())
        return;
    ListGrid::showColumns(m_jobGrid, listRows(), {{QStringLiteral("SERV_NO"), QStringLiteral("เลขใบรับ")}});
    m_jobSearchBox->clear();
    moveGrid(m_jobGrid, currentRow());
    showPage(JobSearchPage);
    m_jobSearchBox->setFocus();
}

void TRecieve_Rent::jobSearchTyped(const QString &text)
{
    int row = -1;
    guarded([&] { row = list()->locate(QStringLiteral("SERV_NO"), text, LocateRule::StartsWith); });
    if (row < 0)
        return; // the list stays on the job it was on
    moveGrid(m_jobGrid, row);
    guarded([&] { setCurrentRow(row); });
}

void TRecieve_Rent::closeJobSearch()
{
    showPage(MainPage);
}

void TRecieve_Rent::openRegistrationSearch()
{
    if (entry().isEntering() || entry().overlayOpen())
        return;
    ListGrid::showColumns(m_registrationGrid, listRows(),
                          {{QStringLiteral("SER_NO1"), QStringLiteral("หมายเลข")},
                           {QStringLiteral("SERV_NO"), QStringLiteral("เลขใบสำคัญ")},
                           {QStringLiteral("CUST_NAME"), QStringLiteral("ชื่อลูกค้า")}});
    m_registrationBox->clear();
    moveGrid(m_registrationGrid, currentRow());
    showPage(RegistrationPage, true);
    m_registrationBox->setFocus();
}

void TRecieve_Rent::registrationTyped(const QString &text)
{
    int row = -1;
    guarded([&] { row = list()->locate(QStringLiteral("SER_NO1"), text, LocateRule::StartsWith); });
    if (row < 0)
        return;
    moveGrid(m_registrationGrid, row);
    guarded([&] { setCurrentRow(row); });
}

void TRecieve_Rent::closeRegistrationSearch()
{
    showPage(MainPage);
}
