#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// A report or a grid as a table for a spreadsheet: the title and criteria over the column
// captions, then one line per printed band (rows, group headings, totals). Cells keep the value
// the row held beside the text printed for it, so that a workbook gets real numbers and dates.
namespace Report {

struct SheetCell
{
    QVariant value;  // as the row held it; invalid for an empty cell
    QString text;    // as printed or shown
    QString mask;    // the number mask it is printed with ("###,###,##0.00"), if any
    bool bold = false;
    bool right = false; // printed right-aligned, as figures are

    bool isEmpty() const { return text.isEmpty() && (!value.isValid() || value.isNull()); }
};

using SheetLine = QVector<SheetCell>; // one cell per column

struct Sheet
{
    QString name;          // the workbook tab; empty: the title
    QString title;
    QStringList criteria;  // lines under the title: what the report was asked for
    QStringList captions;  // one per column
    QVector<SheetLine> lines;

    int columnCount() const { return int(captions.size()); }
};

} // namespace Report
