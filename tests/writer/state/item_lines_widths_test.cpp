// The item editor's widths with text of any script: the layout at 70, the
// wrap at 50, the join and short-line rules count screen columns (a Greek
// letter takes one, a Japanese character two), and a wide character is
// never cut through or split over a line's end.
#include "writer/state/item_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basics/text_trim.h"
#include "support/letter_runs.h"

namespace kv {
namespace {

using testing::Greek;
using testing::Japanese;
using testing::Letters;

// The lines as the editor lays out an item of `fields` at 70 and then
// wraps typing at 50, with the fields' texts kept as shown.
ItemLines LinesOf(const std::vector<std::string>& fields) {
  ItemLines lines;
  ClearItemLines(lines);
  for (int f = 1; f <= kItemFields; ++f) {
    const std::string text = f <= static_cast<int>(fields.size()) ? fields[static_cast<std::size_t>(f - 1)] : "";
    ItemField(lines.before, f) = text;
    AddFieldLines(lines, f, FieldLayoutLines(text + " ", kDisplayWrapWidth));
    lines.given[static_cast<std::size_t>(f)] = FieldText(lines, f);
  }
  lines.width = kEditWrapWidth;
  return lines;
}

TEST(FieldLayoutLines, CountsColumnsAndNeverSplitsAWideCharacter) {
  struct Case {
    const char* name;
    std::string text;
    int width;
    std::vector<std::string> lines;
  };
  const std::string greek_word = Greek(9) + " ";  // 10 columns, 19 bytes
  const Case cases[] = {
      {"Greek words wrap at fifty columns", greek_word + greek_word + greek_word + greek_word +
                                               greek_word + Greek(9),
       50, {greek_word + greek_word + greek_word + greek_word + greek_word, Greek(9) + " "}},
      {"Japanese without blanks: twenty-five characters a line", Japanese(30), 50,
       {Japanese(25), Japanese(30).substr(75) + " "}},
      {"a wide character at the edge goes to the next line whole", Letters(49) + "日本", 50,
       {Letters(49), "日本 "}},
      {"a line may end after a wide character", "abc 日本語", 6, {"abc 日", "本語 "}},
      {"Japanese of seventy columns is one line", Japanese(35), 70, {Japanese(35) + " "}},
      {"Greek of seventy letters is one line", Greek(70), 70, {Greek(70) + " "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> lines = FieldLayoutLines(c.text, c.width);
    EXPECT_EQ(lines, c.lines);
    std::string joined;
    for (const std::string& line : lines) joined += WithoutLeadingBlanks(line);
    EXPECT_EQ(WithoutTrailingBlanks(joined), WithoutTrailingBlanks(c.text));
  }
}

TEST(WrapCaretLine, AGreekStemPastFiftyColumnsWrapsItsLastWord) {
  const std::string stem = Greek(20) + " " + Greek(20) + " " + Greek(6);  // 48 columns, 94 bytes
  ItemLines lines = LinesOf({stem});
  ASSERT_EQ(lines.Line(1), stem + " ");
  lines.line = 1;
  MoveEnd(lines);
  EXPECT_FALSE(TypeIntoItem(lines, "ω").wrapped.added_line);  // 50 columns: it fits
  const ItemTyped typed = TypeIntoItem(lines, "ψ");
  EXPECT_TRUE(typed.wrapped.added_line);
  EXPECT_EQ(lines.Line(1), Greek(20) + " " + Greek(20) + " ");
  EXPECT_EQ(lines.Line(2), Greek(6) + "ωψ ");
  EXPECT_EQ(lines.line, 2);
  EXPECT_EQ(lines.position, 9);
  EXPECT_EQ(lines.CaretColumn(), 9);
}

// The 50-column line with a wide character typed at its edge: the
// character goes to the next line whole, and the field's text joins up
// again without a blank put between.
TEST(WrapCaretLine, AWideCharacterAtTheEdgeMovesToTheNextLineWhole) {
  const std::string stem = Letters(10) + " " + Letters(38);  // 49 columns and the blank
  ItemLines lines = LinesOf({stem});
  lines.line = 1;
  MoveEnd(lines);
  const ItemTyped typed = TypeIntoItem(lines, "日");
  EXPECT_TRUE(typed.wrapped.added_line);
  EXPECT_FALSE(typed.wrapped.too_long);
  EXPECT_EQ(lines.Line(1), stem);
  EXPECT_EQ(lines.Line(2), "日 ");
  EXPECT_EQ(lines.line, 2);
  EXPECT_EQ(lines.position, 2);
  lines.given[1].clear();  // as if edited
  QuestionItem row;
  WriteLinesBack(lines, row);
  EXPECT_EQ(row.stem, stem + "日 ");
}

// Typing Japanese into an empty stem: each line takes 25 characters (50
// columns), cut between two of them with no blank put in, and the caret
// stands at the column of its character.
TEST(WrapCaretLine, TypedJapaneseFillsFiftyColumnsALine) {
  ItemLines lines = LinesOf({});
  lines.line = 1;
  lines.position = 1;
  const std::string text = Japanese(30);
  for (std::size_t at = 0; at < text.size(); at += 3) {
    const ItemTyped typed = TypeIntoItem(lines, text.substr(at, 3));
    ASSERT_FALSE(typed.wrapped.too_long) << at / 3;
    ASSERT_FALSE(typed.typed.refused) << at / 3;
  }
  EXPECT_EQ(lines.Line(1), Japanese(25));
  EXPECT_EQ(lines.Line(2), text.substr(75) + " ");
  EXPECT_EQ(lines.line, 2);
  EXPECT_EQ(lines.position, 6);
  EXPECT_EQ(lines.CaretColumn(), 11);
  EXPECT_EQ(FieldText(lines, 1), text + " ");
}

// The 55 join rule in columns: a Greek second line of 48 letters (94 bytes)
// still takes the cut-off word in front.
TEST(WrapCaretLine, TheJoinRuleCountsColumns) {
  const std::string second = Greek(24) + " " + Greek(23);
  ItemLines lines;
  ClearItemLines(lines);
  AddFieldLines(lines, 1, {Letters(45) + " " + "abcd ", second + " "});
  for (int f = 2; f <= kItemFields; ++f) AddFieldLines(lines, f, {" "});
  lines.width = kEditWrapWidth;
  lines.line = 1;
  lines.position = 47;  // on the "a" of "abcd"
  const ItemTyped typed = TypeIntoItem(lines, "Z");
  EXPECT_FALSE(typed.wrapped.added_line);
  EXPECT_EQ(lines.Line(2), "Zabcd " + second + " ");
}

TEST(FieldNeedsRewrap, AShortLineIsCountedInColumns) {
  ItemLines lines = LinesOf({"", "x"});
  lines.field_start = {0, 1, 3, 4, 5, 6, 7, 8};
  lines.field_lines = {0, 2, 1, 1, 1, 1, 1, 1};
  lines.lines = {Greek(28) + " ", "tail ", "x ", " ", " ", " ", " ", " "};  // 29 columns, 57 bytes
  EXPECT_TRUE(FieldNeedsRewrap(lines, 1));
  lines.Line(1) = Japanese(15) + " ";  // 31 columns
  EXPECT_FALSE(FieldNeedsRewrap(lines, 1));
}

}  // namespace
}  // namespace kv
