#include "report/ReportEngine.h"

#include "core/NumberFormat.h"
#include "report/ReportFormat.h"
#include "report/ReportText.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <cmath>
#include <algorithm>
#include <deque>
#include <limits>

namespace Report {

namespace {

struct Accumulator
{
    double sum = 0;
    int count = 0;
    double min = std::numeric_limits<double>::max();
    double max = std::numeric_limits<double>::lowest();

    void add(const QVariant &v, bool countOnly)
    {
        if (countOnly) {
            ++count;
            return;
        }
        if (v.isNull() || !v.isValid())
            return;
        const double d = v.toDouble();
        sum += d;
        ++count;
        min = std::min(min, d);
        max = std::max(max, d);
    }
    double result(Aggregate a) const
    {
        switch (a) {
        case Aggregate::Sum: return sum;
        case Aggregate::Count: return count;
        case Aggregate::Average: return count ? sum / count : 0;
        case Aggregate::Min: return count ? min : 0;
        case Aggregate::Max: return count ? max : 0;
        }
        return 0;
    }
};

struct Slot
{
    const Item *item;
    int group; // group level of the band holding the item, -1 for none
    Accumulator acc;
};

// A drawn item made for a band before it is placed; page numbers are filled in when the
// page is known, page counts when the whole report is laid out.
struct Built
{
    DrawnItem drawn;
    const Item *pendingSystem = nullptr;
};

QString plainText(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

QString withTemplate(const Item &item, const QString &value)
{
    if (item.text.isEmpty())
        return value;
    if (item.text.contains(QLatin1String("%1")))
        return QString(item.text).replace(QLatin1String("%1"), value);
    return item.text + value;
}

QString valueText(const Item &item, const QVariant &v)
{
    if (item.format)
        return withTemplate(item, item.format(v));
    if (!item.mask.isEmpty() && v.isValid() && !v.isNull()) {
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (ok)
            return withTemplate(item, formatMasked(d, item.mask));
    }
    return withTemplate(item, plainText(v));
}

// The distance between the lines of a text: the box's own height for a box of one line, but
// no closer than the face's marks above and below a line need, nor wider than its line.
double linePitch(double points, bool bold, double boxHeight)
{
    const double em = points * 25.4 / 72;
    return std::min(Text::lineHeightMm(points, bold), std::max(boxHeight, 1.4 * em));
}

// Keeps a text item to its box by its rule: broken into lines (the box grows under them when
// there is more than one), or drawn as much smaller as it takes to fit.
void fitText(DrawnItem &d)
{
    const double width = d.rect.width();
    const double boxHeight = d.rect.height();
    if (d.fit == Fit::Wrap) {
        d.lines = Text::wrap(d.text, width, d.fontSize, d.bold);
        // A word too long for any line (a code, an amount) is drawn smaller, never broken.
        d.fontSize = Text::shrunkToFit(d.lines, width, d.fontSize, d.bold);
        d.lineHeight = linePitch(d.fontSize, d.bold, boxHeight);
        if (d.lines.size() > 1)
            d.rect.setHeight(std::max(boxHeight, d.lineHeight * d.lines.size()));
        return;
    }
    d.lines = d.text.contains(QLatin1Char('\n'))
                  ? QString(d.text).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QLatin1Char('\n'))
                  : QStringList{d.text};
    double size = Text::shrunkToFit(d.lines, width, d.fontSize, d.bold);
    const int n = int(d.lines.size());
    // Lines of a text that may not grow share the box's height.
    if (n > 1 && boxHeight > 0 && linePitch(size, d.bold, 0) * n > boxHeight)
        size = std::min(size, boxHeight / n / 1.4 * 72 / 25.4);
    d.fontSize = size;
    d.lineHeight = n > 1 ? linePitch(size, d.bold, 0) : linePitch(size, d.bold, boxHeight);
}

// Wrapped texts that grew move down every item that starts below their old bottom, across the
// whole band (the rows under them, on both sides, keep together), and frames and lines reaching
// below them stretch; returns the band's height after the move.
double pushDown(QVector<Built> &items, const QVector<QRectF> &original, double bandHeight)
{
    // Growth of each item that ended up taller, by where it ended before.
    QVector<std::pair<double, double>> grown; // original bottom, how far it now ends below it
    QVector<int> order(items.size());
    for (int i = 0; i < order.size(); ++i)
        order[i] = i;
    // Lines and frames last: they stretch by what grew anywhere above their ends.
    const auto isRule = [&items](int i) {
        return items.at(i).drawn.kind == DrawnItem::Kind::Line || items.at(i).drawn.kind == DrawnItem::Kind::Frame;
    };
    std::stable_sort(order.begin(), order.end(), [&original, &isRule](int a, int b) {
        if (isRule(a) != isRule(b))
            return isRule(b);
        return std::min(original.at(a).top(), original.at(a).bottom()) < std::min(original.at(b).top(), original.at(b).bottom());
    });
    const auto shiftAt = [&grown](double y) {
        double shift = 0;
        for (const auto &[bottom, by] : grown)
            if (bottom <= y + 0.01)
                shift = std::max(shift, by);
        return shift;
    };
    for (int i : order) {
        DrawnItem &d = items[i].drawn;
        const QRectF &o = original.at(i);
        if (d.kind == DrawnItem::Kind::Line || d.kind == DrawnItem::Kind::Frame) {
            const double top = o.top() + shiftAt(o.top());
            const double bottom = o.bottom() + shiftAt(o.bottom());
            d.rect.setTop(top);
            d.rect.setBottom(bottom);
            continue;
        }
        const double shift = shiftAt(o.top());
        const double extra = d.rect.height() - o.height();
        d.rect.moveTop(o.top() + shift);
        if (shift > 0 || extra > 0)
            grown.push_back({o.bottom(), shift + extra});
    }
    double height = bandHeight + shiftAt(bandHeight);
    for (const Built &b : items) {
        const QRectF &r = b.drawn.rect;
        height = std::max(height, b.drawn.kind == DrawnItem::Kind::Text ? r.bottom() : std::max(r.top(), r.bottom()));
    }
    return height;
}

class Engine
{
public:
    // next gives the rows one by one, nullptr after the last; each stays where it is until
    // the layout ends.
    Engine(const ReportLayout &l, std::function<const ReportRow *()> next) : L(l), m_nextRow(std::move(next))
    {
        m_body = L.page.printableMm();
        m_footerTop = m_body.bottom() - (L.pageFooter.isUsed() ? L.pageFooter.height : 0);
        collectSlots();
        setUpSheet();
    }

