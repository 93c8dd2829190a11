#pragma once

#include "report/ReportLayout.h"
#include "report/ReportRow.h"

#include <QImage>
#include <QString>

class Connection;

// What the printed documents of the shop and the purchasing window share: the settings row
// (sevrsys) and the establishment row (norimsys) as read for a print, the logo, the page from
// the print offsets, the heading, and a sheet that leaves out the fixed captions, frames and
// lines on a pre-printed form.
namespace PrintedDocument {

struct Establishment
{
    Report::ReportRow settings; // first row of sevrsys
    Report::ReportRow office;   // first row of norimsys
    QImage logo;                // logo.bmp of the database folder; null when there is none
};

// Reads both rows and the logo of folder (the database folder when empty).
Establishment read(Connection &c, const QString &folder = QString());

// The print offsets are 0 to 20 mm; anything outside is taken as the nearest end, so that no
// margin is ever negative.
inline constexpr double maxOffsetMm = 20;
double clampOffset(double mm);
Report::PageSetup page(const Establishment &e, Report::PageSize size);

// BLANK "1": the paper is a pre-printed form, so only data, heading and title are printed.
bool onForm(const Establishment &e);
// LOGO not 0 and a logo.bmp to print.
bool logoPrinted(const Establishment &e);
// The document kind's tax: VAT when the fifth character of the number is the VAT kind.
QString kindDigit(const QString &number);

// OF_ADD1, OF_ADD2, OF_ADD4 and OF_ZIP, trimmed: joined by two blanks whatever is empty, or
// with one blank before each part that is not empty.
QString addressLine(const Report::ReportRow &office, bool twoBlanks);
// " Tel. ", " Fax. ", " Email : " before each value that is not empty; without the leading blank
// of the first when asked.
QString contactLine(const Report::ReportRow &office, bool leadingBlank = true);
// "เลขประจำตัวผู้เสียภาษี  " + OF_TAXID, or nothing.
QString taxIdLine(const Report::ReportRow &office);
// AAAA-D-NNNNNN; a number of another length is printed as it is.
QString numberText(const QString &number);
// "<" + the amount in Thai words + ">".
QString amountWords(double amount);
// What the columns of the documents' lines are made to hold whole at their size: a 13-digit
// part code and an amount up to 999,999,999.99.
inline const QString longestCode = QStringLiteral("0000000000000");
inline const QString longestAmount = QStringLiteral("999,999,999.99");
// The width of a column that holds text as wide as sample at points, with 3.5 mm of room beside
// it (the cell's own inset and a gap to the next column).
double columnWidth(const QString &sample, double points, bool bold = false);
// A row's column trimmed.
QString trimmed(const Report::ReportRow &r, const char *column);

// Items of a layout, with the fixed ones (captions, frames, lines) left out on a form.
// Names let the tests find them: "caption" for fixed texts, "frame" for frames and lines.
class Sheet
{
public:
    explicit Sheet(bool fixedPrinted) : m_fixed(fixedPrinted) {}
    bool fixedPrinted() const { return m_fixed; }
    void caption(Report::Band &band, const QRectF &mm, const QString &text, double points = 0) const;
    void frame(Report::Band &band, const QRectF &mm) const;
    void line(Report::Band &band, double x1, double y1, double x2, double y2) const;
    // A data text: always printed.
    static Report::Item &text(Report::Band &band, const QRectF &mm, const QString &text,
                              const QString &name = QStringLiteral("data"));

private:
    bool m_fixed;
};

struct HeadingStyle
{
    double width = 175;        // of the printed area used
    QString title;
    bool taxId = false;        // return notes and the purchase document
    bool twoBlanks = false;    // the address as receipts 1 and 2 join it
    bool contactLead = true;   // " Tel. " or "Tel. "
    bool titleBesideLogo = false;
    bool compact = false;      // smaller type for half pages
};
// Logo, establishment name, address, contact, tax identification and the title; returns the
// height taken. Names: "logo" (picture), "name", "address", "contact", "taxId", "title".
double addHeading(Report::Band &band, const Establishment &e, const HeadingStyle &style);

} // namespace PrintedDocument
