// The whole numbers of the colours "FG,BG", read alike in the hand-over
// block and the launcher.
#include "handover/whole_number.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace kv {
namespace {

TEST(WholeNumber, OnlyTheWholeTextAsANumber) {
  struct Case {
    std::string_view text;
    std::optional<int> number;
  };
  const Case cases[] = {
      {"14", 14},          {"0", 0},          {"-3", -3},          {"007", 7},
      {"", std::nullopt},  {" 7", std::nullopt}, {"7 ", std::nullopt}, {"+7", std::nullopt},
      {"7x", std::nullopt}, {"x", std::nullopt}, {"-", std::nullopt},
      {"2147483647", 2147483647}, {"2147483648", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseNumber(c.text), c.number) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace kv