    // Before the first row: the first page's headings, which may show the first printed row.
    void begin()
    {
        m_doc.page = L.page;
        m_doc.title = L.title;
        m_doc.sheet.title = L.title;
        m_pending = nextPrinted();
        m_current = m_pending ? m_pending : &m_empty;
        m_keys.resize(L.groups.size());
        startPage();
    }

    // The next printed row; false when there is none left.
    bool step()
    {
        const ReportRow *row = m_pending;
        if (!row)
            return false;
        const int levels = int(L.groups.size());
        int changed = levels;
        QVector<QVariant> now(levels);
        for (int g = 0; g < levels; ++g) {
            now[g] = L.groups.at(g).key ? L.groups.at(g).key(*row) : QVariant();
            if (changed == levels && (!m_previous || now.at(g) != m_keys.at(g)))
                changed = g;
        }
        if (m_previous && changed < levels)
            closeGroups(changed, m_previous);
        m_current = row;
        for (int g = changed; g < levels; ++g)
            openGroup(g, *row);
        m_keys = now;

        ++m_rowNumber;
        // Page totals take the row once it is known which page it lands on.
        for (Slot &s : m_slots) {
            if (s.item->scope != Scope::Page)
                addToSlot(s, *row);
        }
        placeDetail(*row);
        m_previous = row;
        m_pending = nextPrinted();
        return true;
    }

