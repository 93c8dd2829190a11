/*
 * Builds a register window's parts from its description m_desc: a button bar with four navigator
 * buttons set between the entry commands, one box per described column laid into a two-column
 * grid, an optional read-only list grid over m_list, and the Enter chains. Boxes go into m_boxes
 * and their side rows into m_beside, both keyed by the lower-cased column name. addBeside only
 * works on side rows that buildBoxes made, and insertBarButton only on the bar that buildButtonBar
 * made. applyGridLook titles, shows and orders the columns of both the list grid and the search
 * panel's grid, and sets the centred columns on the one model they share.
 */
#include "ui/RegisterWindow.h"

#include "ui/EnterOrder.h"
#include "ui/GridSorting.h"
#include "ui/ListGrid.h"
#include "ui/PagedListModel.h"
#include "ui/RegisterSearchPanel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

// How a register window lays out its button bar, boxes and grid from its description.
namespace {
// A bar caption for each form: compact is used in the Compact form and full otherwise; hint is
// passed to BarItem as its third argument.
struct BarTexts
{
    const char *compact;
    const char *full;
    const char *hint;
};
// Captions of the two forms differ only in their accelerators.
const BarTexts kAdd{"เ&พิ่ม", "เ&พิ่ม", "เพิ่มข้อมูล"};
const BarTexts kEdit{"แ&ก้ไข", "แ&ก้ไข", "แก้ไข"};
const BarTexts kDelete{"&ลบ", "ล&บ", "ลบ"};
const BarTexts kRefresh{"Refresh", "Refresh", "Refresh"};
const BarTexts kCancel{"&ยกเลิก", "&ยกเลิก", "ยกเลิก"};
const BarTexts kSave{"&บันทึก", "บัน&ทึก", "บันทึก"};
const BarTexts kClose{"เลิก", "เ&ลิก", "เลิกการทำงาน"};

// The style's dark media glyphs hardly change when their button is off: the off state is drawn
// faded, as the bar's other buttons grey their text.
QIcon navigatorIcon(const QStyle *style, QStyle::StandardPixmap which)
{
    // The faded copy has the same pixel size and device pixel ratio as the normal glyph, so both
    // states draw at the same size; a new QPixmap holds undefined pixels, so it is filled
    // transparent before the glyph is painted at 30% opacity.
    const QPixmap normal = style->standardIcon(which).pixmap(16, 16);
    QPixmap faded(normal.size());
    faded.setDevicePixelRatio(normal.devicePixelRatio());
    faded.fill(Qt::transparent);
    QPainter p(&faded);
    p.setOpacity(0.3);
    p.drawPixmap(0, 0, normal);
    p.end();
    QIcon icon;
    icon.addPixmap(normal, QIcon::Normal);
    icon.addPixmap(faded, QIcon::Disabled);
    return icon;
}

// Column names are compared without case, so "Code" and "code" name the same box and side row.
QString key(const QString &column)
{
    return column.toLower();
}
} // namespace

// ---- building -------------------------------------------------------------------------------

void RegisterWindow::buildButtonBar()
{
    const bool compact = m_desc.form == RegisterForm::Compact;
    auto item = [&](EntryCommand c, const BarTexts &t) {
        return BarItem(c, QString::fromUtf8(compact ? t.compact : t.full), QString::fromUtf8(t.hint));
    };

    // The icons, names and m_nav share index i: first, prior, next, last.
    const QStyle::StandardPixmap icons[4] = {QStyle::SP_MediaSkipBackward, QStyle::SP_MediaSeekBackward,
                                             QStyle::SP_MediaSeekForward, QStyle::SP_MediaSkipForward};
    const char *names[4] = {"firstButton", "priorButton", "nextButton", "lastButton"};
    for (int i = 0; i < 4; ++i) {
        m_nav[i] = new QToolButton(this);
        m_nav[i]->setIcon(navigatorIcon(style(), icons[i]));
        m_nav[i]->setObjectName(QString::fromLatin1(names[i]));
    }
    connect(m_nav[0], &QToolButton::clicked, this, [this] { setCurrentRow(0); });
    // Prior stops at the top: from row 0 it stays at row 0, from row 5 it goes to row 4.
    connect(m_nav[1], &QToolButton::clicked, this, [this] { setCurrentRow(qMax(0, m_row - 1)); });
    connect(m_nav[2], &QToolButton::clicked, this, [this] { setCurrentRow(m_row + 1); });
    // Last goes to rowCount() - 1: with 10 rows, row 9.
    connect(m_nav[3], &QToolButton::clicked, this, [this] { setCurrentRow(rowCount() - 1); });

    // The bar's order is Add, Edit, Delete, Refresh, the four navigators, then Cancel, Save and
    // Close; insertBarButton's index counts positions in this order.
    m_bar = m_entry->buildBar({item(EntryCommand::Add, kAdd), item(EntryCommand::Edit, kEdit),
                               item(EntryCommand::Delete, kDelete), item(EntryCommand::Refresh, kRefresh),
                               m_nav[0], m_nav[1], m_nav[2], m_nav[3],
                               item(EntryCommand::Cancel, kCancel), item(EntryCommand::Save, kSave),
                               item(EntryCommand::Close, kClose)});
    // The stretch goes last so the buttons pack at the start of the bar.
    m_bar->addStretch(1);
}

