/*
 * Builds the register's four overlay pages and handles their commands. Each open call shows its
 * page through showPage, which opens the lifecycle overlay, and each accept or cancel returns to
 * MainPage, which closes it. The type picker queries types afresh on each open and clears them on
 * accept. The owner picker is a PickerPage over customers that writes the chosen code into
 * PRO_CUST. The vehicle search is a PickerPage over m_list itself, so moving in its grid moves the
 * vehicle shown. The picture page keeps the picture name it opened with, so cancelling, or using
 * without a click, puts that name back.
 */
#include "vehicles/TRef_Project.h"

#include "ui/EnterOrder.h"
#include "data/Locate.h"
#include "ui/GridSorting.h"
#include "ui/ListGrid.h"
#include "ui/ListPicker.h"
#include "ui/StatementSort.h"
#include "ui/PagedListModel.h"
#include "vehicles/PictureFolder.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

// The vehicle register's other pages: the picture page, the type picker, and the owner picker and
// the vehicle search (picker pages).

namespace {
// The statement that the type grid's header sorting works from.
const QString kTypes = QStringLiteral("select * from type");
const QString kOwners = QStringLiteral("select cust_no, cust_name  from  customer");

// The register's two pickers look alike: the choice as a label above one row, OK under the grid.
PickerPageDescription registerPicker(const QString &choiceTitle)
{
    // Shared settings of the search and owner pickers; each caller then adds its own columns and
    // object names.
    PickerPageDescription d;
    d.layout = PickerPageDescription::Layout::Row;
    d.choiceTitle = choiceTitle;
    d.choiceAsLabel = true;
    d.codeChoice = QStringLiteral("รหัส");
    d.nameChoice = QStringLiteral("ชื่อ");
    d.okText = QStringLiteral("ตกลง");
    d.okBelowGrid = true;
    return d;
}
} // namespace

void TRef_Project::buildPicturePage(QWidget *page)
{
    auto *lay = new QHBoxLayout(page);
    auto *left = new QVBoxLayout;
    m_files = new QListWidget(page);
    m_files->setObjectName(QStringLiteral("pictureFiles"));
    left->addWidget(m_files);
    auto *use = new QPushButton(QStringLiteral("กลับ/ใช้รูปนี้"), page);
    use->setObjectName(QStringLiteral("usePictureButton"));
    auto *back = new QPushButton(QStringLiteral("กลับ/ยกเลิก"), page);
    back->setObjectName(QStringLiteral("cancelPictureButton"));
    left->addWidget(use);
    left->addWidget(back);
    lay->addLayout(left, 1);
    m_preview = new QLabel(page);
    m_preview->setObjectName(QStringLiteral("picturePreview"));
    m_preview->setFixedSize(480, 360);
    m_preview->setFrameShape(QFrame::Panel);
    m_preview->setAlignment(Qt::AlignCenter);
    lay->addWidget(m_preview, 2);
    // A click only previews and holds the file; the vehicle's picture changes only on usePicture.
    connect(m_files, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { clickPicture(item->text()); });
    connect(use, &QPushButton::clicked, this, [this] { usePicture(); });
    connect(back, &QPushButton::clicked, this, [this] { cancelPicture(); });
}

void TRef_Project::buildTypePage(QWidget *page)
{
    auto *lay = new QVBoxLayout(page);
    m_typeGrid = ListGrid::make(page, QStringLiteral("typeGrid"));
    m_typeGrid->setModel(m_types);
    // Header clicks on the type grid sort through kTypes.
    StatementSort::enable(m_typeGrid, m_types, this, kTypes);
    lay->addWidget(m_typeGrid);
    auto *ok = new QPushButton(QStringLiteral("ตกลง"), page);
    ok->setObjectName(QStringLiteral("typeOkButton"));
    lay->addWidget(ok, 0, Qt::AlignLeft);
    connect(ok, &QPushButton::clicked, this, [this] { acceptType(); });
}

void TRef_Project::buildSearchPage(QWidget *page)
{
    PickerPageDescription d = registerPicker(QStringLiteral("  ค้นหาโดย  "));
    d.codeColumn = QStringLiteral("PRO_NO");
    d.nameColumn = QStringLiteral("PRO_NAME");
    d.searchName = QStringLiteral("searchEdit");
    d.gridName = QStringLiteral("searchGrid");
    d.okName = QStringLiteral("searchOkButton");
    d.byCodeName = QStringLiteral("searchByCode");
    d.byNameName = QStringLiteral("searchByName");
    m_searchPicker = new PickerPage(d, this, page);
    // The picker reads the shared vehicle list, and every row it settles on goes through
    // setCurrentRow.
    m_searchPicker->useList(m_list, [this](int row) { setCurrentRow(row); });
    auto *lay = new QVBoxLayout(page);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(m_searchPicker);
    QTableView *grid = m_searchPicker->grid();
    GridSorting::enableInStatement(grid, [this](int column, Qt::SortOrder order) {
        // Ignored while entering, because refilling the list ends in showVehicle, which would
        // overwrite the typed values.
        if (m_entry->isEntering())
            return;
        guarded([&] {
            // The vehicle shown stays shown.
            const QString code = currentRecord().value(QStringLiteral("PRO_NO")).toString();
            // The order is kept in m_orderBy, so later fillList calls from reload, refresh and
            // delete keep it.
            m_orderBy = GridSorting::orderBy(m_list, column, order, m_list->record().indexOf(QStringLiteral("PRO_NO")));
            fillList();
            // qMax sends a missing code, as on an empty list, to the first row.
            setCurrentRow(qMax(0, findCode(code)));
        });
    });
    // The grid is the vehicle list itself: moving in it, by mouse or keys, moves the vehicle.
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &i) {
        // The row check stops the loop when setCurrentRow itself selects the row in this grid.
        if (i.isValid() && i.row() != m_row)
            setCurrentRow(i.row());
    });
    connect(m_searchPicker, &PickerPage::accepted, this, [this] { closeSearch(); });
}