    // After the last row: the group footers, the summary, the last page's footer, and the page
    // count where the pages say it.
    void finish()
    {
        if (m_previous)
            closeGroups(0, m_previous);
        flushCells();
        if (L.summary.isUsed())
            placeBand(L.summary, BandKind::Summary, *m_current);
        endPage();

        const QString count = QString::number(pageCount());
        for (const auto &[page, index] : m_pageCountItems) {
            DrawnItem &d = m_doc.pages[page - m_pagesGone].items[index];
            d.text = d.text.replace(pageCountMark, count);
            fitText(d);
        }
    }

    const ReportDocument &document() const { return m_doc; }
    ReportDocument takeDocument() { return std::move(m_doc); }

    // Pages laid out so far, those handed out included.
    int pageCount() const { return m_pagesGone + int(m_doc.pages.size()); }
    // Pages handed out and no longer held.
    int pagesGone() const { return m_pagesGone; }
    // Whether a page says the page count, known only at the end.
    bool countsPages() const { return m_countsPages; }
    // Hands out the first count pages held; their numbers stay taken.
    QVector<ReportPage> takePages(int count)
    {
        count = std::min(count, int(m_doc.pages.size()));
        QVector<ReportPage> out;
        out.reserve(count);
        for (int i = 0; i < count; ++i)
            out.push_back(std::move(m_doc.pages[i]));
        m_doc.pages.remove(0, count);
        m_pagesGone += count;
        return out;
    }
    // Rows only go to the sheet when it is asked for: a long report's sheet is as long as it.
    void setKeepSheet(bool keep) { m_keepSheet = keep; }
    // The rows the engine still points to.
    bool holds(const ReportRow *row) const { return row == m_current || row == m_previous || row == m_pending; }
    // From here on no page is laid out: the bands give only the sheet's lines (a workbook or a
    // CSV file has no page, and fitting texts to their boxes is most of a layout's time).
    void sheetOnly() { m_sheetOnly = true; }

private:
    const ReportRow *nextPrinted()
    {
        while (const ReportRow *r = m_nextRow()) {
            if (!L.detail.printIf || L.detail.printIf(*r))
                return r;
        }
        return nullptr;
    }

    void collectSlots()
    {
        auto collect = [this](const Band &b, int group) {
            for (const Item &it : b.items) {
                if (it.kind == Item::Kind::System && it.systemField == SystemField::PageCount)
                    m_countsPages = true;
                if (it.kind == Item::Kind::Computed)
                    m_slots.push_back({&it, group, {}});
            }
        };
        collect(L.titleBand, -1);
        collect(L.pageHeader, -1);
        collect(L.columnHeader, -1);
        for (int g = 0; g < L.groups.size(); ++g) {
            collect(L.groups.at(g).header, g);
            collect(L.groups.at(g).footer, g);
        }
        collect(L.detail, -1);
        collect(L.summary, -1);
        collect(L.pageFooter, -1);
        for (int i = 0; i < m_slots.size(); ++i)
            m_slotOf.insert(m_slots.at(i).item, i);
    }

    static void addToSlot(Slot &s, const ReportRow &row)
    {
        const Item &it = *s.item;
        const bool countOnly = it.aggregate == Aggregate::Count && it.column.isEmpty() && !it.value;
        s.acc.add(countOnly ? QVariant() : (it.value ? it.value(row) : row.value(it.column)), countOnly);
    }

    void resetSlots(Scope scope, int group)
    {
        for (Slot &s : m_slots) {
            if (s.item->scope == scope && (scope != Scope::Group || s.group >= group))
                s.acc = Accumulator();
        }
    }

