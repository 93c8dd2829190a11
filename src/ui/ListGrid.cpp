/*
 * Builds read-only table views over SQL query models and paged list models, and decides which
 * columns they show and how those columns look. make() creates the grid and adds the export
 * action. showColumns and showStyled first hide every column of the model's current record, then
 * show, title and reorder only the listed ones; ColumnDelegate adds the number masks and
 * alignment. sheet() reads the header's visual order and each column's delegate to turn what the
 * grid displays into a Report::Sheet, which the export action passes to SheetExport. onEnter adds
 * an event filter, owned by the grid, that turns Return and Enter into a callback.
 */
#include "ui/ListGrid.h"

#include "core/NumberFormat.h"
#include "report/ReportSheet.h"
#include "report/SheetExport.h"
#include "ui/PagedListModel.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>

namespace ListGrid {

namespace {
// One column's alignment and number mask. Sums of fractional litres or quantities leave binary
// noise (0.1 + 0.2 - 0.3) that the plain display would show as "5.55112e-17".
class ColumnDelegate : public QStyledItemDelegate
{
public:
    ColumnDelegate(const Column &c, QObject *parent) : QStyledItemDelegate(parent), m_column(c) {}
    const QString &mask() const { return m_column.mask; }

    // Only a column with a mask and a non-null value goes through formatNumber. A value that does
    // not convert to double keeps its own text rather than being formatted. An empty mask falls
    // back to the base delegate's display.
    QString displayText(const QVariant &value, const QLocale &locale) const override
    {
        if (m_column.mask.isEmpty() || value.isNull())
            return QStyledItemDelegate::displayText(value, locale);
        bool ok = false;
        const double v = value.toDouble(&ok);
        return ok ? formatNumber(v, m_column.mask) : value.toString();
    }

protected:
    // Centring takes precedence over the right alignment a mask would give. A column with neither
    // keeps the alignment the base call set.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (m_column.centred)
            option->displayAlignment = Qt::AlignCenter;
        else if (!m_column.mask.isEmpty())
            option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }

private:
    Column m_column;
};
} // namespace

// Keeps each column's name and title in the same order and drops its width, alignment and mask.
Columns titles(const QVector<Column> &columns)
{
    Columns out;
    for (const Column &c : columns)
        out.push_back({c.column, c.title});
    return out;
}

namespace {
// Declared ahead so that the internal showStyled can build on it.
void showColumns(QTableView *view, QAbstractItemModel *model, const QSqlRecord &rec, const Columns &columns);

void showStyled(QTableView *view, QAbstractItemModel *model, const QSqlRecord &rec, const QVector<Column> &columns)
{
    // Visibility, titles and order are set first. The loop then adds looks only to columns the
    // record actually has.
    showColumns(view, model, rec, titles(columns));
    // A width of 60 against a title whose size hint is 85 gives 85. A width of 0 sizes the column
    // to its contents.
    for (const Column &c : columns) {
        const int i = rec.indexOf(c.column);
        if (i < 0)
            continue;
        if (c.centred || !c.mask.isEmpty()) {
            // One of ours left from an earlier fill goes; a window's own delegate stays.
            delete dynamic_cast<ColumnDelegate *>(view->itemDelegateForColumn(i));
            // The new delegate is parented to the view, so it is deleted with the view, or by the
            // next fill's delete.
            view->setItemDelegateForColumn(i, new ColumnDelegate(c, view));
        }
        // A width never cuts the column's title short.
        if (c.width > 0)
            view->setColumnWidth(i, qMax(c.width, view->horizontalHeader()->sectionSizeHint(i)));
        else
            view->resizeColumnToContents(i);
    }
}

void showColumns(QTableView *view, QAbstractItemModel *model, const QSqlRecord &rec, const Columns &columns)
{
    // Every record column is hidden first, so a column left off the list stays hidden. A listed
    // column the record lacks (indexOf gives -1) is skipped.
    for (int c = 0; c < rec.count(); ++c)
        view->setColumnHidden(c, true);
    QHeaderView *header = view->horizontalHeader();
    // place counts visual positions. Suppose the list is B then A, over a statement selecting A,
    // B, C. B moves to visual 0, A to visual 1, and C stays hidden.
    int place = 0;
    for (const auto &col : columns) {
        const int c = rec.indexOf(col.first);
        if (c < 0)
            continue;
        view->setColumnHidden(c, false);
        model->setHeaderData(c, Qt::Horizontal, col.second);
        // The grid shows the columns in the listed order, whatever the statement's order.
        header->moveSection(header->visualIndex(c), place++);
    }
}

} // namespace

// Both model kinds give a record() with the column names, which the shared versions use to find
// column indices.
void showColumns(QTableView *view, QSqlQueryModel *model, const Columns &columns)
{
    showColumns(view, model, model->record(), columns);
}

