/*
 * Paints laid-out pages, whose items are measured in millimetres, onto any QPainter device, and
 * reads their texts back. paintPage is the one drawing routine: print, renderPage, writePdfAsQt
 * and PdfPages all call it, and it scales millimetres by the device's logical DPI. pageText and
 * texts list the items in reading order, while paintedTexts lists them in the order paintPage
 * draws them. PdfPages paints pages one at a time into a temporary PDF and keeps each page's
 * painted texts in a second temporary file. Its finish hands both files to PdfText::mend, so the
 * calls must go begin, then add for each page, then finish.
 */
#include "report/ReportDocument.h"

#include "platform/Ean13.h"
#include "report/OutputFile.h"
#include "report/PdfText.h"
#include "report/ReportText.h"

#include <QBuffer>
#include <QDataStream>
#include <QIODevice>
#include <QPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryFile>
#include <algorithm>

namespace Report {

namespace {
QString flat(const QString &s)
{
    // Newlines become spaces so that a wrapped text stays on one tab-separated line of pageText.
    QString t = s;
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t;
}

bool isTextual(const DrawnItem &d)
{
    // Barcodes count as text because their text field holds the code.
    return d.kind == DrawnItem::Kind::Text || d.kind == DrawnItem::Kind::Barcode;
}
// A single line sits in the middle of its box, taller or not (the face's line is taller than
// its letters); lines of a wrapped text start at the top.
double firstLineTop(const DrawnItem &d)
{
    const double textHeight = d.lineHeight * d.lines.size();
    // For example, one line with a lineHeight of 6 in a 10 mm box whose top is 20 starts at 22.
    if (d.lines.size() == 1)
        return d.rect.top() + (d.rect.height() - textHeight) / 2;
    return d.rect.top();
}
} // namespace

QRectF textExtent(const DrawnItem &d)
{
    if (d.kind != DrawnItem::Kind::Text)
        return QRectF();
    QRectF out;
    // y plus baseline is where a line's baseline falls, and the glyph ink rectangle is placed
    // relative to that point.
    double y = firstLineTop(d);
    // Each line is centred in its slot of lineHeight, as drawText centres it.
    const double baseline = (d.lineHeight - Text::lineHeightMm(d.fontSize, d.bold)) / 2 + Text::ascentMm(d.fontSize, d.bold);
    for (const QString &line : d.lines) {
        // A blank line adds nothing to the extent, but y still moves past its slot below.
        if (!line.trimmed().isEmpty()) {
            const double advance = Text::widthMm(line, d.fontSize, d.bold);
            const double x = d.align == Align::Right    ? d.rect.right() - advance
                             : d.align == Align::Center ? d.rect.left() + (d.rect.width() - advance) / 2
                                                        : d.rect.left();
            const QRectF ink = Text::inkMm(line, d.fontSize, d.bold);
            const QRectF r(x, y + baseline + ink.top(), advance, ink.height());
            // The first inked line starts the union, and each later line widens it.
            out = out.isNull() ? r : out.united(r);
        }
        y += d.lineHeight;
    }
    return out;
}

QString ReportDocument::pageText(int index) const
{
    if (index < 0 || index >= pages.size())
        return QString();
    QVector<const DrawnItem *> items;
    for (const DrawnItem &d : pages.at(index).items) {
        if (isTextual(d))
            items.push_back(&d);
    }
    // A stable sort keeps the drawing order among items whose tops are equal.
    std::stable_sort(items.begin(), items.end(), [](const DrawnItem *a, const DrawnItem *b) {
        return a->rect.top() < b->rect.top();
    });
    QStringList lines;
    int i = 0;
    while (i < items.size()) {
        // Items whose tops lie within a millimetre of each other read as one line.
        const double top = items.at(i)->rect.top();
        QVector<const DrawnItem *> line;
        // Tops are compared with the first item of the line, not the previous one. With tops at
        // 10, 10.6 and 11.2, the first two join, and 11.2 starts a new line.
        while (i < items.size() && items.at(i)->rect.top() < top + 1.0)
            line.push_back(items.at(i++));
        std::stable_sort(line.begin(), line.end(), [](const DrawnItem *a, const DrawnItem *b) {
            return a->rect.left() < b->rect.left();
        });
        QStringList parts;
        for (const DrawnItem *d : line)
            parts << flat(d->text);
        lines << parts.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n'));
}

QStringList ReportDocument::texts(int index, const QString &name) const
{
    QStringList out;
    if (index < 0 || index >= pages.size())
        return out;
    QVector<const DrawnItem *> items;
    for (const DrawnItem &d : pages.at(index).items) {
        if (d.name == name && isTextual(d))
            items.push_back(&d);
    }
    std::stable_sort(items.begin(), items.end(), [](const DrawnItem *a, const DrawnItem *b) {
        // Items with equal tops are ordered left to right.
        return a->rect.top() < b->rect.top() || (a->rect.top() == b->rect.top() && a->rect.left() < b->rect.left());
    });
    for (const DrawnItem *d : items)
        out << d->text;
    return out;
}

QStringList ReportDocument::allTexts(const QString &name) const
{
    QStringList out;
    for (int i = 0; i < pages.size(); ++i)
        out << texts(i, name);
    return out;
}

void ReportDocument::paintPage(QPainter &painter, int index) const
{
    if (index < 0 || index >= pages.size())
        return;
    paintPage(painter, pages.at(index));
}

void ReportDocument::paintPage(QPainter &painter, const ReportPage &onePage) const
{
    Report::paintPage(painter, onePage);
}

void paintPage(QPainter &painter, const ReportPage &onePage)
{
    QPaintDevice *dev = painter.device();
    // kx is device pixels per millimetre. With no device it assumes 96 DPI, which gives about
    // 3.78.
    const double kx = (dev ? dev->logicalDpiX() : 96) / 25.4;
    const double ky = (dev ? dev->logicalDpiY() : 96) / 25.4;
    auto px = [kx, ky](const QRectF &mm) {
        return QRectF(mm.x() * kx, mm.y() * ky, mm.width() * kx, mm.height() * ky);
    };

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const DrawnItem &d : onePage.items) {
        switch (d.kind) {
        case DrawnItem::Kind::Text: {
            painter.setFont(Text::printFont(d.fontSize, d.bold));
            painter.setPen(Qt::black);
            // The item's own alignment becomes the horizontal flag for drawText, and every line is
            // centred vertically in its slot.
            const int h = d.align == Align::Right ? Qt::AlignRight
                          : d.align == Align::Center ? Qt::AlignHCenter
                                                     : Qt::AlignLeft;
            double y = firstLineTop(d);
            for (const QString &line : d.lines) {
                const QRectF r = px(QRectF(d.rect.left(), y, d.rect.width(), d.lineHeight));
                // Each line gets its own slot of lineHeight. TextDontClip lets a line wider than
                // the box still show in full.
                painter.drawText(r, h | Qt::AlignVCenter | Qt::TextDontClip, line);
                y += d.lineHeight;
            }
            break;
        }
        case DrawnItem::Kind::Line:
        case DrawnItem::Kind::Frame: {
            QPen pen(Qt::black);
            // The pen width is given in millimetres and never falls below 0.5 device units. For
            // example, 0.2 mm at 96 DPI is about 0.76.
            pen.setWidthF(std::max(0.5, d.penWidth * kx));
            pen.setStyle(d.penStyle);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            // A line runs from the rect's top-left corner to its bottom-right, so a horizontal
            // rule has equal top and bottom.
            if (d.kind == DrawnItem::Kind::Line)
                painter.drawLine(QPointF(d.rect.left() * kx, d.rect.top() * ky),
                                 QPointF(d.rect.right() * kx, d.rect.bottom() * ky));
            else
                painter.drawRect(px(d.rect));
            break;
        }
        case DrawnItem::Kind::Picture: {
            if (d.image.isNull())
                break;
            const QRectF box = px(d.rect);
            QSizeF s = d.image.size();
            // The image keeps its aspect ratio and is centred in its box. A 200×100 image in a
            // 100×100 box becomes 100×50, placed 25 down.
            s.scale(box.size(), Qt::KeepAspectRatio);
            const QRectF r(box.left() + (box.width() - s.width()) / 2, box.top() + (box.height() - s.height()) / 2,
                           s.width(), s.height());
            painter.drawImage(r, d.image);
            break;
        }
        case DrawnItem::Kind::Barcode:
            Ean13::paint(painter, px(d.rect), d.text);
            break;
        }
    }
    painter.restore();
}

QStringList ReportDocument::paintedTexts(int index) const
{
    if (index < 0 || index >= pages.size())
        return QStringList();
    return Report::paintedTexts(pages.at(index));
}

QStringList paintedTexts(const ReportPage &page)
{
    // Follows paintPage: one drawText per line of a text item. (A barcode's digits are left out.)
    QStringList out;
    for (const DrawnItem &d : page.items)
        if (d.kind == DrawnItem::Kind::Text)
            out << d.lines;
    return out;
}

void ReportDocument::print(QPrinter *printer) const
{
    // Full-page mode puts the painter's origin at the paper corner, which is where paintPage's
    // millimetre coordinates start.
    printer->setFullPage(true);
    printer->setPageLayout(page.pageLayout());
    QPainter p;
    // If the painter cannot begin on the printer, nothing is printed and no error is reported.
    if (!p.begin(printer))
        return;
    for (int i = 0; i < pages.size(); ++i) {
        // A new sheet is started only between pages, since begin already opened the first one.
        if (i > 0)
            printer->newPage();
        paintPage(p, i);
    }
    p.end();
}

bool ReportDocument::writePdf(const QString &fileName) const
{
    return OutputFile::write(fileName, [this](QIODevice &device) { return writePdf(&device); });
}

bool ReportDocument::writePdf(QIODevice *device) const
{
    // The whole document goes through the same page-at-a-time writer that streamed reports use.
    PdfPages pdf(page, title);
    if (!pdf.begin())
        return false;
    for (const ReportPage &p : pages)
        pdf.add(p);
    return pdf.finish(device);
}

bool ReportDocument::writePdfAsQt(QIODevice *device) const
{
    QPdfWriter writer(device);
    writer.setPageLayout(page.pageLayout());
    // At 1200 DPI, paintPage's scale is about 47 device units per millimetre.
    writer.setResolution(1200);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Rodanza"));
    QPainter p;
    if (!p.begin(&writer))
        return false;
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0)
            writer.newPage();
        paintPage(p, i);
    }
    return p.end();
}