    void openGroup(int g, const ReportRow &row)
    {
        resetSlots(Scope::Group, g);
        m_openGroups = g;
        if (L.groups.at(g).startNewPage && !m_sheetOnly && m_rowNumber > 0 && m_y > m_contentTop + 1e-6) {
            endPage();
            startPage();
        }
        const Band &b = L.groups.at(g).header;
        if (b.isUsed())
            placeBand(b, BandKind::GroupHeader, row);
        m_openGroups = g + 1;
    }

    void closeGroups(int from, const ReportRow *last)
    {
        m_openGroups = from;
        for (int g = int(L.groups.size()) - 1; g >= from; --g) {
            const Band &b = L.groups.at(g).footer;
            if (b.isUsed())
                placeBand(b, BandKind::GroupFooter, *last);
        }
    }

    QVector<Built> build(const Band &band, BandKind kind, const ReportRow &row, double &height)
    {
        QVector<Built> out;
        out.reserve(band.items.size());
        SheetItems cells;
        QVector<QRectF> original;
        original.reserve(band.items.size());
        bool grew = false;
        height = band.height;
        for (const Item &it : band.items) {
            if (it.condition && !it.condition(row))
                continue;
            Built b;
            DrawnItem &d = b.drawn;
            d.rect = it.rect;
            d.name = it.name;
            d.band = kind;
            d.penWidth = it.penWidth;
            d.penStyle = it.penStyle;
            bool isText = true;
            QVariant raw;
            switch (it.kind) {
            case Item::Kind::Label:
                d.text = it.text;
                raw = it.text;
                break;
            case Item::Kind::Field:
                raw = it.value ? it.value(row) : row.value(it.column);
                d.text = valueText(it, raw);
                break;
            case Item::Kind::Computed: {
                const Slot &s = m_slots.at(m_slotOf.value(&it));
                raw = s.acc.result(it.aggregate);
                d.text = valueText(it, raw);
                break;
            }
            case Item::Kind::System:
                switch (it.systemField) {
                case SystemField::PrintDate:
                    raw = L.printDate;
                    d.text = valueText(it, printDateText(L.printDate));
                    break;
                case SystemField::RowNumber:
                    raw = m_rowNumber;
                    d.text = valueText(it, m_rowNumber);
                    break;
                case SystemField::PageNumber:
                case SystemField::PageCount: b.pendingSystem = &it; break;
                }
                break;
            case Item::Kind::Line: d.kind = DrawnItem::Kind::Line; isText = false; break;
            case Item::Kind::Frame: d.kind = DrawnItem::Kind::Frame; isText = false; break;
            case Item::Kind::Picture:
                d.kind = DrawnItem::Kind::Picture;
                d.image = it.image;
                isText = false;
                break;
            case Item::Kind::Barcode:
                d.kind = DrawnItem::Kind::Barcode;
                d.text = it.column.isEmpty() ? it.text : row.text(it.column);
                isText = false;
                break;
            }
            if (isText) {
                d.kind = DrawnItem::Kind::Text;
                d.align = it.align;
                d.fontSize = it.fontSize > 0 ? it.fontSize : L.fontSize;
                d.bold = it.isBold;
                d.lineHeight = Text::lineHeightMm(d.fontSize, d.bold);
                d.fit = it.fit;
                if (!b.pendingSystem && !m_sheetOnly) {
                    fitText(d);
                    grew = grew || d.rect.height() > it.rect.height() + 1e-9;
                }
            }
            height = std::max(height, isText ? d.rect.bottom() : std::max(d.rect.top(), d.rect.bottom()));
            if (isText && !b.pendingSystem)
                cells.push_back({&it, SheetCell{raw, d.text, it.mask, it.isBold, it.align == Align::Right}});
            original.push_back(it.rect);
            out.push_back(std::move(b));
        }
        if (grew)
            height = pushDown(out, original, band.height);
        addToSheet(kind, cells);
        return out;
    }

