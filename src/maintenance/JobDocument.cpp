/*
 * Describes the repair job as a header-and-lines document for the shared document machinery. The
 * first call to description() builds it, and every later call returns that same object. build()
 * names the job and line tables, the header boxes, the line grid columns and the values written to
 * columns that no box fills. Its amounts callback recomputes the header totals from the lines
 * through amountsOf(). jobTaxSystem() picks the tax system from the job number, and
 * isServiceCharge() sorts line codes by their first character.
 */
#include "maintenance/JobDocument.h"

#include "core/DocumentNumber.h"
#include "core/TermLists.h"
#include "data/Connection.h"

namespace JobDocument {

namespace {
// Money mask for the price and line-total grid columns.
const QString kMoney = QStringLiteral("##,###,##0.00");

DocumentDescription build()
{
    DocumentDescription d;
    d.table = QStringLiteral("service");
    d.keyColumn = QStringLiteral("SERV_NO");
    d.headParam = QStringLiteral("p_prefix");
    // These five names must match the keys of the map the amounts callback returns, since both
    // describe the same computed header columns.
    d.amountColumns = {QStringLiteral("SUM"), QStringLiteral("SDISC"), QStringLiteral("STAX"),
                       QStringLiteral("TOTAL"), QStringLiteral("FOR_MAKER")};
    d.amounts = [](const QVariantMap &h, const QVector<QSqlRecord> &lines) {
        // The tax system is read from the job number itself, not from current settings, so
        // recomputing an old job keeps the system it was numbered under. A missing DISCOUNT or
        // MAKER_PERC reads as 0.
        const Amounts a = amountsOf(lines, jobTaxSystem(h.value(QStringLiteral("SERV_NO")).toString()),
                                    h.value(QStringLiteral("DISCOUNT")).toDouble(),
                                    h.value(QStringLiteral("MAKER_PERC")).toDouble());
        return QVariantMap{{QStringLiteral("SUM"), a.totals.sum.toDouble()},
                           {QStringLiteral("SDISC"), a.totals.discount.toDouble()},
                           {QStringLiteral("STAX"), a.totals.tax.toDouble()},
                           {QStringLiteral("TOTAL"), a.totals.total.toDouble()},
                           {QStringLiteral("FOR_MAKER"), a.mechanicShare.toDouble()}};
    };

    DocumentLineSpec &l = d.lines;
    l.table = QStringLiteral("service1");
    l.keyColumn = QStringLiteral("AUTO");
    l.documentColumn = QStringLiteral("SERV_NO");
    l.codeColumn = QStringLiteral("SPR_NO");
    l.quantityColumn = QStringLiteral("QTY");
    l.stockColumn = QStringLiteral("STK_POST");
    // The lines move stock, and the effect below takes the quantity out. isServiceCharge() is how
    // codes starting with "0" are kept apart from this.
    l.movesStock = 1;
    l.effect = StockQuantity::LineEffect::TakesOut;
    // In the order the lines were entered.
    l.listSql = Connection::lines({QStringLiteral(" select * from service1 where serv_no =:pdoc_no "),
                                   QStringLiteral(" order by auto ")});
    // Wide enough for a 13-digit barcode code whole.
    l.gridColumns = {{QStringLiteral("SPR_NO"), QStringLiteral("รหัสอะไหล่"), 125, QString(), false},
                     {QStringLiteral("DESCRIP"), QStringLiteral("ชื่ออะไหล่"), 190, QString(), false},
                     {QStringLiteral("QTY"), QStringLiteral("จำนวน"), 60, QStringLiteral("###,##0.##"), false},
                     {QStringLiteral("U_NAME"), QStringLiteral("หน่วยนับ"), 60, QString(), true},
                     {QStringLiteral("P_PERU"), QStringLiteral("ราคา/หน่วย"), 80, kMoney, false},
                     {QStringLiteral("DISC"), QStringLiteral("ลด %"), 45, QStringLiteral("##0.##"), false},
                     {QStringLiteral("SUM"), QStringLiteral("รวม"), 90, kMoney, false}};

    // The job's boxes: those with a param are the job's own columns, shown from its row and
    // written from the box; the owner's address and the vehicle's name come from the registers.
    auto field = [&d](const char *column, const QString &caption, FieldKind kind, int maxLength, int width,
                      bool stored, bool shownOnly = false) {
        // Returns a pointer to the element just added so a caller can set more members, as the
        // credit-terms combo does. The pointer is used at once, before the next push_back.
        d.fields.push_back(headerField(QString::fromLatin1(column), caption, kind, maxLength, width, stored, shownOnly));
        return &d.fields.back();
    };
    const auto T = FieldKind::Text, D = FieldKind::Date, C = FieldKind::Combo;
    field("SERV_DATE", QStringLiteral("วันที่รับซ่อม"), D, 0, 90, true);
    field("EVAL_DATE", QStringLiteral("วันนัดรับสินค้าคืน"), D, 0, 90, true);
    field("FINI_DATE", QStringLiteral(" วันที่ซ่อมเสร็จ"), D, 0, 90, true);
    field("RECV_DATE", QStringLiteral("วันคืนสินค้า"), D, 0, 90, true);
    field("SERV_NO", QStringLiteral("เลขที่"), T, 0, 0, true, true);
    field("MAKER_NAME", QStringLiteral("ชื่อช่าง"), C, 0, 0, true);
    field("CUST_CRE", QStringLiteral("การชำระเงิน"), C, 0, 0, true)->items = TermLists::creditTerms();
    field("DUE_DATE", QStringLiteral("วันครบชำระ"), T, 0, 0, true, true);
    field("SER_NO1", QStringLiteral("ทะเบียนพาหนะ"), T, 15, 0, true);
    // Not stored: the vehicle name is shown from the register and never written back to the job
    // row.
    field("PRO_NAME", QStringLiteral("ชื่อพาหนะ"), T, 0, 0, false, true);
    // Brand, model and colour: filled by the vehicle picker only.
    field("BRAND", QStringLiteral("ยี่ห้อ"), T, 0, 0, true, true);
    field("MODEL", QStringLiteral("รุ่น"), T, 0, 0, true, true);
    field("COLOR", QStringLiteral("สี"), T, 0, 0, true, true);
    field("CUST_NO", QStringLiteral("รหัสผู้ครอบครอง"), T, 10, 90, true);
    field("CUST_NAME", QStringLiteral("ชื่อผู้ครอบครอง"), T, 80, 0, true);
    // The address and phone boxes are shown only; they are not written to the job row.
    field("CUST_ADD1", QStringLiteral("ที่อยู่"), T, 0, 0, false);
    field("CUST_ADD2", QString(), T, 0, 0, false);
    field("CUST_ADD4", QStringLiteral("จังหวัด"), T, 0, 0, false);
    field("CUST_TEL", QStringLiteral("โทร"), T, 0, 0, false);
    field("STATUS", QStringLiteral("สภาพ"), T, 100, 0, true);
    field("DAMAGE", QStringLiteral("รับแจ้ง"), T, 100, 0, true);
    field("REM2", QStringLiteral("ซ่อมจริง"), FieldKind::Memo, 0, 0, true);
    field("REM", QStringLiteral("หมายเหตุ"), FieldKind::Memo, 0, 0, true);
    field("DISCOUNT", QStringLiteral("ส่วนลดรวม %"), FieldKind::Number, 0, 50, true);
    // A non-null empty string, unlike QString(), which is null, written to each job column that no
    // box fills.
    const QString empty = QString(QLatin1String(""));
    for (const char *c : {"TYPE", "SER_NO2", "LOCATE", "RECIEVE_NO", "FP", "F_OK", "WARN_TERM", "WARN_DATE"})
        d.fixedValues.insert(QString::fromLatin1(c), empty);
    for (const char *c : {"EARNEST", "SERVICE", "SPART"})
        d.fixedValues.insert(QString::fromLatin1(c), 0.0);
    // The job row's own SPR_NO column is fixed at "0"; the part codes live on the service1 lines.
    d.fixedValues.insert(QStringLiteral("SPR_NO"), QStringLiteral("0"));

    d.hasLinesText = hasLinesText;
    d.stockShortText = stockShortText;
    return d;
}
} // namespace

const DocumentDescription &description()
{
    // A function-local static: built once, on the first call, and shared by every later caller.
    static const DocumentDescription d = build();
    return d;
}

TaxSystem jobTaxSystem(const QString &servNo)
{
    // Compares the single character after the number's prefix with the VAT digit. Any other
    // character gives FlatRate. So does a number too short to have one, because mid() then returns
    // an empty string.
    return servNo.mid(DocumentNumber::prefixLength, 1) == QString::number(DocumentNumber::jobVat)
               ? TaxSystem::Vat
               : TaxSystem::FlatRate;
}

Amounts amountsOf(const QVector<QSqlRecord> &lines, TaxSystem system, double discountPercent, double mechanicPercent)
{
    QVector<LineAmount> amounts;
    amounts.reserve(lines.size());
    // Each line contributes its stored SUM and TAX_RATE; a missing value reads as 0. The amounts
    // are not repriced from quantity and unit price.
    for (const QSqlRecord &l : lines)
        amounts.push_back({Money::fromDouble(l.value(QStringLiteral("SUM")).toDouble()),
                           l.value(QStringLiteral("TAX_RATE")).toDouble()});
    Amounts a;
    a.totals = documentTotals(amounts, discountPercent, system);
    // The mechanic's share is taken on the totals' net amount, not on the gross sum.
    a.mechanicShare = mechanicShare(a.totals.net, mechanicPercent);
    return a;
}

bool isServiceCharge(const QString &code)
{
    // Only the first character counts: "0123" is a service charge, "1230" is not, and an empty
    // code is not.
    return code.startsWith(QLatin1Char('0'));
}

} // namespace JobDocument
