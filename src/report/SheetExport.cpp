/*
 * Turns report sheets into an .xlsx workbook or a CSV file, typing each cell from what the report
 * held and printed. typed() decides from a cell's value, mask, alignment and shown text whether it
 * is empty, a number, a date or month, or text. A number gets an Excel format and is rounded to
 * its printed decimals. writeXlsx writes the sheets through libxlsxwriter into a temporary file
 * and copies that to the device, while writeCsv writes the same typed cells as plain numbers and
 * shown text. write() picks the form by file extension, and saveAs() asks for a name first.
 */
#include "report/SheetExport.h"

#include "core/NumberFormat.h"
#include "core/ThaiDate.h"
#include "data/AppSettings.h"
#include "platform/Prompts.h"
#include "platform/SaveFileChooser.h"
#include "report/OutputFile.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <xlsxwriter.h>

#include <algorithm>

namespace SheetExport {

namespace {

// Only integer and floating types count. A bool, a string of digits or a date does not.
bool isNumberType(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// The format a shown number was given by a screen that names no mask: its separators and
// decimals, or none when it is shown as the value is.
QString formatOfShown(const QString &shown, double value)
{
    // A number shown as QString::number would show it needs no format: 12.5 shown "12.5" gives an
    // empty format. Otherwise the comma and the decimals decide: "1,234.50" gives "#,##0.00", and
    // "12.0" for 12 gives "0.0".
    if (!shown.contains(QLatin1Char(',')) && shown == QString::number(value, 'g', 15))
        return QString();
    const int point = int(shown.indexOf(QLatin1Char('.')));
    const int decimals = point < 0 ? 0 : int(shown.size()) - point - 1;
    QString f = shown.contains(QLatin1Char(',')) ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (decimals > 0)
        f += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
    return f;
}

const QRegularExpression &dateShape()
{
    // Day and month of one or two digits, then a four-digit year. The year is captured so typed()
    // can check its size.
    static const QRegularExpression re(QStringLiteral("^\\d{1,2}/\\d{1,2}/(\\d{4})$"));
    return re;
}

// A month as the reports print it: "01/2568".
const QRegularExpression &monthShape()
{
    static const QRegularExpression re(QStringLiteral("^(0[1-9]|1[0-2])/(\\d{4})$"));
    return re;
}

// The blank mask of a date box left empty ("  /  /    "): no date at all.
bool isBlankDate(const QString &text)
{
    // True for exactly two slashes and otherwise only blanks: "  /  /    " is blank, "1/ /" is
    // not.
    return text.count(QLatin1Char('/')) == 2 && text.trimmed().remove(QLatin1Char('/')).trimmed().isEmpty();
}

// A figure printed as it is stored (a meter reading, a count in a totals row): digits with
// perhaps a sign, separators and a point, never a leading zero, which only codes have.
bool isPlainFigure(const QString &text)
{
    // Grouping, when present, runs in threes: "1,234.5", "0.25" and "-7" match, while "007",
    // "1,23" and "+5" do not. Texts over 18 characters never count.
    static const QRegularExpression re(QStringLiteral("^-?(0|[1-9][0-9]{0,2}(,[0-9]{3})*|[1-9][0-9]*)(\\.[0-9]+)?$"));
    return text.size() <= 18 && re.match(text).hasMatch();
}

// The decimals a format shows, as a mask that formatNumber rounds to ("0.00", "0.0#").
QString plainMask(const QString &numberFormat)
{
    const int point = int(numberFormat.indexOf(QLatin1Char('.')));
    // Keeps only the decimal part: "#,##0.00" gives "0.00", and "#,##0" gives "0".
    return point < 0 ? QStringLiteral("0") : QStringLiteral("0") + numberFormat.mid(point);
}

// Columns a text takes: Thai vowel and tone marks sit on their consonant.
int textWidth(const QString &text)
{
    // Used to size columns. Non-spacing and enclosing marks add nothing, so a consonant with a
    // vowel mark above it counts as one.
    int n = 0;
    for (const QChar c : text)
        n += c.category() == QChar::Mark_NonSpacing || c.category() == QChar::Mark_Enclosing ? 0 : 1;
    return n;
}

// The text written to CSV and measured for column widths. Dates are ISO or Thai text, and a month
// keeps DateToThaiText's text from its fourth character on.
QString shownText(const Typed &t, CsvDates dates = CsvDates::BuddhistEra)
{
    switch (t.kind) {
    case Typed::Kind::Empty: return QString();
    case Typed::Kind::Date:
        if (dates == CsvDates::Iso)
            return t.date.toString(t.month ? QStringLiteral("yyyy-MM") : QStringLiteral("yyyy-MM-dd"));
        return t.month ? DateToThaiText(t.date).mid(3) : DateToThaiText(t.date);
    case Typed::Kind::Text: return t.text;
    case Typed::Kind::Number:
        return t.numberFormat.isEmpty() ? QString::number(t.number, 'g', 15) : formatNumber(t.number, t.numberFormat);
    }
    return QString();
}

// A plain number for CSV: no separators, the format's decimals rounded as the report prints them.
QString csvNumber(const Typed &t)
{
    // With a format, the value goes through plainMask, which keeps only the format's decimals and
    // none of its grouping.
    if (t.numberFormat.isEmpty())
        return QString::number(t.number, 'g', 15);
    return formatNumber(t.number, plainMask(t.numberFormat));
}

QString sheetName(const Report::Sheet &s, QStringList &taken)
{
    // Characters a worksheet name may not hold become spaces. The name is cut to 28 characters, so
    // a suffix such as " 2" or " 10" keeps it within 31.
    QString name = s.name.isEmpty() ? s.title : s.name;
    static const QRegularExpression bad(QStringLiteral("[\\[\\]:*?/\\\\']"));
    name = name.replace(bad, QStringLiteral(" ")).simplified().left(28);
    if (name.isEmpty())
        name = QStringLiteral("Sheet");
    QString unique = name;
    // Names compare regardless of case: three sheets titled "Sales" become "Sales", "Sales 2" and
    // "Sales 3".
    for (int n = 2; taken.contains(unique, Qt::CaseInsensitive); ++n)
        unique = QStringLiteral("%1 %2").arg(name).arg(n);
    taken << unique;
    return unique;
}

// Owns one libxlsxwriter workbook. The destructor closes it unless close() already did, so an
// early return still ends the file. close() reports whether writing it out succeeded.
class Workbook
{
public:
    explicit Workbook(const QString &path) : m_book(workbook_new(QFile::encodeName(path).constData())) {}
    ~Workbook()
    {
        if (m_book)
            workbook_close(m_book);
    }
    bool isOpen() const { return m_book != nullptr; }
    bool close()
    {
        const lxw_error e = workbook_close(m_book);
        m_book = nullptr;
        return e == LXW_NO_ERROR;
    }

    lxw_format *format(const QString &numberFormat, bool bold, double size = 0, bool rule = false)
    {
        // Formats belong to the workbook, so one is made per combination of mask, bold, size and
        // rule and reused for every later cell.
        const QString key = QStringLiteral("%1|%2|%3|%4").arg(numberFormat).arg(bold).arg(size).arg(rule);
        if (lxw_format *f = m_formats.value(key))
            return f;
        lxw_format *f = workbook_add_format(m_book);
        format_set_font_name(f, "Tahoma");
        if (!numberFormat.isEmpty())
            format_set_num_format(f, numberFormat.toUtf8().constData());
        if (bold)
            format_set_bold(f);
        if (size > 0)
            format_set_font_size(f, size);
        if (rule)
            format_set_bottom(f, LXW_BORDER_THIN);
        m_formats.insert(key, f);
        return f;
    }

    void addSheet(const Report::Sheet &s, const QString &name)
    {
        lxw_worksheet *ws = workbook_add_worksheet(m_book, name.toUtf8().constData());
        // Layout: the title in bold at 14 points, one row per criterion, a blank row, bold
        // captions over a thin rule, then one row per line. Panes are frozen under the captions.
        lxw_row_t row = 0;
        worksheet_write_string(ws, row++, 0, s.title.toUtf8().constData(), format(QString(), true, 14));
        for (const QString &line : s.criteria)
            worksheet_write_string(ws, row++, 0, line.toUtf8().constData(), format(QString(), false));
        ++row;
        // At least one column, so a sheet without captions still gets a width. Cells beyond the
        // column count are not written.
        const int columns = std::max(1, s.columnCount());
        // Widths are counted in characters, start at 4, and grow to the widest caption or shown
        // value.
        QVector<int> widths(columns, 4);
        for (int c = 0; c < s.captions.size(); ++c) {
            worksheet_write_string(ws, row, lxw_col_t(c), s.captions.at(c).toUtf8().constData(),
                                   format(QString(), true, 0, true));
            widths[c] = std::max(widths.at(c), textWidth(s.captions.at(c)));
        }
        ++row;
        worksheet_freeze_panes(ws, row, 0);
        for (const Report::SheetLine &line : s.lines) {
            for (int c = 0; c < line.size() && c < columns; ++c) {
                const Typed t = typed(line.at(c));
                const bool bold = line.at(c).bold;
                switch (t.kind) {
                // An empty cell writes nothing and leaves the width as it is.
                case Typed::Kind::Empty: continue;
                case Typed::Kind::Number:
                    worksheet_write_number(ws, row, lxw_col_t(c), t.number, format(t.numberFormat, bold));
                    break;
                case Typed::Kind::Date: {
                    // Only the date is written, at midnight, and the cell's date or month format
                    // shows it.
                    lxw_datetime d{t.date.year(), t.date.month(), t.date.day(), 0, 0, 0};
                    worksheet_write_datetime(ws, row, lxw_col_t(c), &d, format(t.numberFormat, bold));
                    break;
                }
                case Typed::Kind::Text:
                    worksheet_write_string(ws, row, lxw_col_t(c), t.text.toUtf8().constData(), format(QString(), bold));
                    break;
                }
                widths[c] = std::max(widths.at(c), textWidth(shownText(t)));
            }
            ++row;
        }
        for (int c = 0; c < columns; ++c)
            worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), std::min(60.0, widths.at(c) * 1.15 + 2), nullptr);
    }

private:
    lxw_workbook *m_book;
    QHash<QString, lxw_format *> m_formats;
};

QString csvField(const QString &text)
{
    // Quoted when it holds a comma, a quote or a line break, or has blanks at either end. Inner
    // quotes are doubled: a"b becomes "a""b".
    if (text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) || text.contains(QLatin1Char('\n'))
        || text.contains(QLatin1Char('\r')) || text != text.trimmed()) {
        return QLatin1Char('"') + QString(text).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    }
    return text;
}

} // namespace

