// Terminal output as readable text in test messages: printable ASCII as
// it is, every other byte (and the backslash) as \xHH.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace kv::testing {

inline std::string Printable(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b < 0x7F && b != '\\') {
      out += c;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", b);
      out += hex;
    }
  }
  return out;
}

}  // namespace kv::testing