    // The detail band's text items, left to right, are the sheet's columns; a header label
    // over a column's middle is its caption.
    void setUpSheet()
    {
        for (const Item &it : L.detail.items) {
            if (it.kind == Item::Kind::Field || it.kind == Item::Kind::Computed
                || (it.kind == Item::Kind::System && it.systemField == SystemField::RowNumber))
                m_columns.push_back(&it);
        }
        // A detail band of two lines (a note under the row) gives the second line's fields
        // columns after the first line's.
        double firstTop = std::numeric_limits<double>::max();
        for (const Item *it : m_columns)
            firstTop = std::min(firstTop, it->rect.top());
        double firstBottom = std::numeric_limits<double>::max();
        for (const Item *it : m_columns)
            if (it->rect.top() <= firstTop + 0.01)
                firstBottom = std::min(firstBottom, it->rect.bottom());
        const auto line = [firstBottom](const Item *it) { return it->rect.top() >= firstBottom - 0.01 ? 1 : 0; };
        std::stable_sort(m_columns.begin(), m_columns.end(), [&line](const Item *a, const Item *b) {
            if (line(a) != line(b))
                return line(a) < line(b);
            return a->rect.left() < b->rect.left() - 0.01
                   || (std::abs(a->rect.left() - b->rect.left()) <= 0.01 && a->rect.top() < b->rect.top());
        });
        QStringList captions(m_columns.size());
        for (const Band *band : {&L.titleBand, &L.pageHeader, &L.columnHeader}) {
            for (const Item &it : band->items) {
                const int c = it.kind == Item::Kind::Label ? captionColumn(it) : -1;
                if (c < 0)
                    continue;
                m_captionItems.insert(&it);
                const QString text = it.text.simplified();
                captions[c] = captions.at(c).isEmpty() ? text : captions.at(c) + QLatin1Char(' ') + text;
            }
        }
        m_doc.sheet.captions = captions;
    }

    // The column whose middle lies under a label about as wide as the column; -1 for none.
    int captionColumn(const Item &label) const
    {
        if (label.name == QLatin1String("title"))
            return -1;
        // The narrowest, where a column runs under others (a note across the row).
        const double middle = label.rect.center().x();
        int best = -1;
        for (int c = 0; c < m_columns.size(); ++c) {
            const QRectF r = m_columns.at(c)->rect;
            if (middle >= r.left() - 1 && middle <= r.right() + 1 && label.rect.width() <= 1.5 * r.width() + 5
                && (best < 0 || r.width() < m_columns.at(best)->rect.width()))
                best = c;
        }
        return best;
    }

    // The column an item of another band stands in: the one its text starts in (left-aligned),
    // ends in (right-aligned) or is centred in; else the last that begins left of that point.
    int columnAt(const Item &item) const
    {
        const QRectF &rect = item.rect;
        const double at = item.align == Align::Left    ? rect.left() + 0.5
                          : item.align == Align::Right ? rect.right() - 0.5
                                                       : rect.center().x();
        int inside = -1;
        int before = 0;
        for (int c = 0; c < m_columns.size(); ++c) {
            const QRectF r = m_columns.at(c)->rect;
            if (at >= r.left() && at < r.right() && (inside < 0 || r.width() < m_columns.at(inside)->rect.width()))
                inside = c;
            if (r.left() <= at && r.left() >= m_columns.at(before)->rect.left())
                before = c;
        }
        return inside >= 0 ? inside : before;
    }

    // The mask a number printed as text was formatted with: its separators and decimals.
    static QString shownMask(const QString &shown)
    {
        const int point = int(shown.indexOf(QLatin1Char('.')));
        QString m = shown.contains(QLatin1Char(',')) ? QStringLiteral("#,##0") : QStringLiteral("0");
        if (point >= 0)
            m += QLatin1Char('.') + QString(int(shown.size()) - point - 1, QLatin1Char('0'));
        return m;
    }

    using SheetItems = QVector<std::pair<const Item *, SheetCell>>;

