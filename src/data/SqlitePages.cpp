/*
 * Reads an SQLite database file straight from a read-only memory map, without the engine, to
 * inspect its pages. The constructor checks the header and records page size, usable size, page
 * count and text encoding; on any failure m_data stays null, so page() finds no page and every
 * method reports nothing. walk() follows one b-tree from its root, freePages() follows the
 * freelist trunks, and leafRows() decodes each cell of a table leaf through payload(), which
 * gathers overflow pages, and record(), which splits the bytes into values. Damaged bytes make
 * these return false, mark a tree as not whole, or count a bad cell.
 */
#include "data/SqlitePages.h"

#include <QStringDecoder>
#include <cstring>

namespace {
// Page kinds of the b-tree pages.
constexpr uchar interiorIndex = 0x02;
constexpr uchar interiorTable = 0x05;
constexpr uchar leafIndex = 0x0a;
constexpr uchar leafTable = 0x0d;

// Big-endian, as every multi-byte number in the file is stored.
quint32 be32(const uchar *p)
{
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

int be16(const uchar *p)
{
    return (int(p[0]) << 8) | int(p[1]);
}

// A variable-length integer at p, at most end - p bytes long; its length, or 0 when cut off.
int varint(const uchar *p, const uchar *end, quint64 &v)
{
    v = 0;
    // Each of the first eight bytes gives 7 bits and its high bit says another byte follows; a
    // ninth byte gives all 8 bits. Example: 0x81 0x00 gives (1 << 7) | 0 = 128, length 2.
    for (int i = 0; i < 9; ++i) {
        if (p + i >= end)
            return 0;
        if (i == 8) {
            v = (v << 8) | p[i];
            return 9;
        }
        v = (v << 7) | (p[i] & 0x7f);
        if (!(p[i] & 0x80))
            return i + 1;
    }
    return 0;
}

bool isBtreePage(uchar kind)
{
    return kind == interiorIndex || kind == interiorTable || kind == leafIndex || kind == leafTable;
}
} // namespace

SqlitePages::SqlitePages(const QString &path) : m_file(path)
{
    // Each early return leaves m_data null, so page() gives nullptr for every number.
    if (!m_file.open(QIODevice::ReadOnly))
        return;
    m_size = m_file.size();
    if (m_size < 512)
        return;
    const uchar *data = m_file.map(0, m_size);
    if (!data)
        return;
    if (std::memcmp(data, "SQLite format 3\0", 16) != 0)
        return;
    int pageSize = be16(data + 16);
    // The 16-bit field cannot hold 65536, so the file stores 1 for it.
    if (pageSize == 1)
        pageSize = 65536;
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0)
        return;
    // Bytes reserved at the end of every page are not part of the usable area that cells and
    // pointers are checked against.
    const int reserved = data[20];
    m_pageSize = pageSize;
    m_usable = pageSize - reserved;
    if (m_usable < 480)
        return;
    // Counted from the file size, so a partial last page is left out; capped to fit an int.
    m_pageCount = int(qMin<qint64>(m_size / pageSize, 0x7fffffff));
    const quint32 encoding = be32(data + 56);
    // 1 is UTF-8, 2 UTF-16LE and 3 UTF-16BE, as record() decodes them; any other value is read as
    // UTF-8.
    m_encoding = encoding >= 1 && encoding <= 3 ? int(encoding) : 1;
    m_data = data;
}

const uchar *SqlitePages::page(int number) const
{
    if (!m_data || number < 1 || number > m_pageCount)
        return nullptr;
    // Pages are numbered from 1.
    return m_data + qint64(number - 1) * m_pageSize;
}

