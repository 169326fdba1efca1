// Code page 437: the 256 glyphs as UTF-8, the reverse map derived from
// them, and plain ASCII stand-ins for terminals without UTF-8.
#include "basics/cp437.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace kv {
namespace {

// The glyph of every byte. 0 is shown as a blank; 1-31 and 127 are the
// display glyphs of the control codes; 255 is the non-breaking space.
constexpr std::array<std::string_view, 256> kGlyphs = {
    // 0x00
    " ", "☺", "☻", "♥", "♦", "♣", "♠", "•", "◘", "○", "◙", "♂", "♀", "♪", "♫", "☼",
    // 0x10
    "►", "◄", "↕", "‼", "¶", "§", "▬", "↨", "↑", "↓", "→", "←", "∟", "↔", "▲", "▼",
    // 0x20
    " ", "!", "\"", "#", "$", "%", "&", "'", "(", ")", "*", "+", ",", "-", ".", "/",
    // 0x30
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ":", ";", "<", "=", ">", "?",
    // 0x40
    "@", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O",
    // 0x50
    "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "[", "\\", "]", "^", "_",
    // 0x60
    "`", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o",
    // 0x70
    "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z", "{", "|", "}", "~", "⌂",
    // 0x80
    "Ç", "ü", "é", "â", "ä", "à", "å", "ç", "ê", "ë", "è", "ï", "î", "ì", "Ä", "Å",
    // 0x90
    "É", "æ", "Æ", "ô", "ö", "ò", "û", "ù", "ÿ", "Ö", "Ü", "¢", "£", "¥", "₧", "ƒ",
    // 0xA0
    "á", "í", "ó", "ú", "ñ", "Ñ", "ª", "º", "¿", "⌐", "¬", "½", "¼", "¡", "«", "»",
    // 0xB0
    "░", "▒", "▓", "│", "┤", "╡", "╢", "╖", "╕", "╣", "║", "╗", "╝", "╜", "╛", "┐",
    // 0xC0
    "└", "┴", "┬", "├", "─", "┼", "╞", "╟", "╚", "╔", "╩", "╦", "╠", "═", "╬", "╧",
    // 0xD0
    "╨", "╤", "╥", "╙", "╘", "╒", "╓", "╫", "╪", "┘", "┌", "█", "▄", "▌", "▐", "▀",
    // 0xE0
    "α", "ß", "Γ", "π", "Σ", "σ", "µ", "τ", "Φ", "Θ", "Ω", "δ", "∞", "φ", "ε", "∩",
    // 0xF0
    "≡", "±", "≥", "≤", "⌠", "⌡", "÷", "≈", "°", "∙", "·", "√", "ⁿ", "²", "■", "\u00A0",
};

// Decodes one UTF-8 character at the start of `text`; {code point, length},
// or {0, 0} when the bytes are not a well-formed character.
constexpr std::pair<char32_t, std::size_t> DecodeUtf8(std::string_view text) {
  if (text.empty()) return {0, 0};
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t code = 0;
  char32_t lowest = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, code = lead & 0x1F, lowest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, code = lead & 0x0F, lowest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, code = lead & 0x07, lowest = 0x10000;
  } else {
    return {0, 0};
  }
  if (text.size() < length) return {0, 0};
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return {0, 0};
    code = (code << 6) | (next & 0x3F);
  }
  if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {0, 0};
  return {code, length};
}

// Other spellings of a few glyphs that people type: Greek beta, mu and the
// ohm sign, the n-ary sum.
constexpr std::array<std::pair<char32_t, std::uint8_t>, 4> kAliases = {{
    {U'\u03B2', 225}, {U'\u03BC', 230}, {U'\u2126', 234}, {U'\u2211', 228},
}};

// The code point of every byte's glyph.
constexpr auto kGlyphCodes = [] {
  std::array<char32_t, 256> codes{};
  for (int ch = 0; ch < 256; ++ch) codes[static_cast<std::size_t>(ch)] = DecodeUtf8(kGlyphs[ch]).first;
  return codes;
}();

using ReverseEntry = std::pair<char32_t, std::uint8_t>;

// Code point to byte for every byte above ASCII and the control glyphs,
// sorted by code point. ASCII itself maps to itself and is not listed.
constexpr auto kReverse = [] {
  std::array<ReverseEntry, 128 + 31 + 1 + kAliases.size()> entries{};
  std::size_t n = 0;
  for (int ch = 1; ch < 256; ++ch) {
    if (ch >= 0x20 && ch < 0x7F) continue;
    entries[n++] = {DecodeUtf8(kGlyphs[ch]).first, static_cast<std::uint8_t>(ch)};
  }
  for (const auto& alias : kAliases) entries[n++] = alias;
  std::sort(entries.begin(), entries.end());
  return entries;
}();

