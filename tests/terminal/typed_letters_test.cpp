// Typed characters at the input edge: a letter that code page 437 lacks
// becomes the nearest one it has; other characters without a code page 437
// form are refused with the bell.
#include <gtest/gtest.h>

#include <string>

#include "terminal/key_decoder.h"

namespace kv {
namespace {

using Status = DecodedKey::Status;

TEST(TypedLettersTest, NearestLettersAndTheBell) {
  struct Case {
    const char* typed;
    Status status;
    std::string key;
    bool bell;
  };
  const Case cases[] = {
      {"Á", Status::Key, "\xA0", false},  // á
      {"Ê", Status::Key, "\x88", false},  // ê
      {"Ã", Status::Key, "A", false},
      {"ő", Status::Key, "o", false},
      {"é", Status::Key, "\x82", false},  // the table's own
      {"€", Status::Ignored, "", true},
      {"中", Status::Ignored, "", true},
      {"😀", Status::Ignored, "", true},
      {"☺", Status::Ignored, "", false},  // has a form, but would act as Ctrl-A
      {"\xC3x", Status::Ignored, "", false},  // broken bytes are no character
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const DecodedKey decoded = DecodeKey(c.typed, true);
    EXPECT_EQ(decoded.status, c.status);
    EXPECT_EQ(decoded.key, c.key);
    EXPECT_EQ(decoded.bell, c.bell);
  }
  EXPECT_EQ(DecodeKey("Áx", false).consumed, 2U);
}

}  // namespace
}  // namespace kv
