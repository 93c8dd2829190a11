/*
 * Lays out the standard printed list and its optional summary band. Both listLayout and totalBand
 * walk the columns left to right and add each widthMm to x. Because of this, a column's total sits
 * at exactly the x of its detail field. Items are named so callers can find them after layout.
 */
#include "report/ListLayout.h"

namespace Report {

ReportLayout listLayout(const QString &title, const QVector<ListColumn> &columns)
{
    ReportLayout l;
    l.page.size = PageSize::Letter;
    l.page.marginsMm = QMarginsF(10, 10, 10, 10);
    l.title = title;
    l.fontSize = 11;

    l.pageHeader = Band(14);
    l.pageHeader.add(Item::label({0, 0, listWidthMm, 10}, title).centred().sized(16).bold().named("title"));
    l.pageHeader.add(Item::system({135, 2, listWidthMm - 135, 7}, SystemField::PrintDate)
                         .right()
                         .named("printDate"));

    l.columnHeader = Band(10);
    l.columnHeader.add(Item::line(0, 0.5, listWidthMm, 0.5).pen(0.3));
    l.detail = Band(7);
    double x = 0;
    for (const ListColumn &c : columns) {
        // The running number keeps a wider gap from the code after it.
        const double w = c.widthMm - (c.column.isEmpty() ? 4 : 1.5);
        l.columnHeader.add(Item::label({x, 1.5, w, 7}, c.caption).aligned(c.align).bold());
        if (c.column.isEmpty()) {
            // A column with no name prints the running row number, right-aligned, instead of a
            // field.
            l.detail.add(Item::system({x, 0, w, 7}, SystemField::RowNumber).right().named("no"));
        } else {
            // The field is named after the column in lower case, so a report reaches it without
            // knowing the column's case.
            Item field = Item::field({x, 0, w, 7}, c.column).aligned(c.align).wrapped().named(c.column.toLower());
            if (!c.mask.isEmpty())
                field.masked(c.mask);
            l.detail.add(field);
        }
        // x advances by the full width, not the trimmed one, keeping the gap between columns.
        x += c.widthMm;
    }
    l.columnHeader.add(Item::line(0, 9.5, listWidthMm, 9.5).pen(0.3));

    l.pageFooter = Band(9);
    l.pageFooter.add(Item::line(0, 1, listWidthMm, 1).pen(0.3));
    l.pageFooter.add(Item::system({135, 2, listWidthMm - 135, 6}, SystemField::PageNumber)
                         .templated(QStringLiteral("หน้า %1"))
                         .right()
                         .named("page"));
    return l;
}

Band totalBand(const QVector<ListColumn> &columns, const QString &caption, const QString &column)
{
    Band b(11);
    b.add(Item::line(0, 1, listWidthMm, 1).pen(0.3));
    double x = 0;
    for (const ListColumn &c : columns) {
        // The match ignores case. If no column matches, the band holds only its two rules.
        if (c.column.compare(column, Qt::CaseInsensitive) == 0) {
            // The caption stands left of the total, as wide as the column before it.
            b.add(Item::label({qMax(0.0, x - 40), 2, 38.5, 7}, caption).right().bold().named("sumLabel"));
            Item total = Item::computed({x, 2, c.widthMm - 1.5, 7}, Aggregate::Sum, c.column).right().bold().named("total");
            if (!c.mask.isEmpty())
                total.masked(c.mask);
            b.add(total);
            break;
        }
        x += c.widthMm;
    }
    b.add(Item::line(0, 10, listWidthMm, 10).pen(0.3));
    return b;
}

} // namespace Report
