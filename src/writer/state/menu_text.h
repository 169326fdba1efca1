// The menu and help text of kvtw (KVTW.MNU held by line number) and the
// layout strings that name which of its lines a screen prints: a parser
// into steps and a resolver into rows and columns, both without a console,
// so that the screen code only has to put the placements on the screen.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

// KVTW.MNU keeps lines 1..220; further lines of the file are ignored.
inline constexpr int kMenuLinesKept = 220;
// Length of the rule a "$" prints (characters 196).
inline constexpr int kLayoutRuleLength = 79;

// The layout strings of the program's screens.
inline constexpr std::string_view kMainMenuLayout = "34/176-2 20/3-15 $";
inline constexpr std::string_view kInstructionPage1Layout = "32/1 $ 10/1-19 $";
inline constexpr std::string_view kInstructionPage2Layout = "32/22 $ 10/1-19 $";
inline constexpr std::string_view kInstructionPage3Layout = "32/43 $ 10/1-19 $";
inline constexpr std::string_view kTestFileLayout = "26/87 1 $ 14/1-6 $ 6-10 $";
inline constexpr std::string_view kDirectoryLayout = "28/99 1 $ 10/1-8 $ 8";
inline constexpr std::string_view kPrintingLayout = "18/109 1 $ 14/1-6 $ 6-10 $";
inline constexpr std::string_view kSelectPoolLayout = "23/121 1 $ 16/1-6 $ 6-10 $";
inline constexpr std::string_view kItemEntryLayout = "25/153-1 $ 16/1-6 $ 6-10 $";
inline constexpr std::string_view kSearchHelpLayout = "4/164-1 $ 2-6 $ 8-10 $";
inline constexpr std::string_view kCommandHelpLayout = "19/192-5 $";

inline constexpr std::array<std::string_view, 11> kProgramLayouts = {
    kMainMenuLayout,  kInstructionPage1Layout, kInstructionPage2Layout, kInstructionPage3Layout,
    kTestFileLayout,  kDirectoryLayout,        kPrintingLayout,         kSelectPoolLayout,
    kItemEntryLayout, kSearchHelpLayout,       kCommandHelpLayout};

// The lines of KVTW.MNU by number: Line(k) is line k of the file (the
// first line is 1). Line 0, lines past the file's end and lines past 220
// are empty.
class MenuText {
 public:
  MenuText() = default;
  // The file's lines in order, without their line ends.
  explicit MenuText(std::vector<std::string> file_lines);

  std::string_view Line(int number) const;
  // Lines kept (at most kMenuLinesKept).
  int LineCount() const { return static_cast<int>(lines_.size()) - 1; }

 private:
  std::vector<std::string> lines_{std::string()};  // index 0 is not used
};

// One step of a layout string.
struct LayoutStep {
  enum class Kind { Rule, Lines };
  Kind kind = Kind::Rule;
  // Lines: the column they print at (0 prints at the left edge, as 1
  // does) and the menu lines first..last, numbered absolutely; a step
  // whose first line lies past its last prints nothing. A token naming a
  // single line gives first == last.
  int column = 0;
  int first = 0;
  int last = 0;

  bool operator==(const LayoutStep&) const = default;
};

// Reads a layout string: tokens parted by single blanks (two blanks in a
// row make an empty token); "$" is a rule; any other token is
// [column "/"] first ["-" last]. The first numbered token sets the base
// line and names it; every later number counts from that base. A column
// holds until a token sets another. Text that is not a number counts as 0
// (a number followed by other text counts as that number), and numbers
// are taken to the nearest whole number.
std::vector<LayoutStep> ParseLayout(std::string_view layout);

// One thing a layout puts on the screen.
struct LayoutPlacement {
  enum class Kind { Text, Rule };
  Kind kind = Kind::Text;
  int row = 0;
  // Text: the column it is tabbed to (1..80); the line ends after it.
  // Rule: the cursor column where its kLayoutRuleLength characters begin.
  int column = 1;
  int line = 0;      // the menu line printed (0 for a rule)
  std::string text;  // that line's text (empty for a rule)

  bool operator==(const LayoutPlacement&) const = default;
};

// Resolves a layout string against the menu lines from a cursor at
// (row, column), as the console would print it: each line is tabbed to
// its column (on the next row when the cursor already stands right of
// it), printed and ended; a rule is printed at the cursor and ended. A
// text or rule that reaches column 80 takes the rows the screen wraps it
// onto. Rows count on past the view's bottom; scrolling is the screen's.
// Lines past kMenuLinesKept are not placed.
std::vector<LayoutPlacement> LayoutRows(std::string_view layout, const MenuText& menu, int row,
                                        int column = 1);

}  // namespace kv
