/*
 * Base window for per-vehicle logs. A top strip chooses a vehicle by code or name, and a stacked
 * area switches between the record form and a list of vehicles. Choosing a vehicle fills a
 * read-only panel and loads that vehicle's records through the description's listSql into
 * m_records; m_row points into them, and m_mode moves between Normal, Add and Edit. Derived logs
 * place their boxes with addBox and addMemo, then call finishForm. Saving collects recordParams
 * and runs insertSql or updateSql inside one transaction, then reloads the records.
 */
#include "vehicles/VehicleLogWindow.h"

#include "ui/FramePlacement.h"
#include "core/AppTexts.h"
#include "ui/EnterOrder.h"
#include "core/ThaiDate.h"
#include "data/DateTwin.h"
#include "ui/InputChecks.h"
#include "platform/Prompts.h"
#include "ui/BoxText.h"
#include "ui/DriverPicker.h"
#include "data/Locate.h"
#include "ui/ListGrid.h"
#include "ui/RecordNavigator.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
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
// Lists every vehicle ordered by name. The list page grid and searchVehicle both look rows up in
// the model filled with this query.
const QString kVehicles = Connection::lines({QStringLiteral(" select pro_no, pro_name from project "),
                                             QStringLiteral(" order by pro_name ")});
// The radio buttons swap between these two prompts.
const QString kCodeLabel = QStringLiteral("พิมพ์รหัสที่ต้องการค้นหา (แล้วกด Enter)");
const QString kNameLabel = QStringLiteral("พิมพ์ชื่อที่ต้องการค้นหา (แล้วกด Enter)");
} // namespace

// m_enter is created in the initialiser list before buildChoice registers the search box with it.
// The pages are built before the driver picker, which is parented to the main page.
VehicleLogWindow::VehicleLogWindow(VehicleLogDescription desc, QWidget *parent)
    : DataWindow(desc.connectionName, desc.caption, parent), m_desc(std::move(desc)),
      m_vehicles(new QSqlQueryModel(this)), m_records(new QSqlQueryModel(this)),
      m_enter(new EnterOrder(this))
{
    auto *outer = new QVBoxLayout(this);
    auto *top = new QWidget(this);
    buildChoice(top);
    outer->addWidget(top);
    m_pages = new QStackedWidget(this);
    // Two empty pages are added first, so widget(MainPage) and widget(ListPage) exist for the
    // build functions to fill.
    m_pages->addWidget(new QWidget(m_pages));
    m_pages->addWidget(new QWidget(m_pages));
    buildMainPage(m_pages->widget(MainPage));
    buildListPage(m_pages->widget(ListPage));
    outer->addWidget(m_pages, 1);
    m_picker = new DriverPicker(m_pages->widget(MainPage));
    m_picker->setSearchByName(m_desc.pickerByName);
    // A chosen driver's number and name are handed to driverChosen.
    connect(m_picker, &DriverPicker::chosen, this,
            [this](const QString &no, const QString &name) { driverChosen(no, name); });
}

VehicleLogWindow::~VehicleLogWindow() = default;

