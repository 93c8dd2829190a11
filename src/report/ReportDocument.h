#pragma once

#include "report/ReportLayout.h"
#include "report/ReportSheet.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

class QIODevice;
class QPainter;
class QPrinter;

namespace Report {

// One thing drawn on a laid-out page, in millimetres from the paper's top left corner.
struct DrawnItem
{
    enum class Kind { Text, Line, Frame, Picture, Barcode };

    Kind kind = Kind::Text;
    QRectF rect;
    QString name;        // the layout item's name
    BandKind band = BandKind::Detail;
    QString text;        // text items: the whole text; barcodes: the code
    QStringList lines;   // text items: the text as broken into lines
    Align align = Align::Left;
    double fontSize = 12;
    bool bold = false;
    double lineHeight = 0; // mm per line
    Fit fit = Fit::Shrink;  // the rule that kept the text in its box
    double penWidth = 0.2;
    Qt::PenStyle penStyle = Qt::SolidLine;
    QImage image;
};

// The part of the page a text item's letters take, as the page is painted: across, each line's
// advance where its alignment puts it; down, the ink of its glyphs. Empty for no text.
QRectF textExtent(const DrawnItem &d);

struct ReportPage
{
    QVector<DrawnItem> items;
};

// The laid-out report: pages of drawn items, and the one painting routine that preview,
// printer, PDF and PNG share.
class ReportDocument
{
public:
    PageSetup page;
    QString title;
    QVector<ReportPage> pages;
    // The same report as a table, for Excel and CSV.
    Sheet sheet;

    int pageCount() const { return int(pages.size()); }
    // A page's texts as plain text: items on one line joined by tabs, top to bottom.
    QString pageText(int index) const;
    // The texts of the items of that name on a page, top to bottom.
    QStringList texts(int index, const QString &name) const;
    // Every page's items of that name.
    QStringList allTexts(const QString &name) const;

    // Draws one page on a painter whose device has its origin at the paper's corner.
    void paintPage(QPainter &painter, int index) const;
    void paintPage(QPainter &painter, const ReportPage &onePage) const;
    // The texts paintPage draws on a page, one a line, in the order it draws them.
    QStringList paintedTexts(int index) const;
    // Every page on a printer (or a preview's printer), a new sheet for each.
    void print(QPrinter *printer) const;
    // False when the file cannot be written (then it is left as it was: the PDF is written beside
    // it and renamed into place).
    bool writePdf(const QString &fileName) const;
    bool writePdf(QIODevice *device) const;
    // As Qt's PDF writer leaves it, Thai marks copying out as nothing (for the tests).
    bool writePdfAsQt(QIODevice *device) const;
    QImage renderPage(int index, int dpi = 96) const;
};

// The painting and texts of one page, as ReportDocument gives them for its own pages.
void paintPage(QPainter &painter, const ReportPage &page);
QStringList paintedTexts(const ReportPage &page);
QImage renderPage(const PageSetup &setup, const ReportPage &page, int dpi = 96);

// A PDF written a page at a time, for reports too long to hold: each page is painted as it
// comes and let go. Qt's writer writes into a temporary file, the texts each page draws go to
// another, and finish() writes the file mended (as writePdf does) to the device.
class PdfPages
{
public:
    PdfPages(const PageSetup &page, const QString &title);
    ~PdfPages();
    PdfPages(const PdfPages &) = delete;
    PdfPages &operator=(const PdfPages &) = delete;

    // False when a temporary file cannot be made.
    bool begin();
    void add(const ReportPage &page);
    int pageCount() const;
    // Writes the whole file to device; false when a file failed.
    bool finish(QIODevice *device);

private:
    struct State;
    std::unique_ptr<State> d;
};

} // namespace Report
