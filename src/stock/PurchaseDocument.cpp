#include "stock/PurchaseDocument.h"

#include "core/DocumentNumber.h"
#include "data/Connection.h"

namespace PurchaseDocument {

namespace {
const QString kMoney = QStringLiteral("###,###,##0.00");

DocumentDescription build()
{
    DocumentDescription d;
    d.table = QStringLiteral("order0");
    d.keyColumn = QStringLiteral("INV_NO");
    // DISCOUNT keeps the overall discount amount beside its percentage (CUST_DISC).
    d.amountColumns = {QStringLiteral("TOTAL"), QStringLiteral("TAX"), QStringLiteral("SUM_TOTAL"),
                       QStringLiteral("DISCOUNT")};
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

    d.hasLinesText = hasLinesText;
    d.stockShortText = stockShortText;
    return d;
}
} // namespace

const DocumentDescription &description()
{
    static const DocumentDescription d = build();
    return d;
}

TaxSystem purchaseTaxSystem(const QString &invNo)
{
    return invNo.mid(DocumentNumber::prefixLength, 1) == QString::number(DocumentNumber::purchaseVat)
               ? TaxSystem::Vat
               : TaxSystem::FlatRate;
}

int kindOf(TaxSystem system)
{
    return system == TaxSystem::Vat ? DocumentNumber::purchaseVat : DocumentNumber::purchaseFlatRate;
}

DocumentTotals totalsOf(const QVector<QSqlRecord> &lines, TaxSystem system, double discountPercent)
{
    QVector<LineAmount> amounts;
    amounts.reserve(lines.size());
    for (const QSqlRecord &l : lines)
        amounts.push_back({Money::fromDouble(l.value(QStringLiteral("PRICE")).toDouble()),
                           l.value(QStringLiteral("TAX_RATE")).toDouble()});
    return documentTotals(amounts, discountPercent, system);
}

} // namespace PurchaseDocument
