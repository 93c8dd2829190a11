#pragma once

#include "data/FieldDescription.h"

#include <QPair>
#include <QString>
#include <QVector>
#include <functional>

class QAbstractItemModel;
class PagedListModel;
class QAction;
class QSqlQueryModel;
class QTableView;
class QWidget;

// Grids over read-only lists, and the locate of the search panels.
namespace Report {
struct Sheet;
}

namespace ListGrid {

using Columns = QVector<QPair<QString, QString>>; // column name -> title

// A shown column with its look: width in pixels (0: as wide as its contents), centred or not,
// and a number mask ("###,###,##0.00") for a column of numbers, shown right-aligned unless
// centred.
struct Column
{
    Column(const QString &name, const QString &caption, int pixels = 0, bool centre = false,
           const QString &numberMask = QString())
        : column(name), title(caption), width(pixels), centred(centre), mask(numberMask)
    {
    }
    // The grid column of a field shown in a window: its grid title, width, alignment and mask.
    explicit Column(const FieldDescription &f)
        : column(f.column), title(f.title()), width(f.gridWidth), centred(f.centred), mask(f.mask)
    {
    }

    QString column;
    QString title;
    int width = 0;
    bool centred = false;
    QString mask;
};

// Enter or Return in the grid runs fn instead of moving to the next row (a search page's
// choice). The filter lives as long as the grid.
void onEnter(QTableView *grid, std::function<void()> fn);

// A read-only grid that selects whole rows.
QTableView *make(QWidget *parent, const QString &objectName);
// Shows only the given columns, in the model's order, under their titles. Call after each fill.
void showColumns(QTableView *view, QSqlQueryModel *model, const Columns &columns);
void showColumns(QTableView *view, PagedListModel *model, const Columns &columns);
// The same with widths, alignment and masks.
void showStyled(QTableView *view, QSqlQueryModel *model, const QVector<Column> &columns);
void showStyled(QTableView *view, PagedListModel *model, const QVector<Column> &columns);
// The titles alone, for a description that keeps its looks beside them.
Columns titles(const QVector<Column> &columns);

// "ส่งออก Excel" in the grid's context menu: the grid as the user sees it (its columns in their
// order, every row) into a workbook or CSV file. make() adds it; a grid made elsewhere calls it.
QAction *addExport(QTableView *view);
// The grid's shown columns and every row, under the title of the window holding it.
Report::Sheet sheet(QTableView *view);
inline const QString exportText = QStringLiteral("ส่งออก Excel");

// The text of a column of a row; empty for a row or column that is not there.
QString text(const QSqlQueryModel *model, int row, const QString &column);
QString text(const PagedListModel *model, int row, const QString &column);

} // namespace ListGrid
