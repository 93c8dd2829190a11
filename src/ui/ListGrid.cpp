#include "ui/ListGrid.h"

#include <QHeaderView>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>

namespace ListGrid {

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
