#include "writer/state/menu_text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace kv {
namespace {

using Rows = std::vector<std::string>;

// A menu file whose line k reads "L" and k, so that every placement shows
// which line it printed.
MenuText NumberedMenu(int count = kMenuLinesKept) {
  std::vector<std::string> lines;
  for (int k = 1; k <= count; ++k) lines.push_back("L" + std::to_string(k));
  return MenuText(std::move(lines));
}

// "row column text" per placement, "$" standing for a rule.
Rows Render(const std::vector<LayoutPlacement>& placements) {
  Rows rows;
  for (const LayoutPlacement& p : placements) {
    const std::string what = p.kind == LayoutPlacement::Kind::Rule ? "$" : p.text;
    rows.push_back(std::to_string(p.row) + " " + std::to_string(p.column) + " " + what);
  }
  return rows;
}

// The expected screen, one row after another from a starting row.
class Printed {
 public:
  explicit Printed(int row) : row_(row) {}
  Printed& Lines(int column, int first, int last) {
    for (int k = first; k <= last; ++k) {
      rows_.push_back(std::to_string(row_++) + " " + std::to_string(column) + " L" +
                      std::to_string(k));
    }
    return *this;
  }
  Printed& Line(int column, int line) { return Lines(column, line, line); }
  Printed& Rule() {
    rows_.push_back(std::to_string(row_++) + " 1 $");
    return *this;
  }
  operator Rows() const { return rows_; }

 private:
  int row_;
  Rows rows_;
};

struct ScreenCase {
  std::string_view layout;
  int row;
  int column;
  Rows printed;
};

// "$" per rule, "column:first-last" per run of lines.
Rows Describe(const std::vector<LayoutStep>& steps) {
  Rows out;
  for (const LayoutStep& s : steps) {
    out.push_back(s.kind == LayoutStep::Kind::Rule
                      ? "$"
                      : std::to_string(s.column) + ":" + std::to_string(s.first) + "-" +
                            std::to_string(s.last));
  }
  return out;
}

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << '"' << c.layout << '"'; }

class ProgramLayoutTest : public testing::TestWithParam<ScreenCase> {};

TEST_P(ProgramLayoutTest, PrintsItsLinesAtTheirRowsAndColumns) {
  const ScreenCase& c = GetParam();
  EXPECT_EQ(Render(LayoutRows(c.layout, NumberedMenu(), c.row, c.column)), c.printed);
}

// Each screen from the cursor its task leaves before the layout.
INSTANTIATE_TEST_SUITE_P(
    Screens, ProgramLayoutTest,
    testing::Values(
        ScreenCase{kMainMenuLayout, 6, 1,
                   Printed(6).Lines(34, 176, 178).Lines(20, 179, 191).Rule()},
        ScreenCase{kInstructionPage1Layout, 1, 1,
                   Printed(1).Line(32, 1).Rule().Lines(10, 2, 20).Rule()},
        ScreenCase{kInstructionPage2Layout, 1, 1,
                   Printed(1).Line(32, 22).Rule().Lines(10, 23, 41).Rule()},
        ScreenCase{kInstructionPage3Layout, 1, 1,
                   Printed(1).Line(32, 43).Rule().Lines(10, 44, 62).Rule()},
        ScreenCase{kTestFileLayout, 2, 1,
                   Printed(2).Lines(26, 87, 88).Rule().Lines(14, 88, 93).Rule()
                       .Lines(14, 93, 97).Rule()},
        ScreenCase{kDirectoryLayout, 2, 1,
                   Printed(2).Lines(28, 99, 100).Rule().Lines(10, 100, 107).Rule()
                       .Line(10, 107)},
        ScreenCase{kPrintingLayout, 3, 1,
                   Printed(3).Lines(18, 109, 110).Rule().Lines(14, 110, 115).Rule()
                       .Lines(14, 115, 119).Rule()},
        // The select and pool task leaves the cursor at column 24, right of
        // the title's column 23, so the title goes to the next row.
        ScreenCase{kSelectPoolLayout, 2, 24,
                   Printed(3).Lines(23, 121, 122).Rule().Lines(16, 122, 127).Rule()
                       .Lines(16, 127, 131).Rule()},
        ScreenCase{kItemEntryLayout, 2, 1,
                   Printed(2).Lines(25, 153, 154).Rule().Lines(16, 154, 159).Rule()
                       .Lines(16, 159, 163).Rule()},
        ScreenCase{kSearchHelpLayout, 12, 1,
                   Printed(12).Lines(4, 164, 165).Rule().Lines(4, 166, 170).Rule()
                       .Lines(4, 172, 174).Rule()},
        ScreenCase{kCommandHelpLayout, 15, 1, Printed(15).Lines(19, 192, 197).Rule()}));

