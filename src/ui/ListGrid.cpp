#include "ui/ListGrid.h"

#include "core/NumberFormat.h"

#include <QHeaderView>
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

    QString displayText(const QVariant &value, const QLocale &locale) const override
    {
        if (m_column.mask.isEmpty() || value.isNull())
            return QStyledItemDelegate::displayText(value, locale);
        bool ok = false;
        const double v = value.toDouble(&ok);
        return ok ? formatNumber(v, m_column.mask) : value.toString();
    }

protected:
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

Columns titles(const QVector<Column> &columns)
{
    Columns out;
    for (const Column &c : columns)
        out.push_back({c.column, c.title});
    return out;
}

void showStyled(QTableView *view, QSqlQueryModel *model, const QVector<Column> &columns)
{
    showColumns(view, model, titles(columns));
    const QSqlRecord rec = model->record();
    for (const Column &c : columns) {
        const int i = rec.indexOf(c.column);
        if (i < 0)
            continue;
        if (c.centred || !c.mask.isEmpty()) {
            // One of ours left from an earlier fill goes; a window's own delegate stays.
            delete dynamic_cast<ColumnDelegate *>(view->itemDelegateForColumn(i));
            view->setItemDelegateForColumn(i, new ColumnDelegate(c, view));
        }
        // A width never cuts the column's title short.
        if (c.width > 0)
            view->setColumnWidth(i, qMax(c.width, view->horizontalHeader()->sectionSizeHint(i)));
        else
            view->resizeColumnToContents(i);
    }
}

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
    return view;
}

void showColumns(QTableView *view, QSqlQueryModel *model, const Columns &columns)
{
    const QSqlRecord rec = model->record();
    for (int c = 0; c < rec.count(); ++c)
        view->setColumnHidden(c, true);
    QHeaderView *header = view->horizontalHeader();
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

QString text(const QSqlQueryModel *model, int row, const QString &column)
{
    if (row < 0 || row >= model->rowCount())
        return QString();
    return model->record(row).value(column).toString();
}

} // namespace ListGrid
