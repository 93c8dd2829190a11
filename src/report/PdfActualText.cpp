#include "report/PdfText.h"

#include <QHash>
#include <QIODevice>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QVector>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <functional>

#include <cctype>
#include <cstring>

#include <zlib.h>

// Qt's PDF writer puts every glyph of a text item in its own "x y Td <gggg> Tj" line between BT and
// ET, the glyph being a code of an Identity-H font whose ToUnicode map gives its text. Readers
// rebuild the text from the glyphs' places, and Thai glyphs are not placed in typed order: a tone
// mark over an upper vowel sits higher and reads as a line of its own or after the next
// consonant ("ครั้ง" reads "ครัง้"), a tone mark over a lower vowel comes before the vowel, and
// shaping draws ำ as nikhahit and sara aa, the nikhahit before the marks above the consonant.
// So each text the page draws is wrapped in marked content whose ActualText is the text as typed,
// which readers copy and search instead of the glyphs' own text. Marked content draws nothing:
// the page looks the same. Glyphs that cannot be matched to a drawn text keep the narrower mark
// around each ำ.

namespace PdfText {

namespace {

constexpr char16_t nikhahit = 0x0E4D;
constexpr char16_t saraAa = 0x0E32;
constexpr char16_t saraAm = 0x0E33;

// The marks that shaping lets the nikhahit of ำ move before.
bool isAboveMark(char16_t c)
{
    return c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E37) || (c >= 0x0E47 && c <= 0x0E4E && c != nikhahit)
           || c == 0x0E3B;
}

char16_t thaiOf(char16_t c)
{
    const QChar thai = thaiOfPresentationForm(c);
    return thai.isNull() ? c : thai.unicode();
}

QByteArray inflate(const QByteArray &in, bool *ok)
{
    *ok = false;
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return QByteArray();
    QByteArray out;
    out.resize(qMax<qsizetype>(in.size() * 4, 4096));
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.constData()));
    z.avail_in = uInt(in.size());
    int rc = Z_OK;
    while (rc == Z_OK) {
        if (z.total_out == uLong(out.size()))
            out.resize(out.size() * 2);
        z.next_out = reinterpret_cast<Bytef *>(out.data() + z.total_out);
        z.avail_out = uInt(out.size() - qsizetype(z.total_out));
        rc = ::inflate(&z, Z_NO_FLUSH);
        if (rc == Z_BUF_ERROR && z.avail_out == 0)
            rc = Z_OK;
    }
    out.resize(qsizetype(z.total_out));
    inflateEnd(&z);
    *ok = rc == Z_STREAM_END;
    return out;
}

QByteArray deflate(const QByteArray &in)
{
    uLongf size = compressBound(uLong(in.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef *>(out.data()), &size, reinterpret_cast<const Bytef *>(in.constData()),
                  uLong(in.size()), Z_DEFAULT_COMPRESSION)
        != Z_OK)
        return QByteArray();
    out.resize(qsizetype(size));
    return out;
}

bool isSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

// One object of the file: where it starts, its dictionary text and, for a stream, its data.
struct Object
{
    int start = -1;       // offset of "N G obj"
    int dictEnd = -1;     // end of the text before "stream" or "endobj"
    int dataStart = -1;   // stream data, -1 without a stream
    int dataLength = 0;
};

// The file as Qt writes it: objects, one cross-reference table of consecutive numbers, a trailer.
class PdfFile
{
public:
    explicit PdfFile(const QByteArray &pdf) : m_pdf(pdf) {}

    bool read()
    {
        const int sx = m_pdf.lastIndexOf("startxref");
        if (sx < 0)
            return false;
        bool ok = false;
        m_xref = m_pdf.mid(sx + 9, 24).trimmed().split('\n').value(0).trimmed().toInt(&ok);
        if (!ok || !m_pdf.mid(m_xref).startsWith("xref"))
            return false;
        int at = m_xref + 4;
        const QList<QByteArray> head = nextLine(at).simplified().split(' ');
        if (head.size() != 2 || head.at(0) != "0")
            return false;
        const int count = head.at(1).toInt(&ok);
        if (!ok || count <= 0)
            return false;
        m_offsets.resize(count);
        for (int i = 0; i < count; ++i) {
            const QByteArray entry = m_pdf.mid(at, 20);
            at += 20;
            if (entry.size() < 18)
                return false;
            m_offsets[i] = entry.at(17) == 'n' ? entry.left(10).toInt() : -1;
        }
        m_trailer = m_pdf.indexOf("trailer", at);
        if (m_trailer < 0 || m_trailer > sx || !m_pdf.mid(at, m_trailer - at).trimmed().isEmpty())
            return false; // one table of consecutive numbers only
        m_trailerText = m_pdf.mid(m_trailer, sx - m_trailer);
        // A file updated in increments has more than this one table: not ours to rewrite.
        if (m_trailerText.contains("/Prev") || m_trailerText.contains("/XRefStm"))
            return false;
        for (int off : m_offsets)
            if (off >= m_xref)
                return false;
        return true;
    }

    int count() const { return int(m_offsets.size()); }

