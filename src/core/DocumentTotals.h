#pragma once

#include "core/Money.h"

#include <QVector>

// The amounts of a repair job or a purchase document worked out from its lines, in fixed point
// (Money). The job window, the purchasing window, their printed documents and the demo data
// all take their amounts from here.

// The tax system of the working-system settings (F_PER1 of sevrsys).
enum class TaxSystem {
    FlatRate, // "0": a discount percentage on the whole document, no tax
    Vat,      // "1": tax line by line at each line's rate, no document discount
};

// The tax system that a settings value F_PER1 names: "0" flat rate, anything else VAT.
TaxSystem taxSystemOf(const QString &fPer1);

struct DocumentLine
{
    double quantity = 0;
    double price = 0;           // per unit
    double discountPercent = 0; // of the line
    double vatRate = 0;         // per cent; counts only under the VAT system
};

struct DocumentTotals
{
    Money sum;      // the lines' amounts after their own discounts
    Money discount; // the document discount (flat rate only)
    Money net;      // sum - discount: what the mechanic's share is taken on
    Money tax;      // the lines' tax (VAT only)
    Money total;    // net + tax: the amount payable
};

// quantity × price less the line's discount. A discount of 0 or less takes nothing off: a
// negative figure in the discount box never raises the price.
Money lineAmount(double quantity, double price, double discountPercent);
Money lineAmount(const DocumentLine &line);

// Tax of one line: amount × rate / 100.
Money lineTax(Money amount, double vatRate);

// Totals from the lines' amounts (as lineAmount gives them or as stored in the lines) and
// rates. Flat rate: discount = discountPercent of the sum (none when 0 or less), no tax. VAT:
// each line's tax at its own rate, the document discount does not apply.
struct LineAmount
{
    Money amount;
    double vatRate = 0;
};
DocumentTotals documentTotals(const QVector<LineAmount> &lines, double discountPercent, TaxSystem system);
DocumentTotals documentTotals(const QVector<DocumentLine> &lines, double discountPercent, TaxSystem system);

// The mechanic's share of a job: percent of the net amount (after the flat-rate discount,
// before tax); nothing when the percentage is 0 or less.
Money mechanicShare(Money net, double percent);
