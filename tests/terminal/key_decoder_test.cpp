#include "terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "console/backend.h"

namespace kv {
namespace {

using Status = DecodedKey::Status;

std::string Printable(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b < 0x7F) {
      out += c;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", b);
      out += hex;
    }
  }
  return out;
}

struct Case {
  std::string input;
  bool timed_out;
  Status status;
  std::string key;
  std::size_t consumed;
};

void ExpectDecodes(const Case& c) {
  SCOPED_TRACE(Printable(c.input) + (c.timed_out ? " (timed out)" : ""));
  const DecodedKey decoded = DecodeKey(c.input, c.timed_out);
  EXPECT_EQ(decoded.status, c.status);
  EXPECT_EQ(Printable(decoded.key), Printable(c.key));
  EXPECT_EQ(decoded.consumed, c.consumed);
}

const std::string kNul(1, '\0');

TEST(DecodeKey, OrdinaryAndControlBytes) {
  const Case cases[] = {
      {"x", false, Status::Key, "x", 1},
      {"xy", false, Status::Key, "x", 1},
      {" ", false, Status::Key, " ", 1},
      {"~", false, Status::Key, "~", 1},
      {"\r", false, Status::Key, keys::kEnter, 1},
      {"\n", false, Status::Key, keys::kEnter, 1},
      {"\x7F", false, Status::Key, keys::kBackspace, 1},
      {"\b", false, Status::Key, keys::kBackspace, 1},
      {"\t", false, Status::Key, "\t", 1},
      {"\x01", false, Status::Key, "\x01", 1},
      {"\x1A", false, Status::Key, "\x1A", 1},
      {kNul + "K", false, Status::Ignored, "", 1},
      {"", false, Status::NeedMore, "", 0},
  };
  for (const Case& c : cases) ExpectDecodes(c);
}

TEST(DecodeKey, CursorAndEditingKeys) {
  const Case cases[] = {
      {"\x1b[A", false, Status::Key, keys::kUp, 3},
      {"\x1b[B", false, Status::Key, keys::kDown, 3},
      {"\x1b[C", false, Status::Key, keys::kRight, 3},
      {"\x1b[Dx", false, Status::Key, keys::kLeft, 3},
      {"\x1bOA", false, Status::Key, keys::kUp, 3},
      {"\x1bOD", false, Status::Key, keys::kLeft, 3},
      {"\x1b[H", false, Status::Key, keys::kHome, 3},
      {"\x1b[1~", false, Status::Key, keys::kHome, 4},
      {"\x1b[7~", false, Status::Key, keys::kHome, 4},
      {"\x1bOH", false, Status::Key, keys::kHome, 3},
      {"\x1b[F", false, Status::Key, keys::kEnd, 3},
      {"\x1b[4~", false, Status::Key, keys::kEnd, 4},
      {"\x1b[8~", false, Status::Key, keys::kEnd, 4},
      {"\x1bOF", false, Status::Key, keys::kEnd, 3},
      {"\x1b[2~", false, Status::Key, keys::kInsert, 4},
      {"\x1b[3~", false, Status::Key, keys::kDelete, 4},
      // Shift, Ctrl and Alt give the plain key.
      {"\x1b[1;5C", false, Status::Key, keys::kRight, 6},
      {"\x1b[1;2H", false, Status::Key, keys::kHome, 6},
      {"\x1b[3;5~", false, Status::Key, keys::kDelete, 6},
      {"\x1bO5A", false, Status::Key, keys::kUp, 4},
  };
  for (const Case& c : cases) ExpectDecodes(c);
}

TEST(DecodeKey, UnusedSequencesAreConsumedWhole) {
  const Case cases[] = {
      {"\x1b[5~", false, Status::Ignored, "", 4},       // PgUp
      {"\x1b[6~x", false, Status::Ignored, "", 4},      // PgDn
      {"\x1b[15~", false, Status::Ignored, "", 5},      // F5
      {"\x1b[24;2~", false, Status::Ignored, "", 7},    // Shift-F12
      {"\x1bOP", false, Status::Ignored, "", 3},        // F1
      {"\x1b[[A", false, Status::Ignored, "", 4},       // F1 on the Linux console
      {"\x1b[Z", false, Status::Ignored, "", 3},        // Shift-Tab
      {"\x1b[I", false, Status::Ignored, "", 3},        // focus in
      {"\x1b[?1;2c", false, Status::Ignored, "", 7},    // a device attributes reply
      {"\x1b[200~", false, Status::Ignored, "", 6},     // start of a paste
      {"\x1b[12$x", false, Status::Ignored, "", 6},     // with an intermediate byte
      {"\x1b[1\x01", false, Status::Ignored, "", 3},    // broken by a control byte
  };
  for (const Case& c : cases) ExpectDecodes(c);
}

