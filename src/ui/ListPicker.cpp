/*
 * Two pickers for choosing a row from a list by code or by name. ListPicker is a raised frame that
 * stays hidden until open() reads listSql on a given connection into a paged model. Clicking a row
 * copies its text into the search box, Enter in the box locates a row, and header clicks re-read
 * the statement in a new order. back() hides the frame, clears the list and emits chosen with the
 * row that was current. PickerPage is a page laid out as its description says; it reads its own
 * query model through the window, or, after useList, shows the window's paged list and reports
 * rows through the moveTo callback.
 */
#include "ui/ListPicker.h"

#include "data/Connection.h"
#include "data/Locate.h"
#include "ui/DataWindow.h"
#include "ui/EnterOrder.h"
#include "ui/FormHelpers.h"
#include "ui/StatementSort.h"
#include "ui/GridSorting.h"
#include "ui/Guard.h"
#include "ui/ListGrid.h"
#include "ui/PagedListModel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QSqlQueryModel>
#include <QVBoxLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTableView>

ListPicker::ListPicker(PickerDescription desc, QWidget *parent)
    : QFrame(parent), m_desc(std::move(desc)), m_list(new PagedListModel(this))
{
    setObjectName(QStringLiteral("picker"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    auto *lay = new QGridLayout(this);
    m_label = new QLabel(this);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("pickerSearchEdit"));
    m_label->setBuddy(m_search);
    lay->addWidget(m_label, 0, 0);
    lay->addWidget(m_search, 1, 0);
    auto *choice = new QHBoxLayout;
    auto *choiceTitle = new QLabel(m_desc.choiceTitle, this);
    choice->addWidget(choiceTitle);
    m_byCode = new QRadioButton(m_desc.codeTitle, this);
    m_byCode->setObjectName(QStringLiteral("pickerByCode"));
    m_byName = new QRadioButton(m_desc.nameTitle, this);
    m_byName->setObjectName(QStringLiteral("pickerByName"));
    (m_desc.startByName ? m_byName : m_byCode)->setChecked(true);
    choice->addWidget(m_byCode);
    choice->addWidget(m_byName);
    lay->addLayout(choice, 0, 1, 2, 1);
    // Without search, the label, the box and the choice are hidden, leaving only the grid and the
    // back button.
    if (!m_desc.search)
        for (QWidget *w : {static_cast<QWidget *>(m_label), static_cast<QWidget *>(m_search),
                           static_cast<QWidget *>(choiceTitle), static_cast<QWidget *>(m_byCode),
                           static_cast<QWidget *>(m_byName)})
            w->hide();
    m_grid = ListGrid::make(this, QStringLiteral("pickerGrid"));
    m_grid->setModel(m_list);
    // A header click does not sort rows in memory. sortList re-reads the statement ordered by the
    // clicked column.
    GridSorting::enableInStatement(m_grid, [this](int column, Qt::SortOrder o) { sortList(column, o); });
    lay->addWidget(m_grid, 2, 0, 1, 2);
    m_back = new QPushButton(QStringLiteral("กลับ"), this);
    m_back->setObjectName(QStringLiteral("pickerBackButton"));
    lay->addWidget(m_back, 3, 0, 1, 2, Qt::AlignLeft);
    // Wide enough for the grid's own column widths.
    resize(qMax(420, m_desc.codeWidth + m_desc.nameWidth + 40), 300);
    updateLabel();
    // The frame starts hidden; open() shows it.
    hide();

    auto *enter = new EnterOrder(this);
    enter->setHandler(m_search, [this] { search(); });
    for (QRadioButton *r : {m_byCode, m_byName})
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (!on)
                return;
            updateLabel();
            m_search->setFocus();
        });
    connect(m_grid, &QTableView::clicked, this, [this](const QModelIndex &i) {
        // The text comes from the code or name column, by the current choice. A click neither
        // locates a row nor moves the focus.
        m_search->setText(ListGrid::text(m_list, i.row(), m_byName->isChecked() ? m_desc.nameColumn : m_desc.codeColumn));
    });
    connect(m_back, &QPushButton::clicked, this, [this] { back(); });
}

