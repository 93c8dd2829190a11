#pragma once

#include "report/ReportRow.h"
#include "ui/ListGrid.h"

#include <QStandardItemModel>

// A read-only grid model over rows worked out in the program rather than read by one statement
// (fuel economy): the shown columns under their titles, numbers through their masks and set to
// the right, and each number kept as a number for sorting.
class RowsModel : public QStandardItemModel
{
    Q_OBJECT
public:
    // The value a number column sorts by.
    static constexpr int sortRole = Qt::UserRole + 1;

    using QStandardItemModel::QStandardItemModel;

    void fill(const Report::ReportRows &rows, const QVector<ListGrid::Column> &columns);
    // The text shown in a column of a row; empty for a row or column that is not there.
    QString text(int row, const QString &column) const;
    const Report::ReportRows &rows() const { return m_rows; }

private:
    Report::ReportRows m_rows;
    QStringList m_columns;
};

// A grid of such a model with the columns' widths.
void showRows(QTableView *view, RowsModel *model, const Report::ReportRows &rows,
              const QVector<ListGrid::Column> &columns);
