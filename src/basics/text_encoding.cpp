// Decoding a file's lines into UTF-8 and encoding them back.
#include "basics/text_encoding.h"

#include <cstdint>
#include <optional>

#include "basics/cp437.h"
#include "basics/unicode_text.h"

namespace kv {
namespace {

bool AllAscii(std::string_view text) {
  unsigned char bits = 0;  // the bytes or-ed together: a loop the compiler widens
  for (const char c : text) bits |= static_cast<unsigned char>(c);
  return bits < 0x80;
}

// The code point of a code page 437 byte as a file holds it.
char32_t Cp437CodePoint(std::uint8_t byte) {
  return byte == 0 ? 0 : Cp437GlyphCodePoint(byte);
}

// The code page 437 byte whose glyph is the code point, when there is one.
// Other spellings the table takes for typing (Greek mu for the micro sign)
// are not forms: the byte would read back as another character.
std::optional<std::uint8_t> Cp437ByteOf(char32_t code_point) {
  if (code_point == 0) return std::uint8_t{0};
  const auto byte = UnicodeToCp437(code_point);
  if (!byte || (code_point >= 0x80 && Cp437CodePoint(*byte) != code_point)) return std::nullopt;
  // The glyphs of the control bytes (a bullet is byte 7) are no forms
  // either: the byte reads back as the control code, not as the glyph.
  if (code_point >= 0x80 && (*byte < 0x20 || *byte == 0x7F)) return std::nullopt;
  return byte;
}

}  // namespace

TextEncoding DetectEncoding(const std::vector<std::string>& lines) {
  if (!lines.empty() && lines.front().starts_with(kUtf8ByteOrderMark)) return TextEncoding::Utf8WithBom;
  bool high = false;
  for (const std::string& line : lines) {
    if (AllAscii(line)) continue;
    if (!IsUtf8WithHighBytes(line)) return TextEncoding::Cp437;
    high = true;
  }
  return high ? TextEncoding::Utf8 : TextEncoding::Cp437;
}

TextEncoding DetectEncoding(std::string_view text) {
  if (text.starts_with(kUtf8ByteOrderMark)) return TextEncoding::Utf8WithBom;
  return IsUtf8WithHighBytes(text) ? TextEncoding::Utf8 : TextEncoding::Cp437;
}

std::string DecodeLine(std::string_view bytes, TextEncoding encoding) {
  if (encoding != TextEncoding::Cp437 || AllAscii(bytes)) return std::string(bytes);
  std::string text;
  text.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    const auto byte = static_cast<std::uint8_t>(c);
    // ASCII, control codes included, is the same in both: a tab stays a tab.
    AppendUtf8(text, byte < 0x80 ? char32_t{byte} : Cp437CodePoint(byte));
  }
  return text;
}

std::string EncodeLine(std::string_view text, TextEncoding encoding) {
  if (encoding != TextEncoding::Cp437 || AllAscii(text)) return std::string(text);
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Char ch = DecodeUtf8At(text, at);
    if (IsStrayByte(ch.code_point)) {
      bytes.push_back(text[at]);  // a byte that was never a character
    } else if (const auto byte = Cp437ByteOf(ch.code_point)) {
      bytes.push_back(static_cast<char>(*byte));
    } else {
      bytes += Utf8LineToCp437(text.substr(at, ch.length));
    }
    at += ch.length;
  }
  return bytes;
}

std::string EncodeFileText(std::string_view text, TextEncoding encoding, bool whole_file) {
  if (encoding == TextEncoding::Cp437) return EncodeLine(text, encoding);
  if (!whole_file || encoding != TextEncoding::Utf8WithBom) return std::string(text);
  return std::string(kUtf8ByteOrderMark) + std::string(text);
}

std::string EncodeHeldText(std::string_view text, TextEncoding encoding, bool whole_file) {
  if (encoding == TextEncoding::Cp437) return std::string(text);
  std::string bytes;
  if (whole_file && encoding == TextEncoding::Utf8WithBom) bytes = kUtf8ByteOrderMark;
  bytes.reserve(bytes.size() + text.size() + text.size() / 8);
  for (const char c : text) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte < 0x80) {
      bytes.push_back(c);
    } else {
      bytes += Cp437ToUtf8(byte);
    }
  }
  return bytes;
}

bool HasCp437Form(std::string_view text) {
  if (AllAscii(text)) return true;
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Char ch = DecodeUtf8At(text, at);
    if (!IsStrayByte(ch.code_point) && !Cp437ByteOf(ch.code_point)) return false;
    at += ch.length;
  }
  return true;
}

std::optional<TextEncoding> EncodingToAppend(std::string_view file_bytes, std::string_view added) {
  const TextEncoding encoding = DetectEncoding(file_bytes);
  if (encoding != TextEncoding::Cp437 || HasCp437Form(added)) return encoding;
  if (AllAscii(file_bytes)) return TextEncoding::Utf8;
  return std::nullopt;
}

TextEncoding EncodingToHold(TextEncoding encoding, std::string_view text) {
  return encoding == TextEncoding::Cp437 && !HasCp437Form(text) ? TextEncoding::Utf8 : encoding;
}

TextEncoding EncodingForNewFile(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    if (!HasCp437Form(line)) return TextEncoding::Utf8;
  }
  return TextEncoding::Cp437;
}

}  // namespace kv
