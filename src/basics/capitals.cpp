/*
 * Changes letter case in a copy of the text, by table, by Unicode folding or by ASCII range.
 */
#include "basics/capitals.h"

#include <cstdint>

#include "basics/cp437.h"
#include "basics/text_encoding.h"
#include "basics/unicode_text.h"

namespace kv {

std::string Capitals(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(Cp437Capital(static_cast<std::uint8_t>(c)));
  return upper;
}

std::string CaseFolded(std::string_view text) { return CaseFold(DecodeLine(text, TextEncoding::Cp437)); }

std::string AsciiCapitals(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    // Bytes from 128 up fail this test whether char is signed or not, so they stay.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

}  // namespace kv
