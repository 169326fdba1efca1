// The text-line core: the caret and editing keys, Insert and overwrite,
// typing at a line's width under an editor's limits, and cutting a line,
// all without a screen.
#include "console/text_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/backend.h"

namespace kv {
namespace {

using Lines = std::vector<std::string>;

// The count must not be negative: the cast would turn it into a huge size and the string could not
// be built.
std::string Word(char ch, int count) { return std::string(static_cast<std::size_t>(count), ch); }

// What a TextLines should look like: k is compared with its line and c with its position, both
// counted from 1. A line's final blank is a position too, so End on "abcdef " expects c = 7. As
// overwrite is off unless given, a row that leaves it out also checks that the mode is off.
struct AreaState {
  Lines lines;
  int k;
  int c;
  bool overwrite = false;
};

// Compares with EXPECT, so one wrong field still lets the others be reported.
void ExpectState(const TextLines& area, const AreaState& expected) {
  EXPECT_EQ(area.lines, expected.lines);
  EXPECT_EQ(area.line, expected.k);
  EXPECT_EQ(area.position, expected.c);
  EXPECT_EQ(area.overwrite, expected.overwrite);
}

// What an editor passes the core with each key.
struct Rules {
  // Reaches the core with typed characters alone; reach below goes with editing keys alone.
  TypingLimits limits;
  BackspaceReach reach = BackspaceReach::LineAbove;
};

// Presses one key as an editor's loop does: a character is typed, any other
// key is an editing key.
Typed Press(TextLines& text, const std::string& key, const Rules& rules) {
  if (IsTypedCharacter(key)) return TypeAtCaret(text, key, rules.limits);
  EXPECT_TRUE(ApplyEditingKey(text, key, rules.reach)) << "not an editing key";
  return {};
}

// The rows below fill these fields by position, so a new field belongs at the end with a default.
// A row that sets rules must also spell out beeps and too_long before it.
struct KeyCase {
  const char* name;
  AreaState before;
  std::vector<std::string> keys;
  AreaState after;
  // Two refused characters at three beeps each make 6.
  int beeps = 0;          // over all the keys
  bool too_long = false;  // after the last key
  Rules rules = {};
};

// `count` Greek letters, two bytes each.
// Presses each case's keys on its lines and compares the lines, the caret,
// the bells and the last key's overlong flag with what the case expects.
template <typename Cases>
void RunKeyCases(const Cases& cases) {
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    TextLines text;
    text.lines = c.before.lines;
    text.line = c.before.k;
    text.position = c.before.c;
    text.overwrite = c.before.overwrite;
    int beeps = 0;
    Typed last;
    for (const std::string& key : c.keys) {
      last = Press(text, key, c.rules);
      beeps += last.Beeps();
    }
    ExpectState(text, c.after);
    EXPECT_EQ(beeps, c.beeps);
    EXPECT_EQ(last.too_long, c.too_long);
  }
}

std::string Greek(int count) {
  const std::string letters = "αβγδεζηθ";
  std::string text;
  for (int i = 0; i < count; ++i) text += letters.substr(static_cast<std::size_t>(i % 8) * 2, 2);
  return text;
}

// A line of `length` characters, its final blank included.
std::string LineOf(int length) { return Word('p', length - 1) + " "; }

// Limits for the cases at W = 50. A bounded line grows to 49 characters, its final blank included,
// and then refuses. With warns on, a line of 39 growing to 40 is quiet, but one growing from 40 to
// 41 beeps twice. An open line may reach 50; at 51 the character is still taken and too_long is
// set.
Rules Width50(bool bounded, bool warns) {
  Rules rules;
  rules.limits.width = 50;
  rules.limits.bounded = bounded;
  rules.limits.warns = warns;
  return rules;
}

Rules PastBlankLines() {
  Rules rules;
  rules.reach = BackspaceReach::PastBlankLines;
  return rules;
}

TEST(TextLinesKeys, TheRulesBothEditorsShare) {
  const Lines three = {"abcdef ", "xy ", "long line "};
  const Lines gap = {"ab ", " ", " ", "cd "};
  using namespace keys;
  const std::vector<KeyCase> cases = {
      {"UpKeepsPosition", {three, 3, 3}, {kUp}, {three, 2, 3}},
      {"UpOntoShorterLineGoesToItsEnd", {three, 3, 8}, {kUp}, {three, 2, 3}},
      {"UpOnFirstLineStays", {three, 1, 4}, {kUp}, {three, 1, 4}},
      {"DownKeepsPosition", {three, 1, 2}, {kDown}, {three, 2, 2}},
      {"DownOntoShorterLineGoesToItsEnd", {three, 1, 6}, {kDown}, {three, 2, 3}},
      {"DownOnLastLineStays", {three, 3, 2}, {kDown}, {three, 3, 2}},
      {"HomeToFirstPosition", {three, 3, 7}, {kHome}, {three, 3, 1}},
      {"EndOnTheFinalBlank", {three, 1, 2}, {kEnd}, {three, 1, 7}},
      {"LeftOnePosition", {three, 1, 3}, {kLeft}, {three, 1, 2}},
      {"LeftAtStartToEndOfLineAbove", {three, 3, 1}, {kLeft}, {three, 2, 3}},
      {"LeftAtStartOfFirstLineStays", {three, 1, 1}, {kLeft}, {three, 1, 1}},
      {"RightOnePosition", {three, 2, 1}, {kRight}, {three, 2, 2}},
      {"RightAtEndToStartOfLineBelow", {three, 1, 7}, {kRight}, {three, 2, 1}},
      {"RightAtEndOfLastLineStays", {three, 3, 10}, {kRight}, {three, 3, 10}},
      {"DeleteRemovesCharacterAtCursor",
       {three, 1, 2}, {kDelete}, {{"acdef ", "xy ", "long line "}, 1, 2}},
      {"DeleteAtLineEndRemovesFirstCharacterBelow",
       {three, 1, 7}, {kDelete}, {{"abcdef ", "y ", "long line "}, 2, 1}},
      {"DeletePassesEmptyLines", {gap, 1, 3}, {kDelete}, {{"ab ", " ", " ", "d "}, 4, 1}},
      {"DeleteNeverRemovesTheFinalBlank", {three, 3, 10}, {kDelete}, {three, 3, 10}},
      {"BackspaceRemovesCharacterBeforeCursor",
       {three, 1, 3}, {kBackspace}, {{"acdef ", "xy ", "long line "}, 1, 2}},
      {"BackspaceAtLineStartRemovesLastCharacterAbove",
       {three, 2, 1}, {kBackspace}, {{"abcde ", "xy ", "long line "}, 1, 6}},
      {"BackspaceAtStartOfFirstLineDoesNothing", {three, 1, 1}, {kBackspace}, {three, 1, 1}},
      {"BackspaceReachesOneLineUp", {gap, 4, 1}, {kBackspace}, {gap, 3, 1}},
      {"BackspacePastBlankLinesFindsACharacter",
       {gap, 4, 1}, {kBackspace}, {{"a ", " ", " ", "cd "}, 1, 2}, 0, false, PastBlankLines()},
      {"BackspacePastBlankLinesStopsAtTheFirstLine",
       {{" ", " ", "x "}, 3, 1}, {kBackspace}, {{" ", " ", "x "}, 1, 1}, 0, false,
       PastBlankLines()},
      {"InsertSwitchesOverwriteOn", {three, 1, 2}, {kInsert}, {three, 1, 2, true}},
      {"InsertAtLineEndLeavesOverwriteOff", {three, 1, 7}, {kInsert}, {three, 1, 7}},
      {"InsertSwitchesOverwriteOff", {three, 1, 7, true}, {kInsert}, {three, 1, 7}},

      // Insert and overwrite.
      {"TypingInsertsAndMovesTheRestRight", {{"ac ", " "}, 1, 2}, {"b"}, {{"abc ", " "}, 1, 3}},
      {"InsertThenTypingReplaces", {{"abcd ", " "}, 1, 1}, {kInsert, "x", "y"},
       {{"xycd ", " "}, 1, 3, true}},
      {"InsertTwiceTypesInFrontAgain", {{"abc ", " "}, 1, 1}, {kInsert, kInsert, "x"},
       {{"xabc ", " "}, 1, 2}},
      {"OverwriteRunsOnToTheNextLine", {{"abc ", "de "}, 1, 2}, {kInsert, "x", "y", "z"},
       {{"axy ", "ze "}, 2, 2, true}},
      {"OverwriteAtTheEndOfTheLastLineAddsABlankAndStops", {{"de "}, 1, 1},
       {kInsert, "x", "y", "z"}, {{"xyz  "}, 1, 4}},
      {"AtALineEndOverwriteGivesWayToInsert", {{"ab ", " "}, 1, 1}, {kInsert, kEnd, "c"},
       {{"abc ", " "}, 1, 4}},

      // A line at its width, W = 50.
      {"BoundedLineAtWidthLessOneRefusesWithThreeBeeps", {{LineOf(49)}, 1, 49}, {"x", "y"},
       {{LineOf(49)}, 1, 49}, 6, false, Width50(true, false)},
      {"BoundedLineTakesItsLastCharacter", {{LineOf(48)}, 1, 48}, {"x"},
       {{Word('p', 47) + "x "}, 1, 49}, 0, false, Width50(true, false)},
      {"OverwriteOnAFullBoundedLineIsTaken", {{LineOf(49)}, 1, 1}, {kInsert, "x"},
       {{"x" + Word('p', 47) + " "}, 1, 2, true}, 0, false, Width50(true, false)},
      {"OpenLineOfTheWidthIsNotTooLong", {{LineOf(49), " "}, 1, 1}, {"x"},
       {{"x" + LineOf(49), " "}, 1, 2}, 0, false, Width50(false, false)},
      {"OpenLinePastTheWidthIsLeftToTheEditor", {{LineOf(50), " "}, 1, 50}, {"x"},
       {{Word('p', 49) + "x ", " "}, 1, 51}, 0, true, Width50(false, false)},
      {"WarningLinePastWidthLessTenBeepsTwice", {{LineOf(40)}, 1, 40}, {"x"},
       {{Word('p', 39) + "x "}, 1, 41}, 2, false, Width50(true, true)},
      {"WarningLineAtWidthLessTenIsQuiet", {{LineOf(39)}, 1, 39}, {"x"},
       {{Word('p', 38) + "x "}, 1, 40}, 0, false, Width50(true, true)},
      {"FullWarningLineRefusesWithThreeBeepsOnly", {{LineOf(49)}, 1, 1}, {"x"},
       {{LineOf(49)}, 1, 1}, 3, false, Width50(true, true)},
  };
  RunKeyCases(cases);
}

// Keys outside both groups must be turned down by both functions, which leaves them for an
// editor's own loop to act on.
TEST(TextLinesKeys, OnlyEditingKeysAndCharactersAreTaken) {
  TextLines text;
  text.lines = {"ab "};
  // The length 2 is needed: built from the bare literal, the string would end at its zero byte and
  // be empty.
  const std::vector<std::string> others = {keys::kEnter, keys::kEscape, std::string("\0;", 2),
                                           "\t"};
  for (const std::string& key : others) {
    EXPECT_FALSE(ApplyEditingKey(text, key, BackspaceReach::LineAbove));
    EXPECT_FALSE(IsTypedCharacter(key));
  }
  EXPECT_TRUE(IsTypedCharacter(" "));
  EXPECT_TRUE(IsTypedCharacter("\x82"));  // code page 437 letters are typed
  // A refused key must not have touched the text on the way.
  EXPECT_EQ(text.lines, Lines{"ab "});
}

// CutPoint gives the number of characters that stay, the blank included, or 0 where there is no
// place to cut. In "abc defg hi " the blanks stand at 4, 9 and 12, so a width of 8 keeps 4.
TEST(TextLinesCut, AtTheLastBlankWithinTheWidth) {
  struct Case {
    std::string line;
    int width;
    // The earliest position, counted from 1, at which a blank counts. With 2, the leading blank of
    // " abcdefghij " is passed over and the result is 0 instead of 1.
    int first;
    int kept;
  };
  const std::vector<Case> cases = {
      {"abc def ghi ", 8, 1, 8},   // the blank at the width stays with the line
      {"abc defg hi ", 8, 1, 4},
      {"abcdefghij ", 8, 1, 0},    // no blank within the width
      {" abcdefghij ", 8, 1, 1},
      {" abcdefghij ", 8, 2, 0},   // a leading blank need not count
      {"ab c", 8, 1, 3},           // a short line: its last blank
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("'" + c.line + "' at " + std::to_string(c.width));
    EXPECT_EQ(CutPoint(c.line, c.width, c.first), c.kept);
  }
}

// An editor that makes a new line of the words cut off, as the item editor
// does, with the caret following its character.
TEST(TextLinesCut, TheCaretFollowsItsCharacterToTheNewLine) {
  Rules rules;
  rules.limits.width = 10;
  TextLines text;
  text.lines = {"aaaa bbbbb ", "next "};
  text.line = 1;
  // Position 11 is the final blank of "aaaa bbbbb ", so the c goes in before it: the line becomes
  // 12 characters long and the caret moves to 12.
  text.position = 11;
  const Typed typed = Press(text, "c", rules);
  ASSERT_TRUE(typed.too_long);
  const int kept = CutPoint(text.Current(), rules.limits.width, 2);
  // The rest of the test cuts at this number, so a wrong one has to stop it here. The last blank
  // within the first 10 characters is at 5.
  ASSERT_EQ(kept, 5);
  // The rest is copied before the resize below, which would otherwise lose it.
  std::string rest = text.Current().substr(static_cast<std::size_t>(kept));
  text.Current().resize(static_cast<std::size_t>(kept));
  InsertLineAfter(text, 1, rest);
  CaretFollowsCut(text, 1, kept);
  // The caret was at 12 and 5 characters stayed, so it is now at 12 - 5 = 7, the final blank of
  // the new line.
  ExpectState(text, {{"aaaa ", "bbbbbc ", "next "}, 2, 7});

  // A caret left of the cut, or on another line, stays; one below a new
  // line moves down with its own line.
  text.line = 1;
  // Position 5 is the last one kept, the edge case for a caret that stays.
  text.position = 5;
  CaretFollowsCut(text, 1, 5);
  EXPECT_EQ(text.line, 1);
  EXPECT_EQ(text.position, 5);
  text.line = 3;
  InsertLineAfter(text, 1, " ");
  EXPECT_EQ(text.line, 4);
  EXPECT_EQ(text.Current(), "next ");
}

// Text of any script: the caret and the editing keys step over whole
// characters, the limits count columns (a wide character takes two).
TEST(TextLinesKeys, WholeCharactersAndColumns) {
  const Lines greek = {"Ωμέγα ", "λόγος "};
  const Lines mixed = {"日本語の ", "abcdefgh ", "ab "};
  using namespace keys;
  const std::string acute = "\u0301";
  const std::vector<KeyCase> cases = {
      {"BackspaceRemovesAWholeGreekLetter", {greek, 1, 3}, {kBackspace},
       {{"Ωέγα ", "λόγος "}, 1, 2}},
      {"DeleteRemovesAWholeGreekLetter", {greek, 1, 3}, {kDelete}, {{"Ωμγα ", "λόγος "}, 1, 3}},
      {"BackspaceAtLineStartRemovesTheLastGreekLetterAbove", {greek, 2, 1}, {kBackspace},
       {{"Ωμέγ ", "λόγος "}, 1, 5}},
      {"LeftAndRightStepOverCharacters", {greek, 1, 1}, {kRight, kRight, kRight, kLeft, kBackspace},
       {{"Ωέγα ", "λόγος "}, 1, 2}},
      {"EndStandsOnTheFinalBlank", {greek, 2, 1}, {kEnd}, {greek, 2, 6}},
      {"UpKeepsTheColumnOnTheCharacterThatTakesIt", {mixed, 2, 6}, {kUp}, {mixed, 1, 3}},
      {"DownKeepsTheColumn", {mixed, 1, 3}, {kDown}, {mixed, 2, 5}},
      {"DownOntoAShorterLineGoesToItsEnd", {mixed, 1, 5}, {kDown, kDown}, {mixed, 3, 3}},
      {"AGreekLetterIsTypedWhole", {{"αγ "}, 1, 2}, {"β"}, {{"αβγ "}, 1, 3}},
      {"AJapaneseCharacterIsTypedWhole", {{"日語 "}, 1, 2}, {"本"}, {{"日本語 "}, 1, 3}},
      {"OverwriteReplacesAWholeCharacter", {greek, 1, 2}, {kInsert, "x", "y"},
       {{"Ωxyγα ", "λόγος "}, 1, 4, true}},
      {"AnAccentTypedAfterItsLetterBecomesOneCharacter", {{"Αθηνα "}, 1, 4}, {acute},
       {{"Αθήνα "}, 1, 4}},
      {"AnAccentOnALatinLetterComposes", {{"cafe "}, 1, 5}, {acute, "!"}, {{"café! "}, 1, 6}},
      {"AnAccentWithNoLetterBeforeItBeepsOnce", {{"abc "}, 1, 1}, {acute}, {{"abc "}, 1, 1}, 1},

      // W = 50, counted in columns: 49 Greek letters are 98 bytes but 49 columns.
      {"AGreekLineOfTheWidthIsNotTooLong", {{Greek(48) + " ", " "}, 1, 1}, {"ω"},
       {{"ω" + Greek(48) + " ", " "}, 1, 2}, 0, false, Width50(false, false)},
      {"AWideCharacterPassingTheWidthIsTooLong", {{LineOf(49), " "}, 1, 49}, {"日"},
       {{Word('p', 48) + "日 ", " "}, 1, 50}, 0, true, Width50(false, false)},
      {"ABoundedLineRefusesAWideCharacterThatWouldPassWidthLessOne", {{LineOf(48)}, 1, 48},
       {"日", "x"}, {{Word('p', 47) + "x "}, 1, 49}, 3, false, Width50(true, false)},
      {"ABoundedGreekLineTakesItsLastLetter", {{Greek(47) + " "}, 1, 48}, {"ω", "ω"},
       {{Greek(47) + "ω "}, 1, 49}, 3, false, Width50(true, false)},
      {"AWideCharacterOverwritingANarrowOneOnAFullBoundedLineIsRefused",
       {{LineOf(49)}, 1, 1}, {kInsert, "日", "x"}, {{"x" + Word('p', 47) + " "}, 1, 2, true}, 3,
       false, Width50(true, false)},
      {"AWarningLineCountsColumns", {{Word('p', 38) + " "}, 1, 39}, {"日"},
       {{Word('p', 38) + "日 "}, 1, 40}, 2, false, Width50(true, true)},
  };
  RunKeyCases(cases);
}

TEST(TextLinesKeys, ACharacterOfAnyByteCountIsTyped) {
  for (const std::string key : {"Ω", "日", "é", "e\u0301", "\u0301", "\U0001F600"}) {
    EXPECT_TRUE(IsTypedCharacter(key)) << key;
  }
  const std::vector<std::string> others = {"ab", "Ωμ", keys::kEnter, keys::kDelete, "\x7F", "\u0085"};
  for (const std::string& key : others) {
    EXPECT_FALSE(IsTypedCharacter(key)) << key;
  }
}

// The caret's column: the columns of the characters before it, plus one.
TEST(TextLinesKeys, TheCaretColumnCountsColumns) {
  struct Case {
    std::string line;
    int position;
    int column;
  };
  const std::vector<Case> cases = {
      {"abc ", 4, 4},
      {"Ωμέγα ", 6, 6},
      {"日本語 ", 4, 7},
      {"日本語abc ", 5, 8},
      {"Αθήνα ", 3, 3},  // "ή" composed or not, one column
      {"a\x7F\x01" "b ", 4, 4},  // control codes of a code page 437 text: one column each
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    TextLines text;
    text.lines = {c.line};
    text.position = c.position;
    EXPECT_EQ(text.CaretColumn(), c.column);
  }
  TextLines marked;
  marked.lines = {"Αθη\u0301να "};  // the accent as a mark of its own
  EXPECT_EQ(marked.CurrentLength(), 6);
  marked.position = 6;
  EXPECT_EQ(marked.CaretColumn(), 6);
  TextLines controls;
  controls.lines = {"a\x7F\x01" "b "};
  EXPECT_EQ(controls.CurrentLength(), 5);
}

TEST(TextLinesCut, CountsColumnsAndBreaksAroundWideCharacters) {
  struct Case {
    std::string line;
    int width;
    int first;
    bool wide_breaks;
    int kept;
  };
  const std::vector<Case> cases = {
      {"Ωμέγα λόγος αλφα ", 12, 1, false, 12},  // 12 letters of two bytes each fit
      {"日本語 日本語 ", 8, 1, false, 4},       // the second word would take columns 5 to 10
      {"日本語日本語 ", 7, 1, false, 0},        // no blank
      {"日本語日本語 ", 7, 1, true, 3},         // before the fourth, which would pass column 7
      {"abc 日本語 ", 8, 1, true, 6},           // after "本", at column 8
      {"abcdefg日 ", 8, 1, true, 7},            // before a wide character at the edge
      {"日abcdefgh ", 8, 2, true, 0},           // after the first character does not count
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("'" + c.line + "' at " + std::to_string(c.width));
    EXPECT_EQ(CutPoint(c.line, c.width, c.first, c.wide_breaks), c.kept);
  }
}

// Blanks in front are kept and those at the end become exactly one. An empty list still gives one
// line, so the caret has somewhere to stand.
TEST(TextLinesHeld, EachTextWithOneTrailingBlank) {
  EXPECT_EQ(HeldLines({"PATH", "  two  ", ""}), (Lines{"PATH ", "  two ", " "}));
  EXPECT_EQ(HeldLines({}), Lines{" "});
}

}  // namespace
}  // namespace kv
