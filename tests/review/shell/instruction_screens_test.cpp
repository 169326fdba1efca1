/*
 * Checks the instruction screens row by row against tables of expected text. A test queues the
 * learner's typed lines in a ReviewFixture, calls ShowModeInstructions or
 * ShowThinkingInstructions, and then reads the snapshots, one for each key the program waited for.
 * The tables hold UTF-8 texts with their places. ExpectScreen turns them into 24 rows of CP437
 * bytes, so stray text outside the table fails as well as missing text. The keys have to be queued
 * before the call, because nothing else supplies input while it runs.
 */
#include "review/shell/instruction_screens.h"

#include <gtest/gtest.h>

#include <source_location>
#include <string>
#include <vector>

#include "basics/cp437.h"
#include "review/review_fixture.h"
#include "support/screen_rows.h"

namespace kv {
namespace {

using testing::ReviewFixture;

// A text as the learner should see it, placed at a row and column.
struct Placed {
  // Rows and columns count from 1, and ExpectScreen subtracts 1 from both, so a 0 here would wrap
  // to a huge index. A text placed on row 25 would be dropped before the comparison.
  int row;
  int column;
  std::string text;  // UTF-8
};

// The length counts characters, not bytes. Each line glyph takes three bytes in UTF-8, so Rule(79)
// is 237 bytes long here and becomes 79 columns once ExpectScreen has converted it.
std::string Rule(int length) {
  std::string rule;
  for (int i = 0; i < length; ++i) rule += "─";
  return rule;
}

// Compares rows 1 to 24 of a screen with the placed texts; every row that
// holds none of them must be blank.
void ExpectScreen(const Screen& screen, const std::vector<Placed>& placed,
                  std::source_location where = std::source_location::current()) {
  std::vector<std::string> rows(kScreenRows);
  for (const Placed& p : placed) {
    // The conversion comes before any column arithmetic: in CP437 one byte is one column, while in
    // UTF-8 a box glyph would count as three and push the rest of its row to the right.
    const std::string bytes = Utf8TextToCp437(p.text);
    std::string& row = rows[static_cast<std::size_t>(p.row - 1)];
    const std::size_t start = static_cast<std::size_t>(p.column - 1);
    // The row grows when the text reaches past its end, and the gap before the text fills with
    // blanks. Four bytes at column 10 start at index 9 and make an empty row 13 long. A row that
    // is long enough keeps its length, so two texts can share a row in either order.
    if (row.size() < start + bytes.size()) row.resize(start + bytes.size(), ' ');
    row.replace(start, bytes.size(), bytes);
  }
  rows.pop_back();  // row 25 is never written
  testing::ExpectRows(screen, 1, rows, where);
}

// With nothing placed, all 24 rows stay empty and must be blank on the screen. The caller's
// location is passed on explicitly; left to the default, it would be evaluated here and name this
// helper instead of the test.
void ExpectBlank(const Screen& screen, std::source_location where = std::source_location::current()) {
  ExpectScreen(screen, {}, where);
}

// ---- The mode screens --------------------------------------------------------

const std::vector<Placed> kCram = {
    {2, 10, "CRAM:  sequential, error-repeating review"},
    {3, 10, "(Questions presented in a rational order.)"},
    {5, 1, Rule(79)},
    {6, 10, "Guessing is a part of learning,"},
    {7, 10, "as are experiencing and imagining."},
    {8, 10, "Judgment is a part of reporting."},
    {10, 10, "If, in your judgment,"},
    {11, 10, "you do not know or can not"},
    {12, 10, "reason the answer to a question,"},
    {13, 10, "you need to find more information,"},
    {14, 10, "(from class notes or your textbook)."},
    {15, 10, "In this program, press the <ENTER> key"},
    {16, 10, "for a correct answer."},
    {18, 10, "When three questions have been missed,"},
    {19, 10, "one of the questions must be answered"},
    {20, 10, "correctly twice before continuing."},
    {22, 1, Rule(79)},
    {23, 1, "         Press the <ENTER> key to continue? "},
};

const std::vector<Placed> kPractice = {
    {2, 16, "PRACTICE: random sequence, error-repeating review"},
    {4, 16, "The questions are presented as a sample"},
    {5, 16, "of what you should know or be able to do."},
    {7, 1, Rule(79)},
    {8, 16, "The Value of Mastery at each Level of Thinking"},
    {9, 10, Rule(59)},
    {10, 10, "Tourist    can repeat performance under the same conditions"},
    {12, 10, "Pupil      can repeat performance on a paper test"},
    {14, 10, "Student    can apply knowledge and skills to questions"},
    {15, 10, "           that are different from those studied"},
    {16, 10, Rule(59)},
    {18, 1, Rule(79)},
    {19, 1, "                Press the <ENTER> key to continue? "},
};

// The TEST screen with the three rows that change with the level.
std::vector<Placed> TestScreen(const std::string& worth, const std::string& scoring1,
                               const std::string& scoring2) {
  // The two scoring rows start at column 1 because their texts bring their own indent. Their
  // numbers follow from the level: a right answer adds twice the share above the level, a wrong
  // one takes twice the level. At 70% that is 2 x .3 = .6 and 2 x .7 = 1.4, so being right 70% of
  // the time leaves the score where it started: .7 x .6 equals .3 x 1.4.
  return {
      {2, 5, "TEST: random sequence, pass if not sure (Passed items return)"},
      {4, 1, Rule(79)},
      {5, 10, "Random guessing is a part of learning."},
      {6, 10, "Educated guessing is a part of reporting,"},
      {7, 10, "as are imagining and self-judgment."},
      {9, 10, "Your self-judgment to report what you know or"},
      {10, 10, worth},
      {12, 1, Rule(79)},
      {14, 1, "  Press the <ENTER> key to PASS, to avoid random guessing."},
      {16, 1, scoring1},
      {17, 1, scoring2},
      {19, 1, Rule(79)},
      {20, 1, "          Press the <ENTER> key to continue? "},
  };
}

// One run of ShowModeInstructions: the reply and level go into the settings, the rest is expected.
// The prompt length counts the leading blanks but not the closing "? ". For PRACTICE that is 16
// blanks and 33 characters, 49 in all.
struct ModeScreenCase {
  std::string name;
  std::string mode_reply;
  int level;
  std::vector<Placed> screen;
  int prompt_row;
  int prompt_length;
};

// CRAM appears at levels 50 and 90 with the same table, so the level must not show on its screen,
// and an empty reply must act like "1". The TEST rows differ in level alone and so need three
// different screens.
std::vector<ModeScreenCase> ModeScreenCases() {
  return {
      {"CRAM by default", "", 50, kCram, 23, 42},
      {"CRAM", "1", 90, kCram, 23, 42},
      {"PRACTICE", "2", 70, kPractice, 19, 49},
      {"TEST at 50",
       "3",
       50,
       TestScreen("can reason is worth 50% of your PUPIL test score.",
                  "  SCORING:  RIGHT = +1  PASS =  0  WRONG = -1  added to 50%  (Which is the",
                  "  same as:  RIGHT = +2  PASS = +1  WRONG =  0  starting at 0%)"),
       20,
       43},
      {"TEST at 70",
       "3",
       70,
       TestScreen("can reason is worth 70% of your STUDENT test score.",
                  "  SCORING:  RIGHT = +.6  PASS =  0  WRONG = -1.4  starting at 70%",
                  "  (The expectation is you will be right 70% or more of the time.)"),
       20,
       43},
      {"TEST at 90",
       "3",
       90,
       TestScreen("can reason is worth 90% of your PROFESSIONAL test score.",
                  "  SCORING:  RIGHT = +.2  PASS =  0  WRONG = -1.8  starting at 90%",
                  "  (The expectation is your work will be right 90% or more of the time.)"),
       20,
       43},
  };
}

TEST(ModeInstructions, ShowsTheScreenOfTheModeAndLevelThenClears) {
  for (const ModeScreenCase& c : ModeScreenCases()) {
    SCOPED_TRACE(c.name);
    ReviewFixture f;
    f.program.settings.mode_reply = c.mode_reply;
    f.program.settings.judgment_level = c.level;
    f.console.SetView(1, 24);
    f.console.ClearView();
    // Starts with the other cursor shape, so the block cursor found in the snapshot must have been
    // set by the call itself.
    f.console.SetCursorVisible(CursorMode::Underline);
    f.keys.Line();

    const GoOnOrStop next = ShowModeInstructions(f.program);

    // The snapshot is indexed below, so a wrong count has to end the test here. A bare Enter is
    // one key and therefore one snapshot.
    ASSERT_EQ(f.keys.Snapshots().size(), 1u);
    const Screen& shown = f.keys.Snapshots()[0];
    ExpectScreen(shown, c.screen);
    // Typing starts after the prompt and its "? ", under a block cursor.
    EXPECT_EQ(shown.CursorRow(), c.prompt_row);
    // Two columns for "? " and one more because columns count from 1: after CRAM's 42 characters
    // the prompt ends at column 44 and the cursor waits at 45.
    EXPECT_EQ(shown.CursorColumn(), c.prompt_length + 3);
    EXPECT_TRUE(shown.CursorVisible());
    EXPECT_EQ(shown.GetCursorShape(), CursorShape::Block);

    EXPECT_EQ(next, GoOnOrStop::GoOn);
    // The snapshot above holds the screen as it was while waiting. This reads the live one after
    // the return, which must be cleared and keep the view at rows 1 to 24 for whatever is drawn
    // next.
    ExpectBlank(f.console.GetScreen());
    EXPECT_EQ(f.console.GetScreen().ViewTop(), 1);
    EXPECT_EQ(f.console.GetScreen().ViewBottom(), 24);
  }
}

// The whole reply must be the word: "BY" and "BYES" go on. Mixed case counts here, while the last
// box of the thinking instructions takes just the all-capital and all-small forms.
TEST(ModeInstructions, ByeInAnyCaseStops) {
  const std::pair<std::string, bool> replies[] = {
      {"BYE", true}, {"bye", true}, {"Bye", true}, {"bYe", true},
      {"", false},   {"BY", false}, {"BYES", false}, {"2", false},
  };
  for (const char* mode : {"1", "2", "3"}) {
    for (const auto& [reply, stops] : replies) {
      SCOPED_TRACE(std::string("mode ") + mode + ", reply '" + reply + "'");
      ReviewFixture f;
      f.program.settings.mode_reply = mode;
      f.keys.Line(reply);
      const GoOnOrStop next = ShowModeInstructions(f.program);
      EXPECT_EQ(next == GoOnOrStop::Stop, stops);
      // No key may be left over, which shows that one line was read to its Enter and that a
      // refused word did not bring a second prompt.
      EXPECT_EQ(f.keys.KeysLeft(), 0u);
      ExpectBlank(f.console.GetScreen());
    }
  }
}

// ---- The boxes about the levels of thinking ------------------------------------

const std::vector<Placed> kWhichAreYou = {
    {3, 13, "┌────────────────────────────────────────────────────┐"},
    {4, 13, "│                  Which are You?                    │"},
    {5, 13, "├────────────────────────────────────────────────────┤"},
    {6, 13, "│                                                    │"},
    {7, 13, "│  0.  Random guessing                  Tourist      │"},
    {8, 13, "│                                                    │"},
    {9, 13, "│  1.  Concrete (see or hear)           Pupil        │"},
    {10, 13, "│                                                    │"},
    {11, 13, "│  2.  Self-correcting scholar          Student      │"},
    {12, 13, "│                                                    │"},
    {13, 13, "├────────────────────────────────────────────────────┤"},
    {14, 13, "│       Press the <ENTER> key to check it out        │"},
    {15, 13, "└────────────────────────────────────────────────────┘"},
};

// This box fills rows 1 to 22 and so starts higher than the other two. Its reply row is 23,
// directly below the bottom border, and a further row in the box would move that too.
const std::vector<Placed> kLevelOfThinking = {
    {1, 6, "┌───────────────────────────────────────────────────────────────┐"},
    {2, 6, "│ Your Level of Thinking When Learning and Testing is Important │"},
    {3, 6, "├───────────────────────────────────────────────────────────────┤"},
    {4, 6, "│   Level of                   Behavior                         │"},
    {5, 6, "│   Thinking                                                    │"},
    {6, 6, "├───────────────────────────────────────────────────────────────┤"},
    {7, 6, "│                                                               │"},
    {8, 6, "│      0.      Relies on cold memory for right answers          │"},
    {9, 6, "│              Mixes faulty recall with random guessing         │"},
    {10, 6, "│              Marks the most familiar answer                   │"},
    {11, 6, "│                                                               │"},
    {12, 6, "│      1.      Sees the question as a collection of words       │"},
    {13, 6, "│              Matches answer options with question statement   │"},
    {14, 6, "│              Marks the answer that looks right                │"},
    {15, 6, "│                                                               │"},
    {16, 6, "│      2.      Visualizes the question                          │"},
    {17, 6, "│              Reasons which answer options are wrong           │"},
    {18, 6, "│              Marks answer with confidence or passes           │"},
    {19, 6, "│                                                               │"},
    {20, 6, "├───────────────────────────────────────────────────────────────┤"},
    {21, 6, "│           Press the <ENTER> key for answering styles          │"},
    {22, 6, "└───────────────────────────────────────────────────────────────┘"},
};

// The box offers 1 and 2, but 2 is not required to go on: the tests below also continue on an
// empty reply and on "x".
const std::vector<Placed> kAnsweringStyles = {
    {2, 6, "┌──────────────────────────────────────────────────────────────────┐"},
    {3, 6, "│                        Answering Styles                          │"},
    {4, 6, "├──────────────────────────────────────────────────────────────────┤"},
    {5, 6, "│                                                                  │"},
    {6, 6, "│ 0.  Tourist    Enters A, B, C, . . .                             │"},
    {7, 6, "│                                                                  │"},
    {8, 6, "│ 1.  Pupil      Copies complete (or significant part of) answer.  │  "},
    {9, 6, "│                                                                  │"},
    {10, 6, "│ 2.  Student    Enters wrong answers (scientific method).         │"},
    {11, 6, "│                Visualizes the question before selecting answer.  │"},
    {12, 6, "│                Enters own key terms before seeing the answers.   │"},
    {13, 6, "│                                                                  │"},
    {14, 6, "├──────────────────────────────────────────────────────────────────┤"},
    {15, 6, "│                To repeat instructions, enter:  1                 │"},
    {16, 6, "│                To continue, enter:             2                 │"},
    {17, 6, "└──────────────────────────────────────────────────────────────────┘"},
};

TEST(ThinkingInstructions, ShowsTheThreeBoxesEachOnAClearScreen) {
  ReviewFixture f;
  // Left over from the screen before: a narrow view and text in it.
  f.console.SetView(21, 23);
  // Row 22 lies below the first box, which ends on row 15. ExpectScreen wants it blank there, so a
  // box drawn without clearing the whole screen first would fail on this text.
  f.console.MoveCursor(22, 1);
  f.console.PutText("left over");
  f.keys.Line().Line().Line("2");

  const GoOnOrStop next = ShowThinkingInstructions(f.program);

  const auto& shots = f.keys.Snapshots();
  ASSERT_EQ(shots.size(), 4u);  // Enter, Enter, "2" and Enter
  const struct {
    const char* name;
    const std::vector<Placed>& box;
    int reply_row;
  } boxes[] = {{"Which are You?", kWhichAreYou, 16},
               {"Level of Thinking", kLevelOfThinking, 23},
               {"Answering Styles", kAnsweringStyles, 18}};
  // Snapshot i belongs to box i because the first two replies are bare Enters, one key each. The
  // fourth snapshot, the wait for Enter after "2", is not compared.
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(boxes[i].name);
    ExpectScreen(shots[i], boxes[i].box);
    EXPECT_EQ(shots[i].CursorRow(), boxes[i].reply_row);
    EXPECT_EQ(shots[i].CursorColumn(), 40);
  }
  EXPECT_EQ(next, GoOnOrStop::GoOn);
  EXPECT_EQ(f.keys.KeysLeft(), 0u);
}

// The replies that mean something at the last box, "BYE" and "1", are typed at the first two and
// must change nothing. The live screen still shows the last box after the return; unlike the mode
// instructions, this call does not clear behind itself.
TEST(ThinkingInstructions, FirstTwoBoxesIgnoreWhatIsTyped) {
  ReviewFixture f;
  f.keys.Line("BYE").Line("1").Line();
  const GoOnOrStop next = ShowThinkingInstructions(f.program);
  EXPECT_EQ(next, GoOnOrStop::GoOn);
  EXPECT_EQ(f.keys.KeysLeft(), 0u);
  ExpectScreen(f.console.GetScreen(), kAnsweringStyles);
}

// The match is against two exact forms, so "Bye" and "bYE" continue. Only the third reply varies,
// since the first two boxes ignore theirs.
TEST(ThinkingInstructions, LastReplyStopsOnlyOnByeInUpperOrLowerCase) {
  const std::pair<std::string, bool> replies[] = {
      {"BYE", true}, {"bye", true}, {"Bye", false}, {"bYE", false},
      {"2", false},  {"", false},   {"x", false},
  };
  for (const auto& [reply, stops] : replies) {
    SCOPED_TRACE("reply '" + reply + "'");
    ReviewFixture f;
    f.keys.Line().Line().Line(reply);
    const GoOnOrStop next = ShowThinkingInstructions(f.program);
    EXPECT_EQ(next == GoOnOrStop::Stop, stops);
    EXPECT_EQ(f.keys.KeysLeft(), 0u);
  }
}

// The rounds take snapshots 0 to 3, 4 to 7 and 8 to 13: two bare Enters each, then "1" and Enter
// for two more, or "bye" and Enter for four. Rounds two and three therefore begin at 4 and 8.
TEST(ThinkingInstructions, OneRepeatsFromTheFirstBox) {
  ReviewFixture f;
  f.keys.Line().Line().Line("1").Line().Line().Line("1").Line().Line().Line("bye");
  const GoOnOrStop next = ShowThinkingInstructions(f.program);

  const auto& shots = f.keys.Snapshots();
  // A wait for each key: two rounds ending in "1" Enter, one in "bye" Enter.
  ASSERT_EQ(shots.size(), 4u + 4 + 6);
  EXPECT_EQ(next, GoOnOrStop::Stop);
  // Each round starts on a screen exactly like the first.
  EXPECT_EQ(shots[4], shots[0]);
  EXPECT_EQ(shots[8], shots[0]);
  // Equality with the first snapshot alone would also hold if every round began on the same wrong
  // screen, so one of them is compared with the table.
  ExpectScreen(shots[4], kWhichAreYou);
}

}  // namespace
}  // namespace kv
