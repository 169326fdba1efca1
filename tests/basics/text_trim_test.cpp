// Trimming blanks: only code 32 is a blank.
#include "basics/text_trim.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kv {
namespace {

// Each text goes through all four functions, so one row shows how they differ: the pair of blanks
// inside "  two  words  " survives in every column, whichever end is trimmed.
TEST(TextTrim, RemovesOnlyBlanksAtTheEndsNamed) {
  struct Case {
    std::string text;
    std::string both;      // TrimBlanks
    std::string leading;   // WithoutLeadingBlanks
    std::string trailing;  // WithoutTrailingBlanks
    std::string held;      // WithOneTrailingBlank
  };
  const std::vector<Case> cases = {
      {"", "", "", "", " "},
      {"   ", "", "", "", " "},
      {"word", "word", "word", "word", "word "},
      {"  two  words  ", "two  words", "two  words  ", "  two  words", "  two  words "},
      {"\ttab\t", "\ttab\t", "\ttab\t", "\ttab\t", "\ttab\t "},
      {" \x01 ", "\x01", "\x01 ", " \x01", " \x01 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("text '" + c.text + "'");
    EXPECT_EQ(TrimBlanks(c.text), c.both);
    EXPECT_EQ(WithoutLeadingBlanks(c.text), c.leading);
    EXPECT_EQ(WithoutTrailingBlanks(c.text), c.trailing);
    // The result ends in a blank whatever came in: "word" gains one, two trailing blanks shrink to
    // one, and an empty text becomes a single blank.
    EXPECT_EQ(WithOneTrailingBlank(c.text), c.held);
  }
}

}  // namespace
}  // namespace kv
