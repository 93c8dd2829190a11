/*
 * Builds the vehicle register window: a bar of entry commands, a picture button and a record
 * navigator above a stack of five pages, the first of which is the form. The form's line edits are
 * generated from kBoxes, followed by read-only owner boxes and the photograph. m_list holds the
 * project rows and m_row is the position shown in it: setCurrentRow bounds the row, selects it in
 * the search grid, and showVehicle copies that record into the boxes, queries the owner and loads
 * the photograph. Adding, editing, deleting and saving are handed to EntryLifecycle as the step
 * lambdas set in describeEntry, with writeVehicle building the insert or update. The constructor
 * has to build the pages before registering the pick buttons and before describeEntry, because
 * buildMainPage is where m_boxes and those buttons are created.
 */
#include "vehicles/TRef_Project.h"

#include "data/RecordUses.h"
#include "data/Schema.h"

#include "ui/FramePlacement.h"
#include "core/AppTexts.h"
#include "ui/EnterOrder.h"
#include "platform/Prompts.h"
#include "ui/BoxText.h"
#include "ui/GridSorting.h"
#include "ui/ListGrid.h"
#include "ui/ListPicker.h"
#include "ui/PagedListModel.h"
#include "vehicles/PictureFolder.h"
#include "ui/RecordNavigator.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// One box of the form: its column name is also the box's object name and its key in m_boxes, the
// caption is UTF-8 text for the label, and maxLength goes to setTypingLimit.
struct FormBox
{
    const char *column;
    const char *caption;
    int maxLength;
};

// The boxes of the form, in Enter order (the type box is filled by its picker and skipped).
const FormBox kBoxes[] = {
    {"PRO_NO", "รหัสพาหนะ", 15},        {"PRO_NAME", "ชื่อพาหนะ", 50},
    {"LICENSE_BEG", "วันจดทะเบียน", 10}, {"PROVINCE", "จังหวัด", 40},
    {"PRO_TYPE", "ประเภท", 50},          {"PRO_DESP", "ลักษณะ", 50},
    {"PRO_BRAND", "ยี่ห้อ", 50},          {"PRO_MODEL", "แบบ", 50},
    {"PRO_YEAR", "รุ่นปี คศ", 10},        {"PRO_COLOR", "สี", 20},
    {"PRO_SN", "เลขตัวรถ", 30},           {"SN_POINT", "อยู่ที่", 20},
    {"ENGINE_MODEL", "ยี่ห้อเครื่อง", 30}, {"ENGINE_NO", "เลขเครื่องยนต์", 30},
    {"ENGINE_POINT", "อยู่ที่", 20},       {"FUEL_TYPE", "เชื้อเพลิง", 30},
    {"GAS_NO", "เลขถังแก๊ส", 30},         {"CYLINDER", "จำนวนสูบ", 2},
    {"CC", "ซีซี", 10},                  {"HORSE_POWER", "แรงม้า", 5},
    {"WHELL", "เพลา ล้อ ยาง", 30},        {"WEIGHT", "น้ำหนักรถ", 10},
    {"WEIGHT_CARRY", "น้ำหนักบรรทุก", 10}, {"WEIGHT_ALL", "น้ำหนักรวม", 10},
    {"SEAT", "ที่นั่ง", 5},               {"PRO_GROUP", "กลุ่ม", 5},
    {"PRO_STATUS", "สถานะ", 1},          {"PRO_CUST", "ผู้ครอบครอง", 5},
};

// Customer columns shown read-only under the form; their order matches ownerCaptions in
// buildMainPage, index by index.
const char *const kOwnerColumns[] = {"CUST_NAME", "CUST_ADD1", "CUST_ADD2",
                                     "CUST_ADD4", "CUST_TEL",  "CUST_FAX"};

// Latin-1 is enough here because every column name in these tables is plain ASCII.
QString col(const char *c) { return QString::fromLatin1(c); }

// Base statement of the vehicle list; fillList passes it through GridSorting::ordered together
// with the order chosen by a header click.
const QString kVehicleList = Connection::lines({QStringLiteral(" select * from project "),
                                                QStringLiteral(" order by pro_no ")});
// One customer by code, bound through p_cust_no in showOwner.
const QString kOneOwner = Connection::lines({QStringLiteral(" select * from customer "),
                                             QStringLiteral(" where cust_no =:p_cust_no ")});