// Keeps only the grouping and decimals of a report mask: "###,###,##0.00" gives "#,##0.00" and
// "0.0#" gives "0.0#". A mask with none of # 0 , . gives an empty format.
QString excelFormat(const QString &mask)
{
    // Asked for every figure of a sheet, so no expression is built here.
    const bool any = std::any_of(mask.begin(), mask.end(), [](QChar ch) {
        return ch == QLatin1Char('#') || ch == QLatin1Char('0') || ch == QLatin1Char(',') || ch == QLatin1Char('.');
    });
    if (!any)
        return QString();
    const int point = int(mask.indexOf(QLatin1Char('.')));
    QString f = mask.contains(QLatin1Char(',')) ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (point >= 0) {
        int zeros = 0;
        int hashes = 0;
        // Counts zeros and hashes after the point up to the first other character. Zeros are
        // written before hashes, so "0.0#0" becomes "0.00#".
        for (int i = point + 1; i < mask.size(); ++i) {
            if (mask.at(i) == QLatin1Char('0'))
                ++zeros;
            else if (mask.at(i) == QLatin1Char('#'))
                ++hashes;
            else
                break;
        }
        if (zeros + hashes > 0)
            f += QLatin1Char('.') + QString(zeros, QLatin1Char('0')) + QString(hashes, QLatin1Char('#'));
    }
    return f;
}

