// Typed characters at the terminal's input edge: every character arrives
// as its UTF-8 text, whatever code page 437 holds, so that the console
// decides what the programs take.
#include <gtest/gtest.h>

#include <string>

#include "terminal/key_decoder.h"

namespace kv {
namespace {

using Status = DecodedKey::Status;

TEST(TypedLettersTest, EveryCharacterArrivesAsItWasTyped) {
  struct Case {
    const char* typed;
    Status status;
    std::string key;
  };
  const Case cases[] = {
      {"Á", Status::Key, "Á"},
      {"ő", Status::Key, "ő"},
      {"é", Status::Key, "é"},
      {"€", Status::Key, "€"},
      {"中", Status::Key, "中"},
      {"😀", Status::Key, "😀"},
      {"Ω", Status::Key, "Ω"},
      {"\xC3x", Status::Ignored, ""},  // broken bytes are no character
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const DecodedKey decoded = DecodeKey(c.typed, true);
    EXPECT_EQ(decoded.status, c.status);
    EXPECT_EQ(decoded.key, c.key);
  }
  EXPECT_EQ(DecodeKey("Áx", false).consumed, 2U);
}

}  // namespace
}  // namespace kv