void RegisterWindow::buildBoxes()
{
    // The row only advances for shown boxes, so hidden boxes take no grid row: boxes A, hidden B
    // and C land on rows 0 and 1.
    int row = -1;
    for (const RegisterBox &b : m_desc.boxes) {
        QWidget *w = nullptr;
        QLineEdit *edit = nullptr;
        // An editable combo with NoInsert lets the user type freely without adding the typed text
        // to the list; its line edit is taken so that the maximum length applies to both kinds of
        // box.
        if (b.kind == FieldKind::Combo) {
            auto *combo = new QComboBox(m_details);
            combo->setEditable(true);
            combo->addItems(b.items);
            combo->setInsertPolicy(QComboBox::NoInsert);
            edit = combo->lineEdit();
            w = combo;
        } else {
            edit = new QLineEdit(m_details);
            w = edit;
        }
        if (b.maxLength > 0)
            edit->setMaxLength(b.maxLength);
        w->setObjectName(b.column + QStringLiteral("Box"));
        // Registered before the hidden test, so a hidden box can still be found by its column
        // although it has no place in the grid.
        m_boxes.insert(key(b.column), w);
        if (b.hidden) {
            w->hide();
            continue;
        }
        ++row;
        // The width comes from the length, clamped to 4..40 characters, or 12 with no length: a
        // length of 60 at an average width of 7 pixels gives 7 * 40 + 16 = 296. A width in the
        // description overrides this.
        const int chars = b.maxLength > 0 ? qBound(4, b.maxLength, 40) : 12;
        w->setFixedWidth(b.width > 0 ? b.width : fontMetrics().averageCharWidth() * chars + 16);
        // The label is the box's buddy, so its accelerator moves focus to the box.
        if (!b.caption.isEmpty()) {
            auto *label = new QLabel(b.caption, m_details);
            label->setBuddy(w);
            m_grid->addWidget(label, row, 0, Qt::AlignRight);
        }
        // The box, then what stands beside it (hint, buttons, captions).
        auto *beside = new QHBoxLayout;
        beside->addWidget(w);
        // The side row is kept so that later widgets (addBeside) can join it before its closing
        // stretch.
        m_beside.insert(key(b.column), beside);
        if (!b.hint.isEmpty())
            beside->addWidget(new QLabel(b.hint, m_details));
        beside->addStretch(1);
        m_grid->addLayout(beside, row, 1);
    }
    // Column 1 takes the spare width; captions in column 0 keep their own width.
    m_grid->setColumnStretch(1, 1);

    // Only the Full form has the search button, beside the column search.besideColumn names or
    // else beside the name column; it is handed to m_entry's addBrowseWidget, as insertBarButton
    // does with bar buttons.
    if (m_desc.form == RegisterForm::Full) {
        m_search = new QPushButton(QStringLiteral("?"), m_details);
        m_search->setObjectName(QStringLiteral("searchButton"));
        m_search->setFixedWidth(28);
        connect(m_search, &QPushButton::clicked, this, &RegisterWindow::openSearch);
        addBeside(m_desc.search.besideColumn.isEmpty() ? m_desc.nameColumn : m_desc.search.besideColumn,
                  m_search);
        m_entry->addBrowseWidget(m_search);
    }
}