    void addToSheet(BandKind kind, const SheetItems &cells)
    {
        if (cells.isEmpty())
            return;
        Sheet &sheet = m_doc.sheet;
        if (kind == BandKind::PageHeader || kind == BandKind::Title) {
            // The first page's headings: the title, and what else it says (the criteria).
            if (pageCount() != 1)
                return;
            for (const auto &[item, cell] : cells) {
                if (item->name == QLatin1String("title"))
                    sheet.title = cell.text.simplified();
                else if (!m_captionItems.contains(item) && item->kind != Item::Kind::System
                         && !cell.text.trimmed().isEmpty())
                    sheet.criteria << cell.text.simplified();
            }
            return;
        }
        if (!m_keepSheet || m_repeating || kind == BandKind::ColumnHeader || kind == BandKind::PageFooter
            || m_columns.isEmpty())
            return;
        SheetLine line(m_columns.size());
        bool any = false;
        for (const auto &[item, cell] : cells) {
            if (cell.isEmpty() || (item->kind == Item::Kind::Label && cell.text.trimmed().isEmpty()))
                continue;
            const int at = kind == BandKind::Detail ? int(m_columns.indexOf(item)) : columnAt(*item);
            if (at < 0)
                continue; // a fixed mark in the detail band
            SheetCell &target = line[at];
            if (target.isEmpty()) {
                target = cell;
                // A total worked out before the layout and printed as a fixed text stays a number.
                if (item->kind == Item::Kind::Label && kind != BandKind::Detail && !item->text.contains(QLatin1Char('/'))) {
                    bool ok = false;
                    const double n = parseNumber(item->text, &ok);
                    if (ok && (item->text.contains(QLatin1Char(',')) || item->text.contains(QLatin1Char('.')))) {
                        target.value = n;
                        target.mask = shownMask(item->text.trimmed());
                    }
                }
            } else {
                target.text += QLatin1Char(' ') + cell.text;
                target.value = target.text;
                target.mask.clear();
            }
            any = true;
        }
        if (any)
            sheet.lines.push_back(std::move(line));
    }

    void put(QVector<Built> &items, double x, double y)
    {
        if (m_sheetOnly)
            return;
        ReportPage &page = m_doc.pages.last();
        const int pageIndex = pageCount() - 1;
        for (Built &b : items) {
            DrawnItem &d = b.drawn;
            d.rect.translate(x, y);
            if (b.pendingSystem) {
                if (b.pendingSystem->systemField == SystemField::PageNumber) {
                    d.text = valueText(*b.pendingSystem, pageIndex + 1);
                } else {
                    d.text = valueText(*b.pendingSystem, QString(pageCountMark));
                    m_pageCountItems.push_back({pageIndex, int(page.items.size())});
                }
                fitText(d);
            }
            page.items.push_back(std::move(d));
        }
    }

    // Room for a band of height h below the cursor; a new page when there is none, unless the
    // page holds nothing but its headers yet (a band taller than a page prints clipped).
    void ensureRoom(double h)
    {
        if (m_sheetOnly)
            return;
        if (m_y + h > m_footerTop + 1e-6 && m_y > m_contentTop + 1e-6) {
            endPage();
            startPage();
        }
    }

    void placeBand(const Band &band, BandKind kind, const ReportRow &row)
    {
        if (band.printIf && !band.printIf(row))
            return;
        flushCells();
        double h = 0;
        QVector<Built> items = build(band, kind, row, h);
        if (kind != BandKind::PageHeader && kind != BandKind::ColumnHeader && kind != BandKind::Title)
            ensureRoom(h);
        put(items, m_body.left(), m_y);
        m_y += h;
    }

    void placeDetail(const ReportRow &row)
    {
        const Band &band = L.detail;
        double h = 0;
        QVector<Built> items = build(band, BandKind::Detail, row, h);
        const int columns = std::max(1, band.columns);
        const double cellWidth = band.columnWidth > 0 ? band.columnWidth : m_body.width() / columns;
        if (m_cell == 0) {
            ensureRoom(h);
            m_cellRowHeight = 0;
        }
        for (Slot &s : m_slots) {
            if (s.item->scope == Scope::Page)
                addToSlot(s, row);
        }
        put(items, m_body.left() + m_cell * cellWidth, m_y);
        m_cellRowHeight = std::max(m_cellRowHeight, h);
        if (++m_cell >= columns)
            flushCells();
    }

