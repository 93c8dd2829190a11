#pragma once

#include <QJsonArray>
#include <QString>

// Reads an .xlsx file back with Python's openpyxl, as another program would: every sheet as
// {"name": ..., "rows": [[cell, ...], ...]} where a cell is {"t": the Python type of its value
// ("int", "float", "str", "datetime", "NoneType"), "v": the value (a date as yyyy-mm-dd),
// "f": its number format}. Fails the test (and gives an empty array) when it cannot be read.
QJsonArray readWorkbook(const QString &path);
