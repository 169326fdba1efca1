// UTF-8 characters, their display widths, NFC and case folding over
// utf8proc; bytes that are not UTF-8 pass through every step unchanged.
#include "basics/unicode_text.h"

#include <utf8proc.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>

namespace kv {
namespace {

// A printable ASCII character: one column, no decoding needed. Most text
// is made of these, so the measuring below steps over them first.
bool IsPrintableAscii(char c) { return c >= 0x20 && c < 0x7F; }

// True when every byte of `text` is printable ASCII: a column a byte. The
// loop looks at every byte without stopping early, so that it runs over
// many bytes at a time.
bool AllPrintableAscii(std::string_view text) {
  std::uint8_t outside = 0;
  for (const char c : text) {
    // Printable ASCII is 0x20 to 0x7E: below 0x5F once 0x20 is taken off.
    const auto offset = static_cast<std::uint8_t>(static_cast<std::uint8_t>(c) - 0x20);
    outside |= static_cast<std::uint8_t>(offset >= 0x5F ? 0xFF : 0);
  }
  return outside == 0;
}

// The well-formed UTF-8 character at the start of `text`, or length 0.
Utf8Char WellFormedAt(std::string_view text) {
  utf8proc_int32_t code = 0;
  const utf8proc_ssize_t length = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                                                   static_cast<utf8proc_ssize_t>(text.size()), &code);
  if (length <= 0) return {};
  return {static_cast<char32_t>(code), static_cast<std::size_t>(length)};
}

// Runs `options` of utf8proc over the well-formed stretches of `text`,
// keeping the bytes between them as they are.
std::string MapStretches(std::string_view text, utf8proc_option_t options) {
  std::string mapped;
  mapped.reserve(text.size());
  std::size_t start = 0;
  auto flush = [&](std::size_t end) {
    if (end <= start) return;
    const std::string_view stretch = text.substr(start, end - start);
    bool ascii = true;
    for (const char c : stretch) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii && (options & UTF8PROC_CASEFOLD) == 0) {
      mapped += stretch;  // already NFC, and the common case
      return;
    }
    utf8proc_uint8_t* result = nullptr;
    const utf8proc_ssize_t length =
        utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(stretch.data()),
                     static_cast<utf8proc_ssize_t>(stretch.size()), &result, options);
    if (length >= 0 && result != nullptr) {
      mapped.append(reinterpret_cast<const char*>(result), static_cast<std::size_t>(length));
    } else {
      mapped += stretch;
    }
    std::free(result);
  };
  std::size_t at = 0;
  while (at < text.size()) {
    const Utf8Char ch = DecodeUtf8At(text, at);
    if (IsStrayByte(ch.code_point)) {
      flush(at);
      mapped.push_back(text[at]);
      start = at + 1;
    }
    at += ch.length;
  }
  flush(text.size());
  return mapped;
}

}  // namespace

bool IsStrayByte(char32_t code_point) { return code_point >= kFirstStrayByte && code_point <= kLastStrayByte; }

Utf8Char DecodeUtf8At(std::string_view text, std::size_t at) {
  if (at >= text.size()) return {};
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return {lead, 1};
  // The two- and three-byte characters of the alphabets and the line
  // glyphs, read here; the rest, and anything not well formed, by utf8proc.
  const auto next = [&](std::size_t i) {
    return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0u;
  };
  const auto continues = [](unsigned byte) { return (byte & 0xC0) == 0x80; };
  if (lead >= 0xC2 && lead < 0xE0 && continues(next(1))) {
    return {static_cast<char32_t>(((lead & 0x1Fu) << 6) | (next(1) & 0x3Fu)), 2};
  }
  if (lead >= 0xE1 && lead < 0xF0 && lead != 0xED && continues(next(1)) && continues(next(2))) {
    const unsigned code = ((lead & 0x0Fu) << 12) | ((next(1) & 0x3Fu) << 6) | (next(2) & 0x3Fu);
    return {static_cast<char32_t>(code), 3};
  }
  const Utf8Char ch = WellFormedAt(text.substr(at, 4));
  if (ch.length > 0) return ch;
  return {kFirstStrayByte + (lead - 0x80), 1};
}

void AppendUtf8(std::string& text, char32_t code_point) {
  if (IsStrayByte(code_point)) {
    text.push_back(static_cast<char>(code_point - kFirstStrayByte + 0x80));
    return;
  }
  if (code_point < 0x80) {
    text.push_back(static_cast<char>(code_point));
    return;
  }
  utf8proc_uint8_t bytes[4];
  const utf8proc_ssize_t length = utf8proc_encode_char(static_cast<utf8proc_int32_t>(code_point), bytes);
  text.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
}

std::string EncodeUtf8(char32_t code_point) {
  std::string text;
  AppendUtf8(text, code_point);
  return text;
}

namespace {

// The widths of the characters below U+10000 looked up so far, each plus
// one (0: not looked up yet). Screens show the same few glyphs and letters
// over and over; utf8proc is asked once for each.
constexpr char32_t kCachedWidths = 0x10000;
std::array<std::atomic<std::uint8_t>, kCachedWidths> known_widths{};

}  // namespace

int CharWidth(char32_t code_point) {
  if (code_point >= 0x20 && code_point < 0x7F) return 1;
  if (IsStrayByte(code_point)) return 1;
  if (code_point >= kCachedWidths) return utf8proc_charwidth(static_cast<utf8proc_int32_t>(code_point));
  std::atomic<std::uint8_t>& known = known_widths[code_point];
  const std::uint8_t cached = known.load(std::memory_order_relaxed);
  if (cached != 0) return cached - 1;
  const int width = utf8proc_charwidth(static_cast<utf8proc_int32_t>(code_point));
  known.store(static_cast<std::uint8_t>(width + 1), std::memory_order_relaxed);
  return width;
}