// Caption that replaces the stored picture name when the file cannot be loaded.
const QString kNoPicture = QStringLiteral("ไม่พบรูป ...");

} // namespace

// The list model, the type model and the Enter chain have this window as their parent, so Qt
// deletes them with it.
TRef_Project::TRef_Project(QWidget *parent)
    : DataWindow(QStringLiteral("d_partpict"), QStringLiteral(" ทะเบียนพาหนะ"), parent),
      m_list(new PagedListModel(this)), m_types(new QSqlQueryModel(this)),
      m_enter(new EnterOrder(this))
{
    setObjectName(QStringLiteral("TRef_Project"));
    setFixedPosition(1, 1);

    // Created before the bar, because buildBar on the lifecycle makes the bar's layout and its
    // seven command buttons.
    m_entry = new EntryLifecycle(this);
    auto *outer = new QVBoxLayout(this);
    m_bar = new QWidget(this);
    m_bar->setObjectName(QStringLiteral("buttonBar"));
    auto *picture = new QPushButton(QStringLiteral("รูป"), this);
    picture->setObjectName(QStringLiteral("pictureButton"));
    m_nav = new RecordNavigator(this);
    // The picture button and the navigator are added after the command buttons on the same row,
    // and the stretch pushes them all to the left.
    QHBoxLayout *barLay = m_entry->buildBar({
        {EntryCommand::Add, QStringLiteral("เ&พิ่ม")},     {EntryCommand::Edit, QStringLiteral("แ&ก้ไข")},
        {EntryCommand::Delete, QStringLiteral("&ลบ")},    {EntryCommand::Refresh, QStringLiteral("Refresh")},
        {EntryCommand::Cancel, QStringLiteral("&ยกเลิก")}, {EntryCommand::Save, QStringLiteral("&บันทึก")},
        {EntryCommand::Close, QStringLiteral("เลิก")},
    });
    barLay->setContentsMargins(0, 0, 0, 0);
    barLay->addWidget(picture);
    barLay->addWidget(m_nav);
    barLay->addStretch();
    m_bar->setLayout(barLay);
    outer->addWidget(m_bar);

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("pages"));
    // Five empty pages are added in the order of the Page enum, so widget(MainPage) and the rest
    // resolve to the right page for each builder.
    for (int i = 0; i < 5; ++i)
        m_pages->addWidget(new QWidget(m_pages));
    buildMainPage(m_pages->widget(MainPage));
    buildPicturePage(m_pages->widget(PicturePage));
    buildTypePage(m_pages->widget(TypePage));
    buildSearchPage(m_pages->widget(SearchPage));
    buildOwnerPage(m_pages->widget(OwnerPage));
    outer->addWidget(m_pages);

    connect(picture, &QPushButton::clicked, this, [this] { openPicturePage(); });
    // The navigator sends 0 for first, 1 for previous, 2 for next and anything else for last.
    // setCurrentRow clamps the result, so with m_row 0 "previous" gives -1, which becomes 0, and
    // "next" on the last row stays there.
    connect(m_nav, &RecordNavigator::moveTo, this, [this](int where) {
        const int n = rowCount();
        const int target = where == 0 ? 0 : where == 1 ? m_row - 1 : where == 2 ? m_row + 1 : n - 1;
        setCurrentRow(target);
    });

    // The picture and pick buttons are registered as entry widgets, and the navigator and code
    // search as browse widgets, so the lifecycle switches each group by mode.
    m_entry->addEntryWidget(picture);
    m_entry->addEntryWidget(m_typePick);
    m_entry->addEntryWidget(m_ownerPick);
    m_entry->addBrowseWidget(m_nav);
    m_entry->addBrowseWidget(m_codeSearch);
    // Must follow buildMainPage, because it walks m_boxes.
    describeEntry();
    // Under the menu of a 1366 x 768 screen, with the frame's title bar, without a scroll.
    outer->setContentsMargins(8, 6, 8, 6);
    outer->setSpacing(4);
    setFixedSize(940, 676);
}

TRef_Project::~TRef_Project() = default;