QImage ReportDocument::renderPage(int index, int dpi) const
{
    // An index out of range gives a blank white page of the right paper size.
    if (index < 0 || index >= pages.size())
        return Report::renderPage(page, ReportPage(), dpi);
    return Report::renderPage(page, pages.at(index), dpi);
}

QImage renderPage(const PageSetup &setup, const ReportPage &onePage, int dpi)
{
    const QSizeF mm = setup.sizeMm();
    // An A4 width of 210 mm at 96 DPI gives round(793.7) = 794 pixels. Setting the image's dots
    // per metre to round(96/0.0254) = 3780 makes its logical DPI 96 again, so paintPage scales to
    // match.
    QImage img(qRound(mm.width() / 25.4 * dpi), qRound(mm.height() / 25.4 * dpi), QImage::Format_RGB32);
    const int dpm = qRound(dpi / 0.0254);
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    img.fill(Qt::white);
    QPainter p(&img);
    paintPage(p, onePage);
    p.end();
    return img;
}

// Holds the temporary files, the writer and the painter that live across begin, add and finish.
struct PdfPages::State
{
    PageSetup setup;
    QString title;
    QTemporaryFile raw;   // as Qt's writer writes it
    QTemporaryFile texts; // each page's painted texts
    QDataStream textOut;
    // The byte offset in texts at which each added page's list begins; its size is the page count.
    QVector<qint64> textAt; // where each page's texts start
    std::unique_ptr<QPdfWriter> writer;
    QPainter painter;
    bool failed = false;
};