void VehicleLogWindow::buildChoice(QWidget *top)
{
    auto *lay = new QGridLayout(top);
    lay->setContentsMargins(0, 0, 0, 0);
    auto *choice = new QGroupBox(QStringLiteral(" ค้นหาโดย "), top);
    auto *choiceLay = new QVBoxLayout(choice);
    m_byCode = new QRadioButton(QStringLiteral("รหัสพาหนะ"), choice);
    m_byCode->setObjectName(QStringLiteral("vehicleByCode"));
    m_byName = new QRadioButton(QStringLiteral("ชื่อพาหนะ"), choice);
    m_byName->setObjectName(QStringLiteral("vehicleByName"));
    m_byCode->setChecked(true);
    choiceLay->addWidget(m_byCode);
    choiceLay->addWidget(m_byName);
    lay->addWidget(choice, 0, 0, 2, 1);

    m_searchLabel = new QLabel(kCodeLabel, top);
    m_search = new QLineEdit(top);
    m_search->setObjectName(QStringLiteral("vehicleSearchEdit"));
    // A searchMaxLength of zero or less leaves the search box without a typing limit.
    if (m_desc.searchMaxLength > 0)
        setTypingLimit(m_search, m_desc.searchMaxLength);
    m_searchLabel->setBuddy(m_search);
    lay->addWidget(m_searchLabel, 0, 1);
    lay->addWidget(m_search, 1, 1);

    auto *find = new QPushButton(QStringLiteral("ค้นหา"), top);
    find->setObjectName(QStringLiteral("findButton"));
    auto *quit = new QPushButton(QStringLiteral("เลิก"), top);
    quit->setObjectName(QStringLiteral("closeButton"));
    // Buttons are kept by object name so that setEntryState and button() can reach them.
    // buildMainPage adds its six buttons to the same map.
    m_buttons.insert(find->objectName(), find);
    m_buttons.insert(quit->objectName(), quit);
    lay->addWidget(find, 1, 2);
    lay->addWidget(quit, 1, 3);

    auto *panel = new QGroupBox(top);
    panel->setObjectName(QStringLiteral("vehiclePanel"));
    auto *panelLay = new QGridLayout(panel);
    m_panelCode = new QLineEdit(panel);
    m_panelCode->setObjectName(QStringLiteral("panelCode"));
    m_panelName = new QLineEdit(panel);
    m_panelName->setObjectName(QStringLiteral("panelName"));
    // The panel only shows the vehicle set by showInPanel; the user cannot type into it.
    for (QLineEdit *e : {m_panelCode, m_panelName})
        e->setReadOnly(true);
    m_panelName->setMinimumWidth(220);
    auto *codeLabel = new QLabel(QStringLiteral("รหัสพาหนะ"), panel);
    codeLabel->setBuddy(m_panelCode);
    auto *nameLabel = new QLabel(QStringLiteral("ชื่อพาหนะ"), panel);
    nameLabel->setBuddy(m_panelName);
    panelLay->addWidget(codeLabel, 0, 0);
    panelLay->addWidget(m_panelCode, 0, 1);
    panelLay->addWidget(nameLabel, 1, 0);
    panelLay->addWidget(m_panelName, 1, 1);
    lay->addWidget(panel, 0, 4, 2, 1);
    lay->setColumnStretch(1, 1);
    lay->setColumnStretch(4, 1);

    m_enter->setHandler(m_search, [this] { searchVehicle(); });
    // Toggling fires for both buttons because they are auto-exclusive. Either way the box empties,
    // since a code typed there would not match names.
    connect(m_byName, &QRadioButton::toggled, this, [this](bool byName) {
        m_searchLabel->setText(byName ? kNameLabel : kCodeLabel);
        m_search->clear();
        m_search->setFocus();
    });
    // Find opens the list page rather than running a search.
    connect(find, &QPushButton::clicked, this, [this] { openVehicleList(); });
    connect(quit, &QPushButton::clicked, this, [this] { FramePlacement::closeWindow(this); });
}