    void flushCells()
    {
        if (m_cell > 0) {
            m_y += m_cellRowHeight;
            m_cell = 0;
            m_cellRowHeight = 0;
        }
    }

    void startPage()
    {
        // Room for as many items as the page before held: growing a page's list one item at a
        // time moved every item already on it again and again.
        const qsizetype expected = m_doc.pages.isEmpty() ? m_lastPageItems : m_doc.pages.constLast().items.size();
        m_doc.pages.push_back(ReportPage());
        m_doc.pages.last().items.reserve(expected);
        m_y = m_body.top();
        if (L.pageHeader.isUsed())
            placeBand(L.pageHeader, BandKind::PageHeader, *m_current);
        if (pageCount() == 1 && L.titleBand.isUsed())
            placeBand(L.titleBand, BandKind::Title, *m_current);
        if (L.columnHeader.isUsed())
            placeBand(L.columnHeader, BandKind::ColumnHeader, *m_current);
        m_contentTop = m_y;
        for (int g = 0; g < m_openGroups; ++g) {
            const Group &group = L.groups.at(g);
            if (group.repeatHeader && group.header.isUsed()) {
                m_repeating = true;
                placeBand(group.header, BandKind::GroupHeader, *m_current);
                m_repeating = false;
            }
        }
        m_contentTop = m_y;
    }

    void endPage()
    {
        flushCells();
        if (L.pageFooter.isUsed() && (!L.pageFooter.printIf || L.pageFooter.printIf(*m_current))) {
            double h = 0;
            QVector<Built> items = build(L.pageFooter, BandKind::PageFooter, *m_current, h);
            put(items, m_body.left(), m_footerTop);
        }
        m_lastPageItems = m_doc.pages.constLast().items.size();
        resetSlots(Scope::Page, -1);
    }

    const ReportLayout &L;
    std::function<const ReportRow *()> m_nextRow;
    ReportDocument m_doc;
    QRectF m_body;
    double m_footerTop = 0;
    double m_y = 0;
    double m_contentTop = 0;
    int m_rowNumber = 0;
    int m_cell = 0;
    int m_openGroups = 0; // groups whose header has printed and whose footer has not
    double m_cellRowHeight = 0;
    const ReportRow *m_current = nullptr;
    ReportRow m_empty;
    QVector<Slot> m_slots;
    QHash<const Item *, int> m_slotOf;
    QVector<std::pair<int, int>> m_pageCountItems;
    QVector<const Item *> m_columns;
    QSet<const Item *> m_captionItems;
    bool m_repeating = false; // a group heading again on a page it runs onto
    bool m_sheetOnly = false;
    const ReportRow *m_pending = nullptr; // the next printed row, read ahead
    QVector<QVariant> m_keys;
    const ReportRow *m_previous = nullptr;
    int m_pagesGone = 0;
    qsizetype m_lastPageItems = 0;
    bool m_countsPages = false;
    bool m_keepSheet = true;
};

} // namespace

ReportDocument layout(const ReportLayout &l, const ReportRows &rows)
{
    qsizetype next = 0;
    Engine e(l, [&rows, &next]() { return next < rows.size() ? &rows.at(next++) : nullptr; });
    e.begin();
    while (e.step()) {
    }
    e.finish();
    return e.takeDocument();
}

// The layout and rows live here, at addresses that do not move: the engine keeps pointers
// into both. Rows from a feed are read as the layout needs them, and ahead of it.
struct Layouter::State
{
    State(ReportLayout l, std::unique_ptr<RowFeed> f)
        : layout(std::move(l)), feed(std::move(f)), engine(layout, [this] { return nextRow(); })
    {
    }