    Object object(int number) const
    {
        Object o;
        if (number <= 0 || number >= count() || m_offsets.at(number) < 0)
            return o;
        const int start = m_offsets.at(number);
        const int obj = m_pdf.indexOf("obj", start);
        if (obj < 0 || obj - start > 24)
            return o;
        const int endObj = m_pdf.indexOf("endobj", obj);
        int stream = m_pdf.indexOf("stream", obj);
        while (stream >= 0 && stream < endObj && !(isSpace(m_pdf.at(stream - 1)) || m_pdf.at(stream - 1) == '>'))
            stream = m_pdf.indexOf("stream", stream + 6);
        o.start = start;
        if (stream >= 0 && (endObj < 0 || stream < endObj)) {
            o.dictEnd = stream;
            int data = stream + 6;
            if (m_pdf.at(data) == '\r')
                ++data;
            if (m_pdf.at(data) == '\n')
                ++data;
            o.dataStart = data;
            bool ok = false;
            const QByteArray dict = m_pdf.mid(obj + 3, stream - obj - 3);
            const int ref = refOf(dict, "/Length");
            o.dataLength = ref > 0 ? integer(ref, &ok) : directInteger(dict, "/Length", &ok);
            if (!ok || o.dataLength < 0 || data + o.dataLength > m_pdf.size())
                return Object();
        } else {
            o.dictEnd = endObj;
        }
        if (o.dictEnd < 0)
            return Object();
        return o;
    }

    QByteArray dict(int number) const
    {
        const Object o = object(number);
        if (o.start < 0)
            return QByteArray();
        const int obj = m_pdf.indexOf("obj", o.start) + 3;
        return m_pdf.mid(obj, o.dictEnd - obj);
    }

    // A stream's data, inflated when it is compressed; empty when it cannot be read.
    QByteArray streamData(int number, bool *ok) const
    {
        *ok = false;
        const Object o = object(number);
        if (o.dataStart < 0)
            return QByteArray();
        const QByteArray raw = m_pdf.mid(o.dataStart, o.dataLength);
        const QByteArray d = dict(number);
        if (!d.contains("/Filter")) {
            *ok = true;
            return raw;
        }
        // Qt compresses with Flate alone, without parameters; any other filter is left alone.
        const QByteArray filter = d.mid(d.indexOf("/Filter") + 7).trimmed();
        if (!filter.startsWith("/FlateDecode") || d.contains("/DecodeParms"))
            return QByteArray();
        return inflate(raw, ok);
    }

    int integer(int number, bool *ok) const
    {
        const Object o = object(number);
        *ok = false;
        if (o.start < 0 || o.dataStart >= 0)
            return 0;
        return dict(number).trimmed().toInt(ok);
    }

    // The object a key refers to ("/Key N G R"); -1 when the key is missing or holds a value.
    static int refOf(const QByteArray &dict, const char *key)
    {
        const QList<int> n = numbersAfter(dict, key);
        return n.size() == 3 ? n.at(0) : -1;
    }

    // The number a key holds directly ("/Key N").
    static int directInteger(const QByteArray &dict, const char *key, bool *ok)
    {
        const QList<int> n = numbersAfter(dict, key);
        *ok = n.size() == 1;
        return *ok ? n.at(0) : 0;
    }

    // The file again with some objects' text replaced, its cross-reference table rebuilt.
    QByteArray rewritten(const QHash<int, QByteArray> &replaced) const
    {
        QMap<int, int> byOffset; // offset -> number
        for (int i = 0; i < count(); ++i)
            if (m_offsets.at(i) >= 0)
                byOffset.insert(m_offsets.at(i), i);
        QByteArray out;
        out.reserve(m_pdf.size() + 1024 * replaced.size());
        out += m_pdf.left(byOffset.isEmpty() ? m_xref : byOffset.firstKey());
        QVector<int> newOffsets(count(), -1);
        for (auto it = byOffset.constBegin(); it != byOffset.constEnd(); ++it) {
            const auto next = std::next(it);
            const int end = next == byOffset.constEnd() ? m_xref : next.key();
            newOffsets[it.value()] = int(out.size());
            const auto r = replaced.constFind(it.value());
            if (r != replaced.constEnd())
                out += r.value();
            else
                out += m_pdf.mid(it.key(), end - it.key());
        }
        const int xref = int(out.size());
        out += "xref\n0 " + QByteArray::number(count()) + "\n";
        for (int i = 0; i < count(); ++i)
            out += newOffsets.at(i) >= 0
                       ? QByteArray::number(newOffsets.at(i)).rightJustified(10, '0') + " 00000 n \n"
                       : QByteArray(i == 0 ? "0000000000 65535 f \n" : "0000000000 00000 f \n");
        out += m_trailerText;
        out += "startxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
        return out;
    }

    const QByteArray &bytes() const { return m_pdf; }

private:
    // The value after a key: one number, or three for a reference (the R counted as the third).
    static QList<int> numbersAfter(const QByteArray &dict, const char *key)
    {
        const QByteArray k(key);
        int at = 0;
        while ((at = dict.indexOf(k, at)) >= 0) {
            at += k.size();
            if (at < dict.size() && (isalnum(uchar(dict.at(at))) || dict.at(at) == '_'))
                continue; // a longer name
            QList<int> n;
            for (int i = 0; i < 3; ++i) {
                while (at < dict.size() && isSpace(dict.at(at)))
                    ++at;
                int end = at;
                while (end < dict.size() && isdigit(uchar(dict.at(end))))
                    ++end;
                if (i == 2 && end == at && at < dict.size() && dict.at(at) == 'R' && n.size() == 2)
                    return {n.at(0), n.at(1), 0};
                if (end == at)
                    break;
                n << dict.mid(at, end - at).toInt();
                at = end;
            }
            return n.size() == 1 ? n : QList<int>();
        }
        return {};
    }

