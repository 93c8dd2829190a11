// Building the log window: the subject choice, the button bar, the boxes and the list page.
#include "ui/LogWindow.h"

#include "core/AppTexts.h"
#include "ui/BoxText.h"
#include "ui/DateBox.h"
#include "ui/EnterOrder.h"
#include "ui/GridSorting.h"
#include "ui/ListGrid.h"
#include "ui/PagedListModel.h"
#include "ui/RecordNavigator.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The label above the search box while searching by code; the toggled handler swaps it with
// kNameLabel.
const QString kCodeLabel = QStringLiteral("พิมพ์รหัสที่ต้องการค้นหา (แล้วกด Enter)");
const QString kNameLabel = QStringLiteral("พิมพ์ชื่อที่ต้องการค้นหา (แล้วกด Enter)");
} // namespace

// Lays out the top strip on one grid: the choice group spans rows 0 and 1 in column 0, the search
// label and box sit in column 1, the find and close buttons are in row 1 of columns 2 and 3, and
// the read-only subject panel spans both rows in column 4. Columns 1 and 4 take the spare width.
void LogWindow::buildChoice(QWidget *top)
{
    const LogSubject &subject = m_desc.subject;
    auto *lay = new QGridLayout(top);
    lay->setContentsMargins(0, 0, 0, 0);
    auto *choice = new QGroupBox(QStringLiteral(" ค้นหาโดย "), top);
    auto *choiceLay = new QVBoxLayout(choice);
    m_byCode = new QRadioButton(subject.codeChoice, choice);
    m_byCode->setObjectName(QStringLiteral("subjectByCode"));
    m_byName = new QRadioButton(subject.nameChoice, choice);
    m_byName->setObjectName(QStringLiteral("subjectByName"));
    // The box is checked before the toggled connection further down exists, so no handler runs at
    // start and the label starts as kCodeLabel to match.
    m_byCode->setChecked(true);
    choiceLay->addWidget(m_byCode);
    choiceLay->addWidget(m_byName);
    lay->addWidget(choice, 0, 0, 2, 1);

    m_searchLabel = new QLabel(kCodeLabel, top);
    m_search = new QLineEdit(top);
    m_search->setObjectName(QStringLiteral("subjectSearchEdit"));
    // A zero or negative length leaves the search box without a typing limit.
    if (subject.searchMaxLength > 0)
        setTypingLimit(m_search, subject.searchMaxLength);
    m_searchLabel->setBuddy(m_search);
    lay->addWidget(m_searchLabel, 0, 1);
    lay->addWidget(m_search, 1, 1);

    auto *find = new QPushButton(QStringLiteral("ค้นหา"), top);
    find->setObjectName(QStringLiteral("findButton"));
    lay->addWidget(find, 1, 2);
    // The close button is made by the entry controller m_entry with its Close command, not wired
    // by this window.
    lay->addWidget(m_entry->makeButton(EntryCommand::Close, QStringLiteral("เลิก")), 1, 3);
    // Another subject chosen in the middle of an entry would take the typed record with it (or
    // clear it, when the search finds nothing).
    for (QWidget *w : {static_cast<QWidget *>(m_byCode), static_cast<QWidget *>(m_byName),
                       static_cast<QWidget *>(m_search), static_cast<QWidget *>(find)})
        m_entry->addBrowseWidget(w);

    auto *panel = new QGroupBox(top);
    panel->setObjectName(QStringLiteral("subjectPanel"));
    auto *panelLay = new QGridLayout(panel);
    m_panelCode = new QLineEdit(panel);
    m_panelCode->setObjectName(QStringLiteral("panelCode"));
    m_panelName = new QLineEdit(panel);
    m_panelName->setObjectName(QStringLiteral("panelName"));
    for (QLineEdit *e : {m_panelCode, m_panelName})
        e->setReadOnly(true);
    // Wide enough for a usual name; the panel shares the row with the search, so no wider.
    m_panelName->setMinimumWidth(150);
    // An empty panel caption falls back to the choice text: with no panelCodeCaption the label
    // shows codeChoice.
    auto *codeLabel = new QLabel(subject.panelCodeCaption.isEmpty() ? subject.codeChoice : subject.panelCodeCaption, panel);
    codeLabel->setBuddy(m_panelCode);
    auto *nameLabel = new QLabel(subject.panelNameCaption.isEmpty() ? subject.nameChoice : subject.panelNameCaption, panel);
    nameLabel->setBuddy(m_panelName);
    panelLay->addWidget(codeLabel, 0, 0);
    panelLay->addWidget(m_panelCode, 0, 1);
    panelLay->addWidget(nameLabel, 1, 0);
    panelLay->addWidget(m_panelName, 1, 1);
    lay->addWidget(panel, 0, 4, 2, 1);
    lay->setColumnStretch(1, 1);
    lay->setColumnStretch(4, 1);

    // Enter in the search box runs searchSubject; the find button instead opens the subject list.
    m_enter->setHandler(m_search, [this] { searchSubject(); });
    // Only m_byName is connected: both radio buttons share one parent, so Qt keeps them exclusive
    // and checking either toggles m_byName. The handler clears the typed text and refocuses the
    // box, so the next search starts empty in the new mode.
    connect(m_byName, &QRadioButton::toggled, this, [this](bool byName) {
        m_searchLabel->setText(byName ? kNameLabel : kCodeLabel);
        m_search->clear();
        m_search->setFocus();
    });
    connect(find, &QPushButton::clicked, this, [this] { openSubjectList(); });
}

