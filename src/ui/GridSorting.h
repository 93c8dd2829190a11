#pragma once

#include <QSortFilterProxyModel>
#include <functional>

class PagedListModel;
class QSqlQueryModel;
class QTableView;

// Sorting a read-only grid by clicking a column header: Thai text in Thai dictionary order,
// numbers by value, dd/mm/yyyy dates (Buddhist era) by date, empty cells first. Until a header is
// clicked the grid keeps the order its statement gave; a second click on the same header turns
// the order round. Kept apart from ListGrid so that other grid features sit beside it.
namespace GridSorting {

class Proxy : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    // -1, 0 or 1: a against b as the grids order them.
    static int compare(const QVariant &a, const QVariant &b);

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
};

// Puts a sorting proxy between view and source and makes the headers sort; gives the proxy.
Proxy *enable(QTableView *view, QAbstractItemModel *source);
// The row of the source model shown at a row of the view, and back.
int sourceRow(const QTableView *view, int viewRow);
int viewRow(const QTableView *view, int sourceRow);

// A grid over a statement sorts in the statement, so that a long list is never read whole to be
// ordered: a header click calls resort with the column and the order (up on the first click,
// turned round on another click of the same header), and the window fills the grid again with
// its statement under orderBy(). The window keeps its chosen record by its identity. A click
// while allowed (when given) says false does nothing, the header's arrow included.
void enableInStatement(QTableView *view, std::function<void(int column, Qt::SortOrder order)> resort,
                       std::function<bool()> allowed = {});
// "order by ..." for the statement that filled model, by its column (dd/mm/yyyy texts by day,
// other texts in Thai dictionary order where the connection has it: Connection::textOrder()),
// ties by the identity column (-1: none).
QString orderBy(const QSqlQueryModel *model, int column, Qt::SortOrder order, int identityColumn);
QString orderBy(const PagedListModel *model, int column, Qt::SortOrder order, int identityColumn);
// The same order with the columns by name, for a statement of other columns over the same rows.
QString orderByName(const PagedListModel *model, int column, Qt::SortOrder order, int identityColumn);
// sql with that order: its rows taken as they are, reordered.
QString ordered(const QString &sql, const QString &orderBy);

} // namespace GridSorting
