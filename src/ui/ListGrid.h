#pragma once

#include <QPair>
#include <QString>
#include <QVector>

class QAbstractItemModel;
class QSqlQueryModel;
class QTableView;
class QWidget;

// Grids over read-only lists, and the locate of the search panels.
namespace ListGrid {

using Columns = QVector<QPair<QString, QString>>; // column name -> title

// A read-only grid that selects whole rows.
QTableView *make(QWidget *parent, const QString &objectName);
// Shows only the given columns, in the model's order, under their titles. Call after each fill.
void showColumns(QTableView *view, QSqlQueryModel *model, const Columns &columns);

// The text of a column of a row; empty for a row or column that is not there.
QString text(const QSqlQueryModel *model, int row, const QString &column);

} // namespace ListGrid
