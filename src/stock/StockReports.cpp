/*
 * Builds three stock printouts over the parts register: a reorder report, a parts list and a sheet
 * of barcode labels. Each report has a layout function that draws bands on a Letter page with 10
 * mm margins, and a function that runs a query and pairs the rows with the layout. The reorder and
 * part-search queries both compute the quantity on hand per row with StockQuantity's expression.
 * They hand their order clause and sort columns to ReportQuery::orderBy so rows can be read in
 * chunks. The label sheet uses no query; it makes its own 30 rows.
 */
#include "stock/StockReports.h"

#include "data/Connection.h"
#include "data/StockQuantity.h"
#include "report/ReportEngine.h"

using namespace Report;

namespace StockReports {

namespace {
// Quantities are printed with two decimals and thousands separators.
const QString qtyMask = QStringLiteral("###,###,##0.00");

// The width between the margins of a Letter page with 10 mm margins.
constexpr double pageWidth = 195.9;

PageSetup letter()
{
    PageSetup p;
    p.size = PageSize::Letter;
    p.marginsMm = QMarginsF(10, 10, 10, 10);
    return p;
}

// A full-width 0.3 rule at height y within the band.
void addRule(Band &band, double y)
{
    band.add(Item::line(0, y, pageWidth, y).pen(0.3));
}

// The columns of the parts that the stock reports read, and the quantity on hand.
QString partsSql()
{
    // Read a block at a time: each block's quantities from its own parts' lines.
    return QStringLiteral(" select p.pro_no, p.pro_name, p.pro_unit, p.pro_group, p.pro_rorder, ")
           + StockQuantity::onHandOfRowExpression() + QStringLiteral(" as on_hand from product p ");
}
} // namespace

// When sorting by name, pro_no breaks ties between equal names. The columns passed with the clause
// are the ones chunked reading follows.
ReportQuery reorderQuery(ReorderOrder order)
{
    // Service charges have codes that begin with "0" and never move stock.
    ReportQuery q{partsSql() + QStringLiteral(" where substr(p.pro_no, 1, 1) <> '0' "), {}, true};
    if (order == ReorderOrder::Name)
        q.orderBy(QStringLiteral(" order by p.pro_name, p.pro_no "), {QStringLiteral("p.pro_name"), QStringLiteral("p.pro_no")});
    else
        q.orderBy(QStringLiteral(" order by p.pro_no "), {QStringLiteral("p.pro_no")});
    return q;
}

ReportRows reorderRows(Connection &c, ReorderOrder order)
{
    return run(c, reorderQuery(order));
}

// The comparison is strict: a part with 5 on hand and a reorder point of 5 is not listed, while
// one with 4 is.
bool needsReorder(const ReportRow &part)
{
    return part.number(QStringLiteral("ON_HAND")) < part.number(QStringLiteral("PRO_RORDER"));
}

ReportLayout reorderLayout()
{
    ReportLayout l;
    l.page = letter();
    l.title = QStringLiteral("รายงานสินค้าถึงจุดสั่งซื้อ");
    l.fontSize = 12;

    l.pageHeader = Band(14);
    l.pageHeader.add(Item::label({0, 0, pageWidth, 10}, QStringLiteral("รายงานสินค้าถึงจุดสั่งซื้อ"))
                         .centred().sized(16).bold().named("title"));

    l.columnHeader = Band(10);
    addRule(l.columnHeader, 0.5);
    l.columnHeader.add(Item::label({0, 1.5, 35, 7}, QStringLiteral("รหัสสินค้า")).bold());
    l.columnHeader.add(Item::label({37, 1.5, 95, 7}, QStringLiteral("ชื่อสินค้า")).bold());
    l.columnHeader.add(Item::label({132, 1.5, 30, 7}, QStringLiteral("จำนวนต่ำสุด")).right().bold());
    // The last column ends at 164 + 31.9 = 195.9, which is exactly pageWidth.
    l.columnHeader.add(Item::label({164, 1.5, 31.9, 7}, QStringLiteral("จำนวนที่มี")).right().bold());
    addRule(l.columnHeader, 9.5);

    l.detail = Band(7.5);
    // Every part outside the service codes is read; the filter is applied here while printing, not
    // in the SQL.
    l.detail.printIf = needsReorder;
    l.detail.add(Item::field({0, 0, 35, 7.5}, QStringLiteral("PRO_NO")).named("code"));
    l.detail.add(Item::field({37, 0, 95, 7.5}, QStringLiteral("PRO_NAME")).wrapped().named("name"));
    l.detail.add(Item::field({132, 0, 30, 7.5}, QStringLiteral("PRO_RORDER")).masked(qtyMask).right().named("reorder"));
    l.detail.add(Item::field({164, 0, 31.9, 7.5}, QStringLiteral("ON_HAND")).masked(qtyMask).right().named("onHand"));

    // The page footer is empty: it keeps the bottom of the page clear.
    l.pageFooter = Band(8);
    return l;
}

ReportDocument reorderReport(Connection &c, ReorderOrder order)
{
    return layout(reorderLayout(), reorderRows(c, order));
}

namespace {
QString partSearchOrder(bool orderByName)
{
    return orderByName ? QStringLiteral(" order by  p.Pro_Name, p.Pro_No ") : QStringLiteral(" order by  p.Pro_No ");
}
} // namespace

// Name and Code compare with like against the typed text as given, so they match exactly unless
// the user types wildcards. All inverts the test against a value no code matches, so every part is
// listed.
QString partSearchSql(PartSearch search, bool orderByName)
{
    QString where;
    switch (search) {
    case PartSearch::Name:
    case PartSearch::NamePart: where = QStringLiteral(" where p.pro_name like :mspr_no"); break;
    case PartSearch::Code:
    case PartSearch::CodePart: where = QStringLiteral(" where p.pro_no like :mspr_no"); break;
    case PartSearch::Group: where = QStringLiteral(" where p.pro_group like :mspr_no"); break;
    case PartSearch::All: where = QStringLiteral(" where p.pro_no not like :mspr_no "); break;
    }
    // The quantities of the parts listed only, each from its own lines: the first page of the
    // list does not wait for the sums of every part.
    return QStringLiteral(" select p.pro_no, p.pro_name, ") + StockQuantity::onHandOfRowExpression()
           + QStringLiteral(" as on_hand, p.pro_unit, p.pro_bprice, p.pro_sprice, p.pro_group, "
                            "p.last_buy, p.last_sale from product p ")
           + where + partSearchOrder(orderByName);
}

// NamePart, CodePart and Group wrap the typed text in %, so "bolt" becomes "%bolt%" and matches
// anywhere in the field.
QString partSearchValue(PartSearch search, const QString &typed)
{
    switch (search) {
    case PartSearch::Name:
    case PartSearch::Code: return typed;
    case PartSearch::NamePart:
    case PartSearch::CodePart:
    case PartSearch::Group: return QStringLiteral("%") + typed + QStringLiteral("%");
    case PartSearch::All: break;
    }
    // Longer than any code the register takes and without wildcards: no code is like it.
    return QStringLiteral("*NO-SUCH-PART-CODE*");
}

ReportQuery partSearchQuery(PartSearch search, const QString &typed, bool orderByName)
{
    // Read in chunks along the order (ReportQuery::orderBy).
    QString sql = partSearchSql(search, orderByName);
    const QString order = partSearchOrder(orderByName);
    // The order clause is cut off the end of the SQL so orderBy can attach it itself. This works
    // because partSearchSql always ends with exactly partSearchOrder's text.
    sql.chop(order.size());
    // The parameter name matches the :mspr_no placeholder in every where clause above.
    ReportQuery q{sql, {{QStringLiteral("mspr_no"), partSearchValue(search, typed)}}, true};
    if (orderByName)
        q.orderBy(order, {QStringLiteral("p.Pro_Name"), QStringLiteral("p.Pro_No")});
    else
        q.orderBy(order, {QStringLiteral("p.Pro_No")});
    return q;
}

ReportRows searchParts(Connection &c, PartSearch search, const QString &typed, bool orderByName)
{
    return run(c, partSearchQuery(search, typed, orderByName));
}

ReportLayout partsListLayout()
{
    ReportLayout l;
    l.page = letter();
    l.title = QStringLiteral("ทะเบียนสินค้า");
    l.fontSize = 12;

    l.pageHeader = Band(14);
    l.pageHeader.add(Item::label({0, 0, pageWidth, 10}, QStringLiteral("ทะเบียนสินค้า")).centred().sized(16).bold().named("title"));
    // The print date is right-aligned from 135 to the page width, 195.9.
    l.pageHeader.add(Item::system({135, 2, 60.9, 7}, SystemField::PrintDate).right().named("printDate"));

    l.columnHeader = Band(10);
    addRule(l.columnHeader, 0.5);
    l.columnHeader.add(Item::label({0, 1.5, 12, 7}, QStringLiteral("ที่")).right().bold());
    l.columnHeader.add(Item::label({15, 1.5, 33, 7}, QStringLiteral("รหัสสินค้า")).bold());
    l.columnHeader.add(Item::label({50, 1.5, 70, 7}, QStringLiteral("ชื่อสินค้า")).bold());
    l.columnHeader.add(Item::label({120, 1.5, 32, 7}, QStringLiteral("จำนวนคงเหลือ")).right().bold());
    l.columnHeader.add(Item::label({156, 1.5, 22, 7}, QStringLiteral("หน่วยนับ")).bold());
    l.columnHeader.add(Item::label({180, 1.5, 15.9, 7}, QStringLiteral("กลุ่ม")).bold());
    addRule(l.columnHeader, 9.5);

    l.detail = Band(7.5);
    // A running row number, not a database column.
    l.detail.add(Item::system({0, 0, 12, 7.5}, SystemField::RowNumber).right().named("no"));
    l.detail.add(Item::field({15, 0, 33, 7.5}, QStringLiteral("PRO_NO")).named("code"));
    l.detail.add(Item::field({50, 0, 70, 7.5}, QStringLiteral("PRO_NAME")).wrapped().named("name"));
    l.detail.add(Item::field({120, 0, 32, 7.5}, QStringLiteral("ON_HAND")).masked(qtyMask).right().named("onHand"));
    l.detail.add(Item::field({156, 0, 22, 7.5}, QStringLiteral("PRO_UNIT")).named("unit"));
    l.detail.add(Item::field({180, 0, 15.9, 7.5}, QStringLiteral("PRO_GROUP")).named("group"));

    l.summary = Band(11);
    addRule(l.summary, 1);
    l.summary.add(Item::label({50, 2, 40, 7}, QStringLiteral("รวม")).bold().named("sumLabel"));
    // Sums ON_HAND over every row printed, under the on-hand column.
    l.summary.add(Item::computed({102, 2, 50, 7}, Aggregate::Sum, QStringLiteral("ON_HAND")).masked(qtyMask).right().bold().named("total"));
    addRule(l.summary, 10);

    l.pageFooter = Band(9);
    addRule(l.pageFooter, 1);
    // The page number is shown inside the "หน้า %1" template, right-aligned.
    l.pageFooter.add(Item::system({135, 2, 60.9, 6}, SystemField::PageNumber).templated(QStringLiteral("หน้า %1")).right().named("page"));
    return l;
}

ReportDocument partsListReport(const ReportRows &parts)
{
    return layout(partsListLayout(), parts);
}

ReportLayout labelSheetLayout(const QString &name)
{
    ReportLayout l;
    l.page = letter();
    l.title = QStringLiteral(" พิมพ์ Barcode EAN 13").trimmed();
    l.pageHeader = Band(12);
    l.pageHeader.add(Item::label({0, 0, pageWidth, 10}, name).centred().sized(16).bold().named("name"));

    // 10 rows of 3 cells fill the rest of the page: 259.4 mm less the heading.
    const double rowHeight = 24.7;
    // One third of 195.9, about 65.3 per label cell.
    const double cellWidth = pageWidth / 3;
    l.detail = Band(rowHeight);
    // With three cells across, rows 1 to 3 share the first line of labels and rows 28 to 30 share
    // the tenth. That is why the dotted line below is drawn only while N is at most 27.
    l.detail.columns = 3;
    // The 42-wide symbol is centred in its cell: (65.3 - 42) / 2 is about 11.65 from the cell's
    // left edge.
    l.detail.add(Item::barcodeField({(cellWidth - 42) / 2, 2, 42, 19}, QStringLiteral("CODE")).named("symbol"));
    // A dotted line under every row but the last.
    l.detail.add(Item::line(0, rowHeight - 0.5, cellWidth, rowHeight - 0.5)
                     .pen(0.3, Qt::DotLine)
                     .printIf([](const ReportRow &r) { return r.number(QStringLiteral("N")) <= 27; }));
    return l;
}

ReportDocument labelSheet(const QString &code, const QString &name)
{
    ReportRows rows;
    rows.reserve(30);
    // Thirty copies of the same code, numbered 1 to 30, fill the 10 rows of 3 labels.
    for (int i = 1; i <= 30; ++i)
        rows.push_back(ReportRow{{QStringLiteral("CODE"), code}, {QStringLiteral("N"), i}});
    return layout(labelSheetLayout(name), rows);
}

} // namespace StockReports
