// Turns terminal bytes into the system's key texts.
#include "terminal/key_decoder.h"

#include <algorithm>

#include "console/backend.h"
#include "basics/unicode_text.h"

namespace kv {
namespace {

using Status = DecodedKey::Status;

DecodedKey Key(std::string key, std::size_t consumed) {
  return {Status::Key, std::move(key), consumed};
}
DecodedKey Ignored(std::size_t consumed) { return {Status::Ignored, {}, consumed}; }
DecodedKey NeedMore() { return {Status::NeedMore, {}, 0}; }

// What an escape sequence that stopped short gives: more bytes to wait for,
// or, once the wait is over, the Escape key alone.
DecodedKey Unfinished(bool timed_out) { return timed_out ? Key(keys::kEscape, 1) : NeedMore(); }

// The key of a cursor-key final byte (CSI or SS3), or "" for none.
std::string CursorKey(char final_byte) {
  switch (final_byte) {
    case 'A': return keys::kUp;
    case 'B': return keys::kDown;
    case 'C': return keys::kRight;
    case 'D': return keys::kLeft;
    case 'H': return keys::kHome;
    case 'F': return keys::kEnd;
    default: return {};
  }
}

// The key of "CSI n ~" (the editing keypad), or "" for PgUp, PgDn, the
// function keys and anything else that the programs do not use.
std::string TildeKey(int number) {
  switch (number) {
    case 1: case 7: return keys::kHome;
    case 2: return keys::kInsert;
    case 3: return keys::kDelete;
    case 4: case 8: return keys::kEnd;
    default: return {};
  }
}

// Key sequences as xterm sends them ("XTerm Control Sequences", PC-Style
// Function Keys): CSI/SS3 A-D, H, F, and CSI n ~ with optional ";modifier".
// input starts with ESC [.
DecodedKey DecodeCsi(std::string_view input, bool timed_out) {
  // The Linux console sends its F1-F5 as ESC [ [ A to E.
  if (input.size() >= 3 && input[2] == '[') {
    if (input.size() < 4) return Unfinished(timed_out);
    return Ignored(4);
  }
  int first_number = -1;  // the first parameter; later ones are modifiers
  bool in_first = true;
  bool private_marker = false;
  bool intermediate = false;
  for (std::size_t i = 2; i < input.size(); ++i) {
    const auto c = static_cast<unsigned char>(input[i]);
    if (c >= 0x30 && c <= 0x3F) {  // parameter bytes
      if (intermediate) return Ignored(i);
      if (c >= '0' && c <= '9') {
        if (in_first && first_number < 100000) first_number = std::max(first_number, 0) * 10 + (c - '0');
      } else if (c == ';' || c == ':') {
        in_first = false;
      } else {
        private_marker = true;
      }
      continue;
    }
    if (c >= 0x20 && c <= 0x2F) {  // intermediate bytes
      intermediate = true;
      continue;
    }
    if (c >= 0x40 && c <= 0x7E) {  // the final byte
      const std::size_t length = i + 1;
      if (private_marker || intermediate) return Ignored(length);
      std::string key;
      if (c == '~') {
        key = TildeKey(first_number);
      } else if (first_number <= 1) {
        key = CursorKey(static_cast<char>(c));
      }
      return key.empty() ? Ignored(length) : Key(std::move(key), length);
    }
    // A byte that cannot belong to the sequence: drop what came before it.
    return Ignored(i);
  }
  return Unfinished(timed_out);
}

// input starts with ESC O.
DecodedKey DecodeSs3(std::string_view input, bool timed_out) {
  // Some terminals put a modifier digit between O and the final byte.
  std::size_t i = 2;
  while (i < input.size() && ((input[i] >= '0' && input[i] <= '9') || input[i] == ';')) ++i;
  if (i >= input.size()) return Unfinished(timed_out);
  const auto c = static_cast<unsigned char>(input[i]);
  if (c < 0x40 || c > 0x7E) return Ignored(i);
  std::string key = CursorKey(static_cast<char>(c));
  return key.empty() ? Ignored(i + 1) : Key(std::move(key), i + 1);
}

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// input starts with a byte of 0x80 or above: a typed character, with the
// combining marks that came with it (an input method may send a letter and
// its accent together), as one key in NFC.
DecodedKey DecodeUtf8Key(std::string_view input, bool timed_out) {
  const auto lead = static_cast<unsigned char>(input[0]);
  std::size_t length = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
  } else {
    return Ignored(1);
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= input.size()) return timed_out ? Ignored(i) : NeedMore();
    const auto next = static_cast<unsigned char>(input[i]);
    // The second byte also rules out overlong forms, surrogates and code
    // points past U+10FFFF.
    const bool bad_second = i == 1 && ((lead == 0xE0 && next < 0xA0) || (lead == 0xED && next >= 0xA0) ||
                                       (lead == 0xF0 && next < 0x90) || (lead == 0xF4 && next >= 0x90));
    if (!IsContinuation(next) || bad_second) return Ignored(i);
  }
  const char32_t code = DecodeUtf8At(input, 0).code_point;
  std::size_t end = length;
  while (end < input.size()) {
    const Utf8Char mark = DecodeUtf8At(input, end);
    if (IsStrayByte(mark.code_point) || mark.code_point < 0x80 || CharWidth(mark.code_point) != 0) break;
    end += mark.length;
  }
  // A combining mark alone is a key (the console puts it on the letter
  // before the cursor); another character with no place of its own (a
  // format character) is not.
  if (CharWidth(code) == 0 && !IsCombiningMark(code)) return Ignored(end);
  return Key(NormalizeNfc(input.substr(0, end)), end);
}

}  // namespace

DecodedKey DecodeKey(std::string_view input, bool timed_out) {
  if (input.empty()) return NeedMore();
  const auto first = static_cast<unsigned char>(input[0]);
  if (first == 0x1B) {
    if (input.size() == 1) return Unfinished(timed_out);
    if (input[1] == '[') return DecodeCsi(input, timed_out);
    if (input[1] == 'O') return DecodeSs3(input, timed_out);
    // Escape followed by anything else is the Escape key; the rest is read
    // as keys of its own.
    return Key(keys::kEscape, 1);
  }
  if (first == '\r' || first == '\n') return Key(keys::kEnter, 1);
  if (first == 0x7F || first == 0x08) return Key(keys::kBackspace, 1);
  // A NUL byte (Ctrl-Space, or the padding after CR from some remote
  // clients) would look like the start of an extended key.
  if (first == 0x00) return Ignored(1);
  if (first < 0x80) return Key(std::string(1, static_cast<char>(first)), 1);
  return DecodeUtf8Key(input, timed_out);
}

}  // namespace kv
