// The item editor's lines without a screen: laying out fields, the word
// wrap of a typed line, the limit of 19 lines, where Enter goes, and
// writing the lines back into a row.
#include "writer/state/item_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basics/text_trim.h"

namespace kv {
namespace {

// An item's lines as the editor lays them out: each field right-trimmed
// with one blank, at `width`, with the fields' texts kept as shown.
ItemLines LinesOf(const std::vector<std::string>& fields, int width = kDisplayWrapWidth) {
  ItemLines lines;
  ClearItemLines(lines);
  for (int f = 1; f <= kItemFields; ++f) {
    const std::string text = f <= static_cast<int>(fields.size()) ? fields[static_cast<std::size_t>(f - 1)] : "";
    ItemField(lines.before, f) = text;
    AddFieldLines(lines, f, FieldLayoutLines(text + " ", width));
    lines.given[static_cast<std::size_t>(f)] = FieldText(lines, f);
  }
  lines.width = kEditWrapWidth;
  return lines;
}

std::string Letters(int n, char first = 'a') {
  std::string text;
  for (int i = 0; i < n; ++i) text += static_cast<char>(first + i % 26);
  return text;
}

TEST(FieldLayoutLines, CutsAtTheLastBlankAndKeepsEveryCharacter) {
  struct Case {
    std::string text;
    int width;
    std::vector<std::string> lines;
  };
  const std::string long_word = Letters(75);
  const Case cases[] = {
      {"", 70, {" "}},
      {"Who wrote it?   ", 70, {"Who wrote it? "}},
      {"one two three four", 10, {"one two ", "three four "}},
      {"abcd efgh", 9, {"abcd efgh "}},           // no longer than the width: one line
      {"abcd efghi", 9, {"abcd ", "efghi "}},      // one past it: cut at the blank
      {long_word + " end", 70, {long_word.substr(0, 70), long_word.substr(70) + " end "}},
      // A cut that falls in a run of blanks keeps the whole run on its line.
      {"abcd  efgh", 5, {"abcd  ", "efgh "}},
      {"____  (the lawyer", 6, {"____  ", "(the ", "lawyer "}},
      {"abcd   ", 5, {"abcd "}},  // blanks past the width at the end: the last line
  };
  for (const Case& c : cases) {
    const std::vector<std::string> lines = FieldLayoutLines(c.text, c.width);
    EXPECT_EQ(lines, c.lines) << c.text;
    // Joined again, each line without its leading blanks, the lines give
    // the text back (but for the blanks at its end).
    std::string joined;
    for (const std::string& line : lines) joined += WithoutLeadingBlanks(line);
    EXPECT_EQ(WithoutTrailingBlanks(joined), WithoutTrailingBlanks(c.text)) << c.text;
  }
}

TEST(WriteLinesBack, AFieldLeftAloneKeepsItsStoredBytes) {
  ItemLines lines = LinesOf({"Who wrote Hamlet?   ", "Shakespeare", "", "Marlowe  "});
  // The author changes R1 only.
  lines.line = lines.field_start[2];
  lines.position = 1;
  TypeIntoItem(lines, "W");
  QuestionItem row;
  WriteLinesBack(lines, row);
  EXPECT_EQ(row.stem, "Who wrote Hamlet?   ");
  EXPECT_EQ(row.right1, "WShakespeare ");
  EXPECT_EQ(row.right2, "");
  EXPECT_EQ(row.wrong[0], "Marlowe  ");
}

TEST(WriteLinesBack, AnItemOfManyLinesComesBackWhole) {
  // Seven fields of 250 characters: far more than 19 lines at 70.
  std::vector<std::string> fields;
  for (int f = 0; f < kItemFields; ++f) {
    std::string text;
    while (text.size() < 250) text += Letters(9, static_cast<char>('a' + f)) + " ";
    fields.push_back(text + "x");
  }
  ItemLines lines = LinesOf(fields);
  ASSERT_GT(lines.LineCount(), kEditorLineLimit);
  for (int f = 1; f <= kItemFields; ++f) lines.given[static_cast<std::size_t>(f)].clear();  // as if edited
  QuestionItem row;
  WriteLinesBack(lines, row);
  for (int f = 1; f <= kItemFields; ++f) {
    EXPECT_EQ(ItemField(row, f), fields[static_cast<std::size_t>(f - 1)] + " ");
  }
}

// Wrapping the caret's line when typing took it past the width of 50.
TEST(WrapCaretLine, AStemPastFiftyGrowsASecondLineAndTheLaterFieldsMoveDown) {
  const std::string stem50 = Letters(20) + " " + Letters(20) + " " + Letters(8);
  ItemLines lines = LinesOf({stem50});
  lines.line = 1;
  MoveEnd(lines);
  const ItemTyped typed = TypeIntoItem(lines, "X");
  EXPECT_TRUE(typed.wrapped.added_line);
  EXPECT_EQ(lines.Line(1), Letters(20) + " " + Letters(20) + " ");
  EXPECT_EQ(lines.Line(2), Letters(8) + "X ");
  EXPECT_EQ(lines.field_lines[1], 2);
  EXPECT_EQ(lines.field_start[2], 3);
  EXPECT_EQ(lines.field_start[7], 8);
  EXPECT_EQ(lines.LineCount(), 8);
  // The caret followed the typed character.
  EXPECT_EQ(lines.line, 2);
  EXPECT_EQ(lines.position, 10);
}

TEST(WrapCaretLine, TheJoinRuleOfFiftyFiveCharacters) {
  // A stem of two lines laid out at 30; its first line then grows past 50.
  struct Case {
    std::string second;  // the stem's second line
    bool added;
  };
  const Case cases[] = {
      {"short tail", false},                    // 6 + 11 characters: joined in front
      {Letters(24) + " " + Letters(23), false},  // 6 + 49: still joined
      {Letters(24) + " " + Letters(24), true},   // 6 + 50, past 55: a new line
  };
  for (const Case& c : cases) {
    ItemLines lines;
    ClearItemLines(lines);
    AddFieldLines(lines, 1, {Letters(45) + " " + "abcd ", c.second + " "});
    for (int f = 2; f <= kItemFields; ++f) AddFieldLines(lines, f, {" "});
    lines.width = kEditWrapWidth;
    lines.line = 1;
    lines.position = 47;  // on the "a" of "abcd"
    const ItemTyped typed = TypeIntoItem(lines, "Z");
    EXPECT_EQ(typed.wrapped.added_line, c.added) << c.second;
    EXPECT_EQ(lines.Line(1), Letters(45) + " ");
    if (c.added) {
      EXPECT_EQ(lines.Line(2), "Zabcd ");
      EXPECT_EQ(lines.Line(3), c.second + " ");
      EXPECT_EQ(lines.field_start[2], 4);
    } else {
      EXPECT_EQ(lines.Line(2), "Zabcd " + c.second + " ");
      EXPECT_EQ(lines.field_start[2], 3);
    }
    EXPECT_EQ(lines.line, 2);
    EXPECT_EQ(lines.position, 2);  // after the typed "Z"
  }
}

// A cut inside a run of blanks leaves the run on the cut line, so the
// field's text keeps every blank the author typed.
TEST(WrapCaretLine, ABlankRunAtTheWidthStaysOnTheCutLine) {
  const std::string stem = Letters(48) + "  " + Letters(10);  // typed into: blanks at 50 and 51
  ItemLines lines = LinesOf({stem});
  lines.line = 1;
  lines.position = 1;
  lines.given[1].clear();  // as if edited
  const ItemTyped typed = TypeIntoItem(lines, "Q");
  EXPECT_TRUE(typed.wrapped.added_line);
  EXPECT_EQ(lines.Line(1), "Q" + Letters(48) + "  ");
  EXPECT_EQ(lines.Line(2), Letters(10) + " ");
  QuestionItem row;
  WriteLinesBack(lines, row);
  EXPECT_EQ(row.stem, "Q" + stem + " ");
}

TEST(WrapCaretLine, TheRestNeverJoinsTheNextField) {
  ItemLines lines = LinesOf({Letters(30) + " " + Letters(19), "ok"});
  lines.line = 1;
  MoveEnd(lines);
  TypeIntoItem(lines, "Q");
  EXPECT_EQ(lines.Line(2), Letters(19) + "Q ");
  EXPECT_EQ(lines.Line(3), "ok ");
  EXPECT_EQ(lines.field_start[2], 3);
}

TEST(WrapCaretLine, AWordWithoutABlankStaysTooLong) {
  ItemLines lines = LinesOf({Letters(50)});
  lines.line = 1;
  MoveEnd(lines);
  const ItemTyped typed = TypeIntoItem(lines, "x");
  EXPECT_TRUE(typed.wrapped.too_long);
  EXPECT_FALSE(typed.typed.refused);
  EXPECT_EQ(lines.Line(1), Letters(50) + "x ");
  EXPECT_EQ(lines.LineCount(), 7);
}

TEST(WrapCaretLine, ATabularOptionIndentsItsContinuationByThree) {
  ItemLines lines;
  ClearItemLines(lines);
  lines.formatted = true;
  lines.style = TestLayoutStyle::Tabular;
  lines.field_count = 2;
  AddFieldLines(lines, 1, {"What is it? "});
  AddFieldLines(lines, 2, {"A) " + Letters(40) + " " + Letters(6) + " "});
  lines.field_lines = {0, 1, 1, 0, 0, 0, 0, 0};
  lines.width = kDisplayWrapWidth - 20;  // 50
  lines.line = 2;
  MoveEnd(lines);
  TypeIntoItem(lines, "y");
  EXPECT_EQ(lines.Line(2), "A) " + Letters(40) + " ");
  EXPECT_EQ(lines.Line(3), "   " + Letters(6) + "y ");
  EXPECT_EQ(lines.line, 3);
  EXPECT_EQ(lines.position, 11);
}

TEST(TypeIntoItem, NineteenFullLinesRefuseOnlyWhatWouldAddALine) {
  // A stem of 13 lines of 50 characters: 19 lines with the six other fields.
  std::vector<std::string> stem_lines;
  for (int k = 0; k < 13; ++k) stem_lines.push_back(Letters(24) + " " + Letters(24) + " ");
  ItemLines lines;
  ClearItemLines(lines);
  AddFieldLines(lines, 1, stem_lines);
  for (int f = 2; f <= kItemFields; ++f) AddFieldLines(lines, f, {"ok "});
  lines.width = kEditWrapWidth;
  ASSERT_EQ(lines.LineCount(), kEditorLineLimit);

  // Typing into the full first line would push a word on to a new line.
  lines.line = 1;
  lines.position = 3;
  const ItemLines untouched = lines;
  const ItemTyped refused = TypeIntoItem(lines, "z");
  EXPECT_TRUE(refused.typed.refused);
  EXPECT_EQ(refused.typed.Beeps(), 3);
  EXPECT_EQ(lines.lines, untouched.lines);

  // Typing into a short line of a full item is taken, with two bells once
  // it is longer than 40.
  lines.line = lines.field_start[2];
  MoveEnd(lines);
  const ItemTyped taken = TypeIntoItem(lines, "z");
  EXPECT_FALSE(taken.typed.refused);
  EXPECT_EQ(taken.typed.Beeps(), 0);
  EXPECT_EQ(lines.Current(), "okz ");
  lines.Current() = Letters(40) + " ";
  MoveEnd(lines);
  EXPECT_EQ(TypeIntoItem(lines, "z").typed.Beeps(), 2);
}

TEST(MoveForEnter, DownToTheNextEmptyLineOrToTheEnd) {
  struct Case {
    const char* name;
    std::vector<std::string> fields;
    int line, position;  // the caret before Enter
    EnterMove move;
    int line_after;
  };
  const Case cases[] = {
      {"a filled line is passed over", {"Q?", "yes", "also", "", "w2"}, 1, 1, EnterMove::Stopped, 4},
      {"from the stem of a new item to R1", {"Q?"}, 1, 3, EnterMove::Stopped, 2},
      {"a filled W4 asks to finish", {"Q?", "a", "b", "c", "d", "e", "f"}, 1, 1, EnterMove::Finish, 7},
      {"the very end of the last line ends", {"Q?"}, 7, 1, EnterMove::End, 7},
      {"elsewhere on the last line asks", {"Q?", "", "", "", "", "", "last"}, 7, 2, EnterMove::Finish, 7},
  };
  for (const Case& c : cases) {
    ItemLines lines = LinesOf(c.fields);
    lines.line = c.line;
    lines.position = c.position;
    EXPECT_EQ(MoveForEnter(lines), c.move) << c.name;
    EXPECT_EQ(lines.line, c.line_after) << c.name;
  }
}

TEST(FieldNeedsRewrap, OnlyAShortLineBeforeTheFieldsLast) {
  ItemLines lines = LinesOf({"", "x"});
  lines.field_start = {0, 1, 3, 4, 5, 6, 7, 8};
  lines.field_lines = {0, 2, 1, 1, 1, 1, 1, 1};
  lines.lines = {Letters(28) + " ", "tail ", "x ", " ", " ", " ", " ", " "};
  EXPECT_TRUE(FieldNeedsRewrap(lines, 1));
  EXPECT_FALSE(FieldNeedsRewrap(lines, 2));  // one line: its last
  lines.Line(1) = Letters(28) + "   ";       // 31 characters
  EXPECT_FALSE(FieldNeedsRewrap(lines, 1));
}

}  // namespace
}  // namespace kv
