#pragma once

#include "report/ReportDocument.h"
#include "report/ReportLayout.h"
#include "report/ReportRow.h"

namespace Report {

// Lays the rows out on pages: page header and column header at the top of every page, the
// title on the first, group bands where the group key changes, one detail band per printed
// row (or cell, when the detail runs in columns), the summary after the last row and the page
// footer at the bottom of every page. A band that does not fit goes to the next page.
ReportDocument layout(const ReportLayout &layout, const ReportRows &rows);

} // namespace Report
