#pragma once

#include "report/ReportRow.h"

#include <QDate>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector>
#include <functional>

// A banded report layout: page setup, bands and the items on them. Every length is in
// millimetres; an item's rectangle is relative to the top left corner of its band.
//
//   ReportLayout l;                                   // Letter, 10 mm margins
//   l.pageHeader = Band(12);
//   l.pageHeader.add(Item::label({0, 0, 195.9, 10}, "...").centred().sized(16).bold());
//   l.detail = Band(7.5);
//   l.detail.printIf = [](const ReportRow &r) { return r.number("QTY") > 0; };
//   l.detail.add(Item::field({0, 0, 30, 7.5}, "PRO_NO"));
//   l.detail.add(Item::field({30, 0, 30, 7.5}, "QTY").masked("###,###,##0.00").right());
//   l.summary = Band(8);
//   l.summary.add(Item::computed({30, 0, 30, 8}, Aggregate::Sum, "QTY").masked("###,###,##0.00"));
//   ReportPreview::showModal(layout(l, rowsFromQuery(q)));
namespace Report {

enum class PageSize { Letter, HalfLetter, A4, Custom };

struct PageSetup
{
    PageSize size = PageSize::Letter;
    QSizeF customMm;           // for PageSize::Custom, as it stands in portrait
    bool landscape = false;
    QMarginsF marginsMm{10, 10, 10, 10};

    QSizeF sizeMm() const;     // as printed, orientation applied
    QRectF printableMm() const;
    QPageLayout pageLayout() const; // the paper, margins left to the engine

    // The printed documents' page: top and left margins from the settings, the bottom margin
    // what is left of the sheet's 12.5 mm (Letter) or 22 mm (half Letter) after the top one.
    static PageSetup fromSettings(PageSize size, double topMm, double leftMm);
};

enum class Align { Left, Center, Right };
enum class SystemField { PrintDate, RowNumber, PageNumber, PageCount };
enum class Aggregate { Sum, Count, Average, Min, Max };
// Which printed rows a computed field adds up: the whole report, the current group (in a group
// band) or the current page (in the page footer).
enum class Scope { Report, Group, Page };
enum class BandKind { Title, PageHeader, ColumnHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };

// How a text keeps to its box when it is wider than the box: it is drawn smaller until it fits
// (codes, numbers, dates, amounts: a box that may not grow, a value that may never be cut), or
// it breaks into lines and the box grows downwards, moving what lies under it in the band
// (names, addresses, notes). No text is ever cut or drawn past its box.
enum class Fit { Shrink, Wrap };

using ValueFn = std::function<QVariant(const ReportRow &)>;
using RowCondition = std::function<bool(const ReportRow &)>;
using TextFn = std::function<QString(const QVariant &)>;

struct Item
{
    enum class Kind { Label, Field, Computed, System, Line, Frame, Picture, Barcode };

    // A fixed text.
    static Item label(const QRectF &mm, const QString &text);
    // The value of a column of the current row, or of a function of the row.
    static Item field(const QRectF &mm, const QString &column);
    static Item field(const QRectF &mm, ValueFn value);
    // An aggregate over the printed rows of the scope.
    static Item computed(const QRectF &mm, Aggregate agg, const QString &column, Scope scope = Scope::Report);
    static Item computed(const QRectF &mm, Aggregate agg, ValueFn value, Scope scope = Scope::Report);
    static Item system(const QRectF &mm, SystemField what);
    // A line from (x1, y1) to (x2, y2).
    static Item line(double x1, double y1, double x2, double y2);
    static Item frame(const QRectF &mm);
    static Item picture(const QRectF &mm, const QImage &image);
    // An EAN-13 symbol of a fixed code or of a column of the row.
    static Item barcode(const QRectF &mm, const QString &code);
    static Item barcodeField(const QRectF &mm, const QString &column);

    Item &named(const QString &n) { name = n; return *this; }
    Item &aligned(Align a) { align = a; return *this; }
    Item &right() { align = Align::Right; return *this; }
    Item &centred() { align = Align::Center; return *this; }
    // Number mask such as "###,###,##0.00", applied to numeric values.
    Item &masked(const QString &m) { mask = m; return *this; }
    // Own text for a value; overrides the mask.
    Item &formatted(TextFn f) { format = std::move(f); return *this; }
    // For fields, computed and system fields: the text around the value, "%1" standing for it.
    Item &templated(const QString &t) { text = t; return *this; }
    Item &sized(double points) { fontSize = points; return *this; }
    Item &bold(bool on = true) { isBold = on; return *this; }
    // Breaks long text into lines within the width; the item grows to hold them, and the items
    // under it in its band (and the band) move down by as much.
    Item &wrapped(bool on = true) { fit = on ? Fit::Wrap : Fit::Shrink; return *this; }
    Item &pen(double widthMm, Qt::PenStyle style = Qt::SolidLine) { penWidth = widthMm; penStyle = style; return *this; }
    Item &dotted() { penStyle = Qt::DotLine; return *this; }
    Item &printIf(RowCondition c) { condition = std::move(c); return *this; }

    Kind kind = Kind::Label;
    QRectF rect;
    QString name;
    QString text;
    QString column;
    ValueFn value;
    QString mask;
    TextFn format;
    Align align = Align::Left;
    double fontSize = 0; // 0: the layout's size
    bool isBold = false;
    Fit fit = Fit::Shrink;
    double penWidth = 0.2;
    Qt::PenStyle penStyle = Qt::SolidLine;
    RowCondition condition;
    Aggregate aggregate = Aggregate::Sum;
    Scope scope = Scope::Report;
    SystemField systemField = SystemField::PageNumber;
    QImage image;
};

struct Band
{
    Band() = default;
    explicit Band(double heightMm) : height(heightMm) {}

    Band &add(const Item &item) { items.push_back(item); return *this; }
    bool isUsed() const { return height > 0 || !items.isEmpty(); }

    double height = 0;
    QVector<Item> items;
    // Detail: rows that fail are not printed, take no room and are not counted. Other bands
    // are left out when the condition fails for the current row.
    RowCondition printIf;
    // Detail only: cells across the page, filled left to right, then the next line of cells.
    int columns = 1;
    double columnWidth = 0; // 0: the printable width shared out
};

struct Group
{
    ValueFn key;   // a new group starts where the key changes
    Band header;
    Band footer;
    bool startNewPage = false;   // every group but the first begins on a new page
    bool repeatHeader = false;   // the header again at the top of a page the group runs onto
};

struct ReportLayout
{
    PageSetup page;
    QString title;          // the document's name (PDF title, preview caption)
    double fontSize = 12;   // points, for items that do not set their own
    QDate printDate = QDate::currentDate();

    Band titleBand;         // first page only, under the page header
    Band pageHeader;        // top of every page
    Band columnHeader;      // under the page header, every page
    QVector<Group> groups;  // outermost first
    Band detail;            // one per printed row
    Band summary;           // after the last row, on the last page only
    Band pageFooter;        // bottom of every page
};

} // namespace Report
