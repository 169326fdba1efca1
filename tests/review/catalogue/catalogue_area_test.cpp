// The catalogue editor's text area: insert and overwrite, the width limits,
// word wrap, the re-flow, and the key loop on the screen. The caret and
// editing keys themselves are tried on the text-line core
// (tests/console/text_lines_test.cpp).
#include "review/catalogue/catalogue_area.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/backend.h"
#include "console/console.h"
#include "console/scripted_backend.h"
#include "basics/text_trim.h"
#include "support/screen_rows.h"

namespace kv {
namespace {

using Lines = std::vector<std::string>;

// A word of an exact length without the blank that ends each line of an area; the cases append it,
// so Word('p', 58) + " " is 59 characters long.
std::string Word(char ch, int count) { return std::string(static_cast<std::size_t>(count), ch); }

// An entry-shaped area (or any number of lines) with the cursor placed.
CatalogueArea Area(Lines lines, int k, int c, bool overwrite = false, int width = 60) {
  // The lines go in exactly as given, so each must already end in its blank, and `k` and `c` count
  // from 1. EntryArea, used further down, takes "A.QST" and leaves "A.QST " in the area.
  CatalogueArea area;
  area.top_row = 10;
  area.width = width;
  area.lines = std::move(lines);
  area.line = k;
  area.position = c;
  area.overwrite = overwrite;
  return area;
}

// Written in the cases as lines, line number, position and, where it is on, overwrite. Leaving the
// last one out of an expected state therefore demands that overwrite has been switched off.
struct AreaState {
  Lines lines;
  int k;
  int c;
  bool overwrite = false;
};

void ExpectState(const CatalogueArea& area, const AreaState& expected) {
  EXPECT_EQ(area.lines, expected.lines);
  EXPECT_EQ(area.line, expected.k);
  EXPECT_EQ(area.position, expected.c);
  EXPECT_EQ(area.overwrite, expected.overwrite);
}

// `beeps` is what TypeCharacter returns: 3 for a refused character, 2 for one taken past fifty on
// the last line, 0 otherwise.
struct TypeCase {
  const char* name;
  int width;
  AreaState before;
  char ch;
  AreaState after;
  int beeps;
};

TEST(CatalogueAreaTyping, InsertOverwriteLimitsAndWrap) {
  const std::string full_path = Word('p', 58) + " ";  // length W - 1
  // Counts 29 + 1 + 29 + 1 = 60 with its closing blank, so a single character more makes 61 and
  // forces a wrap at the blank in position 30.
  const std::string line_of_60 = Word('a', 29) + " " + Word('b', 29) + " ";
  const Lines empty6 = {" ", " ", " ", " ", " ", " "};
  // The first and last lines refuse typing beyond width - 2 characters, while the lines between
  // them wrap. In PastSixtyTheLastWordGoesDownWithTheCursor the new "c" makes 61 characters; the
  // cut keeps 30, and the cursor, due at 61, lands at 61 - 30 = 31 on the line below. A single
  // word is cut to 59 letters plus an added blank, so a cursor due at 62 lands at 3. Text pushed
  // down by a wrap is not refused: the last line may grow to 30 + 60 = 90 characters.
  const std::vector<TypeCase> cases = {
      {"InsertMovesTheRestRight", 60, {{"ac ", " "}, 1, 2}, 'b', {{"abc ", " "}, 1, 3}, 0},
      {"OverwriteReplacesAndMovesOn", 60, {{"abc ", " "}, 1, 1, true}, 'x',
       {{"xbc ", " "}, 1, 2, true}, 0},
      {"OverwriteOfLastCharacterGoesToNextLine", 60, {{"abc ", "de "}, 1, 3, true}, 'x',
       {{"abx ", "de "}, 2, 1, true}, 0},
      {"OverwriteOnLastLineEndsWithOneMoreBlank", 60, {{"ab ", "de "}, 2, 2, true}, 'x',
       {{"ab ", "dx  "}, 2, 3}, 0},
      {"AtTheLineEndOverwriteGivesWayToInsert", 60, {{"ab ", " "}, 1, 3, true}, 'c',
       {{"abc ", " "}, 1, 4}, 0},
      {"PathLineHoldsFiftyEightCharacters", 60, {{full_path, " "}, 1, 59}, 'x',
       {{full_path, " "}, 1, 59}, 3},
      {"PathLineTakesTheFiftyEighth", 60, {{Word('p', 57) + " ", " "}, 1, 58}, 'x',
       {{Word('p', 57) + "x ", " "}, 1, 59}, 0},
      {"LastLineHoldsFiftyEightCharacters", 60, {{" ", full_path}, 2, 1}, 'x',
       {{" ", full_path}, 2, 1}, 3},
      {"LastLinePastFiftyBeepsTwice", 60, {{" ", Word('q', 49) + " "}, 2, 50}, 'x',
       {{" ", Word('q', 49) + "x "}, 2, 51}, 2},
      {"LastLineAtFiftyIsQuiet", 60, {{" ", Word('q', 48) + " "}, 2, 49}, 'x',
       {{" ", Word('q', 48) + "x "}, 2, 50}, 0},
      {"CommonPathHoldsSixtyFour", 66, {{Word('c', 64) + " "}, 1, 65}, 'x',
       {{Word('c', 64) + " "}, 1, 65}, 3},
      {"PastSixtyTheLastWordGoesDownWithTheCursor", 60,
       {{" ", line_of_60, " ", " ", " ", " "}, 2, 60}, 'c',
       {{" ", Word('a', 29) + " ", Word('b', 29) + "c ", " ", " ", " "}, 3, 31}, 0},
      {"WrapPutsWordsInFrontOfTheNextLine", 60,
       {{" ", line_of_60, "next words ", " ", " ", " "}, 2, 1}, 'z',
       {{" ", "z" + Word('a', 29) + " ", Word('b', 29) + " next words ", " ", " ", " "}, 2, 2}, 0},
      {"WrapRunsDownWhileLinesOverflow", 60,
       {{" ", line_of_60, Word('c', 20) + " " + Word('d', 28) + " ", " ", " ", " "}, 2, 1}, 'z',
       {{" ", "z" + Word('a', 29) + " ", Word('b', 29) + " " + Word('c', 20) + " ",
         Word('d', 28) + " ", " ", " "},
        2, 2},
       0},
      {"OneWordWiderThanTheAreaIsCutAtTheWidth", 60,
       {{" ", Word('w', 60) + " ", " ", " ", " ", " "}, 2, 61}, 'w',
       {{" ", Word('w', 59) + " ", "ww ", " ", " ", " "}, 3, 3}, 0},
      {"TheLastLineKeepsWhatReachesIt", 60,
       {{" ", line_of_60, line_of_60, line_of_60, line_of_60, line_of_60}, 2, 1}, 'z',
       {{" ", "z" + Word('a', 29) + " ", Word('b', 29) + " " + Word('a', 29) + " ",
         Word('b', 29) + " " + Word('a', 29) + " ", Word('b', 29) + " " + Word('a', 29) + " ",
         Word('b', 29) + " " + line_of_60},
        2, 2},
       0},
      {"NoWrapOnAnEmptyArea", 60, {empty6, 4, 1}, 'k',
       {{" ", " ", " ", "k ", " ", " "}, 4, 2}, 0},
  };
  for (const TypeCase& c : cases) {
    SCOPED_TRACE(c.name);
    CatalogueArea area = Area(c.before.lines, c.before.k, c.before.c, c.before.overwrite, c.width);
    // The beeps come back as a number because no console takes part here;
    // RefusedCharacterBeepsThreeTimes checks that the key loop sounds them.
    EXPECT_EQ(TypeCharacter(area, std::string(1, c.ch)), c.beeps);
    ExpectState(area, c.after);
  }
}

// The blank at the cut stays with the kept part and counts towards the width. In "abc defg hi "
// the second blank is at 9, beyond 8, so the cut falls back to the blank at 4. "abcdefghij " has
// no blank to use: seven letters are kept and a blank is added to reach 8.
TEST(CatalogueAreaCut, AtTheLastBlankWithinTheWidth) {
  struct Case {
    std::string text;
    int width;
    std::string kept;
    std::string rest;
  };
  const std::vector<Case> cases = {
      {"abc def ghi ", 8, "abc def ", "ghi "},
      {"abc defg hi ", 8, "abc ", "defg hi "},
      {"abcdefghij ", 8, "abcdefg ", "hij "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto [kept, rest] = CutLine(c.text, c.width);
    EXPECT_EQ(kept, c.kept);
    EXPECT_EQ(rest, c.rest);
  }
}

TEST(CatalogueAreaFormat, ReflowsTheDescription) {
  const std::string sentence = "the quick brown fox jumps over the lazy dog ";  // 44
  struct Case {
    const char* name;
    Lines before;
    Lines after;
  };
  const std::vector<Case> cases = {
      {"ShortLinesJoinIntoOne",
       {"A.QST ", "one ", "two ", " ", "three ", " "},
       {"A.QST ", "one two  three ", " ", " ", " ", " "}},
      {"EmptyDescriptionStaysEmpty",
       {"A.QST ", " ", " ", " ", " ", " "},
       {"A.QST ", " ", " ", " ", " ", " "}},
      {"LongLinesCutAtTheLastBlankWithinSixty",
       {"A.QST ", sentence, sentence, " ", " ", " "},
       {"A.QST ", "the quick brown fox jumps over the lazy dog the quick brown ",
        "fox jumps over the lazy dog ", " ", " ", " "}},
      {"AWordLongerThanTheAreaStaysWholeOnALineOfItsOwn",
       {"A.QST ", "see " + Word('w', 70) + " ", "and the rest ", " ", " ", " "},
       {"A.QST ", "see ", Word('w', 70) + " ", "and the rest ", " ", " "}},
      {"AWordLongerThanTheAreaFirst",
       {"A.QST ", Word('w', 70) + " and the rest ", " ", " ", " ", " "},
       {"A.QST ", Word('w', 70) + " ", "and the rest ", " ", " ", " "}},
      {"MoreThanFiveLinesStayWholeOnTheLast",
       {"A.QST ", sentence + sentence, sentence + sentence, sentence + sentence,
        sentence + sentence, sentence + sentence},
       {"A.QST ", "the quick brown fox jumps over the lazy dog the quick brown ",
        "fox jumps over the lazy dog the quick brown fox jumps over ",
        "the lazy dog the quick brown fox jumps over the lazy dog ",
        "the quick brown fox jumps over the lazy dog the quick brown ",
        "fox jumps over the lazy dog " + sentence + sentence + sentence + sentence}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CatalogueArea area = Area(c.before, 2, 1);
    FormatDescription(area);
    EXPECT_EQ(area.lines, c.after);
    EXPECT_EQ(area.line, 6);
    // The size equals the 1-based position of the closing blank, so the cursor ends behind the
    // last line's text, or at 1 when that line is only " ".
    EXPECT_EQ(area.position, static_cast<int>(c.after[5].size()));
    std::string before_text, after_text;  // no text is lost or added
    // Starts at index 1 to leave out the path line. Blanks at the end are dropped before
    // comparing, because the number of empty lines after the text changes with the re-flow.
    for (std::size_t i = 1; i < 6; ++i) before_text += c.before[i];
    for (std::size_t i = 1; i < 6; ++i) after_text += area.lines[i];
    EXPECT_EQ(WithoutTrailingBlanks(after_text), WithoutTrailingBlanks(before_text));
  }
}

// The key loop on a scripted console.
class EditAreaTest : public ::testing::Test {
 protected:
  EditAreaTest() : console(keys) { console.SetView(1, 24); }

  std::string Row(int row) const { return testing::TrimmedRow(console.GetScreen(), row); }
  // `key` counts from 0 over the keys read, and the screen is the one standing before that key
  // takes effect. at() throws if the loop ended before reading that many keys.
  const Screen& SnapshotBeforeKey(std::size_t key) const { return keys.Snapshots().at(key); }

  // Must stay declared before `console`, which is built from it: members are initialised in the
  // order of their declaration.
  ScriptedBackend keys;
  Console console;
};

TEST_F(EditAreaTest, TypingShowsInPlaceWithTheCursorShapeOfTheMode) {
  CatalogueArea area = EntryArea({"A.QST", "cells", "", "", "", ""});
  // Home is needed because the cursor is past the "X" when it goes down. With overwrite on, "C"
  // then replaces the "c" of "cells" instead of moving it right.
  keys.Type("X").Key(keys::kDown).Key(keys::kHome).Key(keys::kInsert).Type("C");
  keys.Key(keys::kEscape);
  EditArea(console, area);

  EXPECT_EQ(Row(10), "XA.QST");
  // Description lines are drawn two columns in, so position 1 is column 3. The indent belongs to
  // the screen alone and is absent from area.lines.
  EXPECT_EQ(Row(11), "  Cells");
  const Screen& after_insert = SnapshotBeforeKey(4);  // before "C", overwrite on
  EXPECT_EQ(after_insert.GetCursorShape(), CursorShape::Underline);
  EXPECT_EQ(after_insert.CursorRow(), 11);
  EXPECT_EQ(after_insert.CursorColumn(), 3);
  EXPECT_EQ(SnapshotBeforeKey(1).GetCursorShape(), CursorShape::Block);
  EXPECT_EQ(area.lines, (Lines{"XA.QST ", "Cells ", " ", " ", " ", " "}));
}

TEST_F(EditAreaTest, EnterGoesDownThenFormatsThenLeaves) {
  CatalogueArea area = EntryArea({"A.QST", "one", "two", "", "", ""});
  for (int i = 0; i < 5; ++i) keys.Key(keys::kEnter);  // down to line 6
  keys.Key(keys::kEnter).Key(keys::kEnter);            // format, then leave
  EditArea(console, area);

  const Screen& formatted = SnapshotBeforeKey(6);
  EXPECT_EQ(formatted.Text(17, 22, 15), "<<<FORMATTED>>>");
  EXPECT_EQ(formatted.Text(18, 4, 48), "Continue Editing or press <ENTER> for next file.");
  EXPECT_EQ(formatted.Text(11, 1, 12), "  one two   ");
  EXPECT_EQ(formatted.CursorRow(), 15);
  EXPECT_EQ(formatted.CursorColumn(), 3);
  EXPECT_EQ(Row(17), "");  // the notice is blanked on the next key
  EXPECT_EQ(keys.KeysLeft(), 0u);
  EXPECT_EQ(area.lines, (Lines{"A.QST ", "one two ", " ", " ", " ", " "}));
}

TEST_F(EditAreaTest, AKeyAfterFormattingGoesOnEditing) {
  CatalogueArea area = EntryArea({"A.QST", "one", "", "", "", ""});
  area.line = 6;
  // The "x" between the Enters cancels the pending exit, so the next Enter formats instead of
  // leaving. It joins "one ", three empty lines and "x ", which gives four blanks between the
  // words.
  keys.Key(keys::kEnter).Type("x").Key(keys::kEnter).Key(keys::kEnter);
  EditArea(console, area);
  // The second Enter formats again (the blanks of the empty lines stay),
  // the third leaves.
  EXPECT_EQ(area.lines, (Lines{"A.QST ", "one    x ", " ", " ", " ", " "}));
  EXPECT_EQ(keys.KeysLeft(), 0u);
}

TEST_F(EditAreaTest, OneLineAreaLeavesOnEnterInBlockShape) {
  CatalogueArea area = CommonPathArea(5, "C:\\QF\\");
  // With one line there is nothing to go down to or to format, so the first Enter leaves.
  // Overwrite is still on at that moment, and leaving must switch it off and restore the block
  // cursor.
  keys.Key(keys::kInsert).Type("D").Key(keys::kEnter);
  EditArea(console, area);
  EXPECT_EQ(console.GetScreen().Text(5, 15, 7), "D:\\QF\\ ");
  EXPECT_EQ(console.GetScreen().GetCursorShape(), CursorShape::Block);
  EXPECT_FALSE(area.overwrite);
  EXPECT_EQ(area.lines, (Lines{"D:\\QF\\ "}));
}

TEST_F(EditAreaTest, RefusedCharacterBeepsThreeTimes) {
  CatalogueArea area = EntryArea({Word('p', 57), "", "", "", "", ""});
  // The "x" becomes the 58th character and is taken; "y" and "z" are refused with three beeps
  // each, which makes the six.
  keys.Key(keys::kEnd).Type("xyz").Key(keys::kEscape);
  EditArea(console, area);
  EXPECT_EQ(keys.Beeps(), 6);
  EXPECT_EQ(area.lines[0], Word('p', 57) + "x ");
}

TEST_F(EditAreaTest, ControlAndUnknownKeysAreNotEntered) {
  CatalogueArea area = EntryArea({"A", "", "", "", "", ""});
  // The length 2 is needed because the key's text starts with a NUL character, at which a plain
  // literal would end. Were its second character entered, the line would show a ";".
  keys.Type("\t").Key(std::string("\0;", 2)).Type("\x01").Key(keys::kEscape);
  EditArea(console, area);
  EXPECT_EQ(area.lines[0], "A ");
}

}  // namespace
}  // namespace kv
