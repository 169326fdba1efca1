// Unicode text as the system holds it inside: UTF-8 strings, read and
// written a character at a time, measured in display columns, normalised
// and case-folded. The character data (widths, compositions, case
// foldings) is utf8proc's, not a table of our own.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kv {

// A byte that is not part of a well-formed UTF-8 character is carried as
// one of these 128 code points (U+DC80 + the byte, for bytes 0x80 to 0xFF),
// which no well-formed text holds: decoding and encoding again give the
// same bytes, so text that is not UTF-8 is never lost on its way through.
inline constexpr char32_t kFirstStrayByte = 0xDC80;
inline constexpr char32_t kLastStrayByte = 0xDCFF;
bool IsStrayByte(char32_t code_point);

// One character at byte `at` of `text`: its code point and how many bytes
// it took (at least 1; 0 only at the end of the text).
struct Utf8Char {
  char32_t code_point = 0;
  std::size_t length = 0;
};
Utf8Char DecodeUtf8At(std::string_view text, std::size_t at);

// Appends the UTF-8 form of a code point (a stray byte as that byte).
void AppendUtf8(std::string& text, char32_t code_point);
std::string EncodeUtf8(char32_t code_point);

// The columns a character takes on a terminal's grid: 2 for a wide (East
// Asian) character, 0 for a combining mark and other characters that take
// no place of their own, 1 for the rest (a stray byte too: it is shown as
// one replacement character).
int CharWidth(char32_t code_point);
// True for a combining mark (an accent that goes with the character
// before it).
bool IsCombiningMark(char32_t code_point);

// The columns of a whole text: the sum of its characters' widths.
int TextWidth(std::string_view text);

// The longest start of `text` that fits in `columns`, ending between two
// whole characters (a wide character that would pass the edge is left
// out, with any zero-width marks that follow a character kept with it).
std::string_view FitColumns(std::string_view text, int columns);

// The same two for text from a file, which is shown and printed with every
// control code as its code page 437 glyph: a control code takes a column.
int GlyphTextWidth(std::string_view text);
std::string_view FitGlyphColumns(std::string_view text, int columns);

// Where a row of `text` may end within its first `fit` bytes (a whole
// number of characters): the offset after the last blank, or before or
// after a wide character (East Asian text breaks between any two of its
// characters), whichever comes last; npos when there is no such place
// after the first character.
std::size_t LastLineBreak(std::string_view text, std::size_t fit);

// The byte offset of the character before / after byte `at` (0 and
// text.size() at the ends), counting a letter and the zero-width marks that
// follow it as one.
std::size_t PreviousCharStart(std::string_view text, std::size_t at);
std::size_t NextCharStart(std::string_view text, std::size_t at);

// The capital of a letter by Unicode's simple case mapping (the code point
// itself when it has none).
char32_t CapitalOf(char32_t code_point);

// The characters of a text as a reader counts them: a letter and the
// zero-width marks after it are one (as NextCharStart steps).
std::size_t CountCharacters(std::string_view text);

// The text in Normalisation Form C: a letter and the accent typed after it
// become the one composed character. Stray bytes stay as they are.
std::string NormalizeNfc(std::string_view text);

// The text with full case folding, then NFC: two texts fold alike exactly
// when they differ only in letter case ("STRASSE" and "straße", "ΑΘΉΝΑ"
// and "Αθήνα").
std::string CaseFold(std::string_view text);

}  // namespace kv