// Order matters: a real date value wins, then a number, then text that reads as a Thai date or
// month, then plain text.
Typed typed(const Report::SheetCell &cell)
{
    Typed t;
    if (cell.isEmpty())
        return t;
    const QVariant &v = cell.value;
    const QString shown = cell.text.trimmed();
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) {
        if (v.toDate().isValid()) {
            t.kind = Typed::Kind::Date;
            t.date = v.toDate();
            // The value is a full date. It is typed as a month when the report printed "MM/yyyy",
            // and moved to the first of that month.
            t.month = monthShape().match(shown).hasMatch();
            if (t.month)
                t.date = QDate(t.date.year(), t.date.month(), 1);
            t.numberFormat = t.month ? monthFormat : dateFormat;
            return t;
        }
    }
    bool numeric = isNumberType(v);
    // A masked cell whose value is not a numeric type still counts when that value's text reads as
    // a number.
    if (!numeric && !cell.mask.isEmpty() && v.isValid() && !v.isNull())
        parseNumber(v.toString(), &numeric);
    // A figure printed right-aligned as it is stored, with no mask (a meter reading, a count
    // in a totals row), is a number too.
    if (!numeric && cell.right && cell.mask.isEmpty() && isPlainFigure(shown))
        numeric = true;
    if (numeric) {
        if (shown.isEmpty())
            return t; // the report shows nothing there
        bool plain = false;
        parseNumber(shown, &plain);
        // A number printed with words around it stays the text printed.
        if (plain) {
            t.kind = Typed::Kind::Number;
            // The figure comes from a numeric value, else from a masked cell's value text, else
            // from the shown text. An unmasked right-aligned "1,250" takes its format "#,##0" from
            // formatOfShown.
            t.number = isNumberType(v)           ? v.toDouble()
                       : !cell.mask.isEmpty() ? parseNumber(v.toString())
                                              : parseNumber(shown);
            t.numberFormat = cell.mask.isEmpty() ? formatOfShown(shown, t.number) : excelFormat(cell.mask);
            // The figure the report prints: 161.595 printed "161.60" is 161.6, not a value that a
            // spreadsheet or a CSV rounds on its binary form to 161.59.
            if (!t.numberFormat.isEmpty())
                t.number = parseNumber(formatNumber(t.number, plainMask(t.numberFormat)));
            return t;
        }
    }
    // Falls back to the value's string when nothing was printed.
    t.text = cell.text.isEmpty() ? v.toString() : cell.text;
    const QString text = t.text.trimmed();
    // A blank date mask becomes an empty cell rather than a text of slashes.
    if (isBlankDate(t.text)) {
        t.text.clear();
        t.kind = Typed::Kind::Empty;
        return t;
    }
    const QRegularExpressionMatch m = dateShape().match(text);
    // Only a year of 2400 or more is tried as a date: "15/03/2567" is parsed, while "15/03/2024"
    // stays text, as does anything parseThaiDate rejects.
    if (m.hasMatch() && m.captured(1).toInt() >= 2400) {
        if (const auto d = thaidate::parseThaiDate(text)) {
            t.kind = Typed::Kind::Date;
            t.date = *d;
            t.numberFormat = dateFormat;
            return t;
        }
    }
    const QRegularExpressionMatch mm = monthShape().match(text);
    if (mm.hasMatch() && mm.captured(2).toInt() >= 2400) {
        // A month is parsed as its first day: "03/2567" is read as "01/03/2567".
        if (const auto d = thaidate::parseThaiDate(QStringLiteral("01/") + text)) {
            t.kind = Typed::Kind::Date;
            t.date = *d;
            t.month = true;
            t.numberFormat = monthFormat;
            return t;
        }
    }
    // Text that is still empty here is typed Empty, so nothing is written for it.
    t.kind = t.text.isEmpty() ? Typed::Kind::Empty : Typed::Kind::Text;
    return t;
}

