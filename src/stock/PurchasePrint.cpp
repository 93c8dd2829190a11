/*
 * Prints one purchase document, in two steps that must run in order: read() loads the header by
 * its number, its lines in entry order, the supplier named by the header's CUST_NO and the
 * establishment into a Purchase, and document() then lays that Purchase out. The layout draws a
 * heading, a title band of caption and value pairs, one detail row per line with a column header,
 * and a summary. The summary's amounts come from amounts(), which takes the totals already stored
 * on the header rather than adding up the lines again.
 */
#include "stock/PurchasePrint.h"

#include "core/DocumentNumber.h"
#include "core/NumberFormat.h"
#include "data/Connection.h"
#include "report/ReportEngine.h"

using namespace Report;
using namespace PrintedDocument;

namespace PurchasePrint {

using PrintedDocument::Sheet; // not the export's sheet

namespace {

// The width every band is laid out across; right-hand columns, totals and signature lines are
// placed as offsets from it.
constexpr double W = 175;
const QString amountMask = QStringLiteral("##,###,##0.00");

QString col(const char *c) { return QString::fromLatin1(c); }
// Formats with thousands separators and two decimals, e.g. 1234567.5 becomes "1,234,567.50".
QString money(Money m) { return formatNumber(m.toDouble(), amountMask); }

// The caption goes at x with width capW and the value box right after it at x + capW. For example,
// x = 118 and capW = 22 put the value at 140 with width W - 140 = 35, so it ends at W. The value
// item is returned so the caller can make it wrap.
Item &pair(Band &b, const Sheet &s, double x, double y, double capW, double valW, double h, const QString &caption,
           const QString &value, const QString &name)
{
    s.caption(b, {x, y, capW, h}, caption);
    return Sheet::text(b, {x + capW, y, valW, h}, value, name);
}

// Starts from the first address line and adds ADD2, ADD4 and ZIP, each after a space, only when
// they hold something. Tel. and Fax. are added with their labels only when present, so missing
// parts leave no stray separators.
QString supplierAddress(const ReportRow &o)
{
    QString out = trimmed(o, "CUST_ADD1");
    for (const char *c : {"CUST_ADD2", "CUST_ADD4", "CUST_ZIP"})
        if (!trimmed(o, c).isEmpty())
            out += QLatin1Char(' ') + trimmed(o, c);
    if (!trimmed(o, "CUST_TEL").isEmpty())
        out += QStringLiteral(" Tel. ") + trimmed(o, "CUST_TEL");
    if (!trimmed(o, "CUST_FAX").isEmpty())
        out += QStringLiteral(" Fax. ") + trimmed(o, "CUST_FAX");
    return out;
}

} // namespace

// Nothing in out is written when no header matches. A header whose supplier is not found still
// reads, with an empty supplier row, so the address prints blank.
bool read(Connection &c, const QString &invNo, Purchase &out, const QString &folder)
{
    const SqlParams p{{QStringLiteral("mInv_No"), invNo}};
    const ReportRows headers = rowsFromRecords(c.rows(QStringLiteral("select * from order0 where Inv_No = :mInv_No "), p));
    if (headers.isEmpty())
        return false;
    out.header = headers.first();
    // Ordering by AUTO keeps the lines in the order they were entered.
    out.lines = rowsFromRecords(c.rows(QStringLiteral("select * from order1 where Inv_No = :mInv_No order by AUTO"), p));
    const ReportRows suppliers = rowsFromRecords(c.rows(QStringLiteral("select * from supply where cust_No = :mcust_No "),
                                                        {{QStringLiteral("mcust_No"), out.header.text(col("CUST_NO"))}}));
    out.supplier = suppliers.isEmpty() ? ReportRow() : suppliers.first();
    out.est = PrintedDocument::read(c, folder);
    return true;
}

Amounts amounts(const Purchase &p)
{
    // The amounts the purchasing window worked out and stored with the document (it writes them
    // again with every line): the print never differs from the window, nor from what is owed.
    // Worked out here from the lines, a VAT document carrying an overall discount would print
    // a discount that the window does not give under VAT.
    const ReportRow &h = p.header;
    Amounts a;
    // The document's kind comes from its number, so a document keeps printing tax the way it was
    // made even if the settings change later.
    a.vat = kindDigit(h.text(col("INV_NO"))) == QString::number(DocumentNumber::purchaseVat);
    a.total = Money::fromDouble(h.number(col("TOTAL")));
    a.discount = Money::fromDouble(h.number(col("DISCOUNT")));
    // Net is derived, not read: a stored total of 1000 with a discount of 50 gives a net of 950.
    a.net = a.total - a.discount;
    // Tax stays zero on a non-VAT document even if the TAX column holds a value.
    a.tax = a.vat ? Money::fromDouble(h.number(col("TAX"))) : Money();
    a.grand = Money::fromDouble(h.number(col("SUM_TOTAL")));
    return a;
}

ReportLayout layout(const Purchase &p)
{
    const ReportRow &r = p.header;
    const Establishment &e = p.est;
    const Amounts a = amounts(p);
    // Captions and frames go through s, built from onForm. Its fixedPrinted() later decides
    // whether numeric column captions are right-aligned and whether the signature captions are
    // centred.
    const Sheet s(!onForm(e));
    const double h = 7;

    ReportLayout l;
    l.page = PrintedDocument::page(e, PageSize::Letter);
    l.title = QStringLiteral("ใบสั่งซื้อ %1").arg(r.text(col("INV_NO")));
    l.fontSize = 12;
    HeadingStyle hs;
    hs.width = W;
    hs.title = QStringLiteral("ใบสั่งซื้อ");
    hs.taxId = true;
    // The page header's height is whatever addHeading reports it drew, so the title band starts
    // below it.
    l.pageHeader.height = addHeading(l.pageHeader, e, hs);

    Band &b = l.titleBand;
    double y = 0;
    // The left column spans 0 to 115 (caption 28, value 87) and the right column starts at 118,
    // leaving a 3-unit gutter.
    pair(b, s, 0, y, 28, 87, h, QStringLiteral("รหัสผู้จำหน่าย"), r.text(col("CUST_NO")), col("CUST_NO"));
    pair(b, s, 118, y, 22, W - 140, h, QStringLiteral("เลขที่"), numberText(r.text(col("INV_NO"))), col("INV_NO"));
    y += h;
    pair(b, s, 0, y, 28, 87, h, QStringLiteral("ชื่อผู้จำหน่าย"), r.text(col("CUST_NAME")).trimmed(), col("CUST_NAME")).wrapped();
    pair(b, s, 118, y, 22, W - 140, h, QStringLiteral("วันที่"), r.text(col("INV_DATE")), col("INV_DATE"));
    y += h;
    pair(b, s, 0, y, 28, 27, h, QStringLiteral("พนักงาน"), r.text(col("SALE_NO")), col("SALE_NO"));
    pair(b, s, 58, y, 15, 40, h, QStringLiteral("เครดิต"), r.text(col("CUST_CRE")), col("CUST_CRE"));
    pair(b, s, 118, y, 22, W - 140, h, QStringLiteral("อ้างถึง"), r.text(col("REF_ORDER")).trimmed(), col("REF_ORDER"));
    y += h;
    pair(b, s, 118, y, 22, W - 140, h, QStringLiteral("ครบกำหนด"), r.text(col("DUE_DATE")), col("DUE_DATE"));
    // The address last: a long one wraps and the band grows under it.
    pair(b, s, 0, y, 28, 87, h, QStringLiteral("ที่อยู่"), supplierAddress(p.supplier), QStringLiteral("supplierAddress"));
    // The address value is the last item added, so wrapping it lets the band grow downwards
    // without pushing any item below it.
    b.items.last().wrapped();
    y += h + 1;
    b.height = y;

    // The lines in smaller type, their columns as wide as a 13-digit code and an amount of
    // 999,999,999.99; the name has the rest and wraps.
    const double lp = 10;
    const double codeW = columnWidth(longestCode, lp), amountW = columnWidth(longestAmount, lp);
    struct C { const char *caption; const char *column; double width; const char *mask; };
    // The name takes what is left after the fixed columns. For instance, if codeW were 25 and
    // amountW 22, the name would get 175 - 25 - 16 - 16 - 44 - 14 = 60.
    const C cols[] = {{"รหัสสินค้า", "PRO_NO", codeW, nullptr},
                      {"รายการ", "PRO_NAME", W - codeW - 16 - 16 - 2 * amountW - 14, nullptr},
                      {"จำนวน", "PRO_QTY", 16, "###,##0.##"}, {"หน่วย", "PRO_UNIT", 16, nullptr},
                      {"ราคา/หน่วย", "UNIT_PRICE", amountW, "##,###,##0.00"}, {"ส่วนลด", "DISCOUNT", 14, "##0.##"},
                      {"จำนวนเงิน", "PRICE", amountW, "##,###,##0.00"}};
    Band &ch = l.columnHeader;
    ch.height = h + 1.5;
    l.detail = Band(h);
    double x = 0;
    for (const C &c : cols) {
        // Masked (numeric) columns stop 2 short of the column's right edge. Text columns are
        // indented 1.5, so captions and values line up with each other.
        const QRectF cell = c.mask ? QRectF(x, 0, c.width - 2, h) : QRectF(x + 1.5, 0, c.width - 1.5, h);
        s.caption(ch, cell, QString::fromUtf8(c.caption), lp);
        if (c.mask && s.fixedPrinted())
            ch.items.last().right();
        // Every other column prints its row field as it is; the name column's item is replaced
        // below.
        Item f = Item::field(cell, QString::fromLatin1(c.column)).named(QString::fromLatin1(c.column));
        if (QLatin1String(c.column) == QLatin1String("PRO_NAME")) {
            // The name, then ATTRIB and ATTRIB2 under it when they hold something: the row grows.
            f = Item::field(cell,
                            [](const ReportRow &row) {
                                QStringList parts{row.text(QStringLiteral("PRO_NAME")).trimmed()};
                                for (const char *extra : {"ATTRIB", "ATTRIB2"})
                                    if (!row.text(QString::fromLatin1(extra)).trimmed().isEmpty())
                                        parts << row.text(QString::fromLatin1(extra)).trimmed();
                                return QVariant(parts.join(QLatin1Char('\n')));
                            })
                    .named(QStringLiteral("PRO_NAME"))
                    .wrapped();
        }
        // Detail cells use the smaller lp size, like their captions.
        f.sized(lp);
        if (c.mask)
            f.right().masked(QString::fromLatin1(c.mask));
        l.detail.add(f);
        x += c.width;
    }
    // The frame is h + 1 tall, inside a band of h + 1.5, leaving a small gap before the first row.
    s.frame(ch, {0, 0, W, h + 1});

    Band &sum = l.summary;
    // Rows start at 1, just below the rule drawn at 0.5.
    y = 1;
    s.line(sum, 0, 0.5, W, 0.5);
    // Captions sit at W - 90 with width 40, and values are right-aligned in W - 38 to W; each call
    // moves down one row.
    auto total = [&](const QString &cap, const QString &value, const QString &name) {
        s.caption(sum, {W - 90, y, 40, h}, cap);
        Sheet::text(sum, {W - 38, y, 38, h}, value, name).right();
        y += h;
    };
    total(QStringLiteral("รวมเงิน"), money(a.total), QStringLiteral("total"));
    s.caption(sum, {W - 90, y, 40, h}, QStringLiteral("ส่วนลด"));
    // The rate beside the discount it gave: none under VAT, where the window gives no discount.
    Sheet::text(sum, {W - 52, y, 14, h}, a.discount != Money() && r.number(col("CUST_DISC")) > 0 ? formatNumber(r.number(col("CUST_DISC")), QStringLiteral("##0.##")) + QLatin1Char('%') : QString(), QStringLiteral("discountRate")).right();
    // A zero discount prints as an empty cell rather than 0.00.
    Sheet::text(sum, {W - 38, y, 38, h}, a.discount != Money() ? money(a.discount) : QString(), QStringLiteral("discount")).right();
    y += h;
    total(QStringLiteral("ราคาหลังหักส่วนลด"), money(a.net), QStringLiteral("net"));
    // The tax caption, rate and amount follow the document's own kind.
    if (a.vat) {
        s.caption(sum, {W - 90, y, 40, h}, QStringLiteral("ภาษี"));
        Sheet::text(sum, {W - 52, y, 14, h}, formatNumber(r.number(col("TAX_RATE")), QStringLiteral("##0.##")) + QLatin1Char('%'),
                    QStringLiteral("taxRate")).right();
        Sheet::text(sum, {W - 38, y, 38, h}, money(a.tax), QStringLiteral("tax")).right();
    }
    // y moves on even on a non-VAT document, so the grand total keeps the same position and a
    // blank tax row remains.
    y += h;
    total(QStringLiteral("รวมเงินทั้งสิ้น"), money(a.grand), QStringLiteral("grand"));
    // The grand total in words runs the full width, right-aligned, under the figures.
    Sheet::text(sum, {0, y, W, h}, amountWords(a.grand.toDouble()), QStringLiteral("words")).right();
    y += h;
    y += 4;
    const double sw = 60;
    // Two signature lines: i = 0 runs from 5 to 65, and i = 1 from W - 65 = 110 to 170. Each has
    // its caption under it.
    for (int i = 0; i < 2; ++i) {
        const double sx = i == 0 ? 5 : W - sw - 5;
        s.line(sum, sx, y + 12, sx + sw, y + 12);
        s.caption(sum, {sx, y + 12.5, sw, h}, i == 0 ? QStringLiteral("ผู้สั่งซื้อ") : QStringLiteral("ผู้อนุมัติ"));
        if (s.fixedPrinted())
            sum.items.last().centred();
    }
    // The summary's height covers the signature captions, which are the lowest items in it.
    sum.height = y + 12.5 + h;
    return l;
}

ReportDocument document(const Purchase &p)
{
    // The purchase's lines become the detail rows of the layout.
    return Report::layout(layout(p), p.lines);
}

} // namespace PurchasePrint
