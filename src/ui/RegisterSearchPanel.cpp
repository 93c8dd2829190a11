/*
 * Shows a raised frame over the register window's detail page for finding a row by code or by
 * name, with a grid bound to the window's own list model. open() sizes and places the frame, picks
 * the register's first choice, empties the box and calls openOverlay on the window's entry
 * lifecycle. finish() calls closeOverlay and hides the frame, so each open() must end in a
 * finish() or the bar stays blocked. locate() and gridClicked() move the window's current row
 * through setCurrentRow, which also fills the boxes. The constructor reaches the window's private
 * m_details and m_list through friendship.
 */
#include "ui/RegisterSearchPanel.h"

#include "ui/EnterOrder.h"
#include "ui/GridSorting.h"
#include "ui/ListGrid.h"
#include "ui/PagedListModel.h"
#include "ui/RegisterWindow.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

// The parent is the window's detail page, so the geometry set in open() is measured inside that
// page.
RegisterSearchPanel::RegisterSearchPanel(RegisterWindow *window)
    : QFrame(window->m_details), m_window(window)
{
    const SearchDescription &s = window->description().search;
    setObjectName(QStringLiteral("searchPanel"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);

    auto *layout = new QVBoxLayout(this);
    auto *group = new QGroupBox(s.groupTitle, this);
    auto *groupLayout = new QHBoxLayout(group);
    groupLayout->setContentsMargins(9, 2, 9, 2); // the panel needs its height for the grid
    m_byCode = new QRadioButton(QStringLiteral("รหัส"), group);
    m_byName = new QRadioButton(QStringLiteral("ชื่อ"), group);
    groupLayout->addWidget(m_byCode);
    groupLayout->addWidget(m_byName);
    groupLayout->addStretch(1);
    layout->addWidget(group);

    auto *line = new QHBoxLayout;
    m_label = new QLabel(s.codeLabel, this);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("searchEdit"));
    // A maxLength of zero or less leaves Qt's default length limit in place.
    if (s.maxLength > 0)
        m_edit->setMaxLength(s.maxLength);
    m_label->setBuddy(m_edit);
    m_ok = new QPushButton(s.okText, this);
    m_ok->setObjectName(QStringLiteral("searchOkButton"));
    line->addWidget(m_label);
    line->addWidget(m_edit, 1);
    line->addWidget(m_ok);
    layout->addLayout(line);

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("searchGrid"));
    // The grid shares the window's list model, so a reload shows here at once; listReloaded() then
    // only has to drop the old selection.
    m_grid->setModel(window->m_list);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    ListGrid::addExport(m_grid);
    // sortList refuses while an entry is in progress, and otherwise re-reads the list on the same
    // record; the grid selection is set again from the window's row either way.
    GridSorting::enableInStatement(m_grid, [this, window](int column, Qt::SortOrder o) {
        window->sortList(column, o);
        if (window->currentRow() >= 0)
            m_grid->selectRow(window->currentRow());
    });
    layout->addWidget(m_grid, 1);

    connect(m_byCode, &QRadioButton::toggled, this, &RegisterSearchPanel::choiceChanged);
    // OK always ends the search, even when locate() found nothing and the window stayed on its
    // previous row.
    connect(m_ok, &QPushButton::clicked, this, [this] {
        locate();
        finish();
    });
    connect(m_grid, &QTableView::clicked, this, [this](const QModelIndex &i) { gridClicked(i.row()); });
    // textEdited fires only for typing, not for setText() or clear(), so filling the box from a
    // grid click or open() starts no search.
    if (s.incremental)
        connect(m_edit, &QLineEdit::textEdited, this, &RegisterSearchPanel::locate);
    auto *enter = new EnterOrder(this);
    // Enter in the box acts as the OK button.
    enter->setHandler(m_edit, [this] {
        locate();
        finish();
    });
    hide();
}

bool RegisterSearchPanel::byName() const
{
    return m_byName->isChecked();
}

void RegisterSearchPanel::open()
{
    // Over the detail boxes, from the row under the box the register names (the code box unless
    // it says otherwise) down; never across the middle of a box.
    QWidget *page = parentWidget();
    const SearchDescription &s = m_window->description().search;
    // Default top is a quarter of the page height, at most 44 px: a 120 px page gives 30, a 300 px
    // page gives 44. It is replaced when the named box exists.
    int top = qMin(page->height() / 4, 44);
    if (QWidget *above = m_window->box(s.belowColumn.isEmpty() ? m_window->description().codeColumn : s.belowColumn))
        top = above->geometry().bottom() + 4;
    // 8 px margin on each side; the height is at least 240 px, even when that runs past the page
    // bottom: a 400 px page with top 100 gives 296.
    setGeometry(8, top, page->width() - 16, qMax(page->height() - top - 4, 240));
    (m_window->description().search.startByName ? m_byName : m_byCode)->setChecked(true);
    // Called directly because setChecked() emits toggled only when the state changes, and the
    // label must match the choice on every open.
    choiceChanged();
    m_edit->clear();
    // The panel covers the boxes: nothing of the bar works until the search ends.
    m_window->entry().openOverlay();
    show();
    raise();
    if (m_window->currentRow() >= 0)
        m_grid->selectRow(m_window->currentRow());
    m_edit->setFocus(Qt::OtherFocusReason);
}

void RegisterSearchPanel::choiceChanged()
{
    const SearchDescription &s = m_window->description().search;
    m_label->setText(byName() ? s.nameLabel : s.codeLabel);
    m_edit->setFocus(Qt::OtherFocusReason);
}

void RegisterSearchPanel::locate()
{
    const QString text = m_edit->text();
    // Code search needs the whole code in any letter case; name search matches the beginning of
    // the name.
    const int row = byName() ? m_window->findNamePrefix(text)
                             : m_window->findCode(text, Qt::CaseInsensitive);
    // With no match the window and the grid keep their current row.
    if (row >= 0) {
        m_window->setCurrentRow(row);
        m_grid->selectRow(row);
    }
}

void RegisterSearchPanel::finish()
{
    m_window->entry().closeOverlay();
    hide();
}

void RegisterSearchPanel::gridClicked(int row)
{
    // setCurrentRow clamps the row and fills the boxes; the record is then read back from the
    // window.
    m_window->setCurrentRow(row);
    const QSqlRecord r = m_window->currentRecord();
    const RegisterDescription &desc = m_window->description();
    // The box gets the clicked row's code or name, whichever the radio buttons choose.
    m_edit->setText(r.value(byName() ? desc.nameColumn : desc.codeColumn).toString());
    if (desc.search.gridClickEnds)
        finish();
}

void RegisterSearchPanel::listReloaded()
{
    // After a reload the window's row is -1 and old row numbers no longer hold, so no row stays
    // selected.
    m_grid->clearSelection();
}
