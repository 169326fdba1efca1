// The rows of the item tables: wrong answers that leave no gap.
#include "writer/item_rows.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace kv {
namespace {

// A row of a stem, R1 and W1 to W4 (R2 "Option one").
ItemRow Row(const std::string& stem, const std::string& right1, const std::array<std::string, 4>& wrong) {
  ItemRow row;
  row[kStem] = stem;
  row[kRight1] = right1;
  row[kRight2] = "Option one";
  // W1 to W4 are neighbouring fields, so kWrong1 + w reaches each of them.
  for (std::size_t w = 0; w < wrong.size(); ++w) row[kWrong1 + w] = wrong[w];
  return row;
}

TEST(CloseWrongAnswerGaps, MissingWrongAnswersAreTheLastOnes) {
  struct Case {
    const char* name;
    std::string stem, right1;
    std::array<std::string, 4> wrong;
    std::string right1_after;
    std::array<std::string, 4> wrong_after;
  };
  // A code counts the answers from R2 as 1, so W1 to W4 are 2 to 5, or B to E. With W1 empty,
  // "**4" names W3, "c"; once the gap closes, "c" is W2 and the code becomes "**3". An answer of
  // blanks is a gap too, and its own text moves to the end unchanged, as in the second case.
  const Case cases[] = {
      {"no gap", "Q?", "R", {"a", "b", "", ""}, "R", {"a", "b", "", ""}},
      {"W2 emptied", "Q?", "R", {"a", " ", "c", "d"}, "R", {"a", "c", "d", " "}},
      {"W1 and W3 emptied", "Q?", "R", {"", "b", "", "d"}, "R", {"b", "d", "", ""}},
      {"a code naming an answer after the gap follows it", "Q?", "**4", {"", "b", "c", "d"}, "**3",
       {"b", "c", "d", ""}},
      {"a letter code keeps its kind", "Q?", "**E  ", {"a", "", "", "d"}, "**C  ", {"a", "d", "", ""}},
      {"a small letter too", "Q?", "**d", {"", "b", "c", ""}, "**c", {"b", "c", "", ""}},
      {"a code naming R2 stays", "Q?", "**1", {"", "b", "", ""}, "**1", {"b", "", "", ""}},
      {"a code naming the emptied answer stays", "Q?", "**2", {"", "b", "", ""}, "**2", {"b", "", "", ""}},
      {"a computed item has no code", "What is **2-9 doubled?", "**2", {"", "*+1", "", ""}, "**2",
       {"*+1", "", "", ""}},
  };
  for (const Case& c : cases) {
    ItemRow row = Row(c.stem, c.right1, c.wrong);
    CloseWrongAnswerGaps(row);
    // Whole rows are compared, so the stem and R2 must come through untouched, also where the stem
    // holds a "**2" of its own.
    EXPECT_EQ(row, Row(c.stem, c.right1_after, c.wrong_after)) << c.name;
  }
}

}  // namespace
}  // namespace kv
