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

} // namespace PdfText