void VehicleLogWindow::buildMainPage(QWidget *page)
{
    auto *lay = new QVBoxLayout(page);
    auto *bar = new QHBoxLayout;
    // The & in each text gives that button a keyboard mnemonic.
    const QPair<const char *, QString> buttons[] = {
        {"addButton", QStringLiteral("เ&พิ่ม")},     {"editButton", QStringLiteral("แ&ก้ไข")},
        {"deleteButton", QStringLiteral("&ลบ")},    {"refreshButton", QStringLiteral("Refresh")},
        {"cancelButton", QStringLiteral("&ยกเลิก")}, {"saveButton", QStringLiteral("&บันทึก")},
    };
    for (const auto &b : buttons) {
        auto *pb = new QPushButton(b.second, page);
        pb->setObjectName(QString::fromLatin1(b.first));
        bar->addWidget(pb);
        m_buttons.insert(pb->objectName(), pb);
    }
    m_nav = new RecordNavigator(page);
    bar->addWidget(m_nav);
    bar->addStretch();
    lay->addLayout(bar);
    m_form = new QGridLayout;
    m_form->setVerticalSpacing(6);
    lay->addLayout(m_form);
    lay->addStretch();

    m_driverButton = new QPushButton(QStringLiteral("?"), page);
    m_driverButton->setObjectName(QStringLiteral("driverButton"));
    m_driverButton->setFixedWidth(26);

    connect(m_buttons["addButton"], &QPushButton::clicked, this, [this] { addRecord(); });
    connect(m_buttons["editButton"], &QPushButton::clicked, this, [this] { editRecord(); });
    connect(m_buttons["deleteButton"], &QPushButton::clicked, this, [this] { deleteRecord(); });
    connect(m_buttons["refreshButton"], &QPushButton::clicked, this, [this] { refreshRecords(); });
    connect(m_buttons["cancelButton"], &QPushButton::clicked, this, [this] { cancelEntry(); });
    connect(m_buttons["saveButton"], &QPushButton::clicked, this, [this] { saveRecord(); });
    connect(m_driverButton, &QPushButton::clicked, this, [this] { openDriverPicker(); });
    // The moveTo codes are 0 for first, 1 for previous, 2 for next, and anything else for last.
    // setCurrentRow bounds the result, so previous on row 0 stays at 0.
    connect(m_nav, &RecordNavigator::moveTo, this, [this](int where) {
        const int n = recordCount();
        setCurrentRow(where == 0 ? 0 : where == 1 ? m_row - 1 : where == 2 ? m_row + 1 : n - 1);
    });
}

void VehicleLogWindow::buildListPage(QWidget *page)
{
    auto *lay = new QVBoxLayout(page);
    m_vehicleGrid = ListGrid::make(page, QStringLiteral("vehicleGrid"));
    m_vehicleGrid->setModel(m_vehicles);
    lay->addWidget(m_vehicleGrid);
    m_listBack = new QPushButton(QStringLiteral("กลับ"), page);
    m_listBack->setObjectName(QStringLiteral("listBackButton"));
    lay->addWidget(m_listBack, 0, Qt::AlignLeft);
    // A click, or Enter on the current row, takes that vehicle into the panel. Its records load
    // only when backFromList runs.
    connect(m_vehicleGrid, &QTableView::clicked, this,
            [this](const QModelIndex &i) { takeVehicle(i.row()); });
    auto *enter = new EnterOrder(this);
    enter->setHandler(m_vehicleGrid, [this] {
        const QModelIndex i = m_vehicleGrid->currentIndex();
        if (i.isValid())
            takeVehicle(i.row());
    });
    connect(m_listBack, &QPushButton::clicked, this, [this] { backFromList(); });
}

QWidget *VehicleLogWindow::formPage() const { return m_pages->widget(MainPage); }

QLineEdit *VehicleLogWindow::addBox(int row, int column, const QString &boxColumn,
                                    const QString &caption, int maxLength, int span)
{
    // boxColumn becomes both the object name and the map key. box() looks keys up in upper case,
    // so only upper-case keys can be found again.
    auto *edit = new QLineEdit(formPage());
    edit->setObjectName(boxColumn);
    setTypingLimit(edit, maxLength);
    auto *label = new QLabel(caption, formPage());
    label->setBuddy(edit);
    m_form->addWidget(label, row, column);
    m_form->addWidget(edit, row, column + 1, 1, span);
    m_boxes.insert(boxColumn, edit);
    return edit;
}