    QByteArray nextLine(int &at) const
    {
        while (at < m_pdf.size() && isSpace(m_pdf.at(at)))
            ++at;
        int end = at;
        while (end < m_pdf.size() && m_pdf.at(end) != '\n' && m_pdf.at(end) != '\r')
            ++end;
        const QByteArray line = m_pdf.mid(at, end - at);
        at = end;
        while (at < m_pdf.size() && isSpace(m_pdf.at(at)))
            ++at;
        return line;
    }

    const QByteArray &m_pdf;
    QVector<int> m_offsets;
    int m_xref = -1;
    int m_trailer = -1;
    QByteArray m_trailerText;
};

// What the glyph codes of one font draw, as far as ำ is concerned.
struct FontMarks
{
    QSet<quint16> nikhahit, saraAa;
    QHash<quint16, char16_t> above;
    QHash<quint16, QString> text; // every glyph's text, private-use forms as their Thai character,
                                  // in compatibility decomposition
    bool relevant() const { return !nikhahit.isEmpty() && !saraAa.isEmpty(); }
};

QVector<QByteArray> tokens(const QByteArray &s)
{
    // Hex strings and brackets of a CMap section; everything else is skipped.
    QVector<QByteArray> out;
    for (int i = 0; i < s.size(); ++i) {
        const char c = s.at(i);
        if (c == '[' || c == ']') {
            out << QByteArray(1, c);
        } else if (c == '<') {
            const int close = s.indexOf('>', i);
            if (close < 0)
                break;
            out << s.mid(i + 1, close - i - 1);
            i = close;
        }
    }
    return out;
}

void note(FontMarks &f, quint16 code, const QByteArray &hex)
{
    if (hex.size() % 4 == 0) {
        QString text;
        for (int i = 0; i + 4 <= hex.size(); i += 4)
            text += QChar(thaiOf(char16_t(hex.mid(i, 4).toUInt(nullptr, 16))));
        f.text.insert(code, text.normalized(QString::NormalizationForm_KD));
    }
    // A glyph whose text is one UTF-16 unit.
    if (hex.size() != 4)
        return;
    bool ok = false;
    const char16_t c = thaiOf(char16_t(hex.toUInt(&ok, 16)));
    if (!ok)
        return;
    if (c == nikhahit)
        f.nikhahit.insert(code);
    else if (c == saraAa)
        f.saraAa.insert(code);
    else if (isAboveMark(c))
        f.above.insert(code, c);
}

FontMarks marksOf(const QByteArray &cmap)
{
    FontMarks f;
    for (const bool ranges : {true, false}) {
        const QByteArray begin = ranges ? QByteArray("beginbfrange") : QByteArray("beginbfchar");
        const QByteArray finish = ranges ? QByteArray("endbfrange") : QByteArray("endbfchar");
        int at = 0;
        while ((at = cmap.indexOf(begin, at)) >= 0) {
            const int end = cmap.indexOf(finish, at);
            if (end < 0)
                break;
            const QVector<QByteArray> t = tokens(cmap.mid(at + begin.size(), end - at - begin.size()));
            at = end;
            for (int i = 0; i < t.size();) {
                if (!ranges) {
                    if (i + 1 < t.size())
                        note(f, quint16(t.at(i).toUInt(nullptr, 16)), t.at(i + 1));
                    i += 2;
                    continue;
                }
                if (i + 2 >= t.size())
                    break;
                const uint first = t.at(i).toUInt(nullptr, 16), last = t.at(i + 1).toUInt(nullptr, 16);
                if (t.at(i + 2) == "[") {
                    int k = i + 3;
                    for (uint code = first; k < t.size() && t.at(k) != "]"; ++k, ++code)
                        note(f, quint16(code), t.at(k));
                    i = k + 1;
                } else {
                    bool ok = false;
                    const uint dest = t.at(i + 2).toUInt(&ok, 16);
                    if (ok && t.at(i + 2).size() == 4)
                        for (uint code = first; code <= last && code - first < 0x10000; ++code)
                            note(f, quint16(code), QByteArray::number(dest + (code - first), 16).rightJustified(4, '0'));
                    i += 3;
                }
            }
        }
    }
    return f;
}

// A glyph line as Qt writes it: "x y Td <gggg> Tj"; the code, or -1 for any other line.
int glyphOf(const char *line, int size)
{
    constexpr int tailSize = 13; // " Td <gggg> Tj"
    if (size < tailSize + 3)
        return -1;
    const char *t = line + size - tailSize;
    if (memcmp(t, " Td <", 5) != 0 || memcmp(t + 9, "> Tj", 4) != 0)
        return -1;
    int code = 0;
    for (int i = 5; i < 9; ++i) {
        const char c = t[i];
        const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (d < 0)
            return -1;
        code = code * 16 + d;
    }
    return code;
}

QByteArray actualText(const QString &text)
{
    QByteArray hex = "<FEFF";
    for (const QChar c : text)
        hex += QByteArray::number(c.unicode(), 16).toUpper().rightJustified(4, '0');
    return "/Span << /ActualText " + hex + "> >> BDC\n";
}

// The characters some text stands for, blanks left out, in compatibility decomposition (ำ as
// the nikhahit and sara aa that shaping draws it with, a ligature "ﬁ" as "fi"): what a drawn text
// and the glyphs of its text items have in common whatever their order.
using Chars = QHash<char16_t, int>;