PdfPages::PdfPages(const PageSetup &page, const QString &title) : d(std::make_unique<State>())
{
    d->setup = page;
    d->title = title;
}

PdfPages::~PdfPages()
{
    // Ends painting when the object is destroyed without reaching finish.
    if (d->painter.isActive())
        d->painter.end();
}

bool PdfPages::begin()
{
    // Both temporary files must open before the writer is made on the raw file.
    if (!d->raw.open() || !d->texts.open())
        return false;
    d->textOut.setDevice(&d->texts);
    d->writer = std::make_unique<QPdfWriter>(&d->raw);
    d->writer->setPageLayout(d->setup.pageLayout());
    d->writer->setResolution(1200);
    d->writer->setTitle(d->title);
    d->writer->setCreator(QStringLiteral("Rodanza"));
    return true;
}

void PdfPages::add(const ReportPage &page)
{
    if (d->failed)
        return;
    if (!d->painter.isActive()) {
        // The painter begins on the first page added, and beginning already gives that page. After
        // a failure, every later add is ignored.
        if (!d->painter.begin(d->writer.get())) {
            d->failed = true;
            return;
        }
    } else {
        d->writer->newPage();
    }
    paintPage(d->painter, page);
    // The offset is taken before the list is written, so that it points at the start of this
    // page's entry.
    d->textAt.push_back(d->texts.pos());
    d->textOut << paintedTexts(page);
}

int PdfPages::pageCount() const { return int(d->textAt.size()); }

bool PdfPages::finish(QIODevice *device)
{
    // A report without pages still makes a file of one blank page, as Qt's writer makes it.
    if (!d->failed && !d->painter.isActive() && !d->painter.begin(d->writer.get()))
        d->failed = true;
    // Finishing fails if a page could not be painted, the painter cannot end, or a text write
    // failed.
    if (d->failed || !d->painter.end() || d->textOut.status() != QDataStream::Ok)
        return false;
    // The writer is released before the raw file is read back.
    d->writer.reset();
    QDataStream textIn(&d->texts);
    // Reads one page's texts by seeking to its stored offset. An unknown page or a failed seek
    // gives an empty list.
    const auto texts = [this, &textIn](int page) {
        QStringList t;
        if (page < 0 || page >= d->textAt.size() || !d->texts.seek(d->textAt.at(page)))
            return t;
        textIn >> t;
        return t;
    };
    // PdfText::mend reads the raw PDF and the per-page texts and writes the final file to device;
    // its result is finish's result.
    return PdfText::mend(d->raw, texts, *device);
}

} // namespace Report