TEST(DecodeKey, EscapeWaitsForTheRestOfASequence) {
  const Case cases[] = {
      {"\x1b", false, Status::NeedMore, "", 0},
      {"\x1b[", false, Status::NeedMore, "", 0},
      {"\x1b[1;5", false, Status::NeedMore, "", 0},
      {"\x1bO", false, Status::NeedMore, "", 0},
      {"\x1b[[", false, Status::NeedMore, "", 0},
      // Once the wait is over only the Escape byte is taken.
      {"\x1b", true, Status::Key, keys::kEscape, 1},
      {"\x1b[", true, Status::Key, keys::kEscape, 1},
      {"\x1b[1;5", true, Status::Key, keys::kEscape, 1},
      {"\x1bO", true, Status::Key, keys::kEscape, 1},
      // Escape before an ordinary key needs no wait.
      {"\x1bx", false, Status::Key, keys::kEscape, 1},
      {"\x1b\x1b[A", false, Status::Key, keys::kEscape, 1},
      // A complete sequence is a key even after the wait.
      {"\x1b[A", true, Status::Key, keys::kUp, 3},
  };
  for (const Case& c : cases) ExpectDecodes(c);
}

TEST(DecodeKey, TypedCharactersArriveWholeAsUtf8) {
  const Case cases[] = {
      {"é", false, Status::Key, "é", 2},
      {"éa", false, Status::Key, "é", 2},
      {"Ç", false, Status::Key, "Ç", 2},
      {"ß", false, Status::Key, "ß", 2},
      {"½", false, Status::Key, "½", 2},
      {"─", false, Status::Key, "─", 3},
      {"\u00A0", false, Status::Key, "\u00A0", 2},
      {"€", false, Status::Key, "€", 3},
      {"中", false, Status::Key, "中", 3},
      {"😀", false, Status::Key, "😀", 4},
      {"Ω", false, Status::Key, "Ω", 2},
      {"☺", false, Status::Key, "☺", 3},
      // An input method's letter and the accent sent with it are one key,
      // composed; an accent alone is a key of its own, a zero-width space
      // none.
      {"e\u0301", false, Status::Key, "e", 1},  // an ASCII letter is its own key
      {"\u03B7\u0301x", false, Status::Key, "ή", 4},
      {"\u304B\u3099", false, Status::Key, "が", 6},
      {"\u0301", false, Status::Key, "\u0301", 2},
      {"\u200B", false, Status::Ignored, "", 3},
      {"\xC3", false, Status::NeedMore, "", 0},    // the rest still on its way
      {"\xE2\x94", false, Status::NeedMore, "", 0},
      {"\xE2\x94", true, Status::Ignored, "", 2},
      {"\xC3x", false, Status::Ignored, "", 1},    // broken: x is kept
      {"\x80", false, Status::Ignored, "", 1},     // a stray continuation byte
      {"\xFF", false, Status::Ignored, "", 1},
      {"\xC0\xAF", false, Status::Ignored, "", 1}, // overlong
      {"\xED\xA0\x80", false, Status::Ignored, "", 1},  // surrogate
  };
  for (const Case& c : cases) ExpectDecodes(c);
}

// A whole burst of input decodes key by key, every byte accounted for.
TEST(DecodeKey, BurstOfInput) {
  std::string input = "a\x1b[Dé\x1b[5~\r\x1b[1;5A\x7F";
  std::vector<std::string> got;
  while (!input.empty()) {
    const DecodedKey decoded = DecodeKey(input, true);
    ASSERT_GT(decoded.consumed, 0u);
    ASSERT_LE(decoded.consumed, input.size());
    if (decoded.status == Status::Key) got.push_back(decoded.key);
    input.erase(0, decoded.consumed);
  }
  const std::vector<std::string> expected = {"a", keys::kLeft, "é", keys::kEnter, keys::kUp,
                                             keys::kBackspace};
  EXPECT_EQ(got, expected);
}

}  // namespace
}  // namespace kv