void TRef_Project::buildMainPage(QWidget *page)
{
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    // Left half: the identity and registration; right half: engine, figures, owner, photograph.
    int row = 0, column = 0;
    for (const FormBox &b : kBoxes) {
        const QString name = col(b.column);
        auto *edit = new QLineEdit(page);
        edit->setObjectName(name);
        setTypingLimit(edit, b.maxLength);
        auto *label = new QLabel(QString::fromUtf8(b.caption), page);
        label->setBuddy(edit);
        // Keys are the upper-case column names; box() and ownerBox() upper-case their argument to
        // match them.
        m_boxes.insert(name, edit);
        if (name == QLatin1String("ENGINE_MODEL")) {
            row = 0;
            column = 3;
        }
        if (name == QLatin1String("PRO_CUST")) {
            row = 14;
            column = 0;
        }
        grid->addWidget(label, row, column);
        // These three boxes get a narrow "?" button beside them in a nested row layout that takes
        // the box's grid cell.
        if (name == QLatin1String("PRO_NO") || name == QLatin1String("PRO_TYPE")
            || name == QLatin1String("PRO_CUST")) {
            auto *line = new QHBoxLayout;
            line->addWidget(edit);
            auto *pick = new QPushButton(QStringLiteral("?"), page);
            pick->setFixedWidth(26);
            line->addWidget(pick);
            if (name == QLatin1String("PRO_NO")) {
                pick->setObjectName(QStringLiteral("codeSearchButton"));
                m_codeSearch = pick;
                connect(pick, &QPushButton::clicked, this, [this] { openSearch(); });
                line->addWidget(new QLabel(QStringLiteral("( ไม่เกิน 13 หลัก )"), page));
            } else if (name == QLatin1String("PRO_TYPE")) {
                pick->setObjectName(QStringLiteral("typePickButton"));
                m_typePick = pick;
                connect(pick, &QPushButton::clicked, this, [this] { openTypePicker(); });
            } else {
                pick->setObjectName(QStringLiteral("ownerPickButton"));
                m_ownerPick = pick;
                connect(pick, &QPushButton::clicked, this, [this] { openOwnerPicker(); });
            }
            grid->addLayout(line, row, column + 1);
        } else {
            grid->addWidget(edit, row, column + 1);
        }
        // The code box takes an extra row for the caption under it, so the next box starts two
        // rows lower.
        if (name == QLatin1String("PRO_NO"))
            grid->addWidget(new QLabel(QStringLiteral("( เลขทะเบียน )"), page), ++row, column);
        ++row;
    }
    m_boxes["PRO_NO"]->setMinimumWidth(140);
    m_boxes["LICENSE_BEG"]->setToolTip(AppTexts::dateHint);

    // The owner: name, address, province, telephone and fax, read-only.
    int orow = 15;
    const char *ownerCaptions[] = {"", "ที่อยู่", "", "", "โทร.", "แฟกซ์"};
    for (int i = 0; i < 6; ++i) {
        auto *edit = new QLineEdit(page);
        edit->setObjectName(col(kOwnerColumns[i]));
        edit->setReadOnly(true);
        m_ownerBoxes.insert(col(kOwnerColumns[i]), edit);
        // An empty caption leaves the label cell blank, so the name and the later address lines
        // sit under the one address label.
        if (*ownerCaptions[i]) {
            auto *label = new QLabel(QString::fromUtf8(ownerCaptions[i]), page);
            label->setBuddy(edit);
            grid->addWidget(label, orow, 0);
        }
        grid->addWidget(edit, orow++, 1);
    }

    // The photograph with its caption under it, in a panel of the photograph's own width.
    auto *photoPanel = new QWidget(page);
    photoPanel->setObjectName(QStringLiteral("photoPanel"));
    auto *photoLay = new QVBoxLayout(photoPanel);
    photoLay->setContentsMargins(0, 0, 0, 0);
    photoLay->setSpacing(2);
    m_photo = new QLabel(photoPanel);
    m_photo->setObjectName(QStringLiteral("photo"));
    m_photo->setFixedSize(216, 162);
    m_photo->setFrameShape(QFrame::Panel);
    m_photo->setFrameShadow(QFrame::Sunken);
    m_photo->setAlignment(Qt::AlignCenter);
    m_pictureCaption = new QLabel(photoPanel);
    m_pictureCaption->setObjectName(QStringLiteral("pictureCaption"));
    m_pictureCaption->setAlignment(Qt::AlignCenter);
    photoLay->addWidget(m_photo);
    photoLay->addWidget(m_pictureCaption);
    photoPanel->setFixedWidth(m_photo->width());
    // The photograph panel starts at row 15, column 3, and spans 6 rows and 2 columns, which puts
    // it beside the six owner boxes.
    grid->addWidget(photoPanel, 15, 3, 6, 2, Qt::AlignLeft | Qt::AlignTop);
    // The two edit columns take all extra width; the label columns keep their natural width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);
    grid->setColumnMinimumWidth(2, 16);

    // The Enter chain follows kBoxes but skips PRO_TYPE, which is read-only, so Enter in PROVINCE
    // goes straight to PRO_DESP.
    QVector<QWidget *> chain;
    for (const FormBox &b : kBoxes)
        if (col(b.column) != QLatin1String("PRO_TYPE"))
            chain << m_boxes.value(col(b.column));
    m_enter->addChain(chain);
    // Enter in the owner-code box shows the owner for the typed code and sends focus back to
    // PRO_NO.
    m_enter->setHandler(m_boxes["PRO_CUST"], [this] { lookupTypedOwner(); });
}