// text: already decomposed.
void addChars(Chars &chars, const QString &text)
{
    for (const QChar c : text) {
        if (c.isSpace() || c.category() == QChar::Other_Format)
            continue;
        ++chars[c.unicode()];
    }
}

bool within(const Chars &part, const Chars &whole)
{
    for (auto it = part.constBegin(); it != part.constEnd(); ++it)
        if (whole.value(it.key()) < it.value())
            return false;
    return true;
}

void subtract(Chars &from, const Chars &part)
{
    for (auto it = part.constBegin(); it != part.constEnd(); ++it)
        if ((from[it.key()] -= it.value()) == 0)
            from.remove(it.key());
}

// One text object (BT ... ET) of a content stream.
struct Block
{
    int first, last;      // its BT and ET lines
    Chars chars;          // what its glyphs stand for
    bool known = true;    // every glyph's font has a text map
};

// The drawn texts matched to the text objects that draw them, in order: each text is drawn by one
// or more consecutive objects (one per run of one font) whose glyphs stand for its characters.
// Objects drawn by something else (a barcode's digits, blanks) are passed over; a text whose
// glyphs cannot be found is left unmarked. Gives, per matched text, its first and last object.
QVector<std::pair<int, int>> matchTexts(const QVector<Block> &blocks, const QStringList &texts,
                                        QVector<int> *matchedText)
{
    QVector<std::pair<int, int>> spans;
    int next = 0;
    for (int t = 0; t < texts.size(); ++t) {
        Chars left;
        addChars(left, texts.at(t).normalized(QString::NormalizationForm_KD));
        if (left.isEmpty())
            continue;
        int start = -1, k = next;
        while (k < blocks.size() && !left.isEmpty()) {
            const Block &b = blocks.at(k);
            if (b.known && b.chars.isEmpty()) {
                ++k;
                continue;
            }
            if (b.known && within(b.chars, left)) {
                if (start < 0)
                    start = k;
                subtract(left, b.chars);
                ++k;
                continue;
            }
            if (start >= 0)
                break;
            ++k;
        }
        if (!left.isEmpty())
            continue; // not found: the next text is looked for from the same place
        spans.push_back({start, k - 1});
        matchedText->push_back(t);
        next = k;
    }
    return spans;
}

// The page's content with every drawn text marked with the text as typed (texts: what the page
// draws, in the order it draws them), and every ำ outside them; empty when nothing is marked.
QByteArray markContent(const QByteArray &content, const QHash<QByteArray, const FontMarks *> &fonts,
                       const QStringList &texts)
{
    // The content's lines, as offsets: scanned once, copied only where a mark goes in.
    struct Line
    {
        int start, size;
    };
    QVector<Line> lines;
    lines.reserve(content.size() / 16);
    const char *d = content.constData();
    for (int at = 0; at <= content.size();) {
        const char *nl = static_cast<const char *>(memchr(d + at, '\n', size_t(content.size() - at)));
        const int end = nl ? int(nl - d) : int(content.size());
        lines.push_back({at, end - at});
        at = end + 1;
    }
    const auto glyph = [&](int i) { return glyphOf(d + lines.at(i).start, lines.at(i).size); };
    const auto is = [&](int i, const char *word) {
        const int n = int(strlen(word));
        return lines.at(i).size == n && memcmp(d + lines.at(i).start, word, size_t(n)) == 0;
    };
    const auto fontOf = [&](int i, const FontMarks *current) {
        const char *line = d + lines.at(i).start;
        const int size = lines.at(i).size;
        if (size > 4 && line[0] == '/') {
            const QByteArrayView view(line, size);
            if (view.endsWith(" Tf") || view.contains(" Tf ")) {
                const int space = int(view.indexOf(' '));
                return fonts.value(QByteArray(line, space));
            }
        }
        return current;
    };

    // A file that went through here before is left as it is.
    if (content.contains("/ActualText"))
        return QByteArray();

    // Where marks go in: at an offset, this text.
    QVector<std::pair<int, QByteArray>> inserts;
    QVector<bool> covered(lines.size(), false);

    if (!texts.isEmpty()) {
        QVector<Block> blocks;
        const FontMarks *font = nullptr;
        for (int i = 0; i < lines.size(); ++i) {
            if (!is(i, "BT"))
                continue;
            Block b{i, -1, {}, true};
            for (++i; i < lines.size() && !is(i, "ET"); ++i) {
                font = fontOf(i, font);
                const int g = glyph(i);
                if (g < 0)
                    continue;
                if (!font) {
                    b.known = false;
                    continue;
                }
                addChars(b.chars, font->text.value(quint16(g)));
            }
            if (i >= lines.size())
                break;
            b.last = i;
            blocks.push_back(b);
        }
        QVector<int> matched;
        const QVector<std::pair<int, int>> spans = matchTexts(blocks, texts, &matched);
        for (int s = 0; s < spans.size(); ++s) {
            const int from = blocks.at(spans.at(s).first).first, to = blocks.at(spans.at(s).second).last;
            inserts.push_back({lines.at(from).start, actualText(texts.at(matched.at(s)))});
            inserts.push_back({lines.at(to).start + lines.at(to).size, QByteArrayLiteral("\nEMC")});
            for (int i = from; i <= to; ++i)
                covered[i] = true;
        }
    }

    const FontMarks *font = nullptr;
    for (int i = 0; i < lines.size(); ++i) {
        font = fontOf(i, font);
        if (!font || covered.at(i))
            continue;
        const int g = glyph(i);
        if (g < 0 || !font->nikhahit.contains(quint16(g)))
            continue;
        QString marks;
        int j = i + 1, code = -1;
        while (j < lines.size() && (code = glyph(j)) >= 0 && font->above.contains(quint16(code))) {
            marks += QChar(font->above.value(quint16(code)));
            ++j;
        }
        if (j >= lines.size() || code < 0 || !font->saraAa.contains(quint16(code)))
            continue;
        inserts.push_back({lines.at(i).start, actualText(marks + QChar(saraAm))});
        inserts.push_back({lines.at(j).start + lines.at(j).size, QByteArrayLiteral("\nEMC")});
        i = j;
    }
    if (inserts.isEmpty())
        return QByteArray();
    std::stable_sort(inserts.begin(), inserts.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QByteArray out;
    out.reserve(content.size() + content.size() / 4);
    int copied = 0;
    for (const auto &ins : inserts) {
        out.append(d + copied, ins.first - copied);
        out += ins.second;
        copied = ins.first;
    }
    out.append(d + copied, content.size() - copied);
    return out;
}

QHash<QByteArray, int> fontRefs(const QByteArray &resources)
{
    QHash<QByteArray, int> refs;
    const int at = resources.indexOf("/Font");
    if (at < 0)
        return refs;
    const int open = resources.indexOf("<<", at);
    const int close = resources.indexOf(">>", open);
    if (open < 0 || close < 0)
        return refs;
    static const QRegularExpression entry(QStringLiteral("(/[^\\s/<>\\[\\]()]+)\\s+(\\d+)\\s+\\d+\\s+R"));
    auto it = entry.globalMatch(QString::fromLatin1(resources.mid(open + 2, close - open - 2)));
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        refs.insert(m.captured(1).toLatin1(), m.captured(2).toInt());
    }
    return refs;
}

} // namespace

