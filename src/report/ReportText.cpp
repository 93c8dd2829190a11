#include "report/ReportText.h"

#include "core/Fonts.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <QHash>
#include <QImage>
#include <QTextLayout>

namespace Report::Text {

namespace {
constexpr int referenceDpi = 1200;
constexpr double pxToMm = 25.4 / referenceDpi;

const QImage &referenceDevice()
{
    static const QImage img = [] {
        QImage i(1, 1, QImage::Format_ARGB32);
        const int dpm = int(referenceDpi / 0.0254 + 0.5);
        i.setDotsPerMeterX(dpm);
        i.setDotsPerMeterY(dpm);
        return i;
    }();
    return img;
}

struct Metrics
{
    QFont font;
    QFontMetricsF fm;
    double widestPx; // the widest glyph of the face
};

// Text that the print face draws itself (printable ASCII and Thai), no wider than its widest glyph times
// its length, fits without measuring. Measuring shapes the text, which is most of what laying
// out a long report costs; codes, numbers and short names skip it. Other scripts may be drawn
// from a wider fallback face and are always measured.
bool surelyFits(const QString &text, const Metrics &m, double widthPx)
{
    if (text.size() * m.widestPx > widthPx)
        return false;
    return std::all_of(text.begin(), text.end(), [](QChar ch) {
        return (ch.unicode() >= 0x20 && ch.unicode() < 0x7F) || (ch.unicode() >= 0x0E00 && ch.unicode() <= 0x0E7F);
    });
}

const Metrics &metrics(double points, bool bold)
{
    // One per size in use: layouts use a handful of sizes, and metrics are dear to make.
    static QHash<qint64, Metrics *> cache;
    const qint64 key = qint64(points * 100) * 2 + (bold ? 1 : 0);
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return **it;
    QFont f = printFont(points, bold);
    const QFontMetricsF fm(f, &referenceDevice());
    auto *m = new Metrics{f, fm, fm.maxWidth()};
    cache.insert(key, m);
    return *m;
}
} // namespace

QFont printFont(double points, bool bold)
{
    QFont f(Fonts::printFamily);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

double lineHeightMm(double points, bool bold)
{
    return metrics(points, bold).fm.height() * pxToMm;
}

double widthMm(const QString &text, double points, bool bold)
{
    return metrics(points, bold).fm.horizontalAdvance(text) * pxToMm;
}

double ascentMm(double points, bool bold)
{
    return metrics(points, bold).fm.ascent() * pxToMm;
}

QRectF inkMm(const QString &text, double points, bool bold)
{
    const QRectF r = metrics(points, bold).fm.tightBoundingRect(text);
    return QRectF(r.x() * pxToMm, r.y() * pxToMm, r.width() * pxToMm, r.height() * pxToMm);
}

bool fits(const QString &text, double boxMm, double points, bool bold)
{
    const Metrics &m = metrics(points, bold);
    const double widthPx = boxMm / pxToMm;
    return text.isEmpty() || surelyFits(text, m, widthPx) || m.fm.horizontalAdvance(text) <= widthPx;
}

double shrunkToFit(const QStringList &lines, double boxMm, double points, bool bold)
{
    if (boxMm <= 0)
        return points;
    double size = points;
    for (const QString &line : lines) {
        if (fits(line, boxMm, size, bold))
            continue;
        // Width grows with the size nearly in proportion; a step or two down settles what
        // rounding in the face's metrics leaves over.
        size = size * boxMm / widthMm(line, size, bold);
        size = std::floor(size * 20) / 20;
        while (size > 1 && !fits(line, boxMm, size, bold))
            size -= 0.05;
    }
    return size;
}

QStringList wrap(const QString &text, double widthMm, double points, bool bold)
{
    QStringList out;
    const Metrics &m = metrics(points, bold);
    const double widthPx = widthMm / pxToMm;
    const QStringList paragraphs = QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QLatin1Char('\n'));
    for (const QString &para : paragraphs) {
        if (para.isEmpty() || surelyFits(para, m, widthPx) || m.fm.horizontalAdvance(para) <= widthPx) {
            out << para;
            continue;
        }
        QTextLayout tl(para, m.font, &referenceDevice());
        QTextOption opt;
        // Only between words: a code or an amount is one word and stays whole on its line.
        opt.setWrapMode(QTextOption::WordWrap);
        tl.setTextOption(opt);
        // A break between two characters that are neither blanks nor Thai falls inside a code or
        // a number ("1,000,000.00", "AB-12/3"): such a word stays whole.
        const auto inWord = [](QChar c) { return !c.isSpace() && !(c.unicode() >= 0x0E00 && c.unicode() <= 0x0E7F); };
        QList<int> starts;
        tl.beginLayout();
        for (QTextLine line = tl.createLine(); line.isValid(); line = tl.createLine()) {
            line.setLineWidth(widthPx);
            const int start = line.textStart();
            if (starts.isEmpty() || !(inWord(para.at(start - 1)) && inWord(para.at(start))))
                starts << start;
        }
        tl.endLayout();
        starts << int(para.size());
        for (int i = 0; i + 1 < starts.size(); ++i) {
            QString part = para.mid(starts.at(i), starts.at(i + 1) - starts.at(i));
            while (part.endsWith(QLatin1Char(' ')))
                part.chop(1);
            out << part;
        }
    }
    return out;
}

} // namespace Report::Text