int TRef_Project::page() const { return m_pages->currentIndex(); }
// Returns null for a column that has no box.
QLineEdit *TRef_Project::box(const QString &column) const { return m_boxes.value(column.toUpper()); }
QString TRef_Project::boxText(const QString &column) const { return box(column)->text(); }
void TRef_Project::setBoxText(const QString &column, const QString &text) { setStoredText(box(column), text); }
QLineEdit *TRef_Project::ownerBox(const QString &column) const { return m_ownerBoxes.value(column.toUpper()); }
QString TRef_Project::pictureCaption() const { return m_pictureCaption->text(); }
// Also true while the placeholder image is shown.
bool TRef_Project::hasPhoto() const { return !m_photo->pixmap().isNull(); }
int TRef_Project::rowCount() const { return m_list->rowCount(); }
QPushButton *TRef_Project::button(const QString &objectName) const { return findChild<QPushButton *>(objectName); }

QSqlRecord TRef_Project::currentRecord() const
{
    // An out-of-range row, such as -1 on an empty list, gives an empty record; callers treat
    // isEmpty() as "no vehicle shown".
    return m_row >= 0 && m_row < rowCount() ? m_list->record(m_row) : QSqlRecord();
}

// Clamps into the list. With 5 rows, 7 becomes 4 and -3 becomes 0; with an empty list the row is
// -1 and showVehicle clears the form.
void TRef_Project::setCurrentRow(int row)
{
    if (rowCount() == 0)
        row = -1;
    else
        row = qBound(0, row, rowCount() - 1);
    // m_row is set before the grid selection so that the grid's currentRowChanged handler sees the
    // same row and does not call back into this method.
    m_row = row;
    if (row >= 0)
        m_searchPicker->grid()->selectRow(row);
    showVehicle();
    updateNavigator();
}

void TRef_Project::updateNavigator()
{
    // The lifecycle switches the navigator as a whole; this sets its ends.
    m_nav->update(m_row, rowCount());
}

void TRef_Project::firstShow()
{
    // Runs each time the window is first shown: the form is emptied, the lifecycle is reset and
    // the list is reloaded before the first vehicle is shown.
    clearBoxes();
    m_entry->reset();
    fillList();
    m_pages->setCurrentIndex(MainPage);
    setCurrentRow(0);
}

void TRef_Project::closeData()
{
    // Drops the loaded rows of all three lists.
    m_list->clear();
    m_types->clear();
    m_ownerPicker->clearList();
}

void TRef_Project::fillList()
{
    // PRO_NO is given as the key column, so findCode can look rows up by code.
    m_list->setQuery(conn(), GridSorting::ordered(kVehicleList, m_orderBy), QStringLiteral("PRO_NO"));
    // The search grid shows only the code and name of the same rows the form walks through.
    ListGrid::showColumns(m_searchPicker->grid(), m_list,
                          {{QStringLiteral("PRO_NO"), QStringLiteral("รหัส")},
                           {QStringLiteral("PRO_NAME"), QStringLiteral("ชื่อ")}});
}

