#pragma once

#include "report/ReportSheet.h"

#include <QDate>
#include <QString>
#include <QVector>

class QIODevice;
class QWidget;

// Reports and grids into Excel workbooks (one tab a sheet, through libxlsxwriter) and CSV files.
// Numbers stay numbers under the report's number format, dates become dates shown with the
// Buddhist-era year, Thai text is kept whole, columns are as wide as their texts, and the title
// and criteria stand in the first rows.
namespace SheetExport {

enum class Format { Xlsx, Csv };

// What a cell is written as.
struct Typed
{
    enum class Kind { Empty, Number, Date, Text };
    Kind kind = Kind::Empty;
    double number = 0;      // rounded to the decimals printed, as the printed figure is
    QDate date;             // a month: its first day
    QString text;
    QString numberFormat;   // Excel's: for numbers, and dateFormat or monthFormat for dates
    bool month = false;     // a date that stands for its month (printed mm/yyyy)
};
Typed typed(const Report::SheetCell &cell);

// Excel's number format for a mask such as "###,###,##0.00" ("#,##0.00").
QString excelFormat(const QString &mask);
// A date shown as dd/mm/yyyy with the Buddhist-era year, and a month as mm/yyyy. The locale code
// 107041E is Thai (041E) with the Thai Buddhist calendar (07): Excel and LibreOffice Calc both
// show the year of that calendar for yyyy. (Excel's own "bbbb" is shown literally by Calc.)
inline const QString dateFormat = QStringLiteral("[$-107041E]dd/mm/yyyy");
inline const QString monthFormat = QStringLiteral("[$-107041E]mm/yyyy");

// How a CSV file writes dates: as printed, dd/mm/yyyy with the Buddhist-era year (a month
// mm/yyyy), or ISO 8601 yyyy-mm-dd with the Christian-era year (a month yyyy-mm), which any
// program imports as a date whatever its own locale.
enum class CsvDates { BuddhistEra, Iso };

bool writeXlsx(const QVector<Report::Sheet> &sheets, QIODevice &out);
// UTF-8 with a byte-order mark, so that Excel reads the Thai; sheets one under another.
bool writeCsv(const QVector<Report::Sheet> &sheets, QIODevice &out, CsvDates dates = CsvDates::BuddhistEra);

// The format a file name asks for: ".csv" is CSV, anything else a workbook.
Format formatOf(const QString &fileName);
// Writes the sheets to the file whole or not at all; false with the reason in problem.
bool write(const QVector<Report::Sheet> &sheets, const QString &fileName, QString *problem = nullptr,
           CsvDates dates = CsvDates::BuddhistEra);

// Asks where to save (suggesting the title as the name), then writes; what goes wrong is told
// through Prompts. False when nothing was written.
bool saveAs(const QVector<Report::Sheet> &sheets, QWidget *parent);

} // namespace SheetExport