TEST(LayoutRowsTest, DirectoryScreenEndsWithLine107AndNoRule) {
  const std::vector<LayoutPlacement> placed = LayoutRows(kDirectoryLayout, NumberedMenu(), 2);
  ASSERT_FALSE(placed.empty());
  EXPECT_EQ(placed.back().kind, LayoutPlacement::Kind::Text);
  EXPECT_EQ(placed.back().line, 107);
  EXPECT_EQ(placed.back().column, 10);
  int rules = 0;
  for (const LayoutPlacement& p : placed) rules += p.kind == LayoutPlacement::Kind::Rule;
  EXPECT_EQ(rules, 2);
}

TEST(LayoutRowsTest, SearchHelpSkipsLine171) {
  std::vector<int> lines;
  for (const LayoutPlacement& p : LayoutRows(kSearchHelpLayout, NumberedMenu(), 1)) {
    if (p.kind == LayoutPlacement::Kind::Text) lines.push_back(p.line);
  }
  EXPECT_EQ(lines, (std::vector<int>{164, 165, 166, 167, 168, 169, 170, 172, 173, 174}));
}

struct LayoutCase {
  const char* layout;
  Rows printed;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << '"' << c.layout << '"'; }

class LayoutLanguageTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutLanguageTest, Prints) {
  const LayoutCase& c = GetParam();
  EXPECT_EQ(Render(LayoutRows(c.layout, NumberedMenu(), 1)), c.printed);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, LayoutLanguageTest,
    testing::Values(
        // a range whose first line lies past its last prints nothing
        LayoutCase{"10/20 5-3 $", Printed(1).Line(10, 20).Rule()},
        LayoutCase{"10/20-0", Printed(1).Line(10, 20)},
        LayoutCase{"10/20 3-3", Printed(1).Line(10, 20).Line(10, 23)},
        // a column holds until a token sets another
        LayoutCase{"5/2-3 7 12/1", Printed(1).Lines(5, 2, 5).Line(5, 9).Line(12, 3)},
        // the table ends at line 220
        LayoutCase{"10/219-5", Printed(1).Lines(10, 219, 220)},
        LayoutCase{"10/20 250 1", Printed(1).Line(10, 20).Line(10, 21)}));

INSTANTIATE_TEST_SUITE_P(
    Numbers, LayoutLanguageTest,
    testing::Values(
        // text that is not a number counts as 0
        LayoutCase{"10/20 x", Printed(1).Line(10, 20).Line(10, 20)},
        LayoutCase{"10/20 3-x", Printed(1).Line(10, 20).Line(10, 23)},
        LayoutCase{"10/20 4x", Printed(1).Line(10, 20).Line(10, 24)},
        // column 0 prints at the left edge
        LayoutCase{"x/20 2", Printed(1).Line(1, 20).Line(1, 22)},
        // nearest whole number, halves away from zero
        LayoutCase{"10/20 2.6 2.4 1-2.5",
                   Printed(1).Line(10, 20).Line(10, 23).Line(10, 22).Lines(10, 21, 23)},
        LayoutCase{"10.4/20 1", Printed(1).Line(10, 20).Line(10, 21)}));