void ListPicker::updateLabel()
{
    m_label->setText(m_byName->isChecked() ? m_desc.nameLabel : m_desc.codeLabel);
}

void ListPicker::setSearchByName(bool byName)
{
    (byName ? m_byName : m_byCode)->setChecked(true);
    updateLabel();
}

void ListPicker::open(Connection &c)
{
    // The position is set again on each open, so a frame moved since then returns to its place.
    move(m_desc.position);
    m_conn = &c;
    m_list->setQuery(c, m_desc.listSql, m_desc.codeColumn);
    // The list has just been read in the statement's own order, so any indicator left from an
    // earlier header sort is hidden.
    m_grid->horizontalHeader()->setSortIndicatorShown(false);
    ListGrid::showStyled(m_grid, m_list,
                          QVector<ListGrid::Column>{{m_desc.codeColumn, m_desc.codeTitle, m_desc.codeWidth, m_desc.codeCentred, QString()},
                                                    {m_desc.nameColumn, m_desc.nameTitle, m_desc.nameWidth, false, QString()}});
    // The first row becomes current when the list has any rows, so back() has a row to report.
    if (m_list->rowCount() > 0)
        m_grid->selectRow(0);
    show();
    raise();
    setEnabled(true);
    m_search->clear();
    if (m_desc.search)
        m_search->setFocus();
    else
        m_grid->setFocus();
}

void ListPicker::sortList(int column, Qt::SortOrder order)
{
    // m_conn is set by open() and cleared by back(), so a header click after back() does nothing.
    if (!m_conn)
        return;
    Guard::run([&] {
        // The current code is taken before the re-read, because the new query replaces the rows.
        const QString code = currentCode();
        m_list->setQuery(*m_conn,
                         GridSorting::ordered(m_desc.listSql,
                                              GridSorting::orderBy(m_list, column, order,
                                                                   m_list->record().indexOf(m_desc.codeColumn))),
                         m_desc.codeColumn);
        // The row chosen stays chosen.
        const int row = code.isEmpty() ? 0 : qMax(0, m_list->find(m_desc.codeColumn, code, Qt::CaseSensitive));
        // The row found for the code may be negative; qMax then makes it row 0, the same as for an
        // empty code.
        if (m_list->rowCount() > 0)
            m_grid->selectRow(row);
    });
}

void ListPicker::search()
{
    // row stays -1 unless locate returns a row. In that case the row is selected; otherwise the
    // selection stays as it was. Either way the cursor moves to the back button.
    int row = -1;
    Guard::run([&] {
        row = m_list->locate(m_byName->isChecked() ? m_desc.nameColumn : m_desc.codeColumn, m_search->text(),
                             LocateRule::StartsWith);
    });
    if (row >= 0)
        m_grid->selectRow(row);
    m_back->setFocus();
}

QSqlRecord ListPicker::currentRecord() const
{
    const QModelIndex i = m_grid->currentIndex();
    // There is no current index, or its row is past the loaded rows: the result is an empty
    // record.
    return i.isValid() && i.row() < m_list->rowCount() ? m_list->record(i.row()) : QSqlRecord();
}

QString ListPicker::currentCode() const
{
    const QModelIndex i = m_grid->currentIndex();
    // An invalid index passes -1, which gives an empty string.
    return ListGrid::text(m_list, i.isValid() ? i.row() : -1, m_desc.codeColumn);
}

QString ListPicker::currentName() const
{
    const QModelIndex i = m_grid->currentIndex();
    return ListGrid::text(m_list, i.isValid() ? i.row() : -1, m_desc.nameColumn);
}

