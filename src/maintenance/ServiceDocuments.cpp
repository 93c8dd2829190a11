/*
 * Reads one repair job with its lines, its owner and the establishment's settings, then turns it
 * into printable documents: the intake receipt, the parts list and the return note. read fills a
 * Job, and document takes that Job. document picks the layout by kind. For styled kinds it
 * resolves style 0 from the settings and rejects an unknown style by throwing. It then lays the
 * layout out over the job lines, except for the receipt, which takes no rows. captions swaps the
 * receipt's wording by the settings' category, so one layout serves vehicles, air conditioning and
 * other equipment.
 */
#include "maintenance/ServiceDocuments.h"

#include "core/DocumentTotals.h"
#include "data/Connection.h"
#include "data/DocumentStore.h"
#include "maintenance/JobDocument.h"
#include "report/ReportEngine.h"

#include <stdexcept>

using namespace Report;
using namespace PrintedDocument;

namespace ServiceDocuments {

using PrintedDocument::Sheet; // not the export's sheet

namespace {

constexpr double W = 175; // printed width: fits a Letter sheet at the largest left offset

// Column names are plain ASCII, so the Latin-1 conversion keeps them exactly.
QString col(const char *c) { return QString::fromLatin1(c); }

// A caption and its data on one line.
Item &pair(Band &b, const Sheet &s, double x, double y, double capW, double valW, double h, const QString &caption,
           const QString &value, const QString &name)
{
    s.caption(b, {x, y, capW, h}, caption);
    // The value box starts where the caption box ends, at x + capW. It returns the value item, so
    // callers can chain wrapped() on the data and not on the caption.
    return Sheet::text(b, {x + capW, y, valW, h}, value, name);
}

// The owner's two address lines as the receipts and return note 1 print them.
QStringList ownerLines(const ReportRow &o)
{
    // Empty parts are skipped along with their separator. For example, ADD1 "12 Road", ADD2 empty,
    // ADD4 "Bangkok", ZIP "10200" and TEL empty give "12 Road" and "Bangkok  10200".
    QString one = trimmed(o, "CUST_ADD1");
    if (!trimmed(o, "CUST_ADD2").isEmpty())
        one += QStringLiteral("  ") + trimmed(o, "CUST_ADD2");
    QString two = trimmed(o, "CUST_ADD4");
    if (!trimmed(o, "CUST_ZIP").isEmpty())
        two += QStringLiteral("  ") + trimmed(o, "CUST_ZIP");
    if (!trimmed(o, "CUST_TEL").isEmpty())
        two += QStringLiteral(" Tel. ") + trimmed(o, "CUST_TEL");
    // Two lines are returned even when both are empty, so the receipt always reserves two address
    // rows.
    return {one, two};
}

} // namespace

// Returns false only when no Service row has this number. A job whose customer row is missing
// still succeeds, with an empty owner row.
bool read(Connection &c, const QString &servNo, Job &out, const QString &folder)
{
    const SqlParams p{{QStringLiteral("mmServ_No"), servNo}};
    const ReportRows jobs = rowsFromRecords(c.rows(QStringLiteral("select * from Service where Serv_No = :mmServ_No "), p));
    if (jobs.isEmpty())
        return false;
    out.job = jobs.first();
    // The lines come from the document store, keyed by the job document's description and the job
    // number, not from the Service query.
    out.lines = DocumentStore::lines(c, JobDocument::description(), servNo);
    const ReportRows owners = rowsFromRecords(c.rows(QStringLiteral("select * from customer where Cust_No = :mmCust_No "),
                                                     {{QStringLiteral("mmCust_No"), out.job.text(col("CUST_NO"))}}));
    out.owner = owners.isEmpty() ? ReportRow() : owners.first();
    out.est = PrintedDocument::read(c, folder);
    return true;
}

// Receipts take PAPER and the other kinds PAPER1. The stored number is truncated to an int.
int settingStyle(const Job &j, Kind kind)
{
    return int(j.est.settings.number(kind == Kind::Receipt ? col("PAPER") : col("PAPER1")));
}

// An empty result means the style is usable. The parts list never fails here, since neither range
// check applies to it.
QString styleProblem(Kind kind, int style)
{
    if (kind == Kind::Receipt && (style < 1 || style > receiptStyles))
        return QStringLiteral("ไม่มีรูปแบบใบสำคัญรับแบบที่ %1 เลือกแบบที่ 1 - 4 ได้ที่การตั้งค่าระบบ").arg(style);
    if (kind == Kind::ReturnNote && (style < 1 || style > returnNoteStyles))
        return QStringLiteral("ไม่มีรูปแบบใบสำคัญคืนแบบที่ %1 เลือกแบบที่ 1 - 6 ได้ที่การตั้งค่าระบบ").arg(style);
    return QString();
}

Amounts amounts(const Job &j)
{
    const QString number = j.job.text(col("SERV_NO"));
    const TaxSystem system = JobDocument::jobTaxSystem(number);
    // The tax system is chosen from the job number itself. The job's DISCOUNT is applied to the
    // line totals.
    const JobDocument::Amounts a = JobDocument::amountsOf(j.lines, system, j.job.number(col("DISCOUNT")), 0);
    Amounts out;
    // The Money totals become doubles only here, for the printed amounts.
    out.sum = a.totals.sum.toDouble();
    out.discount = a.totals.discount.toDouble();
    out.net = a.totals.net.toDouble();
    out.tax = a.totals.tax.toDouble();
    out.total = a.totals.total.toDouble();
    out.vat = system == TaxSystem::Vat;
    return out;
}

Captions captions(const QString &category, bool halfPageReceipt)
{
    // Trimming lets a stored " 1" match "1". The brace lists are aggregate-initialised, so each
    // must follow the order of the members of Captions.
    const QString c = category.trimmed();
    if (c == QLatin1String("0"))
        return {QStringLiteral(" ตัดส่วนนี้ติดไว้กับพาหนะ"), QStringLiteral("เลขทะเบียน"), QStringLiteral("พนักงานรับงานซ่อม"),
                QStringLiteral("สภาพ / อุปกรณ์อื่น ๆ"), QStringLiteral("ชื่อผู้ส่งซ่อม"),
                QStringLiteral("รายละเอียดสินค้าที่นำมาซ่อม"), QStringLiteral("วันนัดรับ"), QStringLiteral("วันที่ส่งคืน")};
    if (c == QLatin1String("1"))
        return {QStringLiteral("ตัดส่วนนี้ติดไว้กับเครื่อง"), QStringLiteral("หมายเลข"), QStringLiteral("พนักงานรับแจ้ง"),
                QStringLiteral("เงื่อนไขในการเข้าซ่อม"), QStringLiteral("ชื่อผู้สั่งซ่อม"),
                QStringLiteral("รายละเอียดสินค้าที่แจ้งซ่อม"), QStringLiteral("วันนัด"), QStringLiteral("วันที่ส่งมอบ")};
    if (c == QLatin1String("2"))
        return {QStringLiteral("ตัดส่วนนี้ติดไว้กับเครื่อง"), QStringLiteral("หมายเลข"), QStringLiteral("พนักงานรับเครื่อง"),
                QStringLiteral("สภาพ / อุปกรณ์อื่น ๆ"), QStringLiteral("ชื่อผู้ส่งซ่อม"),
                QStringLiteral("รายละเอียดสินค้าที่นำมาซ่อม"), QStringLiteral("วันนัดรับ"), QStringLiteral("วันที่ส่งคืน")};
    // The layouts as designed, before a category is applied.
    return {QStringLiteral("ตัดส่วนนี้ติดไว้กับเครื่อง"), QStringLiteral("เลขทะเบียน"),
            halfPageReceipt ? QStringLiteral("พนักงานรับสินค้า") : QStringLiteral("พนักงานรับเครื่อง"),
            QStringLiteral("สภาพ/อุปกรณ์อื่น ๆ"), QStringLiteral("ชื่อผู้ส่งซ่อม"),
            QStringLiteral("รายละเอียดสินค้าที่นำมาซ่อม"), QStringLiteral("วันนัดรับ"), QStringLiteral("วันที่ส่งคืน")};
}

ReportLayout receiptLayout(const Job &j, int style)
{
    // Styles 3 and 4 print on half Letter with 10-point text and 5 mm rows. Styles 1 and 2 print
    // on full Letter with 12-point text and 7.5 mm rows.
    const bool half = style >= 3;
    const ReportRow &r = j.job;
    const Establishment &e = j.est;
    ReportLayout l;
    l.page = page(e, half ? PageSize::HalfLetter : PageSize::Letter);
    l.title = QStringLiteral("ใบรับซ่อม %1").arg(r.text(col("SERV_NO")));
    l.fontSize = half ? 10 : 12;
    // Fixed captions are drawn only when printing on plain paper, not onto a pre-printed form.
    const Sheet s(!onForm(e));
    const Captions c = captions(e.settings.text(col("CATAGORY")), half);

    HeadingStyle hs;
    hs.width = W;
    hs.title = trimmed(e.settings, "LINE1");
    // Only the full-page styles get the two blank heading lines, and only style 3 sets its title
    // beside the logo.
    hs.twoBlanks = style <= 2;
    hs.titleBesideLogo = style == 3;
    hs.compact = half;
    Band &b = l.pageHeader;
    // y carries the running top of the next row through the whole header, starting under the
    // heading.
    double y = addHeading(b, e, hs);
    const double h = half ? 5 : 7.5;
    const QString remark = trimmed(e.settings, "REMARK1");
    if (style == 4) {
        // Style 4 keeps its remark at the top, under the title.
        pair(b, s, 0, y, 18, W - 18, h, QStringLiteral("หมายเหตุ"), remark, col("REMARK1"));
        y += h;
    }

    pair(b, s, 0, y, 18, 80, h, QStringLiteral("เลขที่"), r.text(col("SERV_NO")), col("SERV_NO"));
    pair(b, s, 115, y, 18, W - 133, h, QStringLiteral("วันที่"), r.text(col("SERV_DATE")), col("SERV_DATE"));
    y += h;
    // Names, addresses and what is said of the job break into lines and push what is under them
    // down; codes and dates keep their box and are drawn smaller when long.
    pair(b, s, 0, y, 18, 93, h, QStringLiteral("ลูกค้า"), r.text(col("CUST_NAME")).trimmed(), col("CUST_NAME")).wrapped();
    pair(b, s, 115, y, 22, W - 137, h, QStringLiteral("รหัสลูกค้า"), r.text(col("CUST_NO")), col("CUST_NO"));
    y += h;
    for (const QString &line : ownerLines(j.owner)) {
        Sheet::text(b, {18, y, W - 18, h}, line, QStringLiteral("ownerAddress")).wrapped();
        y += h;
    }
    s.caption(b, {0, y, W, h}, c.section);
    // The bold has to follow the check, because when the caption is not drawn, items.last() is the
    // previous data item.
    if (s.fixedPrinted())
        b.items.last().bold();
    y += h;
    const bool colour = style == 1;
    const double reg = half ? 22 : 25;
    // The value box ends at 55 mm on either page size: with reg 25 it is 30 wide, and with reg 22
    // it is 33 wide. That leaves 2 mm before the brand at 57.
    pair(b, s, 0, y, reg, 45 - reg + 10, h, c.registration, r.text(col("SER_NO1")), col("SER_NO1")).wrapped(!half);
    pair(b, s, 57, y, 12, 36, h, QStringLiteral("ยี่ห้อ"), r.text(col("BRAND")), col("BRAND")).wrapped();
    // With the colour box, style 1 narrows the model box to 27 mm, ending at 145 mm, just before
    // the colour at 146 mm. Otherwise the model box runs to W.
    pair(b, s, 108, y, 10, colour ? 27 : W - 118, h, QStringLiteral("รุ่น"), r.text(col("MODEL")), col("MODEL")).wrapped();
    if (colour)
        pair(b, s, 146, y, 8, W - 154, h, QStringLiteral("สี"), r.text(col("COLOR")), col("COLOR")).wrapped();
    y += h;
    // A half page has no room to grow: there the fault and the condition keep one line each.
    pair(b, s, 0, y, reg, W - reg, h, QStringLiteral("อาการ"), r.text(col("DAMAGE")).trimmed(), col("DAMAGE")).wrapped(!half);
    y += h;
    pair(b, s, 0, y, 42, W - 42, h, c.condition, r.text(col("STATUS")).trimmed(), col("STATUS")).wrapped(!half);
    // The extra 1 mm opens a gap above the promised-date frame.
    y += h + 1;
    // The frame is h + 2 tall and its pair sits 1 mm inside, so the next step of h + 4 clears the
    // frame plus a 2 mm gap.
    s.frame(b, {0, y, 70, h + 2});
    pair(b, s, 2, y + 1, 22, 44, h, c.promised, r.text(col("EVAL_DATE")), col("EVAL_DATE"));
    y += h + 4;
    const double sig = half ? 9 : 14;
    // The two signature lines sit sig below the frame. Their captions hang 0.5 mm under each line,
    // centred over the 65 mm line width.
    s.line(b, 10, y + sig, 75, y + sig);
    s.line(b, 100, y + sig, 165, y + sig);
    s.caption(b, {10, y + sig + 0.5, 65, h}, c.bringer);
    if (s.fixedPrinted())
        b.items.last().centred();
    s.caption(b, {100, y + sig + 0.5, 65, h}, c.staff);
    if (s.fixedPrinted())
        b.items.last().centred();
    y += sig + h + 1;
    if (style != 4) {
        pair(b, s, 0, y, 18, W - 18, h, QStringLiteral("หมายเหตุ"), remark, col("REMARK1"));
        y += h;
    }
    // The header height is the sum of the rows as placed. Wrapped fields grow it only when
    // rendered.
    b.height = y;

    // Only the full-page styles have room for the tear-off stub, and the half-page styles leave
    // the page footer empty.
    if (style <= 2) {
        // The stub, torn off and kept with the vehicle.
        Band &f = l.pageFooter;
        // The height of 34 mm covers the last stub row, which starts at 25 mm and is 7 mm tall.
        f.height = 34;
        s.caption(f, {0, 0, 60, 6}, c.stub, 10);
        Item cut = Item::line(60, 3, W, 3).named(QStringLiteral("frame")).dotted();
        // The dotted cut line is skipped on pre-printed forms, like the other fixed captions.
        if (s.fixedPrinted())
            f.add(cut);
        s.caption(f, {0, 8, W, 8},
                  QStringLiteral("เลขที่ ") + trimmed(e.settings, "LINE1") + QLatin1Char(' ') + r.text(col("SERV_NO")));
        if (s.fixedPrinted())
            f.items.last().bold();
        pair(f, s, 0, 17, reg, W - reg, 7, QStringLiteral("อาการ"), r.text(col("DAMAGE")).trimmed(), col("DAMAGE"));
        pair(f, s, 0, 25, 42, W - 42, 7, c.condition, r.text(col("STATUS")).trimmed(), col("STATUS"));
    }
    return l;
}

ReportLayout partsListLayout(const Job &j)
{
    const ReportRow &r = j.job;
    // The printable width is read after the page stays at its default, so the columns fill
    // whatever width that page allows.
    ReportLayout l; // Letter with the layout's own margins
    l.title = QStringLiteral("เบิกอะไหล่ %1").arg(r.text(col("SERV_NO")));
    l.fontSize = 12;
    const double w = l.page.printableMm().width();
    Band &h = l.pageHeader;
    h.height = 18;
    h.add(Item::label({0, 0, 40, 8}, QStringLiteral("เบิกอะไหล่ สำหรับ")).named(QStringLiteral("caption")).bold().sized(14));
    h.add(Item::label({40, 0, 60, 8}, r.text(col("SERV_NO"))).named(col("SERV_NO")).bold().sized(14));
    h.add(Item::label({0, 9, 30, 7}, QStringLiteral("ช่าง / ผู้เบิก")).named(QStringLiteral("caption")));
    h.add(Item::label({30, 9, 100, 7}, r.text(col("MAKER_NAME")).trimmed()).named(col("MAKER_NAME")));

    // Columns as wide as a 13-digit code and an amount of 999,999,999.99; the name has the rest
    // and wraps.
    const double codeW = columnWidth(longestCode, l.fontSize), amountW = columnWidth(longestAmount, l.fontSize);
    struct C { const char *caption; const char *column; double width; bool number; };
    // The name column takes what is left after the other six widths, so all seven columns add up
    // to exactly the printable width w.
    const C cols[] = {{"รหัสอะไหล่", "SPR_NO", codeW, false}, {"ชื่ออะไหล่", "DESCRIP", w - codeW - 16 - 16 - 2 * amountW - 14, false},
                      {"จำนวน", "QTY", 16, true},           {"หน่วย", "U_NAME", 16, false},
                      {"ราคา/หน่วย", "P_PERU", amountW, true},    {"ลด %", "DISC", 14, true},
                      {"เป็นเงิน", "SUM", amountW, true}};
    Band &ch = l.columnHeader;
    ch.height = 8;
    l.detail = Band(6.5);
    double x = 0;
    for (const C &c : cols) {
        // Number columns lose 2 mm on the right and text columns shift 1.5 mm in from the left.
        // The caption and the field share cx and cw, so each heading lines up over its data.
        const double cx = c.number ? x : x + 1.5, cw = c.number ? c.width - 2 : c.width - 1.5;
        Item cap = Item::label({cx, 0, cw, 7}, QString::fromUtf8(c.caption)).named(QStringLiteral("caption")).bold();
        Item f = Item::field({cx, 0, cw, 6.5}, QString::fromLatin1(c.column)).named(QString::fromLatin1(c.column));
        if (c.number) {
            cap.right();
            f.right().masked(QStringLiteral("###,###,##0.00"));
        }
        if (QLatin1String(c.column) == QLatin1String("DESCRIP"))
            f.wrapped();
        ch.add(cap);
        l.detail.add(f);
        x += c.width;
    }
    // The rule at 7.5 mm sits just under the 7 mm captions, inside the 8 mm column header.
    ch.add(Item::line(0, 7.5, w, 7.5));
    l.pageFooter = Band(4);
    // The footer rule closes the table at the bottom of each page.
    l.pageFooter.add(Item::line(0, 1, w, 1).named(QStringLiteral("frame")));
    return l;
}

ReportDocument document(const Job &j, Kind kind, int style)
{
    // The parts list ignores style entirely and prints the job lines as detail rows.
    if (kind == Kind::PartsList)
        return layout(partsListLayout(j), rowsFromRecords(j.lines));
    // A style of 0 means the one chosen in the settings for this kind.
    if (style == 0)
        style = settingStyle(j, kind);
    const QString problem = styleProblem(kind, style);
    if (!problem.isEmpty())
        throw std::invalid_argument(problem.toStdString());
    if (kind == Kind::Receipt)
        return layout(receiptLayout(j, style), ReportRows());
    return layout(returnNoteLayout(j, style), rowsFromRecords(j.lines));
}

} // namespace ServiceDocuments