static_assert(std::adjacent_find(kReverse.begin(), kReverse.end(),
                                 [](const ReverseEntry& a, const ReverseEntry& b) {
                                   return a.first == b.first;
                                 }) == kReverse.end(),
              "every glyph must be unique");

constexpr char AsciiStandIn(int ch) {
  if (ch >= 0x20 && ch < 0x7F) return static_cast<char>(ch);
  switch (ch) {
    case 0: case 255: return ' ';
    case 249: case 250: return '.';
    case 4: case 5: case 6: case 7: case 15: return '*';
    case 9: return 'o';
    case 16: case 26: case 175: return '>';
    case 17: case 27: case 174: return '<';
    case 24: case 30: return '^';
    case 25: case 31: return 'v';
    case 18: case 23: return '|';
    case 29: return '-';
    case 128: return 'C';
    case 154: return 'U';
    case 129: case 150: case 151: return 'u';
    case 130: case 136: case 137: case 138: return 'e';
    case 131: case 132: case 133: case 134: case 145: case 160: case 166: return 'a';
    case 135: case 155: return 'c';
    case 139: case 140: case 141: case 161: return 'i';
    case 142: case 143: case 146: return 'A';
    case 144: return 'E';
    case 147: case 148: case 149: case 162: case 167: return 'o';
    case 152: return 'y';
    case 153: return 'O';
    case 156: return 'L';
    case 157: return 'Y';
    case 158: return 'P';
    case 159: return 'f';
    case 163: return 'u';
    case 164: return 'n';
    case 165: return 'N';
    case 173: return '!';
    case 169: case 170: return '-';
    case 176: case 177: case 178: case 219: case 220: case 221: case 222: case 223: case 254:
      return '#';
    case 179: case 186: return '|';
    case 196: case 205: return '-';
    case 224: return 'a';
    case 225: return 'B';
    case 230: return 'u';
    case 240: return '=';
    case 241: return '+';
    case 242: return '>';
    case 243: return '<';
    case 246: return '/';
    case 247: return '~';
    case 248: return 'o';
    case 253: return '2';
    default: break;
  }
  // The remaining box characters are corners and junctions.
  if (ch >= 180 && ch <= 218) return '+';
  return '?';
}

// The small and capital letters that the table holds both of.
constexpr std::array<std::pair<std::uint8_t, std::uint8_t>, 10> kCasePairs = {{
    {0x87, 0x80},  // ç Ç
    {0x81, 0x9A},  // ü Ü
    {0x82, 0x90},  // é É
    {0x84, 0x8E},  // ä Ä
    {0x86, 0x8F},  // å Å
    {0x91, 0x92},  // æ Æ
    {0x94, 0x99},  // ö Ö
    {0xA4, 0xA5},  // ñ Ñ
    {0xE5, 0xE4},  // σ Σ
    {0xED, 0xE8},  // φ Φ
}};

constexpr auto kCapital = [] {
  std::array<std::uint8_t, 256> table{};
  for (int ch = 0; ch < 256; ++ch) table[ch] = static_cast<std::uint8_t>(ch);
  for (int ch = 'a'; ch <= 'z'; ++ch) table[ch] = static_cast<std::uint8_t>(ch - 'a' + 'A');
  for (const auto& [small, capital] : kCasePairs) table[small] = capital;
  return table;
}();

// The letter without its accent for U+00C0 to U+017F, "_" where there is
// none (the signs × and ÷, thorn).
constexpr std::string_view kLatinBase =
    "AAAAAAACEEEEIIII"   // U+00C0
    "DNOOOOO_OUUUUY__"   // U+00D0
    "aaaaaaaceeeeiiii"   // U+00E0
    "dnooooo_ouuuuy_y"   // U+00F0
    "AaAaAaCcCcCcCcDd"   // U+0100
    "DdEeEeEeEeEeGgGg"   // U+0110
    "GgGgHhHhIiIiIiIi"   // U+0120
    "IiIiJjKkkLlLlLlL"   // U+0130
    "lLlNnNnNnnNnOoOo"   // U+0140
    "OoOoRrRrRrSsSsSs"   // U+0150
    "SsTtTtTtUuUuUuUu"   // U+0160
    "UuUuWwYyYZzZzZzs";  // U+0170