// The file is read back only after the inner scope, once the workbook is closed and written. The
// temporary folder and its file are removed on return.
bool writeXlsx(const QVector<Report::Sheet> &sheets, QIODevice &out)
{
    // The library writes a file by name: it is made in a folder of its own, then copied out.
    QTemporaryDir dir;
    if (!dir.isValid())
        return false;
    const QString path = dir.filePath(QStringLiteral("export.xlsx"));
    {
        Workbook book(path);
        if (!book.isOpen())
            return false;
        QStringList taken;
        for (int i = 0; i < sheets.size(); ++i)
            book.addSheet(sheets.at(i), sheetName(sheets.at(i), taken));
        // With no sheets a blank "Sheet" is added, so the workbook always has a worksheet.
        if (sheets.isEmpty())
            book.addSheet(Report::Sheet(), QStringLiteral("Sheet"));
        if (!book.close())
            return false;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    // An empty file counts as a failure, as does a short write.
    return !bytes.isEmpty() && out.write(bytes) == bytes.size();
}

// All sheets go into one file, each as title, criteria, a blank line, captions and lines, with a
// blank line between sheets. Numbers are written bare, and everything else goes through shownText
// in the chosen date form.
bool writeCsv(const QVector<Report::Sheet> &sheets, QIODevice &out, CsvDates dates)
{
    QString text;
    const auto line = [&text](const QStringList &fields) { text += fields.join(QLatin1Char(',')) + QStringLiteral("\r\n"); };
    for (int i = 0; i < sheets.size(); ++i) {
        const Report::Sheet &s = sheets.at(i);
        if (i > 0)
            line({});
        line({csvField(s.title)});
        for (const QString &c : s.criteria)
            line({csvField(c)});
        line({});
        QStringList captions;
        for (const QString &c : s.captions)
            captions << csvField(c);
        line(captions);
        for (const Report::SheetLine &l : s.lines) {
            QStringList fields;
            for (const Report::SheetCell &cell : l) {
                const Typed t = typed(cell);
                fields << (t.kind == Typed::Kind::Number ? csvNumber(t) : csvField(shownText(t, dates)));
            }
            line(fields);
        }
    }
    // The UTF-8 byte order mark goes first, and every line ends in CRLF.
    const QByteArray bytes = QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
    return out.write(bytes) == bytes.size();
}

Format formatOf(const QString &fileName)
{
    // Any name not ending in .csv, in any case, is written as a workbook.
    return fileName.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive) ? Format::Csv : Format::Xlsx;
}

