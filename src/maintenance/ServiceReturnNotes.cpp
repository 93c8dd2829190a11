// The six return notes of a job: a payment receipt for the repair with the job's lines, on a
// Letter or half-Letter page; styles 5 and 6 hand the vehicle back without any money figure.
#include "maintenance/ServiceDocuments.h"

#include "core/NumberFormat.h"

using namespace Report;
using namespace PrintedDocument;

namespace ServiceDocuments {

using PrintedDocument::Sheet; // not the export's sheet

namespace {

constexpr double W = 175;
const QString amountMask = QStringLiteral("##,###,##0.00");

QString col(const char *c) { return QString::fromLatin1(c); }
QString money(double v) { return formatNumber(v, amountMask); }

struct Style
{
    int number;
    bool half;
    bool money;
    bool codeColumn;  // the part code instead of the running number
};

Style styleOf(int n)
{
    switch (n) {
    case 1: return {1, false, true, true};
    case 2: return {2, false, true, false};
    case 3: return {3, true, true, false};
    case 4: return {4, true, true, false};
    case 5: return {5, false, false, true};
    default: return {6, true, false, true};
    }
}

Item &pair(Band &b, const Sheet &s, double x, double y, double capW, double valW, double h, const QString &caption,
           const QString &value, const QString &name)
{
    s.caption(b, {x, y, capW, h}, caption);
    return Sheet::text(b, {x + capW, y, valW, h}, value, name);
}

// A total: its caption, an optional rate and the amount, right-aligned at the page's edge.
void total(Band &b, const Sheet &s, double y, double h, const QString &caption, const QString &rate,
           const QString &amount, const QString &name)
{
    s.caption(b, {W - 90, y, 40, h}, caption);
    if (!rate.isEmpty())
        Sheet::text(b, {W - 52, y, 14, h}, rate, name + QStringLiteral("Rate")).right();
    if (!amount.isEmpty())
        Sheet::text(b, {W - 38, y, 38, h}, amount, name).right();
}

QString percentText(double v)
{
    return formatNumber(v, QStringLiteral("##0.##")) + QLatin1Char('%');
}

// Signature places across the width, each a line over its caption.
void signatures(Band &b, const Sheet &s, double y, double h, const QStringList &names)
{
    const double step = W / names.size();
    for (int i = 0; i < names.size(); ++i) {
        const double x = i * step;
        s.line(b, x + 5, y + h * 1.6, x + step - 5, y + h * 1.6);
        s.caption(b, {x, y + h * 1.7, step, h}, names.at(i));
        if (s.fixedPrinted())
            b.items.last().centred();
    }
}

// Signature places of a half page: a line and its caption under it, in three rows of h.
void halfSignatures(Band &b, const Sheet &s, double y, double h, double width, const QStringList &names)
{
    const double step = width / names.size();
    for (int i = 0; i < names.size(); ++i) {
        const double x = i * step;
        s.line(b, x + 4, y + h * 1.9, x + step - 4, y + h * 1.9);
        s.caption(b, {x, y + h * 2, step, h}, names.at(i));
        if (s.fixedPrinted())
            b.items.last().centred();
    }
}

// The owner's address as return notes 2 to 6 print it: one line.
QString ownerAddress(const ReportRow &o)
{
    QString out = trimmed(o, "CUST_ADD1");
    for (const char *c : {"CUST_ADD2", "CUST_ADD4", "CUST_ZIP"})
        if (!trimmed(o, c).isEmpty())
            out += QStringLiteral("  ") + trimmed(o, c);
    return out;
}

} // namespace

ReportLayout returnNoteLayout(const Job &j, int styleNumber)
{
    const Style st = styleOf(styleNumber);
    const ReportRow &r = j.job;
    const Establishment &e = j.est;
    const Amounts a = amounts(j);
    const Sheet s(!onForm(e));
    const Captions c = captions(e.settings.text(col("CATAGORY")), false);
    const double h = st.half ? 5 : 7;

    ReportLayout l;
    l.page = page(e, st.half ? PageSize::HalfLetter : PageSize::Letter);
    if (st.number == 1) // a bottom margin of its own, whatever the top offset
        l.page.marginsMm.setBottom(10);
    l.title = QStringLiteral("ใบคืน %1").arg(r.text(col("SERV_NO")));
    l.fontSize = st.half ? 10 : 12;

    HeadingStyle hs;
    hs.width = W;
    hs.title = trimmed(e.settings, a.vat ? "LINE3" : "LINE2");
    hs.taxId = true;
    hs.contactLead = st.number != 1;
    hs.compact = st.half;
    l.pageHeader.height = addHeading(l.pageHeader, e, hs);

    // The job.
    Band &b = l.titleBand;
    double y = 0;
    if (st.number == 1) {
        const QStringList lines = [&] {
            const ReportRow &o = j.owner;
            QString one = trimmed(o, "CUST_ADD1");
            if (!trimmed(o, "CUST_ADD2").isEmpty())
                one += QStringLiteral("  ") + trimmed(o, "CUST_ADD2");
            QString two = trimmed(o, "CUST_ADD4");
            if (!trimmed(o, "CUST_ZIP").isEmpty())
                two += QStringLiteral("  ") + trimmed(o, "CUST_ZIP");
            if (!trimmed(o, "CUST_TEL").isEmpty())
                two += QStringLiteral(" Tel. ") + trimmed(o, "CUST_TEL");
            return QStringList{one, two};
        }();
        pair(b, s, 0, y, 22, 90, h, QStringLiteral("รหัสลูกค้า"), r.text(col("CUST_NO")), col("CUST_NO"));
        pair(b, s, 116, y, 28, W - 144, h, c.returnDate, r.text(col("RECV_DATE")), col("RECV_DATE"));
        y += h;
        pair(b, s, 0, y, 22, 90, h, QStringLiteral("ชื่อลูกค้า"), r.text(col("CUST_NAME")).trimmed(), col("CUST_NAME")).wrapped();
        pair(b, s, 116, y, 28, W - 144, h, QStringLiteral("เลขที่"), numberText(r.text(col("SERV_NO"))), col("SERV_NO"));
        y += h;
        // The owner's address lines break within their box and push the rows under them down,
        // clear of the column on the right.
        pair(b, s, 0, y, 22, 90, h, QStringLiteral("ที่อยู่"), lines.at(0), QStringLiteral("ownerAddress")).wrapped();
        pair(b, s, 116, y, 28, W - 144, h, QStringLiteral("อ้างถึง"), r.text(col("SER_NO1")), col("SER_NO1")).wrapped();
        y += h;
        Sheet::text(b, {22, y, 90, h}, lines.at(1), QStringLiteral("ownerAddress")).wrapped();
        pair(b, s, 116, y, 28, W - 144, h, QStringLiteral("ช่าง"), r.text(col("MAKER_NO")), col("MAKER_NO"));
        y += h;
        pair(b, s, 0, y, 30, 60, h, QStringLiteral("กำหนดชำระเงิน"), r.text(col("CUST_CRE")), col("CUST_CRE"));
        pair(b, s, 116, y, 28, W - 144, h, QStringLiteral("วันครบกำหนด"), r.text(col("DUE_DATE")), col("DUE_DATE"));
        y += h + 2;
    } else {
        // Four pairs across the width, each caption with room for its longest value (a job
        // number, a date, a credit term) and a gap before the next.
        pair(b, s, 0, y, 13, 26, h, QStringLiteral("เลขที่"), r.text(col("SERV_NO")), col("SERV_NO"));
        pair(b, s, 41, y, 24, 23, h, c.returnDate, r.text(col("RECV_DATE")), col("RECV_DATE"));
        pair(b, s, 90, y, 14, 16, h, QStringLiteral("เครดิต"), r.text(col("CUST_CRE")), col("CUST_CRE"));
        // Style 4 has the due date under the credit term, where style 3 has the mechanic.
        const bool dueBelow = st.number == 4;
        const double sx = 122;
        pair(b, s, sx, dueBelow ? y + h : y, 24, W - sx - 24, h, QStringLiteral("กำหนดชำระ"), r.text(col("DUE_DATE")),
             col("DUE_DATE"));
        pair(b, s, sx, dueBelow ? y : y + h, 24, W - sx - 24, h, QStringLiteral("รหัสช่าง"), r.text(col("MAKER_NO")),
             col("MAKER_NO"));
        y += h;
        pair(b, s, 0, y, 27, 94, h, QStringLiteral("ได้รับเงินจาก"), r.text(col("CUST_NAME")).trimmed(), col("CUST_NAME")).wrapped();
        y += h;
        pair(b, s, 0, y, 14, W - 14, h, QStringLiteral("ที่อยู่"), ownerAddress(j.owner), QStringLiteral("ownerAddress")).wrapped();
        y += h;
        const QString forRepair = st.number == 5 ? QStringLiteral("เพื่อชำระค่าซ่อม") : QStringLiteral("เพื่อชำระค่าซ่อมพาหนะเลขที่");
        const double fw = st.number == 5 ? 32 : 52;
        pair(b, s, 0, y, fw, 66 - fw + 20, h, forRepair, r.text(col("SER_NO1")), col("SER_NO1")).wrapped();
        pair(b, s, 88, y, 12, 35, h, QStringLiteral("ยี่ห้อ"), r.text(col("BRAND")), col("BRAND")).wrapped();
        pair(b, s, 136, y, 10, W - 146, h, QStringLiteral("รุ่น"), r.text(col("MODEL")), col("MODEL")).wrapped();
        y += h;
        s.caption(b, {0, y, 27, h}, QStringLiteral("อาการที่ซ่อม"));
        // Letter pages print the repair done as a memo; half pages keep it to one line.
        Item &memo = Sheet::text(b, {27, y, W - 27, h}, r.text(col("REM2")).trimmed(), col("REM2"));
        if (!st.half)
            memo.wrapped();
        y += h + 1;
    }
    b.height = y;

    // The lines, in type a size under the rest so that a 13-digit code and an amount of
    // 999,999,999.99 fit whole and the part's name keeps a wide column; a long name wraps and
    // its row grows.
    const double lp = st.half ? 9 : 10;
    const double codeW = columnWidth(longestCode, lp), amountW = columnWidth(longestAmount, lp);
    struct C { QString caption; QString column; double width; bool number; };
    QVector<C> cols;
    const QString code = st.number == 1 ? QStringLiteral("รหัสสินค้า") : QStringLiteral("รหัส");
    if (st.codeColumn)
        cols << C{code, col("SPR_NO"), codeW, false};
    else
        cols << C{QStringLiteral("ที่"), QString(), 10, true};
    if (st.money) {
        const double rest = W - cols.first().width - 16 - 16 - amountW - 12 - amountW;
        cols << C{QStringLiteral("รายการ"), col("DESCRIP"), rest, false} << C{QStringLiteral("จำนวน"), col("QTY"), 16, true}
             << C{QStringLiteral("หน่วย"), col("U_NAME"), 16, false}
             << C{QStringLiteral("ราคา/หน่วย"), col("P_PERU"), amountW, true}
             << C{st.number == 1 ? QStringLiteral("ลด%") : QStringLiteral("ลด %"), col("DISC"), 12, true}
             << C{st.number == 1 ? QStringLiteral("จำนวนเงิน") : QStringLiteral("รวม"), col("SUM"), amountW, true};
    } else {
        cols << C{QStringLiteral("รายการ"), col("DESCRIP"), W - codeW - 25 - 25, false}
             << C{QStringLiteral("จำนวน"), col("QTY"), 25, true} << C{QStringLiteral("หน่วย"), col("U_NAME"), 25, false};
    }
    Band &ch = l.columnHeader;
    ch.height = h + 1.5;
    l.detail = Band(h);
    double x = 0;
    for (const C &cc : cols) {
        // Numbers keep off the right edge of their column, texts off the left.
        const QRectF cell = cc.number ? QRectF(x, 0, cc.width - 2, h) : QRectF(x + 1.5, 0, cc.width - 1.5, h);
        s.caption(ch, cell, cc.caption, lp);
        if (cc.number && s.fixedPrinted())
            ch.items.last().right();
        Item f = cc.column.isEmpty() ? Item::system(cell, SystemField::RowNumber) : Item::field(cell, cc.column);
        f.named(cc.column.isEmpty() ? QStringLiteral("row") : cc.column).sized(lp);
        if (cc.number)
            f.right();
        if (cc.column == QLatin1String("DESCRIP"))
            f.wrapped();
        if (cc.number && !cc.column.isEmpty())
            f.masked(cc.column == QLatin1String("QTY") ? QStringLiteral("###,##0.##") : amountMask);
        l.detail.add(f);
        x += cc.width;
    }
    s.frame(ch, {0, 0, W, h + 1});

    // Totals, words, signatures and the remark.
    Band &sum = l.summary;
    y = 1;
    s.line(sum, 0, 0.5, W, 0.5);
    const QString words = amountWords(a.total);
    if (st.number == 1) {
        const bool discount = r.number(col("DISCOUNT")) > 0;
        total(sum, s, y, h, QStringLiteral("รวมเงิน "), QString(), money(a.sum), QStringLiteral("sum"));
        y += h;
        if (discount) {
            total(sum, s, y, h, QStringLiteral("ส่วนลด"), percentText(r.number(col("DISCOUNT"))),
                  a.discount != 0 ? money(a.discount) : QString(), QStringLiteral("discount"));
            y += h;
            total(sum, s, y, h, QStringLiteral("ราคาหลังหักส่วนลด"), QString(), money(a.net), QStringLiteral("net"));
            y += h;
        }
        if (a.vat) {
            total(sum, s, y, h, QStringLiteral("ภาษี"), percentText(r.number(col("TAX"))), money(a.tax), QStringLiteral("tax"));
            y += h;
        }
        total(sum, s, y, h, QStringLiteral("รวมเงินทั้งสิ้น"), QString(), money(a.total), QStringLiteral("total"));
        y += h;
        // The amount in words under the totals, where a long amount has the whole width.
        Sheet::text(sum, {0, y, W, h}, words, QStringLiteral("words")).right();
        y += h + 2;
        s.caption(sum, {0, y, 30, h}, QStringLiteral("ชำระเงินโดย"));
        s.caption(sum, {30, y, W - 30, h}, QStringLiteral("(  ) เงินสด"));
        y += h;
        s.caption(sum, {30, y, W - 30, h}, QStringLiteral("(  ) บัตรเครดิต ธนาคาร.................... เลขที่....................."));
        y += h;
        s.caption(sum, {30, y, W - 30, h},
                  QStringLiteral("(  ) เช็ค ธนาคาร.................... เลขที่.................. ลงวันที่.................."));
        y += h;
        s.caption(sum, {0, y, W, h}, QStringLiteral("การชำระด้วยเช็คจะสมบูรณ์ต่อเมื่อเรียกเก็บเงินตามเช็คได้แล้ว"), 10);
        y += h;
        s.caption(sum, {0, y, W, h}, QStringLiteral("** ได้รับสินค้าตามรายการข้างบนนี้แล้ว"));
        y += h;
        signatures(sum, s, y, h, {QStringLiteral("ผู้รับของ"), QStringLiteral("ผู้ส่งของ"), QStringLiteral("ผู้รับเงิน"),
                                  QStringLiteral("ผู้มีอำนาจ")});
        y += h * 2.8;
    } else if (st.number == 2) {
        total(sum, s, y, h, QStringLiteral("รวม"), QString(), money(a.sum), QStringLiteral("sum"));
        y += h;
        total(sum, s, y, h, QStringLiteral("ส่วนลด"), a.vat ? QString() : percentText(r.number(col("DISCOUNT"))),
              money(a.discount), QStringLiteral("discount"));
        y += h;
        total(sum, s, y, h, QStringLiteral("ภาษี"), a.vat ? percentText(r.number(col("TAX"))) : QString(),
              a.vat ? money(a.tax) : QString(), QStringLiteral("tax"));
        y += h;
        total(sum, s, y, h, QStringLiteral("ยอดรวม"), QString(), money(a.total), QStringLiteral("total"));
        y += h;
        // The amount in words under the totals, where a long amount has the whole width.
        Sheet::text(sum, {0, y, W, h}, words, QStringLiteral("words")).right();
        y += h + 2;
        signatures(sum, s, y, h, {QStringLiteral("ผู้ตรวจซ่อม"), QStringLiteral("ผู้รับเงิน"), QStringLiteral("ลายเซ็นลูกค้า")});
        y += h * 2.8;
    } else if (st.money) { // 3 and 4, half pages: the signatures beside the totals
        const double tw = 60;
        const double tx = W - tw;
        auto row = [&](double yy, const QString &cap, double v, const QString &name) {
            s.caption(sum, {tx, yy, 25, h}, cap);
            Sheet::text(sum, {tx + 25, yy, tw - 25, h}, money(v), name).right();
        };
        row(y, QStringLiteral("รวม"), a.sum, QStringLiteral("sum"));
        row(y + h, QStringLiteral("ลด"), a.discount, QStringLiteral("discount"));
        row(y + 2 * h, QStringLiteral("ราคาสุทธิ"), a.net, QStringLiteral("net"));
        row(y + 3 * h, QStringLiteral("ภาษี"), a.tax, QStringLiteral("tax"));
        row(y + 4 * h, QStringLiteral("รวมทั้งสิ้น"), a.total, QStringLiteral("total"));
        Sheet::text(sum, {0, y, tx - 3, h}, words, QStringLiteral("words"));
        s.caption(sum, {0, y + h, tx - 3, h}, QStringLiteral("ได้รับสินค้าคืนโดยถูกต้องแล้ว"));
        halfSignatures(sum, s, y + 2 * h, h, tx - 3, {QStringLiteral("ผู้รับเงิน"), QStringLiteral("ผู้รับสินค้า")});
        y += 5 * h;
    } else if (st.number == 5) {
        y += 2;
        signatures(sum, s, y, h, {QStringLiteral("ผู้ตรวจซ่อม"), QStringLiteral("ลายเซ็นลูกค้า")});
        y += h * 2.8;
    } else { // 6
        s.caption(sum, {0, y, W, h}, QStringLiteral("ได้รับสินค้าคืนโดยถูกต้องแล้ว"));
        halfSignatures(sum, s, y + h, h, W, {QStringLiteral("เจ้าหน้าที่"), QStringLiteral("ผู้รับสินค้า")});
        y += 4 * h;
    }
    pair(sum, s, 0, y, 18, W - 18, h, QStringLiteral("หมายเหตุ"), trimmed(e.settings, "REMARK2"), col("REMARK2"));
    y += h;
    sum.height = y;
    return l;
}

} // namespace ServiceDocuments