void VehicleLogWindow::addMemo(int row, const QString &boxColumn, const QString &caption)
{
    auto *memo = new QPlainTextEdit(formPage());
    memo->setObjectName(boxColumn);
    memo->setTabChangesFocus(true);
    memo->setFixedHeight(90);
    auto *label = new QLabel(caption, formPage());
    label->setBuddy(memo);
    m_form->addWidget(label, row, 0, Qt::AlignTop);
    // The memo spans every column after its label when the form already has more than two columns;
    // otherwise it spans one. With 4 columns it spans 3.
    m_form->addWidget(memo, row, 1, 1, m_form->columnCount() > 2 ? m_form->columnCount() - 1 : 1);
    m_boxes.insert(boxColumn, memo);
}

// Called once the derived log has placed its boxes. The chain fixes the Enter order,
// alwaysReadOnly names keys that stay read-only even during entry, and the window starts outside
// entry.
void VehicleLogWindow::finishForm(const QVector<QWidget *> &enterOrder, const QSet<QString> &alwaysReadOnly)
{
    m_enter->addChain(enterOrder);
    m_alwaysReadOnly = alwaysReadOnly;
    setEntryState(false);
}

QString VehicleLogWindow::modeText() const
{
    return m_mode == Mode::Add ? QStringLiteral("add")
           : m_mode == Mode::Edit ? QStringLiteral("edit")
                                  : QStringLiteral("normal");
}

int VehicleLogWindow::page() const { return m_pages->currentIndex(); }
QWidget *VehicleLogWindow::box(const QString &column) const { return m_boxes.value(column.toUpper()); }
QString VehicleLogWindow::chosenCode() const { return m_panelCode->text(); }
QString VehicleLogWindow::chosenName() const { return m_panelName->text(); }
QPushButton *VehicleLogWindow::button(const QString &objectName) const { return m_buttons.value(objectName); }
int VehicleLogWindow::recordCount() const { return m_records->rowCount(); }

// Returns the text of a line edit or memo. An unknown key gives an empty string.
QString VehicleLogWindow::boxText(const QString &column) const
{
    QWidget *w = box(column);
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *m = qobject_cast<QPlainTextEdit *>(w))
        return m->toPlainText();
    return QString();
}

// Line edits go through setStoredText and memos take plain text. An unknown key is ignored.
void VehicleLogWindow::setBoxText(const QString &column, const QString &text)
{
    QWidget *w = box(column);
    if (auto *e = qobject_cast<QLineEdit *>(w))
        setStoredText(e, text);
    else if (auto *m = qobject_cast<QPlainTextEdit *>(w))
        m->setPlainText(text);
}

bool VehicleLogWindow::isBoxWritable(const QString &column) const
{
    QWidget *w = box(column);
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return !e->isReadOnly();
    if (auto *m = qobject_cast<QPlainTextEdit *>(w))
        return !m->isReadOnly();
    return false;
}

void VehicleLogWindow::focusBox(const QString &column)
{
    if (QWidget *w = box(column))
        w->setFocus();
}

QSqlRecord VehicleLogWindow::currentRecord() const
{
    // Any row outside the records, including -1, gives an empty record, which showRecord treats as
    // clearing every box.
    return m_row >= 0 && m_row < recordCount() ? m_records->record(m_row) : QSqlRecord();
}

void VehicleLogWindow::setCurrentRow(int row)
{
    // Bounds the row into the records, or sets -1 when there are none. With 5 records, row 9
    // becomes 4 and row -1 becomes 0.
    m_row = recordCount() == 0 ? -1 : qBound(0, row, recordCount() - 1);
    // During Add or Edit the typed boxes are kept; only Normal mode shows the row.
    if (m_mode == Mode::Normal)
        guarded([this] { showRecord(currentRecord()); });
    updateNavigator();
}

void VehicleLogWindow::updateNavigator()
{
    m_nav->update(m_row, recordCount());
    // During entry the navigator stays off even after it is updated.
    if (m_mode != Mode::Normal)
        m_nav->setEnabled(false);
}

