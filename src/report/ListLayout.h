#pragma once

#include "report/ReportLayout.h"

#include <QVector>

// The printed list that most reports are: Letter portrait with 10 mm margins; the title and the
// print date at the top of every page, the column captions between two rules, one line per row
// beginning with its running number, and "หน้า" with the page number under a rule at the bottom.
// A report adds its summary band when it has totals.
namespace Report {

// The width between the margins.
constexpr double listWidthMm = 195.9;

struct ListColumn
{
    QString caption;
    QString column;     // empty: the running row number (item "no")
    double widthMm;
    Align align = Align::Left;
    QString mask;       // for numbers: "###,###,##0.00"
};

// Items are named: "title", "printDate", "no", each column's name in lower case, "page".
ReportLayout listLayout(const QString &title, const QVector<ListColumn> &columns);

// A summary of a rule, the caption and the masked sum of a column under that column, and a
// rule (items "sumLabel" and "total").
Band totalBand(const QVector<ListColumn> &columns, const QString &caption, const QString &column);

} // namespace Report
