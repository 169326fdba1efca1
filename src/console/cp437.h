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
// The code page 437 byte of a Unicode code point, when it has one.
std::optional<std::uint8_t> UnicodeToCp437(char32_t code_point);
// A plain ASCII stand-in for a byte, for terminals without UTF-8.
char Cp437ToAscii(std::uint8_t ch);

// Whole texts, for messages outside the screen model and for tests.
std::string Cp437TextToUtf8(std::string_view text);
// Characters without a place in code page 437 become "?".
std::string Utf8TextToCp437(std::string_view text);

}  // namespace kv