void VehicleLogWindow::showRecord(const QSqlRecord &r)
{
    // An empty record clears every box. Otherwise only boxes whose key is a field of the record
    // are set, so boxes without a matching field keep their text.
    for (auto it = m_boxes.constBegin(); it != m_boxes.constEnd(); ++it)
        if (r.isEmpty() || r.indexOf(it.key()) >= 0)
            setBoxText(it.key(), r.isEmpty() ? QString() : r.value(it.key()).toString());
}

void VehicleLogWindow::clearBoxes()
{
    // Through showRecord, so that a log's own boxes (the accident's driver name) clear too.
    guarded([this] { showRecord(QSqlRecord()); });
}

void VehicleLogWindow::setEntryState(bool entry)
{
    for (const char *b : {"addButton", "editButton", "deleteButton", "refreshButton", "findButton", "closeButton"})
        m_buttons[QString::fromLatin1(b)]->setEnabled(!entry);
    for (const char *b : {"cancelButton", "saveButton"})
        m_buttons[QString::fromLatin1(b)]->setEnabled(entry);
    m_driverButton->setEnabled(entry);
    m_nav->setEnabled(!entry);
    // Another vehicle chosen in the middle of an entry would take the typed record with it (or
    // clear it, when the search finds nothing).
    for (QWidget *w : {static_cast<QWidget *>(m_search), static_cast<QWidget *>(m_byCode),
                       static_cast<QWidget *>(m_byName)})
        w->setEnabled(!entry);
    for (auto it = m_boxes.constBegin(); it != m_boxes.constEnd(); ++it) {
        // A box is writable only during entry, and only when its key is not in m_alwaysReadOnly.
        const bool ro = !entry || m_alwaysReadOnly.contains(it.key());
        if (auto *e = qobject_cast<QLineEdit *>(it.value()))
            e->setReadOnly(ro);
        else if (auto *m = qobject_cast<QPlainTextEdit *>(it.value()))
            m->setReadOnly(ro);
    }
    // The driver picker only opens during entry, so leaving entry hides it.
    if (!entry)
        m_picker->hide();
}

void VehicleLogWindow::showEvent(QShowEvent *e)
{
    // A log without a place of its own opens in the middle of the frame.
    if (!m_placed && !fixedPosition()) {
        m_placed = true;
        // Deferred by a zero timer until after this show event. m_placed limits the centring to
        // the first show.
        QTimer::singleShot(0, this, [this] {
            auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
            if (!sub || !sub->mdiArea())
                return;
            const QRect area = sub->mdiArea()->viewport()->rect();
            // Centres the window in the viewport. qMax keeps the corner at 0 when the window is
            // larger: a window 1200 wide in an area 1000 wide gets x 0, not -100.
            sub->move(qMax(0, (area.width() - sub->width()) / 2),
                      qMax(0, (area.height() - sub->height()) / 2));
        });
    }
    DataWindow::showEvent(e);
}

void VehicleLogWindow::firstShow()
{
    // Returns to a blank state: Normal mode, main page, no vehicle chosen, empty boxes and search.
    setEntryState(false);
    m_pages->setCurrentIndex(MainPage);
    m_mode = Mode::Normal;
    clearBoxes();
    m_search->clear();
    m_chosen = false;
    m_panelCode->clear();
    m_panelName->clear();
    // The vehicle model is reloaded here, so vehicles added since the last first show appear.
    conn().fillModel(m_vehicles, kVehicles);
    ListGrid::showColumns(m_vehicleGrid, m_vehicles,
                          {{QStringLiteral("pro_no"), QStringLiteral("รหัสพาหนะ")},
                           {QStringLiteral("pro_name"), QStringLiteral("ชื่อพาหนะ")}});
    updateNavigator();
    m_search->setFocus();
}

void VehicleLogWindow::closeData()
{
    m_vehicles->clear();
    m_records->clear();
}

void VehicleLogWindow::openRecords()
{
    // q_pro_no is bound to the panel's code, so the records follow whichever vehicle showInPanel
    // last set.
    conn().fillModel(m_records, m_desc.listSql, {{QStringLiteral("q_pro_no"), chosenCode()}});
}