bool IsCombiningMark(char32_t code_point) {
  if (code_point < 0x300 || IsStrayByte(code_point)) return false;
  const utf8proc_category_t category = utf8proc_category(static_cast<utf8proc_int32_t>(code_point));
  return category == UTF8PROC_CATEGORY_MN || category == UTF8PROC_CATEGORY_MC ||
         category == UTF8PROC_CATEGORY_ME;
}

int TextWidth(std::string_view text) {
  if (AllPrintableAscii(text)) return static_cast<int>(text.size());
  int width = 0;
  for (std::size_t at = 0; at < text.size();) {
    if (IsPrintableAscii(text[at])) {
      ++width;
      ++at;
      continue;
    }
    const Utf8Char ch = DecodeUtf8At(text, at);
    width += CharWidth(ch.code_point);
    at += ch.length;
  }
  return width;
}

std::string_view FitColumns(std::string_view text, int columns) {
  if (AllPrintableAscii(text)) {
    const long long fit = std::clamp<long long>(columns, 0, static_cast<long long>(text.size()));
    return text.substr(0, static_cast<std::size_t>(fit));
  }
  int width = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    if (IsPrintableAscii(text[at])) {
      if (width + 1 > columns) break;
      ++width;
      ++at;
      continue;
    }
    const Utf8Char ch = DecodeUtf8At(text, at);
    const int next = width + CharWidth(ch.code_point);
    if (next > columns) break;
    width = next;
    at += ch.length;
  }
  return text.substr(0, at);
}

namespace {

int GlyphWidth(char32_t code_point) {
  return code_point < 0x20 || code_point == 0x7F ? 1 : CharWidth(code_point);
}

}  // namespace

int GlyphTextWidth(std::string_view text) {
  int width = 0;
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Char ch = DecodeUtf8At(text, at);
    width += GlyphWidth(ch.code_point);
    at += ch.length;
  }
  return width;
}

std::string_view FitGlyphColumns(std::string_view text, int columns) {
  int width = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    const Utf8Char ch = DecodeUtf8At(text, at);
    const int next = width + GlyphWidth(ch.code_point);
    if (next > columns) break;
    width = next;
    at += ch.length;
  }
  return text.substr(0, at);
}

std::size_t NextCharStart(std::string_view text, std::size_t at) {
  if (at >= text.size()) return text.size();
  at += DecodeUtf8At(text, at).length;
  // No mark follows: the next character is a plain one.
  if (at < text.size() && IsPrintableAscii(text[at])) return at;
  while (at < text.size()) {
    const Utf8Char ch = DecodeUtf8At(text, at);
    if (CharWidth(ch.code_point) != 0 || ch.code_point < 0x20) break;
    at += ch.length;
  }
  return at;
}

std::size_t PreviousCharStart(std::string_view text, std::size_t at) {
  at = std::min(at, text.size());
  std::size_t start = 0;
  for (std::size_t next = 0; next < at; next = NextCharStart(text, next)) start = next;
  return start;
}

std::size_t LastLineBreak(std::string_view text, std::size_t fit) {
  fit = std::min(fit, text.size());
  if (AllPrintableAscii(text.substr(0, fit))) {
    // Narrow characters only: the row may end after its last blank.
    const std::size_t blank = text.substr(0, fit).rfind(' ');
    return blank == std::string_view::npos ? blank : blank + 1;
  }
  std::size_t last = std::string_view::npos;
  for (std::size_t at = 0; at < fit;) {
    if (static_cast<unsigned char>(text[at]) < 0x80) {
      // ASCII is never wide: only its blanks are places to break.
      if (text[at] == ' ') last = at + 1;
      ++at;
      continue;
    }
    const Utf8Char ch = DecodeUtf8At(text, at);
    const std::size_t next = at + ch.length;
    if (ch.code_point == U' ') {
      last = next;
    } else if (CharWidth(ch.code_point) == 2) {
      if (at > 0) last = at;
      last = next;
    }
    at = next;
  }
  return last;
}

std::size_t CountCharacters(std::string_view text) {
  if (AllPrintableAscii(text)) return text.size();
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); at = NextCharStart(text, at)) ++count;
  return count;
}

char32_t CapitalOf(char32_t code_point) {
  if (code_point > 0x10FFFF || IsStrayByte(code_point)) return code_point;
  return static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(code_point)));
}

namespace {

bool IsAscii(std::string_view text) {
  // Every byte is looked at, without stopping early, so that the loop runs
  // over many bytes at a time.
  std::uint8_t high = 0;
  for (const char c : text) high |= static_cast<std::uint8_t>(c);
  return (high & 0x80) == 0;
}

}  // namespace

std::string NormalizeNfc(std::string_view text) {
  // ASCII text is its own normal form.
  if (IsAscii(text)) return std::string(text);
  return MapStretches(text, static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
}

std::string CaseFold(std::string_view text) {
  // Folded ASCII is ASCII in small letters: most replies and answers are
  // that, and judging folds every one of them.
  if (IsAscii(text)) {
    std::string folded(text);
    for (char& c : folded) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return folded;
  }
  return MapStretches(text,
                      static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE | UTF8PROC_CASEFOLD));
}

}  // namespace kv
