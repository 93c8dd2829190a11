/*
 * Makes a header click on a picker's grid read its fixed statement again in the clicked column's
 * order, inside the window's guarded call. Before the fill it keeps each column's title, hidden
 * state and width and the current row's record; after the fill it restores them for the columns
 * both fills have and finds that record again. The first row whose every value matches is
 * selected, or row 0 when none matches or no row was chosen; an empty result selects nothing.
 */
#include "ui/StatementSort.h"

#include "ui/DataWindow.h"
#include "ui/GridSorting.h"

#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>

namespace StatementSort {

void enable(QTableView *grid, QSqlQueryModel *model, DataWindow *window, const QString &sql)
{
    GridSorting::enableInStatement(grid, [grid, model, window, sql](int column, Qt::SortOrder order) {
        window->guarded([&] {
            // The current row is read before the fill; -1 gives an empty record, which later
            // selects row 0.
            const int at = grid->currentIndex().row();
            const QSqlRecord chosen = at >= 0 ? model->record(at) : QSqlRecord();
            // A new fill forgets the titles the window gave; the grid forgets nothing else.
            const int columns = model->columnCount();
            QVector<QVariant> titles;
            QVector<bool> hidden;
            QVector<int> widths;
            for (int c = 0; c < columns; ++c) {
                titles << model->headerData(c, Qt::Horizontal);
                hidden << grid->isColumnHidden(c);
                widths << grid->columnWidth(c);
            }
            window->conn().fillModel(model, GridSorting::ordered(sql, GridSorting::orderBy(model, column, order, -1)));
            // Only columns present both before and after the fill are restored.
            for (int c = 0; c < columns && c < model->columnCount(); ++c) {
                model->setHeaderData(c, Qt::Horizontal, titles.at(c));
                grid->setColumnHidden(c, hidden.at(c));
                grid->setColumnWidth(c, widths.at(c));
            }
            int row = 0;
            // Every field is compared in order; with duplicate rows the first match wins.
            for (int r = 0; !chosen.isEmpty() && r < model->rowCount(); ++r) {
                const QSqlRecord here = model->record(r);
                bool same = true;
                for (int c = 0; same && c < chosen.count(); ++c)
                    same = here.value(c) == chosen.value(c);
                if (same) {
                    row = r;
                    break;
                }
            }
            if (model->rowCount() > 0)
                grid->selectRow(row);
        });
    });
}

} // namespace StatementSort