void VehicleLogWindow::clearRecords()
{
    m_records->clear();
    // -1 marks that there is no current row, so currentRecord gives an empty record.
    m_row = -1;
    updateNavigator();
}

// Checking one radio button unchecks the other, and the toggled handler then clears the search
// box.
void VehicleLogWindow::setSearchByName(bool byName)
{
    (byName ? m_byName : m_byCode)->setChecked(true);
}

void VehicleLogWindow::searchVehicle()
{
    guarded([this] {
        const QString column = m_byName->isChecked() ? QStringLiteral("pro_name") : QStringLiteral("pro_no");
        // Looks for a row whose code or name, according to the radio buttons, starts with the
        // typed text. locateRow returns -1 when none matches.
        const int row = locateRow(m_vehicles, column, m_search->text(),
                                         LocateRule::StartsWith);
        if (row < 0) {
            // Nothing chosen: the previous vehicle's records go too, so that nothing can be
            // edited or saved under an empty vehicle.
            clearBoxes();
            m_search->clear();
            m_panelCode->clear();
            m_panelName->clear();
            m_chosen = false;
            clearRecords();
            return;
        }
        // On a match the grid row is selected, the panel filled, the records loaded and the first
        // one shown. With no records, setCurrentRow gives -1.
        m_vehicleGrid->selectRow(row);
        showInPanel(row);
        m_chosen = true;
        openRecords();
        setCurrentRow(0);
    });
}

void VehicleLogWindow::showInPanel(int row)
{
    m_panelCode->setText(ListGrid::text(m_vehicles, row, QStringLiteral("pro_no")));
    m_panelName->setText(ListGrid::text(m_vehicles, row, QStringLiteral("pro_name")));
    // A long name shows its beginning.
    m_panelCode->setCursorPosition(0);
    m_panelName->setCursorPosition(0);
}

void VehicleLogWindow::openVehicleList()
{
    m_search->clear();
    // Searching is disabled while the list page is up, and backFromList enables it again. The
    // panel is cleared, so leaving without a pick ends with no vehicle.
    m_search->setEnabled(false);
    m_byCode->setEnabled(false);
    m_byName->setEnabled(false);
    m_panelCode->clear();
    m_panelName->clear();
    m_pages->setCurrentIndex(ListPage);
    m_vehicleGrid->setFocus();
}

void VehicleLogWindow::takeVehicle(int row)
{
    // Rows outside the vehicle model are ignored.
    if (row < 0 || row >= m_vehicles->rowCount())
        return;
    m_vehicleGrid->selectRow(row);
    // The search box takes the code or the name, whichever the radio buttons select, so it reads
    // as though it had been typed.
    setStoredText(m_search, ListGrid::text(m_vehicles, row, m_byName->isChecked() ? QStringLiteral("pro_name")
                                                                                 : QStringLiteral("pro_no")));
    showInPanel(row);
    m_listBack->setFocus();
}

void VehicleLogWindow::backFromList()
{
    m_pages->setCurrentIndex(MainPage);
    m_search->setEnabled(true);
    m_byCode->setEnabled(true);
    m_byName->setEnabled(true);
    // The vehicle counts as chosen exactly when the panel holds a code, which happens only if a
    // row was taken on the list page.
    m_chosen = !chosenCode().isEmpty();
    guarded([this] {
        if (m_chosen)
            openRecords();
        else
            clearRecords();
        // Shows row 0 when there are records, or -1 when there are none.
        setCurrentRow(0);
    });
}

void VehicleLogWindow::addRecord()
{
    // A record needs a vehicle: a text in the search box that chose nothing is not one.
    if (m_search->text().isEmpty() || !m_chosen) {
        Prompts::get().message(AppTexts::nothingToAdd);
        return;
    }
    m_mode = Mode::Add;
    setEntryState(true);
    clearBoxes();
    // The search box is reset to the vehicle's code, whatever had been typed there.
    setStoredText(m_search, chosenCode());
    // A new record starts dated today, written as Buddhist-era text.
    setBoxText(m_desc.dateColumn, DateToThaiText(QDate::currentDate()));
    focusBox(m_desc.addFocusColumn);
}

