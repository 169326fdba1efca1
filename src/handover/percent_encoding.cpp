/*
 * Encodes byte strings as plain ASCII and back. Both directions share one test for the bytes that
 * stand for themselves, so the decoder refuses any raw byte that the encoder would have escaped.
 */
#include "handover/percent_encoding.h"

namespace kv {

namespace {

bool IsPlain(unsigned char byte) {
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
         (byte >= '0' && byte <= '9') || byte == '.' || byte == '_' || byte == '~' || byte == '-';
}

int HexValue(char digit) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
  if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
  return -1;
}

}  // namespace

std::string PercentEncode(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size());
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (IsPlain(byte)) {
      out.push_back(c);
    } else {
      out.push_back('%');
      // The high four bits come first: a comma, 44 or 0x2C, becomes "%2C".
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 0x0F]);
    }
  }
  return out;
}

std::optional<std::string> PercentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '%') {
      // Counts the "%" itself, so "%4" at the end is refused before the digits are read.
      if (text.size() - i < 3) return std::nullopt;  // needs two hex digits
      const int high = HexValue(text[i + 1]);
      const int low = HexValue(text[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      // "%2C" gives 2 * 16 + 12 = 44, the comma again. Lower-case digits are taken too, though the
      // encoder writes upper case.
      out.push_back(static_cast<char>(high * 16 + low));
      i += 2;
    } else if (IsPlain(static_cast<unsigned char>(c))) {
      out.push_back(c);
    } else {
      return std::nullopt;
    }
  }
  return out;
}

}  // namespace kv
