#include "basics/capitals.h"

#include <cstdint>

#include "basics/cp437.h"
#include "basics/text_encoding.h"
#include "basics/unicode_text.h"

namespace kv {

std::string Capitals(std::string_view text) {
  std::string upper;
  upper.reserve(text.size());
  // A text that code page 437 holds takes the capitals its table has, as
  // such texts always did; any other text the capitals Unicode gives.
  const bool cp437 = HasCp437Form(text);
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Char ch = DecodeUtf8At(text, at);
    if (ch.code_point < 0x80) {
      upper.push_back(static_cast<char>(Cp437Capital(static_cast<std::uint8_t>(text[at]))));
    } else if (IsStrayByte(ch.code_point)) {
      upper.push_back(text[at]);
    } else if (cp437) {
      const std::string byte = EncodeLine(text.substr(at, ch.length), TextEncoding::Cp437);
      AppendUtf8(upper, Cp437GlyphCodePoint(Cp437Capital(static_cast<std::uint8_t>(byte[0]))));
    } else {
      AppendUtf8(upper, CapitalOf(ch.code_point));
    }
    at += ch.length;
  }
  return upper;
}

std::string CaseFolded(std::string_view text) { return CaseFold(text); }

std::string AsciiCapitals(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

}  // namespace kv