namespace {
// Converts the description's bar entries in order: an entry flagged navigator becomes a BarItem
// holding nav, and every other entry becomes a command with its text. Both bars in buildMainPage
// are built with the same nav.
QVector<BarItem> barItems(const QVector<LogBarItem> &items, RecordNavigator *nav)
{
    QVector<BarItem> out;
    for (const LogBarItem &i : items) {
        if (i.navigator)
            out.push_back(BarItem(nav));
        else
            out.push_back(BarItem(i.command, i.text));
    }
    return out;
}
} // namespace

// Without recordsGrid, the form sits on this page under the bar. With it, the grid fills this
// page, and the form and the entry bar go on the stack's EntryPage. Either branch sets m_form,
// which buildBoxes adds to, so this must run before buildBoxes.
void LogWindow::buildMainPage(QWidget *page)
{
    auto *lay = new QVBoxLayout(page);
    m_nav = new RecordNavigator(page);
    QHBoxLayout *bar = m_entry->buildBar(barItems(m_desc.bar, m_nav));
    bar->addStretch();
    lay->addLayout(bar);
    if (m_desc.recordsGrid.isEmpty()) {
        m_form = new QGridLayout;
        m_form->setVerticalSpacing(6);
        lay->addLayout(m_form);
        // The trailing stretch keeps the boxes at the top when the window is taller than the form.
        lay->addStretch();
    } else {
        m_recordsGrid = ListGrid::make(page, QStringLiteral("recordsGrid"));
        m_recordsGrid->setModel(m_records);
        GridSorting::enableInStatement(m_recordsGrid, [this](int c, Qt::SortOrder o) { sortRecords(c, o); });
        // A stretch factor of 1 gives the grid all the spare height under the bar.
        lay->addWidget(m_recordsGrid, 1);
        // The grid is the records' navigator too; it is on the page only while browsing.
        connect(m_recordsGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex &i) {
                    // Ignores invalid indexes, the row already current (m_row) and any move while
                    // an entry is open, so only a browsing move in the grid changes the record.
                    if (i.isValid() && i.row() != m_row && !m_entry->isEntering())
                        setCurrentRow(i.row());
                });
        // The boxes' page: the form, then its own buttons.
        QWidget *entryPage = m_pages->widget(EntryPage);
        auto *entryLay = new QVBoxLayout(entryPage);
        m_form = new QGridLayout;
        m_form->setVerticalSpacing(6);
        entryLay->addLayout(m_form);
        QHBoxLayout *entryBar = m_entry->buildBar(barItems(m_desc.entryBar, m_nav));
        entryBar->addStretch();
        entryLay->addLayout(entryBar);
        entryLay->addStretch();
    }

    connect(m_nav, &RecordNavigator::moveTo, this, [this](int where) {
        const int n = recordCount();
        // Maps the navigator's code to a row: 0 is the first row, 1 is m_row-1, 2 is m_row+1 and
        // any other value is n-1. With m_row 5 of 20, prior gives 4 and last gives 19.
        setCurrentRow(where == 0 ? 0 : where == 1 ? m_row - 1 : where == 2 ? m_row + 1 : n - 1);
    });
}

