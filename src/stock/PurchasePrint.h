#pragma once

#include "core/Money.h"
#include "report/PrintedDocument.h"
#include "report/ReportDocument.h"
#include "report/ReportLayout.h"

#include <QString>

class Connection;

// The purchase document print (TPrnSV_IN8) of a parts purchase: the header (order0), its lines
// (order1), the supplier and the establishment, read from the database by the document's
// number, so the purchasing window and the command line print the same thing.
namespace PurchasePrint {

struct Purchase
{
    PrintedDocument::Establishment est;
    Report::ReportRow header;   // order0
    Report::ReportRows lines;   // order1, in the order they were entered
    Report::ReportRow supplier; // supply of the header's CUST_NO
};

// False when there is no purchase document of that number.
bool read(Connection &c, const QString &invNo, Purchase &out, const QString &folder = QString());

// The document's stored amounts (TOTAL, DISCOUNT, TAX, SUM_TOTAL), as the purchasing window
// worked them out from its lines; net = total - discount. The tax counts only on a document of
// the VAT kind (fifth character of the number "4"), whatever the settings say now.
struct Amounts
{
    Money total, discount, net, tax, grand;
    bool vat = false;
};
Amounts amounts(const Purchase &p);

Report::ReportLayout layout(const Purchase &p);
Report::ReportDocument document(const Purchase &p);

} // namespace PurchasePrint