constexpr char32_t kLatinBaseFirst = 0xC0;

// Plain forms of the typographic marks that editors put into texts; the
// byte order mark some of them write first is dropped.
constexpr std::array<std::pair<char32_t, std::string_view>, 12> kPlainMarks = {{
    {U'\u2010', "-"},   {U'\u2013', "-"},  {U'\u2014', "-"},  {U'\u2018', "'"},
    {U'\u2019', "'"},   {U'\u201A', "'"},  {U'\u201C', "\""}, {U'\u201D', "\""},
    {U'\u201E', "\""},  {U'\u2026', "..."}, {U'\u2212', "-"},  {U'\uFEFF', ""},
}};

constexpr auto kAscii = [] {
  std::array<char, 256> table{};
  for (int ch = 0; ch < 256; ++ch) table[ch] = AsciiStandIn(ch);
  return table;
}();

}  // namespace

std::string_view Cp437ToUtf8(std::uint8_t ch) { return kGlyphs[ch]; }

char32_t Cp437GlyphCodePoint(std::uint8_t ch) { return kGlyphCodes[ch]; }

std::optional<std::uint8_t> UnicodeToCp437(char32_t code_point) {
  if (code_point < 0x80) return static_cast<std::uint8_t>(code_point);
  const auto it = std::lower_bound(kReverse.begin(), kReverse.end(), code_point,
                                   [](const ReverseEntry& entry, char32_t code) {
                                     return entry.first < code;
                                   });
  if (it == kReverse.end() || it->first != code_point) return std::nullopt;
  return it->second;
}

char Cp437ToAscii(std::uint8_t ch) { return kAscii[ch]; }

std::uint8_t Cp437Capital(std::uint8_t ch) { return kCapital[ch]; }

std::optional<std::uint8_t> NearestCp437(char32_t code_point) {
  if (const auto own = UnicodeToCp437(code_point)) return own;
  // A capital of Latin-1 whose small letter the table has, and the other
  // way round for the one capital outside Latin-1 (Ÿ).
  if (code_point >= 0xC0 && code_point <= 0xDE && code_point != 0xD7) {
    if (const auto small = UnicodeToCp437(code_point + 0x20)) return small;
  }
  if (code_point == 0x178) return UnicodeToCp437(0xFF);
  if (code_point >= kLatinBaseFirst && code_point - kLatinBaseFirst < kLatinBase.size()) {
    const char base = kLatinBase[code_point - kLatinBaseFirst];
    if (base != '_') return static_cast<std::uint8_t>(base);
  }
  return std::nullopt;
}

std::string Cp437TextToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) out += kGlyphs[static_cast<unsigned char>(c)];
  return out;
}

namespace {

// Both conversions of a UTF-8 text; `as_text` keeps the control codes out
// of a text read from a file, where they would act on the screen.
std::string ToCp437(std::string_view text, bool as_text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const auto [code, length] = DecodeUtf8(text);
    if (length == 0) {
      // A broken sequence: one "?" for the lead byte and its stray
      // continuation bytes.
      out += '?';
      std::size_t skip = 1;
      while (skip < text.size() && (static_cast<unsigned char>(text[skip]) & 0xC0) == 0x80) ++skip;
      text.remove_prefix(skip);
      continue;
    }
    text.remove_prefix(length);
    if (const auto byte = NearestCp437(code)) {
      const bool control = code >= 0x80 && (*byte < 0x20 || *byte == 0x7F);
      out += as_text && control ? Cp437ToAscii(*byte) : static_cast<char>(*byte);
      continue;
    }
    const char32_t point = code;  // a structured binding is not captured by every compiler
    const auto mark = std::find_if(kPlainMarks.begin(), kPlainMarks.end(),
                                   [point](const auto& entry) { return entry.first == point; });
    out += mark != kPlainMarks.end() ? mark->second : std::string_view("?");
  }
  return out;
}

}  // namespace

std::string Utf8TextToCp437(std::string_view text) { return ToCp437(text, false); }

std::string Utf8LineToCp437(std::string_view text) { return ToCp437(text, true); }

bool IsUtf8WithHighBytes(std::string_view text) {
  bool high = false;
  while (!text.empty()) {
    const auto [code, length] = DecodeUtf8(text);
    if (length == 0) return false;
    if (length > 1) high = true;
    text.remove_prefix(length);
  }
  return high;
}

}  // namespace kv
