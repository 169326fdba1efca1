// UTF-8 characters, their display widths, NFC and case folding over
// utf8proc; bytes that are not UTF-8 pass through every step unchanged.
#include "basics/unicode_text.h"

#include <utf8proc.h>

#include <algorithm>
#include <cstdlib>

namespace kv {
namespace {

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

int CharWidth(char32_t code_point) {
  if (code_point >= 0x20 && code_point < 0x7F) return 1;
  if (IsStrayByte(code_point)) return 1;
  return utf8proc_charwidth(static_cast<utf8proc_int32_t>(code_point));
}

bool IsCombiningMark(char32_t code_point) {
  if (code_point < 0x300 || IsStrayByte(code_point)) return false;
  const utf8proc_category_t category = utf8proc_category(static_cast<utf8proc_int32_t>(code_point));
  return category == UTF8PROC_CATEGORY_MN || category == UTF8PROC_CATEGORY_MC ||
         category == UTF8PROC_CATEGORY_ME;
}

int TextWidth(std::string_view text) {
  int width = 0;
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Char ch = DecodeUtf8At(text, at);
    width += CharWidth(ch.code_point);
    at += ch.length;
  }
  return width;
}

std::string_view FitColumns(std::string_view text, int columns) {
  int width = 0;
  std::size_t at = 0;
  while (at < text.size()) {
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
  std::size_t last = std::string_view::npos;
  for (std::size_t at = 0; at < fit;) {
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
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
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