void ListPicker::back()
{
    // The record is taken before clear() empties the model. It is empty when no row was current.
    // Resetting m_conn stops later sorting.
    const QSqlRecord row = currentRecord();
    hide();
    m_list->clear();
    m_conn = nullptr;
    emit chosen(row);
}

// ---- the page mode ----------------------------------------------------------------------------

PickerPage::PickerPage(PickerPageDescription desc, DataWindow *window, QWidget *parent)
    : QWidget(parent), m_desc(std::move(desc)), m_window(window), m_list(new QSqlQueryModel(this))
{
    using Layout = PickerPageDescription::Layout;
    // Beside puts the choice buttons in a vertical group. Row puts them side by side.
    const bool beside = m_desc.layout == Layout::Beside;

    // The choice code / name.
    QWidget *choiceHolder = this;
    QBoxLayout *choiceLay = nullptr;
    QGroupBox *group = nullptr;
    // As a label, the buttons belong to the page and their layout is placed later. Otherwise they
    // belong to the group, which owns its layout.
    if (m_desc.choiceAsLabel) {
        choiceLay = new QHBoxLayout;
        choiceLay->addWidget(new QLabel(m_desc.choiceTitle, this));
    } else {
        group = new QGroupBox(m_desc.choiceTitle, this);
        choiceHolder = group;
        choiceLay = beside ? static_cast<QBoxLayout *>(new QVBoxLayout(group)) : new QHBoxLayout(group);
    }
    m_byCode = new QRadioButton(m_desc.codeChoice, choiceHolder);
    m_byName = new QRadioButton(m_desc.nameChoice, choiceHolder);
    m_byCode->setObjectName(m_desc.byCodeName);
    m_byName->setObjectName(m_desc.byNameName);
    (m_desc.startByName ? m_byName : m_byCode)->setChecked(true);
    choiceLay->addWidget(m_byCode);
    choiceLay->addWidget(m_byName);

    // With a maxLength, FormHelpers::lineBox builds the box. setParent and setObjectName then put
    // it on this page whichever way it was made.
    m_search = m_desc.maxLength > 0 ? FormHelpers::lineBox(m_desc.searchName, m_desc.maxLength) : new QLineEdit(this);
    m_search->setParent(this);
    m_search->setObjectName(m_desc.searchName);
    // Without a codeLabel, m_label stays null, and both setSearchByName and the layouts skip it.
    if (!m_desc.codeLabel.isEmpty())
        m_label = FormHelpers::captionFor(m_desc.codeLabel, m_search);
    m_ok = new QPushButton(m_desc.okText, this);
    m_ok->setObjectName(m_desc.okName);
    if (!m_desc.cancelText.isEmpty()) {
        m_cancel = new QPushButton(m_desc.cancelText, this);
        m_cancel->setObjectName(m_desc.cancelName);
    }
    m_grid = ListGrid::make(this, m_desc.gridName);
    m_grid->setModel(m_list);
    // Header sorting applies only to the page's own statement; with an empty listSql the window's
    // list is shown.
    if (!m_desc.listSql.isEmpty())
        StatementSort::enable(m_grid, m_list, window, m_desc.listSql);

    // The hidden buttons are still kept, so byName() reads whichever one was checked at the start.
    if (!m_desc.choice) {
        for (QWidget *w : {static_cast<QWidget *>(m_byCode), static_cast<QWidget *>(m_byName)})
            w->hide();
        if (group)
            group->hide();
    }
    // Column 0 holds the choice across two rows, column 1 the label over the box, column 2 OK over
    // cancel. The grid spans row 2. The grid's row and the box's column take the extra space.
    if (beside) {
        auto *lay = new QGridLayout(this);
        if (group)
            lay->addWidget(group, 0, 0, 2, 1);
        else
            lay->addLayout(choiceLay, 0, 0, 2, 1);
        if (m_label)
            lay->addWidget(m_label, 0, 1);
        lay->addWidget(m_search, 1, 1);
        lay->addWidget(m_ok, 0, 2);
        if (m_cancel)
            lay->addWidget(m_cancel, 1, 2);
        lay->addWidget(m_grid, 2, 0, 1, 3);
        lay->setRowStretch(2, 1);
        lay->setColumnStretch(1, 1);
    } else {
        // The controls sit in one row over the grid, which takes the height. With okBelowGrid, OK
        // sits left-aligned under the grid instead.
        auto *lay = new QVBoxLayout(this);
        auto *top = new QHBoxLayout;
        if (group)
            top->addWidget(group);
        else
            top->addLayout(choiceLay);
        if (m_label)
            top->addWidget(m_label);
        top->addWidget(m_search, 1);
        if (!m_desc.okBelowGrid)
            top->addWidget(m_ok);
        if (m_cancel)
            top->addWidget(m_cancel);
        lay->addLayout(top);
        lay->addWidget(m_grid, 1);
        if (m_desc.okBelowGrid)
            lay->addWidget(m_ok, 0, Qt::AlignLeft);
    }

    // Tab as the page stands.
    QVector<QWidget *> tabs = {m_byCode, m_byName, m_search};
    if (!m_desc.okBelowGrid)
        tabs << m_ok;
    if (m_cancel)
        tabs << m_cancel;
    tabs << m_grid;
    if (m_desc.okBelowGrid)
        tabs << m_ok;
    // Tab follows the order on screen. With okBelowGrid and a cancel button, for example: code,
    // name, box, cancel, grid, OK.
    for (int i = 1; i < tabs.size(); ++i)
        setTabOrder(tabs.at(i - 1), tabs.at(i));

    auto *enter = new EnterOrder(this);
    // Incremental mode searches on each user edit and accepts on Enter; otherwise Enter searches.
    // textEdited fires only for typing, so a setText from search() does not start another search.
    if (m_desc.incremental) {
        enter->setHandler(m_search, [this] { emit accepted(); });
        connect(m_search, &QLineEdit::textEdited, this, [this] { search(); });
    } else {
        enter->setHandler(m_search, [this] { search(); });
    }
    // clicked, unlike toggled, is not emitted by setChecked, so setSearchByName never calls
    // choiceChanged in a loop.
    for (QRadioButton *r : {m_byCode, m_byName})
        connect(r, &QRadioButton::clicked, this, [this] { choiceChanged(); });
    connect(m_grid, &QTableView::clicked, this, [this](const QModelIndex &i) { gridChosen(i.row()); });
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        if (m_desc.doubleClickAccepts)
            emit accepted();
        else
            gridChosen(i.row());
    });
    // AsClick treats the current row as clicked, FocusOk moves to OK, and Nothing leaves Enter to
    // the view.
    switch (m_desc.gridEnter) {
    case PickerPageDescription::GridEnter::AsClick:
        ListGrid::onEnter(m_grid, [this] { gridChosen(m_grid->currentIndex().row()); });
        break;
    case PickerPageDescription::GridEnter::FocusOk:
        ListGrid::onEnter(m_grid, [this] { m_ok->setFocus(); });
        break;
    case PickerPageDescription::GridEnter::Nothing:
        break;
    }
    connect(m_ok, &QPushButton::clicked, this, &PickerPage::accepted);
    if (m_cancel)
        connect(m_cancel, &QPushButton::clicked, this, &PickerPage::cancelled);
}