bool SqlitePages::walk(int root, QSet<int> &reached) const
{
    bool whole = true;
    // Depth-first with an explicit stack; seen is per call, while reached adds up over calls for
    // several roots.
    QVector<int> todo{root};
    QSet<int> seen;
    while (!todo.isEmpty()) {
        const int number = todo.takeLast();
        if (seen.contains(number)) {
            whole = false; // a page twice in one tree: a loop made by damage
            continue;
        }
        seen.insert(number);
        const uchar *p = page(number);
        const int h = headerAt(number);
        if (!p || !isBtreePage(p[h])) {
            whole = false;
            continue;
        }
        reached.insert(number);
        if (p[h] == leafTable || p[h] == leafIndex)
            continue;
        const int cells = be16(p + h + 3);
        // An interior page has a 12-byte header followed by a 2-byte pointer per cell.
        if (h + 12 + 2 * cells > m_usable) {
            whole = false;
            continue;
        }
        for (int i = 0; i < cells; ++i) {
            const int at = be16(p + h + 12 + 2 * i);
            // Each interior cell begins with its 4-byte child page number, so a pointer must leave
            // room for it.
            if (at < h + 12 || at + 4 > m_usable) {
                whole = false;
                continue;
            }
            todo << int(be32(p + at));
        }
        // The right-most child sits in the header at offset 8, not in any cell.
        todo << int(be32(p + h + 8)); // the right-most child
    }
    return whole;
}

QSet<int> SqlitePages::freePages() const
{
    QSet<int> out;
    if (!m_data)
        return out;
    // The first trunk's number is at header offset 32; trunks stops a chain that loops back on
    // itself.
    int trunk = int(be32(m_data + 32));
    QSet<int> trunks;
    while (trunk != 0 && !trunks.contains(trunk)) {
        const uchar *p = page(trunk);
        if (!p)
            break;
        trunks.insert(trunk);
        out.insert(trunk);
        const quint32 leaves = be32(p + 4);
        // A trunk holds the next trunk at 0, its leaf count at 4 and leaf numbers from 8; reading
        // stops at the usable end even when the count claims more.
        for (quint32 i = 0; i < leaves && 8 + 4 * qint64(i) + 4 <= m_usable; ++i)
            out.insert(int(be32(p + 8 + 4 * i)));
        trunk = int(be32(p));
    }
    return out;
}

bool SqlitePages::isTableLeaf(int number) const
{
    const uchar *p = page(number);
    const int h = headerAt(number);
    if (!p || p[h] != leafTable)
        return false;
    const int cells = be16(p + h + 3);
    // A leaf page has an 8-byte header before its cell pointers.
    const int pointersEnd = h + 8 + 2 * cells;
    if (pointersEnd > m_usable)
        return false;
    for (int i = 0; i < cells; ++i) {
        const int at = be16(p + h + 8 + 2 * i);
        // A cell must start after the pointer array and inside the usable area.
        if (at < pointersEnd || at >= m_usable)
            return false;
    }
    return true;
}

bool SqlitePages::payload(int number, int at, qint64 &rowid, QByteArray &out) const
{
    const uchar *p = page(number);
    // leafRows() calls this only for a page that isTableLeaf() accepted, so p is a real page.
    const uchar *end = p + m_usable;
    const uchar *c = p + at;
    quint64 size = 0;
    quint64 key = 0;
    // A table-leaf cell starts with the payload size, then the rowid.
    int n = varint(c, end, size);
    if (n == 0)
        return false;
    c += n;
    n = varint(c, end, key);
    if (n == 0)
        return false;
    c += n;
    rowid = qint64(key);
    // No record of a row is longer than the engine's largest (a billion bytes).
    if (size > 1000000000ull)
        return false;
    const qint64 total = qint64(size);
    // How much of the payload the leaf holds itself, the rest being on overflow pages.
    const qint64 maxLocal = m_usable - 35;
    // Example with usable 4096: maxLocal 4061, minLocal 4084*32/255-23 = 489; a 5000-byte payload
    // gives k = 489 + 4511 % 4092 = 908, so 908 bytes stay on the leaf.
    const qint64 minLocal = qint64(m_usable - 12) * 32 / 255 - 23;
    qint64 local = total;
    if (total > maxLocal) {
        const qint64 k = minLocal + (total - minLocal) % (m_usable - 4);
        local = k <= maxLocal ? k : minLocal;
    }
    // A payload that spills over ends its local part with the 4-byte number of the first overflow
    // page.
    if (c + local + (local < total ? 4 : 0) > end)
        return false;
    out = QByteArray(reinterpret_cast<const char *>(c), int(local));
    if (local == total)
        return true;
    int next = int(be32(c + local));
    QSet<int> seen;
    while (out.size() < total) {
        const uchar *o = page(next);
        if (!o || seen.contains(next))
            return false;
        seen.insert(next);
        // Each overflow page holds the next page's number in its first 4 bytes, then up to
        // usable-4 bytes of payload.
        const qint64 take = qMin<qint64>(m_usable - 4, total - out.size());
        out.append(reinterpret_cast<const char *>(o + 4), int(take));
        next = int(be32(o));
    }
    return true;
}