namespace {

// The pages in the order of the page tree's one list of kids; in the order of their numbers
// when the tree is not that simple.
QVector<int> pagesInOrder(const PdfFile &file, QVector<int> pages)
{
    static const QRegularExpression pagesType(QStringLiteral("/Type\\s*/Pages(?![A-Za-z])"));
    static const QRegularExpression ref(QStringLiteral("(\\d+)\\s+\\d+\\s+R"));
    for (int i = 1; i < file.count(); ++i) {
        const QByteArray d = file.dict(i);
        if (!d.contains("/Kids") || !pagesType.match(QString::fromLatin1(d)).hasMatch())
            continue;
        const int open = d.indexOf('[', d.indexOf("/Kids"));
        const int close = d.indexOf(']', open);
        if (open < 0 || close < 0)
            break;
        QVector<int> kids;
        auto it = ref.globalMatch(QString::fromLatin1(d.mid(open + 1, close - open - 1)));
        while (it.hasNext())
            kids << it.next().captured(1).toInt();
        QVector<int> sortedKids = kids, sortedPages = pages;
        std::sort(sortedKids.begin(), sortedKids.end());
        std::sort(sortedPages.begin(), sortedPages.end());
        if (sortedKids == sortedPages)
            return kids;
        break;
    }
    return pages;
}

QByteArray markPages(const QByteArray &pdf, const QVector<QStringList> &pageTexts)
{
    PdfFile file(pdf);
    if (!file.read())
        return pdf;

    // The fonts with a text map, by object number. Without texts to mark, only the fonts able
    // to draw ำ matter; without any there is nothing to do.
    QHash<int, FontMarks> fonts;
    static const QRegularExpression pageType(QStringLiteral("/Type\\s*/Page(?![A-Za-z])"));
    QVector<int> pages;
    for (int i = 1; i < file.count(); ++i) {
        const QByteArray d = file.dict(i);
        if (d.contains("/ToUnicode")) {
            bool ok = false;
            const FontMarks f = marksOf(file.streamData(PdfFile::refOf(d, "/ToUnicode"), &ok));
            if (ok && (f.relevant() || !pageTexts.isEmpty()))
                fonts.insert(i, f);
        } else if (d.contains("/Page") && pageType.match(QString::fromLatin1(d)).hasMatch()) {
            pages << i;
        }
    }
    if (fonts.isEmpty())
        return pdf;
    pages = pagesInOrder(file, pages);
    // Texts are matched page by page: a file of other pages than those drawn gets none.
    const bool withTexts = pageTexts.size() == pages.size();

    // The pages that draw with such a font, each content stream once.
    struct Job
    {
        int contents;
        QHash<QByteArray, const FontMarks *> fonts; // by the name the page gives it
        QStringList texts;
    };
    QVector<Job> jobs;
    QSet<int> seen;
    for (int n = 0; n < pages.size(); ++n) {
        const int page = pages.at(n);
        const QByteArray d = file.dict(page);
        const int contents = PdfFile::refOf(d, "/Contents");
        const int resourcesRef = PdfFile::refOf(d, "/Resources");
        const QByteArray resources = resourcesRef > 0 ? file.dict(resourcesRef) : d;
        Job job{contents, {}, withTexts ? pageTexts.at(n) : QStringList()};
        const QHash<QByteArray, int> refs = fontRefs(resources);
        for (auto it = refs.constBegin(); it != refs.constEnd(); ++it) {
            const auto f = fonts.constFind(it.value());
            if (f != fonts.constEnd())
                job.fonts.insert(it.key(), &f.value());
        }
        if (job.fonts.isEmpty() || contents <= 0 || seen.contains(contents))
            continue;
        seen.insert(contents);
        jobs << job;
    }

    // Inflating, marking and compressing again is most of the work: the pages share the cores.
    // Each reads the file and the fonts only.
    const std::function<QByteArray(const Job &)> mark = [&file](const Job &job) {
        bool ok = false;
        const QByteArray content = file.streamData(job.contents, &ok);
        if (!ok)
            return QByteArray();
        const QByteArray marked = markContent(content, job.fonts, job.texts);
        if (marked.isEmpty())
            return QByteArray();
        return file.dict(job.contents).contains("/Filter") ? deflate(marked) : marked;
    };
    const QVector<QByteArray> marked = QtConcurrent::blockingMapped(jobs, mark);

    QHash<int, QByteArray> replaced;
    for (int i = 0; i < jobs.size(); ++i) {
        const QByteArray &data = marked.at(i);
        if (data.isEmpty())
            continue;
        // The stream again with its length.
        const int contents = jobs.at(i).contents;
        const Object o = file.object(contents);
        QByteArray dict = file.dict(contents);
        const int lengthRef = PdfFile::refOf(dict, "/Length");
        if (lengthRef > 0) {
            replaced.insert(lengthRef, QByteArray::number(lengthRef) + " 0 obj\n" + QByteArray::number(data.size())
                                           + "\nendobj\n");
        } else {
            static const QRegularExpression length(QStringLiteral("/Length\\s+\\d+"));
            dict = QString::fromLatin1(dict).replace(length, QStringLiteral("/Length %1").arg(data.size())).toLatin1();
        }
        const QByteArray headText = pdf.mid(o.start, pdf.indexOf("obj", o.start) + 3 - o.start);
        replaced.insert(contents, headText + dict + "stream\n" + data + "\nendstream\nendobj\n");
    }
    if (replaced.isEmpty())
        return pdf;
    return file.rewritten(replaced);
}

} // namespace