void showColumns(QTableView *view, PagedListModel *model, const Columns &columns)
{
    showColumns(view, model, model->record(), columns);
}

void showStyled(QTableView *view, QSqlQueryModel *model, const QVector<Column> &columns)
{
    showStyled(view, model, model->record(), columns);
}

void showStyled(QTableView *view, PagedListModel *model, const QVector<Column> &columns)
{
    // A column as wide as its contents measures the rows of the first block, not the first
    // thousand the header would read.
    view->horizontalHeader()->setResizeContentsPrecision(PagedListModel::blockRows);
    showStyled(view, model, model->record(), columns);
}

// Rows are selected whole, one at a time, and editing is off. The last column stretches into the
// width that is left. Adding the export action here puts it in the context menu of every grid made
// this way.
QTableView *make(QWidget *parent, const QString &objectName)
{
    auto *view = new QTableView(parent);
    view->setObjectName(objectName);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->setDefaultSectionSize(22);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    addExport(view);
    return view;
}

Report::Sheet sheet(QTableView *view)
{
    Report::Sheet out;
    // The title is the first non-empty window title found walking up from the view through its
    // parents. If there is none, the title stays empty.
    for (const QWidget *w = view; w && out.title.isEmpty(); w = w->parentWidget())
        out.title = w->windowTitle().simplified();
    QAbstractItemModel *model = view->model();
    if (!model)
        return out;
    // A query model reads its rows as they are scrolled to; the file gets them all.
    while (model->canFetchMore(QModelIndex()))
        model->fetchMore(QModelIndex());
    const QHeaderView *header = view->horizontalHeader();
    QVector<int> columns;
    // Columns follow the header's visual positions, through logicalIndex, and skip hidden
    // sections. The sheet therefore has the order showColumns arranged.
    for (int v = 0; v < header->count(); ++v) {
        const int c = header->logicalIndex(v);
        if (!header->isSectionHidden(c)) {
            columns << c;
            out.captions << model->headerData(c, Qt::Horizontal).toString().simplified();
        }
    }
    const QLocale locale;
    for (int r = 0; r < model->rowCount(); ++r) {
        Report::SheetLine line;
        for (const int c : columns) {
            const QModelIndex index = model->index(r, c);
            Report::SheetCell cell;
            // EditRole keeps the raw value for the file, while the text below is what the grid
            // displays.
            cell.value = index.data(Qt::EditRole);
            QAbstractItemDelegate *own = view->itemDelegateForColumn(c);
            // A ColumnDelegate supplies both its mask and the masked text. Another styled delegate
            // set by a window supplies its own display text.
            if (const auto *d = dynamic_cast<ColumnDelegate *>(own)) {
                cell.mask = d->mask();
                cell.text = d->displayText(cell.value, locale);
            } else if (const auto *d = qobject_cast<QStyledItemDelegate *>(own)) {
                cell.text = d->displayText(cell.value, locale);
            } else {
                // As the value reads, not as the default display rounds it to six digits.
                cell.text = cell.value.toString();
            }
            line << cell;
        }
        out.lines << line;
    }
    return out;
}

QAction *addExport(QTableView *view)
{
    // The action is owned by the view and appears through the actions context-menu policy. The
    // sheet is built only when the action is triggered, so it has the rows and columns shown at
    // that moment.
    auto *action = new QAction(exportText, view);
    action->setObjectName(QStringLiteral("exportAction"));
    view->addAction(action);
    view->setContextMenuPolicy(Qt::ActionsContextMenu);
    QObject::connect(action, &QAction::triggered, view, [view] { SheetExport::saveAs({sheet(view)}, view); });
    return action;
}

QString text(const QSqlQueryModel *model, int row, const QString &column)
{
    // A row outside the model gives an empty string. A column the record lacks gives an invalid
    // value, whose text is empty.
    if (row < 0 || row >= model->rowCount())
        return QString();
    return model->record(row).value(column).toString();
}

QString text(const PagedListModel *model, int row, const QString &column)
{
    return model->record(row).value(column).toString();
}

} // namespace ListGrid

namespace {
// Parented to the grid, so it lives and dies with it. It filters only key presses.
class GridEnter : public QObject
{
public:
    GridEnter(QTableView *grid, std::function<void()> fn) : QObject(grid), m_fn(std::move(fn))
    {
        grid->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_fn();
                // Returning true consumes the key, so the view never sees Return or Enter. Every
                // other event passes through untouched.
                return true;
            }
        }
        return false;
    }

private:
    std::function<void()> m_fn;
};
} // namespace

void ListGrid::onEnter(QTableView *grid, std::function<void()> fn)
{
    // The filter is not kept, because the grid, as its parent, owns it.
    new GridEnter(grid, std::move(fn));
}
