/*
 * Finds grid columns by their header titles and clicks headers at their centre, so tests can
 * address a grid by what it shows.
 */
#include "GridDriving.h"

#include <QHeaderView>
#include <QTableView>
#include <QTest>

namespace GridDriving {
int columnOf(QTableView *grid, const QString &title)
{
    // Hidden columns are skipped, and the first matching title wins.
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (!grid->isColumnHidden(c) && grid->model()->headerData(c, Qt::Horizontal).toString() == title)
            return c;
    return -1;
}

QStringList columnTexts(QTableView *grid, int column)
{
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        out << grid->model()->index(r, column).data().toString();
    return out;
}

void clickHeader(QTableView *grid, int column)
{
    QHeaderView *h = grid->horizontalHeader();
    // sectionViewportPosition already allows for horizontal scrolling, so the point lands on the
    // section where it is drawn.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2));
}
} // namespace GridDriving