bool PickerPage::byName() const
{
    return m_byName->isChecked();
}

QString PickerPage::column() const
{
    return byName() ? m_desc.nameColumn : m_desc.codeColumn;
}

QString PickerPage::text() const
{
    return m_search->text();
}

int PickerPage::rowCount() const
{
    // After useList the window's list answers; otherwise the page's own query model does.
    return m_windowList ? m_windowList->rowCount() : m_list->rowCount();
}

QString PickerPage::cell(int row, const QString &column) const
{
    return m_windowList ? ListGrid::text(m_windowList, row, column) : ListGrid::text(m_list, row, column);
}

QSqlRecord PickerPage::currentRecord() const
{
    const int row = m_grid->currentIndex().row();
    // An invalid current index gives row -1, so the result is an empty record.
    if (row < 0 || row >= rowCount())
        return QSqlRecord();
    return m_windowList ? m_windowList->record(row) : m_list->record(row);
}

void PickerPage::useList(PagedListModel *list, std::function<void(int)> moveTo)
{
    // The grid now shows the window's list. m_list stays but is no longer shown, and open() stops
    // reading it.
    m_windowList = list;
    m_moveTo = std::move(moveTo);
    m_grid->setModel(list);
}

void PickerPage::open()
{
    // With the window's list, the Open mode is not used: the choice returns to its starting value
    // and the box is cleared.
    if (m_windowList) {
        // The window's list is read and placed by the window.
        setSearchByName(m_desc.startByName);
        m_search->clear();
        m_search->setFocus();
        return;
    }
    // The read and the column set-up run together in one guarded call.
    m_window->guarded([this] {
        m_window->conn().fillModel(m_list, m_desc.listSql);
        if (m_desc.styledColumns)
            ListGrid::showStyled(m_grid, m_list, m_desc.columns);
        else
            ListGrid::showColumns(m_grid, m_list, ListGrid::titles(m_desc.columns));
    });
    using Open = PickerPageDescription::Open;
    // AsLeft keeps the choice, the text and the selection as they were. FirstCode puts the first
    // row's code, for example A001, into the box; an empty list gives an empty text.
    if (m_desc.open != Open::AsLeft) {
        setSearchByName(m_desc.startByName);
        m_search->setText(m_desc.open == Open::FirstCode ? cell(0, m_desc.codeColumn) : QString());
        if (m_list->rowCount() > 0)
            m_grid->selectRow(0);
    }
    m_search->setFocus();
}