bool write(const QVector<Report::Sheet> &sheets, const QString &fileName, QString *problem, CsvDates dates)
{
    const Format f = formatOf(fileName);
    return OutputFile::write(
        fileName, [&](QIODevice &d) { return f == Format::Csv ? writeCsv(sheets, d, dates) : writeXlsx(sheets, d); },
        problem);
}

bool saveAs(const QVector<Report::Sheet> &sheets, QWidget *parent)
{
    // The suggested name is the first sheet's title in the home folder, with characters that
    // Windows file names forbid replaced by spaces. It falls back to "export" when nothing is
    // left.
    QString title = sheets.isEmpty() ? QString() : sheets.first().title;
    static const QRegularExpression bad(QStringLiteral("[\\\\/:*?\"<>|]"));
    title = title.replace(bad, QStringLiteral(" ")).simplified();
    if (title.isEmpty())
        title = QStringLiteral("export");
    const auto chosen = SaveFileChooser::ask(parent, QStringLiteral("ส่งออก Excel"),
                                             QDir::home().filePath(title + QStringLiteral(".xlsx")),
                                             QStringLiteral("Excel (*.xlsx);;CSV UTF-8 (*.csv)"));
    // A cancelled or empty choice writes nothing and returns false.
    if (!chosen || chosen->isEmpty())
        return false;
    QString name = *chosen;
    // A name without .xlsx or .csv gets .xlsx added, so "Sales.txt" is saved as "Sales.txt.xlsx".
    if (!name.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive) && !name.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
        name += QStringLiteral(".xlsx");
    // The box has asked about replacing a file; the program's own files are never replaced.
    if (OutputFile::check(name, AppSettings::databaseFolder(), true) != OutputFile::Problem::None) {
        Prompts::get().error(QStringLiteral("แฟ้ม %1 เป็นแฟ้มของโปรแกรม บันทึกรายงานทับไม่ได้ เลือกชื่อแฟ้มอื่น ...")
                                 .arg(QDir::toNativeSeparators(name)));
        return false;
    }
    // Written with the default date form. Any failure shows one message naming the file and
    // returns false.
    if (!write(sheets, name)) {
        Prompts::get().error(QStringLiteral("บันทึกแฟ้ม %1 ไม่ได้").arg(QDir::toNativeSeparators(name)));
        return false;
    }
    return true;
}

} // namespace SheetExport
