#pragma once

#include <QString>

class QSqlQueryModel;

// The two ways a search moves a list to a row: the first row whose column begins with the typed
// text, letter case respected; or the first row whose column equals it, letter case ignored.
enum class LocateRule { StartsWith, WholeTextAnyCase };

bool locateMatches(const QString &value, const QString &typed, LocateRule rule);

// Row of the first match in model's column, or -1 (the caller then leaves the list where it was).
// An empty typed text finds nothing.
int locateRow(const QSqlQueryModel *model, const QString &column, const QString &typed, LocateRule rule);
