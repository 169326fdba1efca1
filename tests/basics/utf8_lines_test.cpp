// Files saved as UTF-8: whole files of well-formed UTF-8 with bytes above
// 127 are taken in code page 437, every other file byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basics/cp437.h"
#include "basics/file_helpers.h"

namespace kv {
namespace {

TEST(Utf8LinesTest, OnlyAWholeUtf8FileWithHighBytesIsConverted) {
  using Lines = std::vector<std::string>;
  struct Case {
    const char* name;
    Lines lines;
    bool converted;
    Lines expected;
  };
  const std::vector<Case> cases = {
      {"UTF-8 with accents", {"Quiz", "être", "Ärztin"}, true, {"Quiz", "\x88tre", "\x8Erztin"}},
      {"code page 437 accents", {"Quiz", "\x88tre", "\x8Erztin"}, false, {"Quiz", "\x88tre", "\x8Erztin"}},
      {"code page 437 lines", {"\xC4\xC4\xC4", "\xB3 x \xB3"}, false, {"\xC4\xC4\xC4", "\xB3 x \xB3"}},
      {"plain ASCII", {"Quiz", "one"}, false, {"Quiz", "one"}},
      {"UTF-8 but one line of code page 437", {"être", "caf\x82"}, false, {"être", "caf\x82"}},
      {"a character the table lacks", {"São", "ok"}, true, {"Sao", "ok"}},
      // Glyphs whose code would act on the screen (7 the bell, 26) take
      // their plain stand-ins.
      {"glyphs of control codes", {"• one → two", "\tkept"}, true, {"* one > two", "\tkept"}},
      {"empty", {}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lines lines = c.lines;
    EXPECT_EQ(TakeUtf8AsCp437(lines), c.converted);
    EXPECT_EQ(lines, c.expected);
  }
}

TEST(Utf8LinesTest, Utf8WithHighBytes) {
  EXPECT_TRUE(IsUtf8WithHighBytes("être"));
  EXPECT_FALSE(IsUtf8WithHighBytes("etre"));
  EXPECT_FALSE(IsUtf8WithHighBytes("\x88tre"));
  EXPECT_FALSE(IsUtf8WithHighBytes("\xC3"));            // cut short
  EXPECT_FALSE(IsUtf8WithHighBytes("\xC0\xAF"));        // overlong
  EXPECT_FALSE(IsUtf8WithHighBytes("\xED\xA0\x80"));    // a surrogate
  // Two code page 437 bytes that happen to form one UTF-8 character ("├▒"
  // reads as "ñ"): the decision is the file's, not the line's.
  EXPECT_TRUE(IsUtf8WithHighBytes("\xC3\xB1"));
}

}  // namespace
}  // namespace kv