int TRef_Project::findCode(const QString &code) const
{
    // setCurrentRow clamps whatever this returns.
    return m_list->rowOfKey(code);
}

void TRef_Project::clearBoxes()
{
    for (QLineEdit *e : std::as_const(m_boxes))
        e->clear();
    for (QLineEdit *e : std::as_const(m_ownerBoxes))
        e->clear();
}

// Each box is filled from the column of the same name. PRO_PICT has no box and is kept in
// m_pictureName. The owner is read back from the PRO_CUST box just filled.
void TRef_Project::showVehicle()
{
    const QSqlRecord r = currentRecord();
    for (auto it = m_boxes.constBegin(); it != m_boxes.constEnd(); ++it)
        setStoredText(it.value(), r.isEmpty() ? QString() : r.value(it.key()).toString());
    m_pictureName = r.isEmpty() ? QString() : r.value(QStringLiteral("PRO_PICT")).toString();
    showOwner(boxText(QStringLiteral("PRO_CUST")));
    // With no vehicle, the photograph and its caption are cleared instead of showing the
    // placeholder.
    if (r.isEmpty()) {
        m_pictureCaption->clear();
        m_photo->clear();
        return;
    }
    guarded([this] { showPhoto(); });
}

// The boxes are cleared first, so a code with no customer row leaves them blank; an empty code
// skips the query.
void TRef_Project::showOwner(const QString &custNo)
{
    for (QLineEdit *e : std::as_const(m_ownerBoxes))
        e->clear();
    if (custNo.isEmpty())
        return;
    guarded([&] {
        const auto rows = conn().rows(kOneOwner, {{QStringLiteral("p_cust_no"), custNo}});
        if (rows.isEmpty())
            return;
        for (auto it = m_ownerBoxes.constBegin(); it != m_ownerBoxes.constEnd(); ++it)
            it.value()->setText(rows.first().value(it.key()).toString());
    });
}

void TRef_Project::showPhoto()
{
    // The caption shows the stored name. On a load failure it is replaced by kNoPicture, and an
    // empty name leaves an empty caption over the placeholder.
    m_pictureCaption->setText(m_pictureName);
    if (!m_pictureName.isEmpty()) {
        // A stored name that reaches outside the folder counts as a missing picture.
        const QImage img = PictureFolder::load(m_pictureName);
        if (!img.isNull()) {
            // Scaled into the 216 x 162 label, keeping the aspect ratio.
            m_photo->setPixmap(QPixmap::fromImage(img).scaled(m_photo->size(), Qt::KeepAspectRatio,
                                                              Qt::SmoothTransformation));
            m_showsPlaceholder = false;
            return;
        }
        m_pictureCaption->setText(kNoPicture);
    }
    showPlaceholder();
}

// The flag is set even when the placeholder file itself fails to load and the label is cleared.
void TRef_Project::showPlaceholder()
{
    m_showsPlaceholder = true;
    const QString path = PictureFolder::pathOf(PictureFolder::placeholderName);
    const QImage img(path);
    if (img.isNull()) {
        m_photo->clear();
        Prompts::get().error(QStringLiteral("Cannot open file \"%1\"").arg(QDir::toNativeSeparators(path)));
        return;
    }
    m_photo->setPixmap(QPixmap::fromImage(img).scaled(m_photo->size(), Qt::KeepAspectRatio,
                                                      Qt::SmoothTransformation));
}

// ---- entry ---------------------------------------------------------------------------------

