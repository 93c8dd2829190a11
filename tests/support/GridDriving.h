#pragma once

#include <QString>
#include <QStringList>

class QTableView;

// Reading and clicking a grid as a person does: by its header titles and its shown texts.
namespace GridDriving {
// The shown column under a header title, -1 when there is none.
int columnOf(QTableView *grid, const QString &title);
// The texts of one column, top to bottom.
QStringList columnTexts(QTableView *grid, int column);
// A click on the middle of a column's header.
void clickHeader(QTableView *grid, int column);
} // namespace GridDriving
