/*
 * Cleans texts taken from another tool and counts the characters that keep them out of code page
 * 437. Both walks step through the UTF-8 by the length the decoder gives, with a shortcut for pure
 * ASCII. An item is cleaned text by text, its wrong answers keeping their places.
 */
#include "exchange/imported_text.h"

#include <cstdint>
#include <optional>

#include "basics/cp437.h"
#include "basics/text_encoding.h"
#include "basics/unicode_text.h"

namespace kv {

namespace {

bool IsAscii(std::string_view text) {
  unsigned char bits = 0;
  for (const char c : text) bits |= static_cast<unsigned char>(c);
  return bits < 0x80;
}

}  // namespace

std::string ImportedText(std::string_view utf8) {
  std::string text;
  text.reserve(utf8.size());
  bool plain = true;  // ASCII only, which NFC leaves as it is
  for (std::size_t at = 0; at < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    if (lead < 0x80) {
      text.push_back(lead < 0x20 ? ' ' : static_cast<char>(lead));
      ++at;
      continue;
    }
    const Utf8Char ch = DecodeUtf8At(utf8, at);
    if (IsStrayByte(ch.code_point)) {
      // "?" is ASCII, so `plain` can stay true: a text whose only odd bytes were replaced needs no
      // composing.
      text.push_back('?');
    } else if (ch.code_point < 0xA0) {
      text.push_back(' ');  // the control codes of the upper half
    } else {
      text.append(utf8.substr(at, ch.length));
      plain = false;
    }
    at += ch.length;
  }
  return plain ? text : NormalizeNfc(text);
}

QuestionItem ImportedItem(const QuestionItem& item) {
  QuestionItem imported;
  imported.stem = ImportedText(item.stem);
  imported.right1 = ImportedText(item.right1);
  imported.right2 = ImportedText(item.right2);
  for (std::size_t k = 0; k < item.wrong.size(); ++k) imported.wrong[k] = ImportedText(item.wrong[k]);
  return imported;
}

std::size_t CharactersWithoutCp437Form(std::string_view utf8) {
  if (IsAscii(utf8)) return 0;
  std::size_t count = 0;
  for (std::size_t at = 0; at < utf8.size();) {
    const Utf8Char ch = DecodeUtf8At(utf8, at);
    if (ch.code_point >= 0x80) {
      const std::optional<std::uint8_t> byte = UnicodeToCp437(ch.code_point);
      // A byte below 0x80 counts as no form: é gives 0x82 and passes, while € has none and adds
      // one, not three for its three bytes.
      if (!byte || *byte < 0x80 || !HasCp437Form(utf8.substr(at, ch.length))) ++count;
    }
    at += ch.length;
  }
  return count;
}

}  // namespace kv