void PickerPage::clearList()
{
    m_list->clear();
}


void PickerPage::setSearchByName(bool byName)
{
    (byName ? m_byName : m_byCode)->setChecked(true);
    if (m_label)
        m_label->setText(byName && !m_desc.nameLabel.isEmpty() ? m_desc.nameLabel : m_desc.codeLabel);
}

void PickerPage::choiceChanged()
{
    setSearchByName(byName());
    if (m_desc.choiceClearsBox)
        m_search->clear();
    m_search->setFocus();
}

void PickerPage::search()
{
    // Without enterFinds, Enter only moves to OK without locating anything.
    if (!m_desc.enterFinds) {
        m_ok->setFocus();
        return;
    }
    const LocateRule rule = m_desc.wholeTextAnyCase ? LocateRule::WholeTextAnyCase : LocateRule::StartsWith;
    int row = -1;
    // The window's list is searched through the window's guard. The page's own list uses
    // locateRow.
    if (m_windowList)
        m_window->guarded([&] { row = m_windowList->locate(column(), m_search->text(), rule); });
    else
        row = locateRow(m_list, column(), m_search->text(), rule);
    // With foundFillsBox, typing A0 and finding A001 puts A001 into the box.
    if (row >= 0) {
        m_grid->selectRow(row);
        if (m_moveTo)
            m_moveTo(row);
        if (m_desc.foundFillsBox)
            m_search->setText(cell(row, column()));
    } else if (m_desc.okOnlyWhenFound) {
        return;
    }
    // In incremental mode the cursor stays in the box, so typing can go on.
    if (!m_desc.incremental)
        m_ok->setFocus();
}

void PickerPage::gridChosen(int row)
{
    // A row out of range, such as -1 from Enter with no current row, is ignored.
    if (row < 0 || row >= rowCount())
        return;
    m_grid->selectRow(row);
    if (m_moveTo)
        m_moveTo(row);
    // The box takes the row's code or name by the current choice, replacing what was typed.
    m_search->setText(cell(row, column()));
    if (m_desc.clickFocusesBox)
        m_search->setFocus();
}
