// The fixed instruction screens: the mode screen shown at the start of
// every review and the three boxes about the levels of thinking.
#include "review/shell/instruction_screens.h"

#include <span>
#include <string>
#include <string_view>

#include "basics/cp437.h"
#include "console/console.h"
#include "basics/reply_words.h"
#include "review/state/review_program.h"

namespace kv {
namespace {

// One line of a fixed screen: a text, or a rule of `rule` characters 196.
struct ScreenLine {
  int row;
  int column;
  std::string_view text;
  // Zero marks a text line; PutScreen draws a rule for any length above zero and then ignores the
  // text.
  int rule = 0;
};

constexpr ScreenLine Text(int row, int column, std::string_view text) {
  return {row, column, text, 0};
}
constexpr ScreenLine Rule(int row, int column, int length) { return {row, column, {}, length}; }

constexpr ScreenLine kCramScreen[] = {
    Text(2, 10, "CRAM:  sequential, error-repeating review"),
    Text(3, 10, "(Questions presented in a rational order.)"),
    Rule(5, 1, 79),
    Text(6, 10, "Guessing is a part of learning,"),
    Text(7, 10, "as are experiencing and imagining."),
    Text(8, 10, "Judgment is a part of reporting."),
    Text(10, 10, "If, in your judgment,"),
    Text(11, 10, "you do not know or can not"),
    Text(12, 10, "reason the answer to a question,"),
    Text(13, 10, "you need to find more information,"),
    Text(14, 10, "(from class notes or your textbook)."),
    Text(15, 10, "In this program, press the <ENTER> key"),
    Text(16, 10, "for a correct answer."),
    Text(18, 10, "When three questions have been missed,"),
    Text(19, 10, "one of the questions must be answered"),
    Text(20, 10, "correctly twice before continuing."),
    Rule(22, 1, 79),
};
// Each prompt row must lie below its table's last row and inside the 24-row view; here the last
// rule is on row 22.
constexpr int kCramPromptRow = 23;
constexpr std::string_view kCramPrompt = "         Press the <ENTER> key to continue";

constexpr ScreenLine kPracticeScreen[] = {
    Text(2, 16, "PRACTICE: random sequence, error-repeating review"),
    Text(4, 16, "The questions are presented as a sample"),
    Text(5, 16, "of what you should know or be able to do."),
    Rule(7, 1, 79),
    Text(8, 16, "The Value of Mastery at each Level of Thinking"),
    Rule(9, 10, 59),
    Text(10, 10, "Tourist    can repeat performance under the same conditions"),
    Text(12, 10, "Pupil      can repeat performance on a paper test"),
    Text(14, 10, "Student    can apply knowledge and skills to questions"),
    Text(15, 10, "           that are different from those studied"),
    Rule(16, 10, 59),
    Rule(18, 1, 79),
};
constexpr int kPracticePromptRow = 19;
constexpr std::string_view kPracticePrompt = "                Press the <ENTER> key to continue";

// Row 10 (the worth of the self-judgment) and rows 16 and 17 (the scoring
// of the level) depend on the level and are written apart.
constexpr ScreenLine kTestScreen[] = {
    Text(2, 5, "TEST: random sequence, pass if not sure (Passed items return)"),
    Rule(4, 1, 79),
    Text(5, 10, "Random guessing is a part of learning."),
    Text(6, 10, "Educated guessing is a part of reporting,"),
    Text(7, 10, "as are imagining and self-judgment."),
    Text(9, 10, "Your self-judgment to report what you know or"),
    Rule(12, 1, 79),
    Text(14, 1, "  Press the <ENTER> key to PASS, to avoid random guessing."),
    Rule(19, 1, 79),
};
constexpr int kTestWorthRow = 10;
constexpr int kTestScoringRow = 16;
constexpr int kTestPromptRow = 20;
constexpr std::string_view kTestPrompt = "          Press the <ENTER> key to continue";

// What a self-judgment level is called and how it scores.
struct LevelScoring {
  int level;
  // The blanks at both ends are part of the name: PutTestLevel writes it directly between "% of
  // your" and "test score." with no spacing of its own.
  std::string_view name;
  std::string_view scoring_line1;
  std::string_view scoring_line2;
};

// Right and wrong lie 2 points apart in every row, and the start sets where the ends fall. With 50
// questions at 70%, all right gives 70 + 50 x .6 = 100 and all wrong 70 - 50 x 1.4 = 0. The Pupil
// row must stay first, since ScoringFor falls back to it.
constexpr LevelScoring kLevelScorings[] = {
    {50, " PUPIL ",
     "  SCORING:  RIGHT = +1  PASS =  0  WRONG = -1  added to 50%  (Which is the",
     "  same as:  RIGHT = +2  PASS = +1  WRONG =  0  starting at 0%)"},
    {70, " STUDENT ", "  SCORING:  RIGHT = +.6  PASS =  0  WRONG = -1.4  starting at 70%",
     "  (The expectation is you will be right 70% or more of the time.)"},
    {90, " PROFESSIONAL ", "  SCORING:  RIGHT = +.2  PASS =  0  WRONG = -1.8  starting at 90%",
     "  (The expectation is your work will be right 90% or more of the time.)"},
};

// The scoring of a level; a level the set-up never offers is scored as Pupil.
const LevelScoring& ScoringFor(int level) {
  // Levels must match exactly: 80 finds no row and gets the Pupil scoring, not that of 70 or 90.
  // The reference points into the constant table, so callers may keep it.
  for (const LevelScoring& scoring : kLevelScorings) {
    if (scoring.level == level) return scoring;
  }
  return kLevelScorings[0];
}

// Each line carries its own position, so the order in a table does not matter as long as lines do
// not overlap. Nothing is cleared here, and cells between the lines keep what they showed.
void PutScreen(Console& console, std::span<const ScreenLine> lines) {
  for (const ScreenLine& line : lines) {
    console.MoveCursor(line.row, line.column);
    if (line.rule > 0) {
      console.PutRule(line.rule);
    } else {
      console.PutText(line.text);
    }
  }
}

// The self-judgment worth and the scoring lines of the TEST screen.
void PutTestLevel(Console& console, int level) {
  const LevelScoring& scoring = ScoringFor(level);
  console.MoveCursor(kTestWorthRow, 10);
  console.PutText("can reason is worth");
  // Prints the row's level, not the argument, so that percentage, name and scoring agree after a
  // fallback. For 70 the pieces join into "can reason is worth 70% of your STUDENT test score."
  console.PutText(" " + std::to_string(scoring.level));
  console.PutText("% of your");
  console.PutText(scoring.name);
  console.PutText("test score.");
  console.MoveCursor(kTestScoringRow, 1);
  console.PutText(scoring.scoring_line1);
  console.MoveCursor(kTestScoringRow + 1, 1);
  console.PutText(scoring.scoring_line2);
}

// ---- The boxes about the levels of thinking -------------------------------

enum class BoxPart { Line, Top, Divider, Bottom };

// One row of a box: a text row written as it stands (frame included), or
// a border drawn across the box's inner width.
struct BoxRow {
  int row;
  BoxPart part;
  std::string_view text = {};
};

// The span does not own its rows, so a Box must refer to an array that outlives it, as the
// constant tables here do.
struct Box {
  int column;
  // Counts the columns between the two frame glyphs, so the whole box is two wider. Each Line row
  // must have this many characters between its frame bytes, or its right edge will not meet the
  // corners.
  int inner_width;
  std::span<const BoxRow> rows;
};

// Line texts are CP437 bytes, with \xB3 as the vertical frame glyph. A hex escape takes in every
// hex digit that follows it, so the blank after the left \xB3 is needed: a digit or a letter A to
// F there would change the escape.
constexpr BoxRow kWhichAreYouRows[] = {
    {3, BoxPart::Top},
    {4, BoxPart::Line, "\xB3                  Which are You?                    \xB3"},
    {5, BoxPart::Divider},
    {6, BoxPart::Line, "\xB3                                                    \xB3"},
    {7, BoxPart::Line, "\xB3  0.  Random guessing                  Tourist      \xB3"},
    {8, BoxPart::Line, "\xB3                                                    \xB3"},
    {9, BoxPart::Line, "\xB3  1.  Concrete (see or hear)           Pupil        \xB3"},
    {10, BoxPart::Line, "\xB3                                                    \xB3"},
    {11, BoxPart::Line, "\xB3  2.  Self-correcting scholar          Student      \xB3"},
    {12, BoxPart::Line, "\xB3                                                    \xB3"},
    {13, BoxPart::Divider},
    {14, BoxPart::Line, "\xB3       Press the <ENTER> key to check it out        \xB3"},
    {15, BoxPart::Bottom},
};
constexpr Box kWhichAreYou{13, 52, kWhichAreYouRows};
// The row just under the bottom border, as for the other two boxes; it has to move when the box
// grows or shrinks.
constexpr int kWhichAreYouReplyRow = 16;

constexpr BoxRow kLevelOfThinkingRows[] = {
    {1, BoxPart::Top},
    {2, BoxPart::Line, "\xB3 Your Level of Thinking When Learning and Testing is Important \xB3"},
    {3, BoxPart::Divider},
    {4, BoxPart::Line, "\xB3   Level of                   Behavior                         \xB3"},
    {5, BoxPart::Line, "\xB3   Thinking                                                    \xB3"},
    {6, BoxPart::Divider},
    {7, BoxPart::Line, "\xB3                                                               \xB3"},
    {8, BoxPart::Line, "\xB3      0.      Relies on cold memory for right answers          \xB3"},
    {9, BoxPart::Line, "\xB3              Mixes faulty recall with random guessing         \xB3"},
    {10, BoxPart::Line, "\xB3              Marks the most familiar answer                   \xB3"},
    {11, BoxPart::Line, "\xB3                                                               \xB3"},
    {12, BoxPart::Line, "\xB3      1.      Sees the question as a collection of words       \xB3"},
    {13, BoxPart::Line, "\xB3              Matches answer options with question statement   \xB3"},
    {14, BoxPart::Line, "\xB3              Marks the answer that looks right                \xB3"},
    {15, BoxPart::Line, "\xB3                                                               \xB3"},
    {16, BoxPart::Line, "\xB3      2.      Visualizes the question                          \xB3"},
    {17, BoxPart::Line, "\xB3              Reasons which answer options are wrong           \xB3"},
    {18, BoxPart::Line, "\xB3              Marks answer with confidence or passes           \xB3"},
    {19, BoxPart::Line, "\xB3                                                               \xB3"},
    {20, BoxPart::Divider},
    {21, BoxPart::Line, "\xB3           Press the <ENTER> key for answering styles          \xB3"},
    {22, BoxPart::Bottom},
};
constexpr Box kLevelOfThinking{6, 63, kLevelOfThinkingRows};
constexpr int kLevelOfThinkingReplyRow = 23;

// The choices on rows 15 and 16 describe the reply test in ShowThinkingInstructions: only 1
// repeats, and anything but the two forms of BYE goes on like 2.
constexpr BoxRow kAnsweringStylesRows[] = {
    {2, BoxPart::Top},
    {3, BoxPart::Line, "\xB3                        Answering Styles                          \xB3"},
    {4, BoxPart::Divider},
    {5, BoxPart::Line, "\xB3                                                                  \xB3"},
    {6, BoxPart::Line, "\xB3 0.  Tourist    Enters A, B, C, . . .                             \xB3"},
    {7, BoxPart::Line, "\xB3                                                                  \xB3"},
    {8, BoxPart::Line, "\xB3 1.  Pupil      Copies complete (or significant part of) answer.  \xB3  "},
    {9, BoxPart::Line, "\xB3                                                                  \xB3"},
    {10, BoxPart::Line, "\xB3 2.  Student    Enters wrong answers (scientific method).         \xB3"},
    {11, BoxPart::Line, "\xB3                Visualizes the question before selecting answer.  \xB3"},
    {12, BoxPart::Line, "\xB3                Enters own key terms before seeing the answers.   \xB3"},
    {13, BoxPart::Line, "\xB3                                                                  \xB3"},
    {14, BoxPart::Divider},
    {15, BoxPart::Line, "\xB3                To repeat instructions, enter:  1                 \xB3"},
    {16, BoxPart::Line, "\xB3                To continue, enter:             2                 \xB3"},
    {17, BoxPart::Bottom},
};
constexpr Box kAnsweringStyles{6, 66, kAnsweringStylesRows};
constexpr int kAnsweringStylesReplyRow = 18;

// The reply of every box is read at this column, with no prompt.
constexpr int kBoxReplyColumn = 40;

// Builds one border of inner_width + 2 glyphs; a width of 52 gives 54. In UTF-8 these glyphs take
// more than one byte each, so the string's size is not its width on the screen.
std::string BorderText(BoxPart part, int inner_width) {
  // The bottom corners are the starting values, so Bottom has no branch; a new BoxPart without one
  // would be drawn as a bottom border.
  std::string_view left = "└";
  std::string_view right = "┘";
  if (part == BoxPart::Top) {
    left = "┌";
    right = "┐";
  } else if (part == BoxPart::Divider) {
    left = "├";
    right = "┤";
  }
  std::string text(left);
  for (int i = 0; i < inner_width; ++i) text += "─";
  text += right;
  return text;
}

// The two kinds of row come in different encodings: table texts are CP437 and must be converted,
// while BorderText is UTF-8 and would be garbled by the same conversion. Rows are placed one by
// one, so the cursor's position on entry does not matter.
void PutBox(Console& console, const Box& box) {
  for (const BoxRow& row : box.rows) {
    console.MoveCursor(row.row, box.column);
    if (row.part == BoxPart::Line) {
      console.PutText(Cp437TextToUtf8(row.text));  // the frame's glyphs
    } else {
      console.PutText(BorderText(row.part, box.inner_width));
    }
  }
}

// Reads a box's reply at its row, column 40, with no prompt.
std::string ReadBoxReply(Console& console, int row) {
  console.MoveCursor(row, kBoxReplyColumn);
  return console.ReadLine("", ReadForm::Item);
}

}  // namespace

GoOnOrStop ShowModeInstructions(const ReviewProgram& program) {
  Console& console = program.console;
  const std::string& mode = program.settings.mode_reply;
  console.SetView(1, 24);
  console.MoveCursor(1, 1);

  // CRAM's prompt is the default, so the last branch has only its screen to put.
  int prompt_row = kCramPromptRow;
  std::string_view prompt = kCramPrompt;
  if (mode == "2") {
    PutScreen(console, kPracticeScreen);
    prompt_row = kPracticePromptRow;
    prompt = kPracticePrompt;
  } else if (mode == "3") {
    PutScreen(console, kTestScreen);
    // Follows PutScreen to fill rows 10, 16 and 17, which the table leaves open for the level.
    PutTestLevel(console, program.settings.judgment_level);
    prompt_row = kTestPromptRow;
    prompt = kTestPrompt;
  } else {
    PutScreen(console, kCramScreen);
  }

  console.MoveCursor(prompt_row, 1);
  console.SetCursorVisible(CursorMode::Block);
  const std::string reply = console.ReadLine(prompt, ReadForm::ItemWithQuestion);
  // The review draws its panel on a clean screen.
  console.SetView(1, 24);
  console.ClearView();
  // Tested after the clearing, so the view is empty for Stop and GoOn alike; a reply that IsBye
  // does not accept goes on.
  return IsBye(reply) ? GoOnOrStop::Stop : GoOnOrStop::GoOn;
}

// Runs the three boxes in a fixed order until the last reply is something other than 1. The last
// box is still on the view on return; the End Menu clears it when it is drawn again, and
// EndMenuOnce ignores the result.
GoOnOrStop ShowThinkingInstructions(const ReviewProgram& program) {
  Console& console = program.console;
  for (;;) {
    console.SetView(1, 24);
    console.ClearView();
    console.MoveCursor(3, 1);
    PutBox(console, kWhichAreYou);
    ReadBoxReply(console, kWhichAreYouReplyRow);  // any reply goes on
    // The boxes differ in place and size, so each must be cleared before the next: the third ends
    // on row 17 and would leave the second's rows 18 to 22 showing below it.
    console.ClearView();

    console.MoveCursor(1, 1);
    PutBox(console, kLevelOfThinking);
    ReadBoxReply(console, kLevelOfThinkingReplyRow);  // any reply goes on
    console.ClearView();

    console.MoveCursor(2, 1);
    PutBox(console, kAnsweringStyles);
    const std::string reply = ReadBoxReply(console, kAnsweringStylesReplyRow);
    // Goes back to the first box, not just this one; the top of the loop clears the view.
    if (reply == "1") continue;
    // Only these two forms stop here; "Bye" goes on like "2".
    return reply == "BYE" || reply == "bye" ? GoOnOrStop::Stop : GoOnOrStop::GoOn;
  }
}

}  // namespace kv