// Places each described box on m_form. The pair number picks a column pair: pair 0 puts the label
// in column 0 and the box in column 1, pair 1 uses columns 2 and 3. Every box starts read-only,
// and only boxes not marked readOnly are handed to m_entry. Afterwards the column stretches and
// the Enter chain are set from the description.
void LogWindow::buildBoxes(QWidget *page)
{
    for (const LogBox &b : m_desc.boxes) {
        const int col = b.pair * 2;
        QWidget *w = nullptr;
        if (b.kind == FieldKind::Memo) {
            auto *memo = new QPlainTextEdit(page);
            memo->setTabChangesFocus(true);
            memo->setReadOnly(true);
            memo->setFixedHeight(90);
            // A memo runs from its box column to column 3: at pair 0 it spans 3 columns (1 to 3),
            // at pair 1 only column 3.
            m_form->addWidget(memo, b.row, col + 1, 1, 3 - col);
            w = memo;
        } else {
            // A box becomes a DateBox either by its kind or because its column equals dateColumn,
            // ignoring letter case.
            const bool date = b.kind == FieldKind::Date || b.column.compare(m_desc.dateColumn, Qt::CaseInsensitive) == 0;
            auto *edit = date ? new DateBox(page) : new QLineEdit(page);
            edit->setReadOnly(true);
            if (b.maxLength > 0)
                setTypingLimit(edit, b.maxLength);
            m_form->addWidget(edit, b.row, col + 1, 1, b.span);
            w = edit;
        }
        w->setObjectName(b.column);
        if (!b.readOnly) {
            m_entry->addBox(w);
            m_entry->addField(w, b);
        }
        if (!b.caption.isEmpty()) {
            auto *label = new QLabel(b.caption, page);
            label->setBuddy(w);
            // A memo's label is aligned to the top so it lines up with the memo's first line
            // rather than its middle.
            m_form->addWidget(label, b.row, col, b.kind == FieldKind::Memo ? Qt::AlignTop : Qt::Alignment());
        }
        if (b.kind == FieldKind::Date) {
            w->setToolTip(AppTexts::dateHint);
            // The hint takes columns col+2 and col+3; at pair 0 these are the second pair's label
            // and box columns.
            m_form->addWidget(new QLabel(AppTexts::dateHint, page), b.row, col + 2, 1, 2);
        }
        // The "?" button goes only beside the box whose column equals pickerBeside (case ignored),
        // and only when a picker is described. It sits just after the box's span: a box in column
        // 1 spanning 2 gets the button in column 3.
        if (b.column.compare(m_desc.pickerBeside, Qt::CaseInsensitive) == 0 && m_desc.picker) {
            m_pickerButton = new QPushButton(QStringLiteral("?"), page);
            m_pickerButton->setObjectName(QStringLiteral("pickerButton"));
            m_pickerButton->setFixedWidth(26);
            m_form->addWidget(m_pickerButton, b.row, col + 1 + b.span, Qt::AlignLeft);
            // Registered with m_entry as an entry widget, whereas buildChoice registers the search
            // controls as browse widgets.
            m_entry->addEntryWidget(m_pickerButton);
            connect(m_pickerButton, &QPushButton::clicked, this, [this] { openPicker(); });
        }
        // Stored under the upper-cased column name, so two columns that differ only in case share
        // one entry, and the later box replaces the earlier.
        m_boxes.insert(b.column.toUpper(), w);
    }
    // Entry c of columnStretch is the stretch of form column c; columns past the list keep their
    // default.
    for (int c = 0; c < m_desc.columnStretch.size(); ++c)
        m_form->setColumnStretch(c, m_desc.columnStretch.at(c));
    QVector<QWidget *> order;
    for (const QString &column : m_desc.enterOrder)
        order << box(column);
    // The chain is looked up by column name through box(), so it is built only after every box has
    // been stored in m_boxes.
    m_enter->addChain(order);
}

// Builds the subject list page: a sortable grid over m_subjects with a back button under it. A
// click or Enter on a row takes that subject, and back calls backFromList.
void LogWindow::buildListPage(QWidget *page)
{
    auto *lay = new QVBoxLayout(page);
    m_subjectGrid = ListGrid::make(page, QStringLiteral("subjectGrid"));
    m_subjectGrid->setModel(m_subjects);
    GridSorting::enableInStatement(m_subjectGrid, [this](int c, Qt::SortOrder o) { sortSubjects(c, o); });
    lay->addWidget(m_subjectGrid);
    m_listBack = new QPushButton(QStringLiteral("กลับ"), page);
    m_listBack->setObjectName(QStringLiteral("listBackButton"));
    lay->addWidget(m_listBack, 0, Qt::AlignLeft);
    connect(m_subjectGrid, &QTableView::clicked, this, [this](const QModelIndex &i) { takeSubject(i.row()); });
    // A separate EnterOrder parented to this window gives Enter in the list grid its own handler,
    // apart from m_enter's chains.
    auto *enter = new EnterOrder(this);
    enter->setHandler(m_subjectGrid, [this] {
        const QModelIndex i = m_subjectGrid->currentIndex();
        // Enter with no current row in the grid does nothing.
        if (i.isValid())
            takeSubject(i.row());
    });
    connect(m_listBack, &QPushButton::clicked, this, [this] { backFromList(); });
}
