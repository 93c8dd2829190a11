#include "report/PdfText.h"

namespace PdfText {

QChar thaiOfPresentationForm(char16_t code)
{
    // The Thai presentation forms of the private-use area, as Thai fonts have long laid them out.
    static const char16_t forms[] = {
        0x0E10,                                 // F700 tho than without its tail
        0x0E34, 0x0E35, 0x0E36, 0x0E37,         // F701-F704 upper vowels moved left
        0x0E48, 0x0E49, 0x0E4A, 0x0E4B, 0x0E4C, // F705-F709 tone marks lowered and moved left
        0x0E48, 0x0E49, 0x0E4A, 0x0E4B, 0x0E4C, // F70A-F70E tone marks lowered
        0x0E0D,                                 // F70F yo ying without its tail
        0x0E31, 0x0E4D, 0x0E47,                 // F710-F712 mai han-akat, nikhahit, mai taikhu moved left
        0x0E48, 0x0E49, 0x0E4A, 0x0E4B, 0x0E4C, // F713-F717 tone marks moved left
        0x0E38, 0x0E39, 0x0E3A,                 // F718-F71A lower vowels and phinthu lowered
    };
    if (code >= 0xF700 && code < 0xF700 + sizeof(forms) / sizeof(forms[0]))
        return QChar(forms[code - 0xF700]);
    return QChar();
}

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Rewrites a four-digit code "<XXXX>" at pos when it is a presentation form; same length.
void mendCode(QByteArray &pdf, int pos)
{
    int v = 0;
    for (int i = 1; i <= 4; ++i) {
        const int d = hexValue(pdf.at(pos + i));
        if (d < 0)
            return;
        v = v * 16 + d;
    }
    const QChar thai = thaiOfPresentationForm(char16_t(v));
    if (thai.isNull())
        return;
    pdf.replace(pos + 1, 4, QByteArray::number(thai.unicode(), 16).toUpper().rightJustified(4, '0'));
}

bool isCode(const QByteArray &pdf, int pos, int end)
{
    return pos + 5 < end && pdf.at(pos) == '<' && pdf.at(pos + 5) == '>';
}

// The destinations of one section of a ToUnicode map. bfchar lines are "<code> <text>";
// bfrange lines are "<first> <last> [<text> ...]" or "<first> <last> <text>", the last meaning
// consecutive texts, which a rewrite of its first could not keep: those are left.
void mendSection(QByteArray &pdf, int from, int end, bool ranges)
{
    int lineStart = from;
    while (lineStart < end) {
        int lineEnd = pdf.indexOf('\n', lineStart);
        if (lineEnd < 0 || lineEnd > end)
            lineEnd = end;
        int codes = 0;
        bool inArray = false;
        for (int i = lineStart; i < lineEnd; ++i) {
            const char ch = pdf.at(i);
            if (ch == '[')
                inArray = true;
            if (ch != '<')
                continue;
            if (!isCode(pdf, i, lineEnd + 1)) {
                // A text of more than one code: step over it.
                const int close = pdf.indexOf('>', i);
                i = close < 0 ? lineEnd : close;
                ++codes;
                continue;
            }
            ++codes;
            if ((ranges && inArray) || (!ranges && codes == 2))
                mendCode(pdf, i);
            i += 5;
        }
        lineStart = lineEnd + 1;
    }
}

} // namespace

QByteArray mendThaiText(const QByteArray &in)
{
    QByteArray pdf = in;
    for (const bool ranges : {true, false}) {
        const QByteArray begin = ranges ? QByteArray("beginbfrange") : QByteArray("beginbfchar");
        const QByteArray finish = ranges ? QByteArray("endbfrange") : QByteArray("endbfchar");
        int at = 0;
        while ((at = pdf.indexOf(begin, at)) >= 0) {
            const int end = pdf.indexOf(finish, at);
            if (end < 0)
                break;
            mendSection(pdf, at + begin.size(), end, ranges);
            at = end;
        }
    }
    return pdf;
}

} // namespace PdfText
