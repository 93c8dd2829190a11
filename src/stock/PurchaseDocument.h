#pragma once

#include "core/DocumentTotals.h"
#include "data/DocumentDescription.h"

#include <QSqlRecord>
#include <QString>
#include <QVector>

// A purchase of parts as a header-and-lines document: the purchase (order0) and the parts and
// other items bought on it (order1). A line of a register part (STK_POST 2) brings its quantity
// into stock while it exists; an item outside the register (STK_POST 0) never does.
namespace PurchaseDocument {

const DocumentDescription &description();

// The tax system a purchase was numbered under: the fifth character of its number ("3"
// lump-sum, "4" VAT). A purchase keeps its system when the settings change later.
TaxSystem purchaseTaxSystem(const QString &invNo);
// The kind digit of new purchases under a system.
int kindOf(TaxSystem system);

// The purchase's totals from its lines (their stored PRICE and TAX_RATE) and the overall
// discount percentage (lump-sum only).
DocumentTotals totalsOf(const QVector<QSqlRecord> &lines, TaxSystem system, double discountPercent);

// The stock flags of a line.
inline constexpr double stockItem = 2;
inline constexpr double freeItem = 0;

// Texts of the purchase and its lines.
inline const QString hasLinesText = QStringLiteral("มีข้อมูลรายละเอียดอยู่ ต้องลบข้อมูลออกก่อน...");
inline const QString stockShortText = QStringLiteral("จำนวนไม่พอ...");

} // namespace PurchaseDocument
