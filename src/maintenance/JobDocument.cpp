#include "maintenance/JobDocument.h"

#include "core/DocumentNumber.h"
#include "data/Connection.h"

namespace JobDocument {

namespace {
const QString kMoney = QStringLiteral("##,###,##0.00");

DocumentDescription build()
{
    DocumentDescription d;
    d.table = QStringLiteral("service");
    d.keyColumn = QStringLiteral("SERV_NO");
    d.amountColumns = {QStringLiteral("SUM"), QStringLiteral("SDISC"), QStringLiteral("STAX"),
                       QStringLiteral("TOTAL"), QStringLiteral("FOR_MAKER")};
    d.amounts = [](const QVariantMap &h, const QVector<QSqlRecord> &lines) {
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

TaxSystem jobTaxSystem(const QString &servNo)
{
    return servNo.mid(DocumentNumber::prefixLength, 1) == QString::number(DocumentNumber::jobVat)
               ? TaxSystem::Vat
               : TaxSystem::FlatRate;
}

Amounts amountsOf(const QVector<QSqlRecord> &lines, TaxSystem system, double discountPercent, double mechanicPercent)
{
    QVector<LineAmount> amounts;
    amounts.reserve(lines.size());
    for (const QSqlRecord &l : lines)
        amounts.push_back({Money::fromDouble(l.value(QStringLiteral("SUM")).toDouble()),
                           l.value(QStringLiteral("TAX_RATE")).toDouble()});
    Amounts a;
    a.totals = documentTotals(amounts, discountPercent, system);
    a.mechanicShare = mechanicShare(a.totals.net, mechanicPercent);
    return a;
}

bool isServiceCharge(const QString &code)
{
    return code.startsWith(QLatin1Char('0'));
}

} // namespace JobDocument
