/*
 * Finds the first row of a query model whose named column matches typed text under one of the two
 * locate rules, scanning rows in model order.
 */
#include "data/Locate.h"

#include <QSqlQueryModel>
#include <QSqlRecord>

bool locateMatches(const QString &value, const QString &typed, LocateRule rule)
{
    if (typed.isEmpty())
        return false;
    return rule == LocateRule::StartsWith ? value.startsWith(typed, Qt::CaseSensitive)
                                          : value.compare(typed, Qt::CaseInsensitive) == 0;
}

int locateRow(const QSqlQueryModel *model, const QString &column, const QString &typed, LocateRule rule)
{
    if (!model || typed.isEmpty())
        return -1;
    // A column that the model's record lacks gives -1 before any row is read.
    const int field = model->record().indexOf(column);
    if (field < 0)
        return -1;
    for (int row = 0; row < model->rowCount(); ++row)
        if (locateMatches(model->data(model->index(row, field)).toString(), typed, rule))
            return row;
    return -1;
}
