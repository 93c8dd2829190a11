/*
 * Works out line amounts, line tax and document totals in Money, and the DocumentLine overload
 * computes each line's amount before handing over to the LineAmount overload, so both paths share
 * one set of arithmetic.
 */
#include "core/DocumentTotals.h"

TaxSystem taxSystemOf(const QString &fPer1)
{
    return fPer1 == QLatin1String("0") ? TaxSystem::FlatRate : TaxSystem::Vat;
}

Money lineAmount(double quantity, double price, double discountPercent)
{
    // The price becomes Money first, so the product is rounded once: 3 × 10.00 gives 30.
    const Money gross = Money::fromDouble(price).times(quantity);
    // 30 with a 5% discount gives 30 − 1.5 = 28.5.
    return discountPercent > 0 ? gross - gross.percent(discountPercent) : gross;
}

Money lineAmount(const DocumentLine &line)
{
    return lineAmount(line.quantity, line.price, line.discountPercent);
}

Money lineTax(Money amount, double vatRate)
{
    return amount.percent(vatRate);
}

DocumentTotals documentTotals(const QVector<LineAmount> &lines, double discountPercent, TaxSystem system)
{
    DocumentTotals t;
    for (const LineAmount &l : lines) {
        t.sum += l.amount;
        // Tax is added under VAT alone; the flat-rate path leaves it at 0.
        if (system == TaxSystem::Vat)
            t.tax += lineTax(l.amount, l.vatRate);
    }
    // The document discount applies under the flat rate alone.
    if (system == TaxSystem::FlatRate && discountPercent > 0)
        t.discount = t.sum.percent(discountPercent);
    t.net = t.sum - t.discount;
    t.total = t.net + t.tax;
    return t;
}

DocumentTotals documentTotals(const QVector<DocumentLine> &lines, double discountPercent, TaxSystem system)
{
    QVector<LineAmount> amounts;
    amounts.reserve(lines.size());
    for (const DocumentLine &l : lines)
        amounts.push_back({lineAmount(l), l.vatRate});
    return documentTotals(amounts, discountPercent, system);
}

Money mechanicShare(Money net, double percent)
{
    // A percentage of 0 or less gives a zero share.
    return percent > 0 ? net.percent(percent) : Money();
}