QByteArray markSaraAm(const QByteArray &pdf)
{
    return markPages(pdf, {});
}

QByteArray markTexts(const QByteArray &pdf, const QVector<QStringList> &pageTexts)
{
    return markPages(pdf, pageTexts);
}

QByteArray mend(const QByteArray &pdf, const QVector<QStringList> &pageTexts)
{
    return markPages(mendThaiText(pdf), pageTexts);
}

namespace {

// Qt's writer leaves a page's content at Flate's default level (6). Marked again, it is
// compressed at level 3: on a listing's pages (some 75 kB of glyph lines each) that takes
// 0.3 ms a page against 0.7 ms, for a file a quarter larger; level 1 saves 0.1 ms more but
// makes it 40 % larger.
constexpr int contentLevel = 3;

QByteArray deflateFast(const QByteArray &in)
{
    uLongf size = compressBound(uLong(in.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef *>(out.data()), &size, reinterpret_cast<const Bytef *>(in.constData()),
                  uLong(in.size()), contentLevel)
        != Z_OK)
        return QByteArray();
    out.resize(qsizetype(size));
    return out;
}

// A PDF as Qt writes it, read from a device an object at a time.
class PdfReader
{
public:
    explicit PdfReader(QIODevice &d) : m_d(d) {}

    bool read()
    {
        const qint64 size = m_d.size();
        const qint64 tailAt = std::max<qint64>(0, size - 256);
        const QByteArray tail = at(tailAt, size - tailAt);
        const int sx = tail.lastIndexOf("startxref");
        if (sx < 0)
            return false;
        bool ok = false;
        m_xref = tail.mid(sx + 9).trimmed().split('\n').value(0).trimmed().toLongLong(&ok);
        if (!ok || m_xref <= 0 || m_xref >= size)
            return false;
        const QByteArray table = at(m_xref, size - m_xref);
        if (!table.startsWith("xref"))
            return false;
        // "xref", then "0 N", then N entries of 20 bytes.
        int p = 4;
        while (p < table.size() && isSpace(table.at(p)))
            ++p;
        const int headEnd = table.indexOf('\n', p);
        const QList<QByteArray> head = table.mid(p, headEnd - p).simplified().split(' ');
        if (headEnd < 0 || head.size() != 2 || head.at(0) != "0")
            return false;
        const int count = head.at(1).toInt(&ok);
        if (!ok || count <= 0)
            return false;
        p = headEnd + 1;
        m_offsets.resize(count);
        for (int i = 0; i < count; ++i, p += 20) {
            if (p + 18 > table.size())
                return false;
            m_offsets[i] = table.at(p + 17) == 'n' ? table.mid(p, 10).toLongLong() : -1;
            if (m_offsets.at(i) >= m_xref)
                return false;
        }
        const int trailer = table.indexOf("trailer", p);
        const int start = table.indexOf("startxref", p);
        if (trailer < 0 || start < trailer || !table.mid(p, trailer - p).trimmed().isEmpty())
            return false;
        m_trailerText = table.mid(trailer, start - trailer);
        if (m_trailerText.contains("/Prev") || m_trailerText.contains("/XRefStm"))
            return false;
        for (int i = 1; i < count; ++i)
            if (m_offsets.at(i) >= 0)
                m_order << i;
        std::sort(m_order.begin(), m_order.end(), [this](int a, int b) { return m_offsets.at(a) < m_offsets.at(b); });
        m_ends.fill(-1, count);
        for (int k = 0; k < m_order.size(); ++k)
            m_ends[m_order.at(k)] = k + 1 < m_order.size() ? m_offsets.at(m_order.at(k + 1)) : m_xref;
        return !m_order.isEmpty();
    }

