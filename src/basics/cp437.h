// Code page 437 as Unicode: one table of 256 glyphs, the reverse map
// derived from it. Conversion happens only at the terminal's edges.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kv {

// The UTF-8 glyph of a code page 437 byte (control codes 1-31 as their
// display glyphs, 0 as a blank).
std::string_view Cp437ToUtf8(std::uint8_t ch);
// The code point of that glyph: what a screen cell holds for the byte.
char32_t Cp437GlyphCodePoint(std::uint8_t ch);
// The code page 437 byte of a Unicode code point, when it has one.
std::optional<std::uint8_t> UnicodeToCp437(char32_t code_point);
// A plain ASCII stand-in for a byte, for terminals without UTF-8.
char Cp437ToAscii(std::uint8_t ch);

// The capital of a code page 437 letter whose capital the table has: a to
// z, and the pairs of accented and Greek letters ("ä" \x84 gives "Ä" \x8E);
// every other byte as it is.
std::uint8_t Cp437Capital(std::uint8_t ch);

// The byte for a typed or read character: its own when code page 437 has
// it, else the nearest letter the table has: the same letter in the other
// case, else the letter without its accent ("Á" gives "á" \xA0, "Ã" gives
// "A"). nullopt for a character that is neither.
std::optional<std::uint8_t> NearestCp437(char32_t code_point);

// Whole texts, for messages outside the screen model and for tests.
std::string Cp437TextToUtf8(std::string_view text);
// Characters without a place in code page 437 take the nearest letter
// (NearestCp437), typographic quotes, dashes and the ellipsis their plain
// forms; anything else, and bytes that are not UTF-8, become "?".
std::string Utf8TextToCp437(std::string_view text);
// The same for a line of a text file: a character whose only form is a
// control code (the bullet "•" is code 7, the bell) takes its plain ASCII
// stand-in instead, so that it never acts on the screen.
std::string Utf8LineToCp437(std::string_view text);

// True when the text is well-formed UTF-8 and holds a byte above 127: a
// file written in UTF-8 rather than in code page 437, whose high bytes
// hardly ever form valid UTF-8 sequences.
bool IsUtf8WithHighBytes(std::string_view text);

}  // namespace kv
