/*
 * Quotes a word byte by byte: codes below 32 and 127 become "?", UTF-8 letters stay.
 */
#include "basics/quoted_word.h"

namespace kv {

std::string QuotedWord(std::string_view word) {
  std::string quoted = "\"";
  for (const char c : word) {
    const auto byte = static_cast<unsigned char>(c);
    quoted.push_back(byte < 32 || byte == 127 ? '?' : c);
  }
  quoted.push_back('"');
  return quoted;
}

}  // namespace kv
