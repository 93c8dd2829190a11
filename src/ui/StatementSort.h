#pragma once

#include <QString>

class DataWindow;
class QSqlQueryModel;
class QTableView;

// A picker's grid over a query model filled from one fixed statement sorts by a header click as
// the lists do: the statement is read again in the header's order (GridSorting), the grid keeps
// its columns' titles, widths and hidden columns, and the row that was chosen stays chosen.
namespace StatementSort {
void enable(QTableView *grid, QSqlQueryModel *model, DataWindow *window, const QString &sql);
} // namespace StatementSort
