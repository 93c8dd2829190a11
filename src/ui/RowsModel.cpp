/*
 * Fills a QStandardItemModel with read-only items from ReportRows for the columns given, with
 * number columns formatted through their masks and sortable by value. m_columns keeps the column
 * names in model order, so text() finds a column by name. showRows fills the model and then sets
 * each column's width.
 */
#include "ui/RowsModel.h"

#include "core/NumberFormat.h"

#include <QHeaderView>
#include <QTableView>

void RowsModel::fill(const Report::ReportRows &rows, const QVector<ListGrid::Column> &columns)
{
    // Each fill replaces every row, column and title.
    clear();
    m_rows = rows;
    m_columns.clear();
    setColumnCount(columns.size());
    for (int c = 0; c < columns.size(); ++c) {
        m_columns << columns[c].column;
        setHeaderData(c, Qt::Horizontal, columns[c].title);
    }
    for (const Report::ReportRow &r : rows) {
        QList<QStandardItem *> line;
        for (const ListGrid::Column &col : columns) {
            const QVariant v = r.value(col.column);
            auto *item = new QStandardItem;
            item->setEditable(false);
            // A column counts as a number only with a mask and a non-empty value, so an empty
            // value shows empty rather than as a formatted zero.
            const bool number = !col.mask.isEmpty() && !v.toString().isEmpty();
            if (number) {
                item->setText(formatNumber(v.toDouble(), col.mask));
                // Sorting reads the value, not the text shown.
                item->setData(v.toDouble(), sortRole);
            } else {
                item->setText(v.toString());
            }
            // Centred wins over the right alignment of masked columns.
            if (col.centred)
                item->setTextAlignment(Qt::AlignCenter);
            else if (!col.mask.isEmpty())
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            line << item;
        }
        appendRow(line);
    }
}

QString RowsModel::text(int row, const QString &column) const
{
    const int c = m_columns.indexOf(column);
    // An unknown column or a row out of range gives an empty text.
    if (c < 0 || row < 0 || row >= rowCount())
        return QString();
    return item(row, c)->text();
}

void showRows(QTableView *view, RowsModel *model, const Report::ReportRows &rows,
              const QVector<ListGrid::Column> &columns)
{
    model->fill(rows, columns);
    // A width of 0 fits the column to its contents.
    for (int c = 0; c < columns.size(); ++c) {
        if (columns[c].width > 0)
            view->setColumnWidth(c, columns[c].width);
        else
            view->resizeColumnToContents(c);
    }
}
