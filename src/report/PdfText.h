#pragma once

#include <QByteArray>
#include <QChar>
#include <QStringList>
#include <QVector>
#include <functional>

class QIODevice;

// Text that a PDF reader copies out of our documents.
//
// Thai fonts draw a tone mark lowered over a short consonant, a mark moved left after a tall one
// and ญ or ฐ without their tail by substituted glyphs, which the fonts of fonts-thai-tlwg also
// reach through the old private-use code points U+F700-U+F71A. Qt's PDF writer takes each
// glyph's text from the font's character map, so those glyphs copy out as private-use
// characters that readers drop: "หน้า" reads "หนา" and cannot be found. The written PDF is
// mended here: every private-use code of a ToUnicode map becomes the Thai character its glyph
// draws. The drawn glyphs and the file's layout (every byte offset) stay as they were.
namespace PdfText {

// The Thai character drawn by a glyph of the Thai private-use area; a null QChar for any other.
QChar thaiOfPresentationForm(char16_t code);

// The PDF with its ToUnicode maps mended; a file without such codes comes back unchanged.
QByteArray mendThaiText(const QByteArray &pdf);

// Shaping draws ำ as nikhahit and sara aa, the nikhahit before a tone mark, so "น้ำ" would copy
// out as "นํ้า". The PDF with each such group of glyphs marked with the text typed (ActualText),
// its compressed page contents and cross-reference table written again; what is drawn stays the
// same. A PDF that draws no ำ, or that is not laid out as Qt's writer lays it out, comes back
// unchanged.
QByteArray markSaraAm(const QByteArray &pdf);

// Readers place Thai glyphs by where they are drawn, not in typed order: a tone mark over an
// upper vowel reads after the next consonant ("ครั้ง" as "ครัง้"), one over a lower vowel before
// the vowel. The PDF with each text a page draws marked with the text as typed (ActualText),
// pageTexts holding, for every page, the texts drawn in the order they are drawn; ำ is marked
// as above wherever a text cannot be matched to its glyphs. Pages are matched only when the file
// has as many pages as pageTexts has entries. What is drawn stays the same.
QByteArray markTexts(const QByteArray &pdf, const QVector<QStringList> &pageTexts);

// The text maps mended and the texts marked: what every PDF of ours goes through before it is
// written out.
QByteArray mend(const QByteArray &pdf, const QVector<QStringList> &pageTexts = {});

// The same for a file too long to hold: pdf (as Qt's writer wrote it, readable from any place)
// is read an object at a time and written to out mended, pageTexts(n) giving the texts of page
// n. Only the object being mended is held. False when reading or writing failed; a file not laid
// out as Qt's writer lays it out is copied unchanged.
bool mend(QIODevice &pdf, const std::function<QStringList(int)> &pageTexts, QIODevice &out);

} // namespace PdfText