void RegisterWindow::buildGrid()
{
    // With no grid columns, no list view is built.
    if (m_desc.grid.isEmpty())
        return;
    m_view = new QTableView(this);
    m_view->setObjectName(QStringLiteral("listGrid"));
    m_view->setModel(m_list);
    // The grid is read-only and selects one whole row; sorting a header goes through sortList.
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->verticalHeader()->hide();
    ListGrid::addExport(m_view);
    GridSorting::enableInStatement(m_view, [this](int column, Qt::SortOrder o) { sortList(column, o); });
    // The least width is the sum of the column widths plus 24: columns of 100 and 200 give 324.
    int width = 24;
    for (const ListGrid::Column &c : m_desc.grid)
        width += c.width;
    m_view->setMinimumSize(width, 220);
    layout()->addWidget(m_view);
    // Clicks are ignored while m_syncingGrid is set.
    connect(m_view, &QTableView::clicked, this, [this](const QModelIndex &i) {
        if (!m_syncingGrid)
            setCurrentRow(i.row());
    });
}

void RegisterWindow::buildEnterOrder()
{
    // Each chain is a list of column names, turned into their boxes in the same order.
    for (const QStringList &chain : m_desc.enterOrder) {
        QVector<QWidget *> boxes;
        for (const QString &c : chain)
            boxes << box(c);
        m_enter->addChain(boxes);
    }
    // With PrefixOnEnter, Enter in the code box runs onCodeEnter.
    if (m_desc.duplicateTest == DuplicateTest::PrefixOnEnter)
        m_enter->setHandler(box(m_desc.codeColumn), [this] { onCodeEnter(); });
}

void RegisterWindow::applyGridLook()
{
    // One centred set serves both grids, because setCentred is on the model m_list they both show;
    // for the same reason, a column that both lists name keeps the search panel's title, which is
    // set last.
    const QSqlRecord rec = m_list->record();
    QSet<int> centred;
    auto look = [&](QTableView *view, const QVector<ListGrid::Column> &columns) {
        if (!view)
            return;
        // Every column starts hidden; only the listed columns that the record has are shown, and
        // unknown names are skipped.
        for (int i = 0; i < rec.count(); ++i)
            view->setColumnHidden(i, true);
        for (const ListGrid::Column &c : columns) {
            const int i = rec.indexOf(c.column);
            if (i < 0)
                continue;
            m_list->setHeaderData(i, Qt::Horizontal, c.title);
            view->setColumnHidden(i, false);
            if (c.width > 0)
                view->setColumnWidth(i, c.width);
            if (c.centred)
                centred.insert(i);
        }
        // Columns in the order the register lists them.
        for (int n = 0; n < columns.size(); ++n) {
            // Each listed column moves to its list position in turn, so earlier ones are settled
            // first: with code at section 0 and name at 1 and the list (name, code), name moves to
            // 0 and code is then already at 1.
            const int i = rec.indexOf(columns[n].column);
            if (i >= 0)
                view->horizontalHeader()->moveSection(view->horizontalHeader()->visualIndex(i), n);
        }
    };
    look(m_view, m_desc.grid);
    if (m_searchPanel)
        look(m_searchPanel->grid(), m_desc.search.columns);
    m_list->setCentred(centred);
}

void RegisterWindow::insertBarButton(int index, QPushButton *b)
{
    m_bar->insertWidget(index, b);
    addBrowseOnly(b);
}

void RegisterWindow::addBrowseOnly(QWidget *w)
{
    m_entry->addBrowseWidget(w);
}

// A column with no side row (unknown or hidden) takes no widget.
void RegisterWindow::addBeside(const QString &column, QWidget *w)
{
    // Before the closing stretch.
    if (QHBoxLayout *l = m_beside.value(key(column)))
        l->insertWidget(l->count() - 1, w);
}

void RegisterWindow::addRow(const QString &label, QWidget *w)
{
    const int row = m_grid->rowCount();
    auto *l = new QLabel(label, m_details);
    l->setBuddy(w);
    // The widget joins the details area and takes a new row under the existing ones, with the
    // label as its buddy.
    w->setParent(m_details);
    m_grid->addWidget(l, row, 0, Qt::AlignRight);
    m_grid->addWidget(w, row, 1, Qt::AlignLeft);
}