void TRef_Project::describeEntry()
{
    // Every box except PRO_TYPE is handed to the lifecycle as an entry box, and PRO_TYPE stays
    // read-only in every mode.
    for (auto it = m_boxes.constBegin(); it != m_boxes.constEnd(); ++it)
        if (it.key() != QLatin1String("PRO_TYPE"))
            m_entry->addBox(it.value());
    m_boxes["PRO_TYPE"]->setReadOnly(true); // filled by its picker only
    // A vehicle without a code could be neither found nor changed again.
    m_entry->addRequired(m_boxes["PRO_NO"], AppTexts::noCode);

    EntryTexts texts;
    texts.errors.duplicate = AppTexts::duplicateCode;
    m_entry->setTexts(texts);

    EntryLifecycle::Steps steps;
    // Adding can always begin; any other mode needs a vehicle on screen.
    steps.mayBegin = [this](Mode m) { return m == Mode::Add || !currentRecord().isEmpty(); };
    steps.begin = [this](Mode m) {
        if (m == Mode::Add) {
            clearBoxes();
            // A new vehicle starts with the placeholder's name as its picture, so saving without
            // visiting the picture page stores that name.
            m_pictureName = PictureFolder::placeholderName;
            m_pictureCaption->setText(m_pictureName);
            guarded([this] { showPlaceholder(); });
            m_boxes["PRO_NO"]->setFocus();
            return;
        }
        // The form is redisplayed and the code is kept, so the update can find the row even if the
        // code box is changed.
        showVehicle();
        m_editCode = currentRecord().value(QStringLiteral("PRO_NO")).toString();
        m_boxes["PRO_NAME"]->setFocus();
    };
    steps.write = [this](Mode m) { return writeVehicle(m); };
    steps.reload = [this](Mode) {
        // On the vehicle just saved, by the code it was saved with.
        const QString code = boxText(QStringLiteral("PRO_NO"));
        fillList();
        setCurrentRow(findCode(code));
    };
    steps.cancelled = [this](Mode) {
        // Returning to the main page closes any overlay, and redisplaying the record discards the
        // typed values.
        showPage(MainPage);
        showVehicle();
    };
    steps.remove = [this] {
        // A vehicle that uses, accidents, dispensing or jobs still name stays (counted inside
        // the delete's transaction, so a use saved meanwhile counts too).
        const QString code = boxText(QStringLiteral("PRO_NO"));
        // A non-empty refusal text aborts the delete through EntryRefusal; otherwise the count
        // from execWrite is returned.
        if (const QString refusal = RecordUses::refusal(conn(), QStringLiteral("project"), QStringLiteral("PRO_NO"), code);
            !refusal.isEmpty())
            throw EntryRefusal(refusal);
        return conn().execWrite(Connection::lines({QStringLiteral(" delete from project "),
                                                   QStringLiteral(" where pro_no =:ppro_no ")}),
                                {{QStringLiteral("ppro_no"), code}});
    };
    // Keeps the row index rather than the code. Deleting row 9 of 10 leaves 9 rows, so the clamp
    // moves to row 8; deleting a middle row shows the next vehicle.
    steps.removed = steps.refresh = [this] {
        const int row = m_row;
        fillList();
        setCurrentRow(row);
    };
    steps.stateChanged = [this] { updateNavigator(); };
    m_entry->setSteps(std::move(steps));
}

// Pages other than the main page open the lifecycle's overlay, and the main page closes it.
void TRef_Project::showPage(Page page)
{
    m_pages->setCurrentIndex(page);
    if (page == MainPage)
        m_entry->closeOverlay();
    else
        m_entry->openOverlay();
}

int TRef_Project::writeVehicle(Mode mode)
{
    // Every column of the vehicle is written; the statements come from the table's description.
    QVariantMap row;
    // Every kBoxes column goes in, PRO_TYPE included, and each value is the box's text.
    for (const FormBox &b : kBoxes)
        row.insert(col(b.column), boxText(col(b.column)));
    row.insert(QStringLiteral("PRO_PICT"), m_pictureName);
    // WARN_BEG, WARN_END and FP have no box and are always written as empty strings.
    row.insert(QStringLiteral("WARN_BEG"), QString(QLatin1String("")));
    row.insert(QStringLiteral("WARN_END"), QString(QLatin1String("")));
    row.insert(QStringLiteral("FP"), QString(QLatin1String("")));
    const QString table = QStringLiteral("project");
    SqlParams p = Schema::bindValues(table, {}, row);
    if (mode == Mode::Add)
        return conn().execWrite(Schema::insertSql(table), p);
    // For an edit, the code kept when editing began is bound as pold_pro_no; the update's key is
    // PRO_NO, matched against that parameter.
    p.push_back({QStringLiteral("pold_pro_no"), m_editCode});
    // No row under the old code (another station deleted or renamed it) changes nothing.
    return conn().execWrite(
        Schema::updateSql(table, {}, {QStringLiteral("PRO_NO")}, {QStringLiteral("pold_pro_no")}), p);
}
