// The shipped KVTW.MNU against what the program's layout strings print of
// it: every line they name exists, fits the columns it is printed at, and
// a line printed on both sides of a rule is empty.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "writer/state/menu_text.h"

namespace kv {
namespace {

// Checks the shipped menu file from two sides. The fixture reads the file anew for each test and
// keeps it as raw bytes, as split lines and as a MenuText. Two helpers walk the program's layouts
// with an empty MenuText, since the line numbers and columns come from the layout strings alone.
// The tests then hold these demands against the file's real text, so a change to a layout or to
// the file can fail here.
constexpr int kScreenColumns = 80;

std::string ShippedBytes() {
  // Binary mode keeps each CR and LF as stored; text mode could translate the line ends that the
  // tests check.
  std::ifstream in(std::filesystem::path(KV_DATA_DIR) / "KVTW.MNU", std::ios::binary);
  EXPECT_TRUE(in) << "data/KVTW.MNU is missing";
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The file's lines split at CR LF; every line must end with CR LF.
std::vector<std::string> CrLfLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // A final CR LF leaves start at the size, so it adds no empty line after it. A lone CR or LF
  // does not split and stays inside its line.
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      ADD_FAILURE() << "the last line has no CR LF";
      lines.push_back(bytes.substr(start));
      break;
    }
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// Every menu line a layout prints, with the columns it is printed at.
std::map<int, std::set<int>> ColumnsByLine() {
  std::map<int, std::set<int>> columns;
  for (std::string_view layout : kProgramLayouts) {
    for (const LayoutPlacement& p : LayoutRows(layout, MenuText(), 1)) {
      if (p.kind == LayoutPlacement::Kind::Text) columns[p.line].insert(p.column);
    }
  }
  return columns;
}

// Lines that one layout prints twice (once on each side of a rule).
std::set<int> LinesPrintedTwice() {
  std::set<int> twice;
  for (std::string_view layout : kProgramLayouts) {
    std::set<int> seen;
    for (const LayoutPlacement& p : LayoutRows(layout, MenuText(), 1)) {
      if (p.kind == LayoutPlacement::Kind::Text && !seen.insert(p.line).second)
        twice.insert(p.line);
    }
  }
  return twice;
}

class ShippedMenuFileTest : public testing::Test {
 protected:
  // Members are initialised in the order declared: lines needs bytes and menu needs lines, so keep
  // this order.
  std::string bytes = ShippedBytes();
  std::vector<std::string> lines = CrLfLines(bytes);
  MenuText menu{lines};
};

TEST_F(ShippedMenuFileTest, HasEveryLineTheScreensPrintAndNoMoreThanAreKept) {
  const int highest = ColumnsByLine().rbegin()->first;
  EXPECT_EQ(highest, 197);
  EXPECT_GE(static_cast<int>(lines.size()), highest);
  EXPECT_LE(static_cast<int>(lines.size()), kMenuLinesKept);
}

TEST_F(ShippedMenuFileTest, IsPrintableTextWithCrLfLineEnds) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Without the cast, bytes from 128 up could be negative and fail the test against 32.
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte == '\r') {
      EXPECT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "a CR without LF at byte " << i;
    } else if (byte == '\n') {
      EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "an LF without CR at byte " << i;
    } else {
      EXPECT_GE(byte, 32) << "control byte " << int{byte} << " at byte " << i;
    }
  }
}

TEST_F(ShippedMenuFileTest, EveryLineFitsTheColumnsItIsPrintedAt) {
  for (const auto& [line, columns] : ColumnsByLine()) {
    const auto length = static_cast<int>(menu.Line(line).size());
    for (const int column : columns) {
      // The last column filled must stay below 80, because a line reaching column 80 runs on to
      // the next row. At column 20, 60 characters end at 79 and pass; 61 fail.
      EXPECT_LE(column + length - 1, kScreenColumns - 1)
          << "line " << line << " (" << length << " characters) printed at column " << column;
    }
  }
  // Also covers lines that no layout prints.
  for (std::size_t k = 0; k < lines.size(); ++k) {
    EXPECT_LE(lines[k].size(), 79u) << "line " << k + 1;
  }
}

TEST_F(ShippedMenuFileTest, LinesPrintedOnBothSidesOfARuleAreEmpty) {
  const std::set<int> twice = LinesPrintedTwice();
  EXPECT_EQ(twice, (std::set<int>{88, 93, 100, 107, 110, 115, 122, 127, 154, 159}));
  for (const int line : twice) EXPECT_EQ(menu.Line(line), "") << "line " << line;
}

TEST_F(ShippedMenuFileTest, EveryScreenHasATitle) {
  for (std::string_view layout : kProgramLayouts) {
    const std::vector<LayoutPlacement> placed = LayoutRows(layout, menu, 1);
    ASSERT_FALSE(placed.empty()) << layout;
    EXPECT_NE(placed.front().text, "") << "first line of \"" << layout << "\"";
  }
}

TEST_F(ShippedMenuFileTest, MainMenuNamesTheSevenChoicesInOrder) {
  std::vector<std::string> menu_lines;
  for (const LayoutPlacement& p : LayoutRows(kMainMenuLayout, menu, 6)) {
    if (p.kind == LayoutPlacement::Kind::Text && p.column == 20) menu_lines.push_back(p.text);
  }
  ASSERT_EQ(menu_lines.size(), 13u);
  std::vector<std::size_t> found_at;
  for (int choice = 1; choice <= 7; ++choice) {
    const std::string mark = "(" + std::to_string(choice) + ")";
    int count = 0;
    for (std::size_t i = 0; i < menu_lines.size(); ++i) {
      if (menu_lines[i].find(mark) != std::string::npos) {
        ++count;
        // Positions are added in choice order, so they ascend only if the choices do.
        found_at.push_back(i);
      }
    }
    EXPECT_EQ(count, 1) << mark << " should name its choice once";
  }
  EXPECT_TRUE(std::is_sorted(found_at.begin(), found_at.end())) << "choices out of order";
}

}  // namespace
}  // namespace kv
