// The job window's pages over its main page: the vehicle and owner pickers, which fill the
// job's boxes while a job is entered, and the job and registration searches, which move the
// job list while browsing. Each is an overlay of the entry lifecycle.
#include "maintenance/TRecieve_Rent.h"

#include "data/Locate.h"
#include "ui/ListGrid.h"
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
const QString kByCodeLabel = QStringLiteral("ค้นหาโดยรหัส");
const QString kByNameLabel = QStringLiteral("ค้นหาโดยชื่อ");

QString cell(const QSqlQueryModel *m, const QTableView *grid, const QString &column)
{
    return ListGrid::text(m, grid->currentIndex().row(), column);
}

void moveGrid(QTableView *grid, int row)
{
    if (row >= 0)
        grid->selectRow(row);
}

// The search-by choice of a picker: a group with two items and the label beside the box.
QGroupBox *searchBy(QWidget *page, const QString &codeText, const QString &nameText, QRadioButton **byCode,
                    QRadioButton **byName)
{
    auto *group = new QGroupBox(QStringLiteral("  ค้นหาโดย  "), page);
    auto *lay = new QVBoxLayout(group);
    *byCode = new QRadioButton(codeText, group);
    *byName = new QRadioButton(nameText, group);
    (*byCode)->setObjectName(QStringLiteral("byCode"));
    (*byName)->setObjectName(QStringLiteral("byName"));
    (*byCode)->setChecked(true);
    lay->addWidget(*byCode);
    lay->addWidget(*byName);
    return group;
}

} // namespace

// ---- building -------------------------------------------------------------------------------

void TRecieve_Rent::buildVehiclePage(QWidget *page)
{
    page->setObjectName(QStringLiteral("vehiclePage"));
    auto *lay = new QGridLayout(page);
    lay->addWidget(searchBy(page, QStringLiteral("  รหัสพาหนะ"), QStringLiteral("ชื่อพาหนะ\n"), &m_vehicleByCode,
                            &m_vehicleByName),
                   0, 0, 2, 1);
    m_vehicleLabel = new QLabel(page);
    m_vehicleSearch = new QLineEdit(page);
    m_vehicleSearch->setObjectName(QStringLiteral("vehicleSearch"));
    m_vehicleLabel->setBuddy(m_vehicleSearch);
    lay->addWidget(m_vehicleLabel, 0, 1);
    lay->addWidget(m_vehicleSearch, 1, 1);
    m_vehicleOk = new QPushButton(QStringLiteral("&ตกลง"), page);
    m_vehicleOk->setObjectName(QStringLiteral("vehicleOk"));
    auto *cancel = new QPushButton(QStringLiteral("ยกเ&ลิก"), page);
    cancel->setObjectName(QStringLiteral("vehicleCancel"));
    lay->addWidget(m_vehicleOk, 0, 2);
    lay->addWidget(cancel, 1, 2);
    m_vehicleGrid = ListGrid::make(page, QStringLiteral("vehicleGrid"));
    m_vehicleGrid->setModel(m_vehicles);
    StatementSort::enable(m_vehicleGrid, m_vehicles, this, kVehicles);
    lay->addWidget(m_vehicleGrid, 2, 0, 1, 3);
    lay->setRowStretch(2, 1);
    lay->setColumnStretch(1, 1);

    connect(m_vehicleByCode, &QRadioButton::clicked, this, [this] { setVehicleSearchByName(false); });
    connect(m_vehicleByName, &QRadioButton::clicked, this, [this] { setVehicleSearchByName(true); });
    connect(m_vehicleSearch, &QLineEdit::returnPressed, this, [this] { searchVehicle(); });
    connect(m_vehicleGrid, &QTableView::clicked, this, [this] { vehicleGridChosen(); });
    ListGrid::onEnter(m_vehicleGrid, [this] { vehicleGridChosen(); });
    connect(m_vehicleOk, &QPushButton::clicked, this, [this] { acceptVehicle(); });
    connect(cancel, &QPushButton::clicked, this, [this] { leavePicker(); });
}

void TRecieve_Rent::buildOwnerPage(QWidget *page)
{
    page->setObjectName(QStringLiteral("ownerPage"));
    auto *lay = new QGridLayout(page);
    lay->addWidget(searchBy(page, QStringLiteral("  รหัส"), QStringLiteral("   ชื่อ"), &m_ownerByCode, &m_ownerByName),
                   0, 0, 2, 1);
    m_ownerLabel = new QLabel(page);
    m_ownerSearch = new QLineEdit(page);
    m_ownerSearch->setObjectName(QStringLiteral("ownerSearch"));
    m_ownerLabel->setBuddy(m_ownerSearch);
    lay->addWidget(m_ownerLabel, 0, 1);
    lay->addWidget(m_ownerSearch, 1, 1);
    m_ownerOk = new QPushButton(QStringLiteral("&ตกลง"), page);
    m_ownerOk->setObjectName(QStringLiteral("ownerOk"));
    auto *cancel = new QPushButton(QStringLiteral("ยกเ&ลิก"), page);
    cancel->setObjectName(QStringLiteral("ownerCancel"));
    lay->addWidget(m_ownerOk, 0, 2);
    lay->addWidget(cancel, 1, 2);
    m_ownerGrid = ListGrid::make(page, QStringLiteral("ownerGrid"));
    m_ownerGrid->setModel(m_owners);
    StatementSort::enable(m_ownerGrid, m_owners, this, kOwners);
    lay->addWidget(m_ownerGrid, 2, 0, 1, 3);
    lay->setRowStretch(2, 1);
    lay->setColumnStretch(1, 1);

    connect(m_ownerByCode, &QRadioButton::clicked, this, [this] { setOwnerSearchByName(false); });
    connect(m_ownerByName, &QRadioButton::clicked, this, [this] { setOwnerSearchByName(true); });
    connect(m_ownerSearch, &QLineEdit::returnPressed, this, [this] { searchOwner(); });
    connect(m_ownerGrid, &QTableView::clicked, this, [this] { ownerGridChosen(); });
    connect(m_ownerGrid, &QTableView::doubleClicked, this, [this] { ownerGridChosen(); });
    ListGrid::onEnter(m_ownerGrid, [this] { ownerGridChosen(); });
    connect(m_ownerOk, &QPushButton::clicked, this, [this] { acceptOwner(); });
    connect(cancel, &QPushButton::clicked, this, [this] { leavePicker(); });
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
    case VehiclePage: return m_vehicleSearch;
    case OwnerPage: return m_ownerSearch;
    case JobSearchPage: return m_jobSearchBox;
    case RegistrationPage: return m_registrationBox;
    case MainPage: break;
    }
    return nullptr;
}

