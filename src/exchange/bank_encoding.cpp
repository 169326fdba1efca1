#include "exchange/bank_encoding.h"

#include <array>
#include <cctype>
#include <string>

namespace kv {

namespace {

// Windows-1252 from 0x80 to 0x9F; from 0xA0 on it is Latin-1.
constexpr std::array<std::string_view, 32> k1252Low{
    "\u20AC", "\xC2\x81", "\u201A", "\u0192", "\u201E", "\u2026", "\u2020", "\u2021",
    "\u02C6", "\u2030", "\u0160", "\u2039", "\u0152", "\xC2\x8D", "\u017D", "\xC2\x8F",
    "\xC2\x90", "\u2018", "\u2019", "\u201C", "\u201D", "\u2022", "\u2013", "\u2014",
    "\u02DC", "\u2122", "\u0161", "\u203A", "\u0153", "\xC2\x9D", "\u017E", "\u0178"};

bool IsUndefined1252(unsigned char byte) {
  return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

bool IsAsciiLetter(unsigned char byte) { return std::isalpha(byte) != 0; }
bool IsAsciiSmall(unsigned char byte) { return byte >= 'a' && byte <= 'z'; }

// A letter on either side: an ASCII letter, or a byte above 127 (which in
// either reading is most likely one).
bool NextToLetter(unsigned char before, unsigned char after) {
  return IsAsciiLetter(before) || IsAsciiLetter(after) || before >= 0x80 || after >= 0x80;
}

// How well a byte reads as a character a teacher writes there: 1 well, 0
// neither way, -1 badly. `before` and `after` are its neighbours (a blank
// at the ends).
int Cp437Fit(unsigned char byte, unsigned char before, unsigned char after) {
  // Small letters: ü é â ä à å ç ê ë è ï î ì, æ, ô ö ò û ù ÿ, á í ó ú ñ.
  const bool small = (byte >= 0x81 && byte <= 0x8D) || byte == 0x91 || (byte >= 0x93 && byte <= 0x98) ||
                     (byte >= 0xA0 && byte <= 0xA4);
  // Capitals: Ç Ä Å É Æ Ö Ü Ñ, which follow no small letter.
  const bool capital = byte == 0x80 || byte == 0x8E || byte == 0x8F || byte == 0x90 || byte == 0x92 ||
                       byte == 0x99 || byte == 0x9A || byte == 0xA5;
  if (small || byte == 0xE1) return NextToLetter(before, after) ? 1 : 0;  // with ß
  if (capital) return !IsAsciiSmall(before) && NextToLetter(before, after) ? 1 : 0;
  if (byte >= 0x9B && byte <= 0x9F) return std::isdigit(after) || std::isdigit(before) ? 1 : 0;  // ¢ £ ¥ ₧ ƒ
  if (byte == 0xA8 || byte == 0xAD) return IsAsciiLetter(after) ? 1 : 0;                        // ¿ ¡
  if (byte >= 0xB0 && byte <= 0xDF) return -1;  // box drawing and blocks
  return 0;
}

int Windows1252Fit(unsigned char byte, unsigned char before, unsigned char after) {
  const bool blank_before = before == ' ' || before == '\t' || before == '\n' || before == '"';
  switch (byte) {
    case 0x91: case 0x93: case 0x82: case 0x84:  // ‘ “ ‚ „ open
      return !IsAsciiLetter(before) && after != ' ' ? 1 : 0;
    case 0x92: case 0x94:  // ’ ” close, and ’ as the apostrophe
      return !blank_before ? 1 : 0;
    case 0x85:  // …
      return !IsAsciiLetter(after) ? 1 : 0;
    case 0x96: case 0x97:  // – —
      return blank_before || after == ' ' ? 1 : 0;
    case 0x80:  // €
      return std::isdigit(before) || std::isdigit(after) || blank_before ? 1 : 0;
    case 0x95:  // •
      return blank_before ? 1 : 0;
    case 0x8A: case 0x8C: case 0x8E: case 0x9A: case 0x9C: case 0x9E: case 0x9F:  // Š Œ Ž š œ ž Ÿ
      return NextToLetter(before, after) ? 1 : 0;
    default:
      break;
  }
  if (byte >= 0xC0 && byte != 0xD7 && byte != 0xF7) {
    // Latin letters; a capital follows no small letter.
    if (byte < 0xDF && IsAsciiSmall(before)) return 0;
    return NextToLetter(before, after) ? 1 : 0;
  }
  if (byte == 0xBF || byte == 0xA1) return IsAsciiLetter(after) ? 1 : 0;  // ¿ ¡
  return 0;
}

}  // namespace

std::optional<BankEncoding> EncodingNamed(std::string_view name) {
  std::string key;
  for (const char c : name) {
    if (c != '-' && c != '_') key.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  if (key == "utf8") return BankEncoding::Utf8;
  if (key == "cp437" || key == "437" || key == "ibm437") return BankEncoding::Cp437;
  if (key == "windows1252" || key == "cp1252" || key == "1252") return BankEncoding::Windows1252;
  return std::nullopt;
}

BankEncoding GuessLegacyEncoding(std::string_view bytes) {
  int cp437 = 0;
  int windows = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte < 0x80) continue;
    if (IsUndefined1252(byte)) return BankEncoding::Cp437;
    const auto before = i == 0 ? static_cast<unsigned char>(' ') : static_cast<unsigned char>(bytes[i - 1]);
    const auto after =
        i + 1 == bytes.size() ? static_cast<unsigned char>(' ') : static_cast<unsigned char>(bytes[i + 1]);
    cp437 += Cp437Fit(byte, before, after);
    windows += Windows1252Fit(byte, before, after);
  }
  return windows > cp437 ? BankEncoding::Windows1252 : BankEncoding::Cp437;
}

std::string_view Windows1252ToUtf8(unsigned char byte) {
  if (byte >= 0x80 && byte < 0xA0) return k1252Low[byte - 0x80];
  static const std::array<std::string, 96> kHigh = [] {
    std::array<std::string, 96> table;
    for (int k = 0; k < 96; ++k) {
      const int code = 0xA0 + k;
      table[static_cast<std::size_t>(k)] = {static_cast<char>(0xC0 | (code >> 6)), static_cast<char>(0x80 | (code & 0x3F))};
    }
    return table;
  }();
  if (byte >= 0xA0) return kHigh[byte - 0xA0];
  static const std::array<std::string, 128> kAscii = [] {
    std::array<std::string, 128> table;
    for (int k = 0; k < 128; ++k) table[static_cast<std::size_t>(k)] = std::string(1, static_cast<char>(k));
    return table;
  }();
  return kAscii[byte];
}

}  // namespace kv