void VehicleLogWindow::editRecord()
{
    if (recordCount() == 0) {
        Prompts::get().message(AppTexts::nothingToEdit);
        return;
    }
    // Keeps the edited row's key. The update binds it, and after saving findAuto uses it to find
    // the row again.
    m_editAuto = currentRecord().value(m_desc.autoColumn);
    m_mode = Mode::Edit;
    setEntryState(true);
    focusBox(m_desc.editFocusColumn);
}

void VehicleLogWindow::deleteRecord()
{
    if (!Prompts::get().askYesNo(AppTexts::askDelete))
        return;
    guarded([this] {
        // With no current record nothing is deleted, but the records are still reloaded.
        const QVariant id = currentRecord().isEmpty() ? QVariant() : currentRecord().value(m_desc.autoColumn);
        if (!id.isNull())
            conn().execWrite(m_desc.deleteSql, {{QStringLiteral("pid"), id}});
        if (m_chosen)
            openRecords();
        // After a delete the last row is shown, or -1 if the list is now empty.
        setCurrentRow(recordCount() - 1);
    });
}

void VehicleLogWindow::cancelEntry()
{
    m_mode = Mode::Normal;
    setEntryState(false);
    // Shows the stored row again, replacing what was typed.
    setCurrentRow(m_row);
}

// Linear search by key. It returns -1 when the key is absent, which setCurrentRow turns into row 0
// whenever records exist.
int VehicleLogWindow::findAuto(const QVariant &id) const
{
    for (int r = 0; r < recordCount(); ++r)
        if (m_records->record(r).value(m_desc.autoColumn) == id)
            return r;
    return -1;
}

void VehicleLogWindow::saveRecord()
{
    if (m_mode == Mode::Normal)
        return;
    // requiredColumn must hold text before the date is checked or anything is written.
    if (boxText(m_desc.requiredColumn).isEmpty()) {
        Prompts::get().message(AppTexts::noCode);
        focusBox(m_desc.requiredColumn);
        return;
    }
    // The date's own message (an incomplete date) comes before the transaction, so that no lock
    // is held while it is on the screen.
    InputChecks::thaiDate(boxText(m_desc.dateColumn));
    // The date derived by dateTwin goes into the parameters under twinParam, for both insert and
    // update.
    const QDate twin = dateTwin(boxText(m_desc.dateColumn));
    const bool adding = m_mode == Mode::Add;
    try {
        Transaction tx(conn());
        SqlParams p = recordParams();
        p.push_back({m_desc.twinParam, twin});
        if (adding) {
            conn().execWrite(m_desc.insertSql, p);
        } else {
            // Edits also bind the key kept by editRecord under updateKeyParam.
            p.push_back({m_desc.updateKeyParam, m_editAuto});
            conn().execWrite(m_desc.updateSql, p);
        }
        tx.commit();
    } catch (const DbError &) {
        // Rolled back by the guard; the entry stays as typed for the next save.
        Prompts::get().error(AppTexts::lockMessage);
        return;
    }
    // Only a committed save returns to Normal. After the reload, an added record is looked for at
    // the last row and an edited one is found by its key.
    m_mode = Mode::Normal;
    setEntryState(false);
    guarded([&] {
        openRecords();
        setCurrentRow(adding ? recordCount() - 1 : findAuto(m_editAuto));
    });
}

void VehicleLogWindow::openDriverPicker()
{
    // The picker opens only during Add or Edit, at the position the description gives.
    if (m_mode == Mode::Normal)
        return;
    guarded([this] { m_picker->open(conn(), m_desc.pickerLeft, m_desc.pickerTop); });
}