void TRef_Project::buildOwnerPage(QWidget *page)
{
    PickerPageDescription d = registerPicker(QStringLiteral(" ค้นหาโดย "));
    d.listSql = kOwners;
    d.codeColumn = QStringLiteral("cust_no");
    d.nameColumn = QStringLiteral("cust_name");
    d.columns = {ListGrid::Column(QStringLiteral("cust_no"), QStringLiteral("รหัส")),
                 ListGrid::Column(QStringLiteral("cust_name"), QStringLiteral("ชื่อ"))};
    d.searchName = QStringLiteral("ownerSearchEdit");
    d.gridName = QStringLiteral("ownerGrid");
    d.okName = QStringLiteral("ownerOkButton");
    d.byCodeName = QStringLiteral("ownerByCode");
    d.byNameName = QStringLiteral("ownerByName");
    // A whole code or name, any letter case.
    d.wholeTextAnyCase = true;
    m_ownerPicker = new PickerPage(d, this, page);
    auto *lay = new QVBoxLayout(page);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(m_ownerPicker);
    connect(m_ownerPicker, &PickerPage::accepted, this, [this] { acceptOwner(); });
}

// Type picker.
void TRef_Project::openTypePicker()
{
    // Types are queried on each open, and the first row is selected so that OK without a click
    // takes the first type.
    guarded([this] {
        conn().fillModel(m_types, kTypes);
        ListGrid::showColumns(m_typeGrid, m_types,
                              {{QStringLiteral("type_no"), QStringLiteral("รหัส")},
                               {QStringLiteral("type_name"), QStringLiteral("ชื่อ")}});
        showPage(TypePage);
        if (m_types->rowCount() > 0)
            m_typeGrid->selectRow(0);
        m_typeGrid->setFocus();
    });
}

void TRef_Project::acceptType()
{
    // Without a current index row 0 is used; the bound check leaves PRO_TYPE unchanged when the
    // type table is empty.
    const int row = m_typeGrid->currentIndex().isValid() ? m_typeGrid->currentIndex().row() : 0;
    if (row < m_types->rowCount())
        setBoxText(QStringLiteral("PRO_TYPE"), ListGrid::text(m_types, row, QStringLiteral("type_name")));
    showPage(MainPage);
    m_types->clear();
    // Focus goes to PRO_DESP, the box that follows PRO_TYPE in the form.
    m_boxes["PRO_DESP"]->setFocus();
}

// Owner picker.
void TRef_Project::openOwnerPicker()
{
    showPage(OwnerPage);
    m_ownerPicker->open();
}

void TRef_Project::searchOwner()
{
    m_ownerPicker->search();
}

void TRef_Project::acceptOwner()
{
    // An empty record, meaning no customer was chosen, leaves PRO_CUST and the owner boxes as they
    // were.
    const QSqlRecord owner = m_ownerPicker->currentRecord();
    if (!owner.isEmpty()) {
        const QString code = owner.value(QStringLiteral("cust_no")).toString();
        setBoxText(QStringLiteral("PRO_CUST"), code);
        showOwner(code);
    }
    m_ownerPicker->clearList();
    showPage(MainPage);
    m_boxes["PRO_NO"]->setFocus();
}

void TRef_Project::lookupTypedOwner()
{
    showOwner(boxText(QStringLiteral("PRO_CUST")));
    m_boxes["PRO_NO"]->setFocus();
}

// Vehicle search.
void TRef_Project::openSearch()
{
    showPage(SearchPage);
    m_searchPicker->open();
    // The grid opens on the vehicle already shown, when there is one.
    if (m_row >= 0)
        m_searchPicker->grid()->selectRow(m_row);
}

void TRef_Project::searchVehicle()
{
    m_searchPicker->search();
}

void TRef_Project::closeSearch()
{
    showPage(MainPage);
}

// Picture page.
void TRef_Project::openPicturePage()
{
    // The caption stays empty while the page is open, and the held file is reset so usePicture can
    // tell whether anything was clicked.
    m_files->clear();
    m_files->addItems(PictureFolder::jpgFiles());
    m_preview->clear();
    m_heldPicture.clear();
    m_pictureAtOpen = m_pictureName;
    m_pictureCaption->clear();
    showPage(PicturePage);
}

void TRef_Project::clickPicture(const QString &fileName)
{
    // The file is held even when it fails to load; using it then shows kNoPicture over the
    // placeholder through showPhoto.
    const QImage img = PictureFolder::load(fileName);
    m_heldPicture = fileName;
    if (img.isNull())
        m_preview->clear();
    else
        m_preview->setPixmap(QPixmap::fromImage(img).scaled(m_preview->size(), Qt::KeepAspectRatio,
                                                            Qt::SmoothTransformation));
}

void TRef_Project::usePicture()
{
    showPage(MainPage);
    if (m_heldPicture.isEmpty()) {
        // Nothing was clicked: the picture stays as it was.
        m_pictureName = m_pictureAtOpen;
        m_pictureCaption->setText(m_pictureName);
        return;
    }
    m_pictureName = m_heldPicture;
    guarded([this] { showPhoto(); });
}

void TRef_Project::cancelPicture()
{
    showPage(MainPage);
    // Only the name and caption are restored; the photograph label was not changed while the page
    // was open.
    m_pictureName = m_pictureAtOpen;
    m_pictureCaption->setText(m_pictureName);
}
