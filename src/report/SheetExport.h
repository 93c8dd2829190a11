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
    double number = 0;
    QDate date;
    QString text;
    QString numberFormat; // Excel's, for numbers
};
Typed typed(const Report::SheetCell &cell);

// Excel's number format for a mask such as "###,###,##0.00" ("#,##0.00").
QString excelFormat(const QString &mask);
// A date shown as dd/mm/yyyy with the Buddhist-era year.
inline const QString dateFormat = QStringLiteral("dd/mm/bbbb");

bool writeXlsx(const QVector<Report::Sheet> &sheets, QIODevice &out);
// UTF-8 with a byte-order mark, so that Excel reads the Thai; sheets one under another.
bool writeCsv(const QVector<Report::Sheet> &sheets, QIODevice &out);

// The format a file name asks for: ".csv" is CSV, anything else a workbook.
Format formatOf(const QString &fileName);
// Writes the sheets to the file whole or not at all; false with the reason in problem.
bool write(const QVector<Report::Sheet> &sheets, const QString &fileName, QString *problem = nullptr);

// Asks where to save (suggesting the title as the name), then writes; what goes wrong is told
// through Prompts. False when nothing was written.
bool saveAs(const QVector<Report::Sheet> &sheets, QWidget *parent);

} // namespace SheetExport