    const ReportRow *nextRow()
    {
        // Written page by page, rows the engine has done with go at once.
        while (streaming && next > 0 && !engine.holds(&rows.front())) {
            rows.pop_front();
            --next;
            ++gone;
        }
        while (next >= rows.size()) {
            if (!feed)
                return nullptr;
            readMore(readChunk);
        }
        return &rows[next++];
    }

    void readMore(int count)
    {
        ReportRows chunk;
        const bool more = feed->read(chunk, count);
        for (ReportRow &r : chunk)
            rows.push_back(std::move(r));
        if (!more)
            feed.reset(); // the statement is finished: the database is free of it
    }

    static constexpr int readChunk = 256;
    ReportLayout layout;
    std::unique_ptr<RowFeed> feed;
    std::deque<ReportRow> rows;
    std::size_t next = 0;
    std::size_t gone = 0; // rows let go from the front
    bool streaming = false;
    Engine engine;
};

namespace {
// The rows given at once, as a feed.
class GivenRows : public RowFeed
{
public:
    explicit GivenRows(ReportRows rows) : m_rows(std::move(rows)) {}
    bool read(ReportRows &into, int) override
    {
        into = std::move(m_rows);
        return false;
    }

private:
    ReportRows m_rows;
};
} // namespace

Layouter::Layouter(ReportLayout l, ReportRows rows) : Layouter(std::move(l), std::make_unique<GivenRows>(std::move(rows)))
{
}

Layouter::Layouter(ReportLayout l, std::unique_ptr<RowFeed> feed)
    : m_state(std::make_unique<State>(std::move(l), std::move(feed)))
{
    m_state->engine.begin();
}

Layouter::~Layouter() = default;

bool Layouter::advance(int budgetMs, int minPages)
{
    if (m_finished)
        return true;
    QElapsedTimer clock;
    clock.start();
    State &s = *m_state;
    // Reading runs ahead of the layout, so that the statement is done with well before the
    // last page (when pages are written as they come, only a chunk ahead: memory stays bounded).
    while (s.feed && !s.streaming && clock.elapsed() < budgetMs / 2)
        s.readMore(State::readChunk);
    Engine &e = s.engine;
    const int target = pagesDone() + minPages;
    // The clock is read every few rows: a row takes microseconds.
    int sinceCheck = 0;
    while (true) {
        if (!e.step()) {
            e.finish();
            m_finished = true;
            return true;
        }
        if (++sinceCheck >= 8) {
            sinceCheck = 0;
            if (clock.elapsed() >= budgetMs && pagesDone() >= target)
                return false;
        }
    }
}

void Layouter::readAll()
{
    while (m_state->feed)
        m_state->readMore(State::readChunk);
}

void Layouter::sheetOnly()
{
    m_state->engine.sheetOnly();
}

void Layouter::finish()
{
    while (!advance(1000)) {
    }
}

int Layouter::pagesDone() const
{
    const int n = m_state->engine.pageCount();
    return m_finished ? n : std::max(0, n - 1);
}

int Layouter::rowsDone() const { return int(m_state->gone + m_state->next); }

int Layouter::rowsRead() const { return int(m_state->gone + m_state->rows.size()); }

void Layouter::setStreaming(bool keepSheet)
{
    m_state->streaming = true;
    m_state->engine.setKeepSheet(keepSheet);
}

QVector<ReportPage> Layouter::takePages()
{
    Engine &e = m_state->engine;
    // A page that says the page count waits for the last page.
    if (e.countsPages() && !m_finished)
        return {};
    return e.takePages(pagesDone() - e.pagesGone());
}

int Layouter::pagesGone() const { return m_state->engine.pagesGone(); }

bool Layouter::allRead() const { return !m_state->feed; }

const ReportDocument &Layouter::document() const { return m_state->engine.document(); }

ReportDocument Layouter::take()
{
    finish();
    return m_state->engine.takeDocument();
}

} // namespace Report
