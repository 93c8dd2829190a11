#pragma once

#include "report/ReportDocument.h"
#include "report/ReportLayout.h"
#include "report/ReportQuery.h"
#include "report/ReportRow.h"

// The stock reports: parts at their re-order point, the printed parts list and the EAN-13
// label sheet. The windows and the command line build them here.
namespace StockReports {

enum class ReorderOrder { Code, Name };

// Every part but the service charges, with its quantity on hand as ON_HAND, in one statement.
ReportQuery reorderQuery(ReorderOrder order);
Report::ReportRows reorderRows(Connection &c, ReorderOrder order);
// A part is listed when its quantity on hand is below its re-order point.
bool needsReorder(const Report::ReportRow &part);
Report::ReportLayout reorderLayout();
Report::ReportDocument reorderReport(Connection &c, ReorderOrder order);

// The six searches of the parts listing, in the order of its choices.
enum class PartSearch { Name, NamePart, Code, CodePart, Group, All };
// The listing's statement with the named parameter mspr_no, and the value bound to it.
QString partSearchSql(PartSearch search, bool orderByName);
QString partSearchValue(PartSearch search, const QString &typed);
ReportQuery partSearchQuery(PartSearch search, const QString &typed, bool orderByName);
Report::ReportRows searchParts(Connection &c, PartSearch search, const QString &typed, bool orderByName);

Report::ReportLayout partsListLayout();
Report::ReportDocument partsListReport(const Report::ReportRows &parts);

// One page of 30 symbols of the code, 10 rows of 3, under the part's name.
Report::ReportLayout labelSheetLayout(const QString &name);
Report::ReportDocument labelSheet(const QString &code, const QString &name);

} // namespace StockReports
