#pragma once

#include "core/DocumentTotals.h"
#include "data/DocumentDescription.h"

#include <QSqlRecord>
#include <QString>
#include <QVector>

// A repair job as a header-and-lines document: the job (service) and the parts and service
// charges used on it (service1). The job window and the parts window share it.
namespace JobDocument {

const DocumentDescription &description();

// The tax system a job was numbered under: the fifth character of its number ("1" flat rate,
// "2" VAT). A job keeps its system when the settings change later.
TaxSystem jobTaxSystem(const QString &servNo);

// The job's amounts from its lines (their stored SUM and TAX_RATE), its discount percentage
// and the mechanic's share percentage.
struct Amounts
{
    DocumentTotals totals;
    Money mechanicShare;
};
Amounts amountsOf(const QVector<QSqlRecord> &lines, TaxSystem system, double discountPercent,
                  double mechanicPercent);

// A service charge (a code beginning with "0") never moves stock.
bool isServiceCharge(const QString &code);

// Texts of the job and its lines.
inline const QString hasLinesText = QStringLiteral("มีข้อมูลการใช้อะไหล่อยู่ ต้องลบข้อมูลออกก่อน...");
inline const QString stockShortText = QStringLiteral("จำนวนไม่เพียงพอ...");

} // namespace JobDocument