    int count() const { return int(m_offsets.size()); }
    const QVector<int> &order() const { return m_order; }
    qint64 firstOffset() const { return m_offsets.at(m_order.first()); }
    const QByteArray &trailerText() const { return m_trailerText; }

    QByteArray at(qint64 offset, qint64 length) const
    {
        if (!m_d.seek(offset))
            return QByteArray();
        return m_d.read(length);
    }

    // The object's bytes, from "N G obj" to the next object.
    QByteArray object(int n) const
    {
        if (n <= 0 || n >= count() || m_offsets.at(n) < 0)
            return QByteArray();
        return at(m_offsets.at(n), m_ends.at(n) - m_offsets.at(n));
    }

    // The object's dictionary (or value) text: enough of it is read to find the end.
    QByteArray dict(int n) const
    {
        if (n <= 0 || n >= count() || m_offsets.at(n) < 0)
            return QByteArray();
        const qint64 length = m_ends.at(n) - m_offsets.at(n);
        const QByteArray head = at(m_offsets.at(n), std::min<qint64>(length, 1024));
        const int stream = streamKeyword(head);
        if (stream >= 0)
            return dictOf(head, stream);
        return dictOf(head.size() < length ? object(n) : head, -1);
    }

    int integer(int n, bool *ok) const { return dict(n).trimmed().toInt(ok); }

    // A stream's data as written, and inflated when compressed (ok false when it cannot be).
    QByteArray streamData(const QByteArray &obj, bool inflated, bool *ok) const
    {
        *ok = false;
        const int stream = streamKeyword(obj);
        if (stream < 0)
            return QByteArray();
        const QByteArray d = dictOf(obj, stream);
        int data = stream + 6;
        if (data < obj.size() && obj.at(data) == '\r')
            ++data;
        if (data < obj.size() && obj.at(data) == '\n')
            ++data;
        bool lengthOk = false;
        const int ref = PdfFile::refOf(d, "/Length");
        const int length = ref > 0 ? integer(ref, &lengthOk) : PdfFile::directInteger(d, "/Length", &lengthOk);
        if (!lengthOk || length < 0 || data + length > obj.size())
            return QByteArray();
        const QByteArray raw = obj.mid(data, length);
        if (!inflated || !d.contains("/Filter")) {
            *ok = true;
            return raw;
        }
        const QByteArray filter = d.mid(d.indexOf("/Filter") + 7).trimmed();
        if (!filter.startsWith("/FlateDecode") || d.contains("/DecodeParms"))
            return QByteArray();
        return inflate(raw, ok);
    }

    static int streamKeyword(const QByteArray &obj)
    {
        const int o = obj.indexOf("obj");
        if (o < 0)
            return -1;
        const int endObj = obj.indexOf("endobj", o);
        int stream = obj.indexOf("stream", o);
        while (stream >= 0 && (endObj < 0 || stream < endObj)
               && !(isSpace(obj.at(stream - 1)) || obj.at(stream - 1) == '>'))
            stream = obj.indexOf("stream", stream + 6);
        return stream >= 0 && (endObj < 0 || stream < endObj) ? stream : -1;
    }

    static QByteArray dictOf(const QByteArray &obj, int stream)
    {
        const int o = obj.indexOf("obj");
        if (o < 0)
            return QByteArray();
        const int end = stream >= 0 ? stream : obj.indexOf("endobj", o);
        return end < 0 ? obj.mid(o + 3) : obj.mid(o + 3, end - o - 3);
    }

private:
    QIODevice &m_d;
    QVector<qint64> m_offsets, m_ends;
    QVector<int> m_order;
    qint64 m_xref = -1;
    QByteArray m_trailerText;
};

bool copyAll(QIODevice &in, QIODevice &out)
{
    if (!in.seek(0))
        return false;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty() || out.write(chunk) != chunk.size())
            return false;
    }
    return true;
}

} // namespace