INSTANTIATE_TEST_SUITE_P(
    Tokens, LayoutLanguageTest,
    testing::Values(
        // two blanks make an empty token: base line plus 0
        LayoutCase{"10/20  5", Printed(1).Line(10, 20).Line(10, 20).Line(10, 25)},
        LayoutCase{"$ 10/20 1 $", Printed(1).Rule().Line(10, 20).Line(10, 21).Rule()},
        LayoutCase{"$", Printed(1).Rule()}));

TEST(LayoutRowsTest, NoBaseLineYetPrintsLineZeroThenTakesTheNextNumberAsBase) {
  EXPECT_EQ(Render(LayoutRows("10/x 30 1", NumberedMenu(), 1)),
            (Rows{"1 10 ", "2 10 L30", "3 10 L31"}));
}

TEST(ParseLayoutTest, GivesAbsoluteLinesAndColumns) {
  EXPECT_EQ(Describe(ParseLayout(kTestFileLayout)),
            (Rows{"26:87-87", "26:88-88", "$", "14:88-93", "$", "14:93-97", "$"}));
  // a range that runs backwards stays a step; it prints nothing
  EXPECT_EQ(Describe(ParseLayout("3/40 9-2")), (Rows{"3:40-40", "3:49-42"}));
}

struct WrapCase {
  int column;
  int length;
  int rows;
};

class LongLineTest : public testing::TestWithParam<WrapCase> {};

// A line that reaches column 80 runs on to the next row, as the screen
// writes it, and the following line moves down with it.
TEST_P(LongLineTest, TakesTheRowsTheScreenWrapsItOnto) {
  const WrapCase& c = GetParam();
  const MenuText menu({std::string(static_cast<std::size_t>(c.length), 'x'), "next"});
  const std::string layout = std::to_string(c.column) + "/1-1 $";
  const std::vector<LayoutPlacement> placed = LayoutRows(layout, menu, 5);
  ASSERT_EQ(placed.size(), 3u);
  EXPECT_EQ(placed[1].row, 5 + c.rows);
  EXPECT_EQ(placed[2].row, 6 + c.rows);
}

INSTANTIATE_TEST_SUITE_P(Widths, LongLineTest,
                         testing::Values(WrapCase{1, 79, 1}, WrapCase{1, 80, 2},
                                         WrapCase{25, 55, 1}, WrapCase{25, 56, 2},
                                         WrapCase{4, 160, 3}, WrapCase{34, 0, 1}));

// A line of the menu file in Greek or Japanese takes the rows its columns
// fill, not its bytes; a wide character that would straddle column 80 goes
// to the next row whole and takes its room there.
TEST(LayoutRowsTest, LinesTakeTheRowsOfTheirColumns) {
  const auto repeated = [](std::string_view piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
  };
  struct Case {
    const char* name;
    int column;
    std::string text;
    int rows;
  };
  const Case cases[] = {
      {"Greek of 79 letters", 1, repeated("λ", 79), 1},
      {"Japanese to column 80", 1, repeated("日", 40), 2},
      {"Japanese straddling column 80", 2, repeated("日", 40) + repeated("x", 78), 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MenuText menu({c.text, "next"});
    const std::vector<LayoutPlacement> placed = LayoutRows(std::to_string(c.column) + "/1-1 $", menu, 5);
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_EQ(placed[1].row, 5 + c.rows);
  }
}

TEST(LayoutRowsTest, RuleFromAColumnRightOfTheEdgeRunsOntoTheNextRow) {
  const std::vector<LayoutPlacement> placed = LayoutRows("$ 10/3", NumberedMenu(), 4, 5);
  EXPECT_EQ(Render(placed), (Rows{"4 5 $", "6 10 L3"}));
}

TEST(MenuTextTest, KeepsLinesOneTo220) {
  const MenuText menu = NumberedMenu(230);
  EXPECT_EQ(menu.LineCount(), 220);
  EXPECT_EQ(menu.Line(1), "L1");
  EXPECT_EQ(menu.Line(220), "L220");
  EXPECT_EQ(menu.Line(0), "");
  EXPECT_EQ(menu.Line(221), "");
  EXPECT_EQ(NumberedMenu(5).Line(6), "");
}

}  // namespace
}  // namespace kv
