/*
 * Describes a purchase as a header-and-lines document for the generic document code: the
 * purchase's table, key, amount columns, line table, grid columns, header boxes and fixed column
 * values. The description is built once and shared through description(). Totals are always worked
 * out again from the stored lines: totalsOf rounds each line's PRICE to money and passes it, with
 * its TAX_RATE, to documentTotals. The tax system comes from the purchase's own number, so the
 * header's amounts follow the system the purchase was numbered under.
 */
#include "stock/PurchaseDocument.h"

#include "core/DocumentNumber.h"
#include "core/TermLists.h"
#include "data/Connection.h"

namespace PurchaseDocument {

namespace {
// The mask of the money and quantity columns in the lines grid.
const QString kMoney = QStringLiteral("###,###,##0.00");

DocumentDescription build()
{
    DocumentDescription d;
    d.table = QStringLiteral("order0");
    d.keyColumn = QStringLiteral("INV_NO");
    d.headParam = QStringLiteral("mPrefix");
    // DISCOUNT keeps the overall discount amount beside its percentage (CUST_DISC).
    d.amountColumns = {QStringLiteral("TOTAL"), QStringLiteral("TAX"), QStringLiteral("SUM_TOTAL"),
                       QStringLiteral("DISCOUNT")};
    // Gives the header's amount columns from its lines: the tax system is read from the header's
    // INV_NO and the discount percentage from CUST_DISC. The keys match amountColumns one for one.
    // DISCOUNT here is the worked-out discount amount, not the percentage.
    d.amounts = [](const QVariantMap &h, const QVector<QSqlRecord> &lines) {
        const DocumentTotals t = totalsOf(lines, purchaseTaxSystem(h.value(QStringLiteral("INV_NO")).toString()),
                                          h.value(QStringLiteral("CUST_DISC")).toDouble());
        return QVariantMap{{QStringLiteral("TOTAL"), t.sum.toDouble()},
                           {QStringLiteral("TAX"), t.tax.toDouble()},
                           {QStringLiteral("SUM_TOTAL"), t.total.toDouble()},
                           {QStringLiteral("DISCOUNT"), t.discount.toDouble()}};
    };

    DocumentLineSpec &l = d.lines;
    l.table = QStringLiteral("order1");
    l.keyColumn = QStringLiteral("AUTO");
    l.documentColumn = QStringLiteral("INV_NO");
    l.codeColumn = QStringLiteral("PRO_NO");
    l.quantityColumn = QStringLiteral("PRO_QTY");
    l.stockColumn = QStringLiteral("STK_POST");
    // Only lines whose stock flag equals stockItem (2) move stock; such a line brings its quantity
    // in.
    l.movesStock = stockItem;
    l.effect = StockQuantity::LineEffect::BringsIn;
    l.listSql = Connection::lines({QStringLiteral(" select * from order1 where inv_no =:pdoc_no "),
                                   QStringLiteral(" order by auto ")});
    l.gridColumns = {{QStringLiteral("PRO_NO"), QStringLiteral("รหัสสินค้า"), 117, QString(), true},
                     {QStringLiteral("PRO_NAME"), QStringLiteral("ชื่อสินค้า"), 252, QString(), false},
                     {QStringLiteral("PRO_QTY"), QStringLiteral("จำนวน"), 76, kMoney, false},
                     {QStringLiteral("PRO_UNIT"), QStringLiteral("หน่วยนับ"), 66, QString(), true},
                     {QStringLiteral("UNIT_PRICE"), QStringLiteral("ราคา/หน่วย"), 80, kMoney, false},
                     {QStringLiteral("DISCOUNT"), QStringLiteral("ลด%"), 38, QString(), true},
                     {QStringLiteral("PRICE"), QStringLiteral("เป็นเงิน"), 92, kMoney, false}};

    // The purchase's boxes: those with a param are the purchase's own columns, shown from its
    // row and written from the box; the supplier's details come from its register.
    auto field = [&d](const char *column, const QString &caption, FieldKind kind, int maxLength, int width,
                      bool stored, bool shownOnly) {
        // The returned pointer is used straight away (as for CUST_CRE's items), before another
        // field is added.
        d.fields.push_back(headerField(QString::fromLatin1(column), caption, kind, maxLength, width, stored, shownOnly));
        return &d.fields.back();
    };
    const auto T = FieldKind::Text;
    field("CUST_NO", QStringLiteral("รหัสผู้ขาย"), T, 5, 90, true, false);
    field("CUST_NAME", QStringLiteral("ชื่อผู้ขาย"), T, 0, 0, true, true);
    field("CUST_ADD1", QStringLiteral("ที่อยู่"), T, 0, 0, false, true);
    field("CUST_ADD2", QString(), T, 0, 0, false, true);
    field("CUST_ADD4", QStringLiteral("จังหวัด"), T, 0, 0, false, true);
    field("CUST_ZIP", QStringLiteral("รหัสไปรษณีย์"), T, 0, 0, false, true);
    field("CUST_TEL", QStringLiteral("โทร."), T, 0, 0, false, true);
    field("CUST_FAX", QStringLiteral("โทร. / Fax"), T, 0, 0, false, true);
    field("INV_NO", QStringLiteral("ใบสำคัญเลขที่"), T, 0, 0, true, true);
    field("INV_DATE", QStringLiteral("วันที่"), FieldKind::Date, 0, 0, true, false);
    // An empty item is appended after the credit terms, so a purchase can be left without a term.
    field("CUST_CRE", QStringLiteral("การชำระเงิน"), FieldKind::Combo, 0, 0, true, false)->items =
        TermLists::creditTerms() << QString();
    // Worked out from the date and the term; the stored due date is always the worked-out one.
    field("DUE_DATE", QStringLiteral("วันครบชำระ"), T, 0, 0, true, true);
    field("SALE_NAME", QStringLiteral("พนักงาน"), FieldKind::Combo, 0, 0, true, false);
    field("REF_ORDER", QStringLiteral("อ้างถึง"), T, 20, 0, true, false);
    field("CUST_DISC", QStringLiteral("ส่วนลดรวม %"), FieldKind::Number, 6, 60, true, false);
    // An empty but non-null QString, unlike QString(). Every fixed text column below gets this
    // value.
    const QString empty = QString(QLatin1String(""));
    for (const char *c : {"OF_NO", "RET_NO", "REF_BILL", "WARN_DATE", "RET_DATE", "GET_BILL", "GET_MONEY", "MONEY_OK",
                          "ID_CODE1", "ID_CODE2", "ID_CODE3", "ID_CODE4", "FP", "FG_END", "FG_BYE", "INV_TIME"})
        d.fixedValues.insert(QString::fromLatin1(c), empty);
    // The flags are the integer 0, while EARN is the double 0.0.
    d.fixedValues.insert(QStringLiteral("FG_BILL"), 0);
    d.fixedValues.insert(QStringLiteral("FG_MONEY"), 0);
    d.fixedValues.insert(QStringLiteral("EARN"), 0.0);

    d.hasLinesText = hasLinesText;
    d.stockShortText = stockShortText;
    return d;
}
} // namespace

const DocumentDescription &description()
{
    // A function-local static, built on the first call only; each caller gets the same object, and
    // the reference stays valid for the rest of the program.
    static const DocumentDescription d = build();
    return d;
}

TaxSystem purchaseTaxSystem(const QString &invNo)
{
    // Compares the one character after the prefix with the VAT kind digit. A number too short to
    // have that character gives an empty string, and so it counts as lump-sum (FlatRate). Any
    // digit other than the VAT one also counts as FlatRate.
    return invNo.mid(DocumentNumber::prefixLength, 1) == QString::number(DocumentNumber::purchaseVat)
               ? TaxSystem::Vat
               : TaxSystem::FlatRate;
}

int kindOf(TaxSystem system)
{
    // The reverse of purchaseTaxSystem: it gives the digit that a new number gets under the
    // system.
    return system == TaxSystem::Vat ? DocumentNumber::purchaseVat : DocumentNumber::purchaseFlatRate;
}

DocumentTotals totalsOf(const QVector<QSqlRecord> &lines, TaxSystem system, double discountPercent)
{
    // With no lines the vector stays empty and documentTotals gets no amounts.
    QVector<LineAmount> amounts;
    amounts.reserve(lines.size());
    for (const QSqlRecord &l : lines)
        amounts.push_back({Money::fromDouble(l.value(QStringLiteral("PRICE")).toDouble()),
                           l.value(QStringLiteral("TAX_RATE")).toDouble()});
    // The order of the arguments differs from totalsOf's own: the discount comes before the
    // system.
    return documentTotals(amounts, discountPercent, system);
}

} // namespace PurchaseDocument
