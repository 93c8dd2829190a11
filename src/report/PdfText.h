#pragma once

#include <QByteArray>
#include <QChar>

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

// Both of the above: what every PDF of ours goes through before it is written out.
QByteArray mend(const QByteArray &pdf);

} // namespace PdfText