QTableView *TRecieve_Rent::searchGrid(Page page) const
{
    switch (page) {
    case VehiclePage: return m_vehicleGrid;
    case OwnerPage: return m_ownerGrid;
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
    guarded([this] {
        conn().fillModel(m_vehicles, kVehicles);
        ListGrid::showColumns(m_vehicleGrid, m_vehicles,
                              {{QStringLiteral("Pro_No"), QStringLiteral("รหัสพาหนะ")},
                               {QStringLiteral("Pro_Name"), QStringLiteral("ชื่อพาหนะ")}});
    });
    m_vehicleByCode->setChecked(true);
    m_vehicleLabel->setText(kByCodeLabel);
    m_vehicleSearch->clear();
    if (m_vehicles->rowCount() > 0)
        m_vehicleGrid->selectRow(0);
    showPage(VehiclePage);
    m_vehicleSearch->setFocus();
}

void TRecieve_Rent::setVehicleSearchByName(bool byName)
{
    (byName ? m_vehicleByName : m_vehicleByCode)->setChecked(true);
    m_vehicleLabel->setText(byName ? kByNameLabel : kByCodeLabel);
    m_vehicleSearch->setFocus();
}

void TRecieve_Rent::searchVehicle()
{
    const QString column = m_vehicleByName->isChecked() ? QStringLiteral("Pro_Name") : QStringLiteral("Pro_No");
    const int row = locateRow(m_vehicles, column, m_vehicleSearch->text(), LocateRule::StartsWith);
    if (row < 0)
        return;
    moveGrid(m_vehicleGrid, row);
    m_vehicleSearch->setText(ListGrid::text(m_vehicles, row, column));
    m_vehicleOk->setFocus();
}

void TRecieve_Rent::vehicleGridChosen()
{
    const QString column = m_vehicleByName->isChecked() ? QStringLiteral("Pro_Name") : QStringLiteral("Pro_No");
    m_vehicleSearch->setText(cell(m_vehicles, m_vehicleGrid, column));
    m_vehicleSearch->setFocus();
}

void TRecieve_Rent::acceptVehicle()
{
    // Nothing to take from an empty list.
    const int row = m_vehicleGrid->currentIndex().row();
    if (row < 0 || row >= m_vehicles->rowCount())
        return;
    const QSqlRecord v = m_vehicles->record(row);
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
    guarded([this] {
        conn().fillModel(m_owners, kOwners);
        ListGrid::showColumns(m_ownerGrid, m_owners,
                              {{QStringLiteral("cust_no"), QStringLiteral("รหัสลูกค้า")},
                               {QStringLiteral("cust_name"), QStringLiteral("ชื่อลูกค้า")}});
    });
    m_ownerByCode->setChecked(true);
    m_ownerLabel->setText(kByCodeLabel);
    m_ownerSearch->setText(ListGrid::text(m_owners, 0, QStringLiteral("cust_no")));
    if (m_owners->rowCount() > 0)
        m_ownerGrid->selectRow(0);
    showPage(OwnerPage);
    m_ownerSearch->setFocus();
}

void TRecieve_Rent::setOwnerSearchByName(bool byName)
{
    (byName ? m_ownerByName : m_ownerByCode)->setChecked(true);
    m_ownerLabel->setText(byName ? kByNameLabel : kByCodeLabel);
    m_ownerSearch->setFocus();
}

void TRecieve_Rent::searchOwner()
{
    const QString column = m_ownerByName->isChecked() ? QStringLiteral("cust_name") : QStringLiteral("cust_no");
    const int row = locateRow(m_owners, column, m_ownerSearch->text(), LocateRule::StartsWith);
    if (row < 0)
        return;
    moveGrid(m_ownerGrid, row);
    m_ownerSearch->setText(ListGrid::text(m_owners, row, column));
    m_ownerOk->setFocus();
}

void TRecieve_Rent::ownerGridChosen()
{
    const QString column = m_ownerByName->isChecked() ? QStringLiteral("cust_name") : QStringLiteral("cust_no");
    m_ownerSearch->setText(cell(m_owners, m_ownerGrid, column));
    m_ownerSearch->setFocus();
}

void TRecieve_Rent::acceptOwner()
{
    if (m_owners->rowCount() == 0)
        return;
    // The whole code or name as it stands in the box: a text that only begins one finds no owner.
    const bool byName = m_ownerByName->isChecked();
    QSqlRecord owner;
    guarded([&] {
        const auto rows = conn().rows(
            Connection::lines({QStringLiteral(" select * from customer "),
                               byName ? QStringLiteral(" where cust_name =:p_cust_no ")
                                      : QStringLiteral(" where cust_no =:p_cust_no ")}),
            {{QStringLiteral("p_cust_no"), m_ownerSearch->text()}});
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