bool SqlitePages::record(const QByteArray &bytes, QVector<QVariant> &values) const
{
    const auto *start = reinterpret_cast<const uchar *>(bytes.constData());
    const uchar *end = start + bytes.size();
    quint64 headerSize = 0;
    int n = varint(start, end, headerSize);
    // The header size counts its own varint, so it cannot be smaller than that varint.
    if (n == 0 || headerSize < quint64(n) || headerSize > quint64(bytes.size()))
        return false;
    const uchar *h = start + n;
    const uchar *headerEnd = start + headerSize;
    const uchar *body = headerEnd;
    values.clear();
    while (h < headerEnd) {
        quint64 type = 0;
        n = varint(h, headerEnd, type);
        if (n == 0)
            return false;
        h += n;
        qint64 length = 0;
        // Types 0, 8 and 9 take no body bytes; 1 to 7 have fixed lengths; from 12 even types are
        // blobs and odd ones text of (type-12)/2 bytes, so 18 is a 3-byte blob and 21 a 4-byte
        // text.
        switch (type) {
        case 0: values << QVariant(); continue;
        case 8: values << QVariant(qint64(0)); continue;
        case 9: values << QVariant(qint64(1)); continue;
        case 1: length = 1; break;
        case 2: length = 2; break;
        case 3: length = 3; break;
        case 4: length = 4; break;
        case 5: length = 6; break;
        case 6: case 7: length = 8; break;
        case 10: case 11: return false; // reserved: not a record
        default: length = qint64((type - 12) / 2); break;
        }
        if (length > end - body)
            return false;
        if (type <= 6) {
            // Big-endian two's complement of 1 to 8 bytes.
            qint64 v = (body[0] & 0x80) ? -1 : 0;
            for (int i = 0; i < length; ++i)
                v = qint64(quint64(v) << 8 | body[i]);
            values << QVariant(v);
        } else if (type == 7) {
            quint64 bits = 0;
            for (int i = 0; i < 8; ++i)
                bits = bits << 8 | body[i];
            double d;
            // The 8 big-endian bytes are the double's bit pattern, copied as they are.
            std::memcpy(&d, &bits, sizeof d);
            values << QVariant(d);
        } else if (type % 2 == 0) {
            values << QVariant(QByteArray(reinterpret_cast<const char *>(body), int(length)));
        } else {
            const QByteArray raw(reinterpret_cast<const char *>(body), int(length));
            if (m_encoding == 1) {
                values << QVariant(QString::fromUtf8(raw));
            } else {
                QStringDecoder decode(m_encoding == 2 ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
                values << QVariant(QString(decode(raw)));
            }
        }
        body += length;
    }
    return true;
}

QVector<SqlitePages::Row> SqlitePages::leafRows(int number, int *badCells) const
{
    QVector<Row> out;
    int bad = 0;
    if (isTableLeaf(number)) {
        const uchar *p = page(number);
        const int h = headerAt(number);
        const int cells = be16(p + h + 3);
        for (int i = 0; i < cells; ++i) {
            Row row;
            QByteArray bytes;
            // A cell that fails to decode only raises the bad count; the other rows are still
            // returned.
            if (payload(number, be16(p + h + 8 + 2 * i), row.rowid, bytes) && record(bytes, row.values))
                out << row;
            else
                ++bad;
        }
    }
    if (badCells)
        *badCells = bad;
    return out;
}