bool mend(QIODevice &pdf, const std::function<QStringList(int)> &pageTexts, QIODevice &out)
{
    PdfReader file(pdf);
    if (!file.read())
        return copyAll(pdf, out);

    // What the objects are: the fonts' text maps, the pages and their order.
    static const QRegularExpression pageType(QStringLiteral("/Type\\s*/Page(?![A-Za-z])"));
    static const QRegularExpression pagesType(QStringLiteral("/Type\\s*/Pages(?![A-Za-z])"));
    static const QRegularExpression ref(QStringLiteral("(\\d+)\\s+\\d+\\s+R"));
    QHash<int, int> toUnicodeOf; // font -> its text map
    QSet<int> textMaps;
    QVector<int> pages, kids;
    for (int n : file.order()) {
        const QByteArray d = file.dict(n);
        if (d.contains("/ToUnicode")) {
            const int map = PdfFile::refOf(d, "/ToUnicode");
            toUnicodeOf.insert(n, map);
            textMaps.insert(map);
        } else if (d.contains("/Kids") && pagesType.match(QString::fromLatin1(d)).hasMatch()) {
            if (kids.isEmpty()) {
                const int open = d.indexOf('[', d.indexOf("/Kids"));
                const int close = d.indexOf(']', open);
                auto it = ref.globalMatch(QString::fromLatin1(d.mid(open + 1, close - open - 1)));
                while (it.hasNext())
                    kids << it.next().captured(1).toInt();
            }
        } else if (d.contains("/Page") && pageType.match(QString::fromLatin1(d)).hasMatch()) {
            pages << n;
        }
    }
    {
        QVector<int> a = kids, b = pages;
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        if (a == b)
            pages = kids;
    }
    QHash<int, FontMarks> fonts;
    for (auto it = toUnicodeOf.constBegin(); it != toUnicodeOf.constEnd(); ++it) {
        bool ok = false;
        const QByteArray map = mendThaiText(file.object(it.value()));
        const QByteArray data = file.streamData(map, true, &ok);
        if (ok)
            fonts.insert(it.key(), marksOf(data));
    }
    // The content stream of each page, and the page it draws.
    QHash<int, int> pageOfContents;
    for (int i = 0; i < pages.size(); ++i) {
        const int contents = PdfFile::refOf(file.dict(pages.at(i)), "/Contents");
        if (contents > 0 && !pageOfContents.contains(contents))
            pageOfContents.insert(contents, i);
    }

    struct Job
    {
        int number = 0;
        QByteArray bytes;
        // A content stream to mark: its fonts by the names its page gives them, the texts the
        // page draws and the stream's data as written.
        QHash<QByteArray, const FontMarks *> fonts;
        QStringList texts;
        QByteArray data;
        bool compressed = false;
    };
    // Everything read from the devices is read here, in order; the marking runs on the cores.
    const auto prepare = [&](Job &job, int page) {
        const QByteArray d = file.dict(pages.at(page));
        const int resourcesRef = PdfFile::refOf(d, "/Resources");
        const QByteArray resources = resourcesRef > 0 ? file.dict(resourcesRef) : d;
        const QHash<QByteArray, int> refs = fontRefs(resources);
        for (auto it = refs.constBegin(); it != refs.constEnd(); ++it) {
            const auto f = fonts.constFind(it.value());
            if (f != fonts.constEnd())
                job.fonts.insert(it.key(), &f.value());
        }
        if (job.fonts.isEmpty())
            return;
        const QByteArray dict = PdfReader::dictOf(job.bytes, PdfReader::streamKeyword(job.bytes));
        if (dict.contains("/Filter")) {
            // Qt compresses with Flate alone, without parameters; any other filter is left alone.
            const QByteArray filter = dict.mid(dict.indexOf("/Filter") + 7).trimmed();
            if (!filter.startsWith("/FlateDecode") || dict.contains("/DecodeParms"))
                return;
            job.compressed = true;
        }
        bool ok = false;
        job.data = file.streamData(job.bytes, false, &ok);
        if (!ok) {
            job.data.clear();
            return;
        }
        job.texts = pageTexts(page);
    };
    const auto mark = [](Job &job) {
        if (job.data.isEmpty())
            return;
        bool ok = true;
        const QByteArray content = job.compressed ? inflate(job.data, &ok) : job.data;
        job.data.clear();
        if (!ok)
            return;
        const QByteArray marked = markContent(content, job.fonts, job.texts);
        if (marked.isEmpty())
            return;
        const QByteArray data = job.compressed ? deflateFast(marked) : marked;
        if (data.isEmpty())
            return;
        // The length goes straight into the stream's dictionary: the object Qt wrote for it
        // stays, unused.
        static const QRegularExpression length(QStringLiteral("/Length\\s+\\d+(\\s+\\d+\\s+R)?"));
        QByteArray dict = PdfReader::dictOf(job.bytes, PdfReader::streamKeyword(job.bytes));
        dict = QString::fromLatin1(dict).replace(length, QStringLiteral("/Length %1").arg(data.size())).toLatin1();
        const QByteArray head = job.bytes.left(job.bytes.indexOf("obj") + 3);
        job.bytes = head + dict + "stream\n" + data + "\nendstream\nendobj\n";
    };

    // Pages are marked a batch at a time, the batch's pages sharing the cores.
    if (out.write(file.at(0, file.firstOffset())) != file.firstOffset())
        return false;
    QVector<qint64> newOffsets(file.count(), -1);
    qint64 written = file.firstOffset();
    QVector<Job> batch;
    int contentsInBatch = 0;
    const auto flush = [&]() {
        QtConcurrent::blockingMap(batch, mark);
        for (const Job &j : batch) {
            newOffsets[j.number] = written;
            if (out.write(j.bytes) != j.bytes.size())
                return false;
            written += j.bytes.size();
        }
        batch.clear();
        contentsInBatch = 0;
        return true;
    };
    for (int n : file.order()) {
        Job job;
        job.number = n;
        job.bytes = file.object(n);
        if (textMaps.contains(n))
            job.bytes = mendThaiText(job.bytes);
        const int page = pageOfContents.value(n, -1);
        if (page >= 0) {
            prepare(job, page);
            ++contentsInBatch;
        }
        batch.push_back(std::move(job));
        if (contentsInBatch >= 16 && !flush())
            return false;
    }
    if (!flush())
        return false;
    QByteArray tail = "xref\n0 " + QByteArray::number(file.count()) + "\n";
    for (int i = 0; i < file.count(); ++i)
        tail += newOffsets.at(i) >= 0 ? QByteArray::number(newOffsets.at(i)).rightJustified(10, '0') + " 00000 n \n"
                                      : QByteArray(i == 0 ? "0000000000 65535 f \n" : "0000000000 00000 f \n");
    tail += file.trailerText();
    tail += "startxref\n" + QByteArray::number(written) + "\n%%EOF\n";
    return out.write(tail) == tail.size();
}

} // namespace PdfText
