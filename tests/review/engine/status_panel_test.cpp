/*
 * Drives the console drawing of the review screen and compares the resulting character cells,
 * colours and layout records with rows written out by hand. The panel tests build settings and a
 * tally, put marker text below the panel, call DrawPanel or UpdatePanel, and then check both the
 * panel rows and the markers, so a stray write shows up as clearly as a wrong figure. The stem and
 * option tests place the cursor first, because those printers start at the cursor and leave it on
 * the row after their text. Expected rows are UTF-8, while columns are counted in CP437, where one
 * byte is one screen column.
 */
#include "review/engine/status_panel.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "basics/cp437.h"
#include "review/reports/tally_builder.h"
#include "review/review_fixture.h"

namespace kv {
namespace {

using testing::ReviewFixture;

// Foreground 0 on background 7. ReversedColumns looks for exactly this attribute, so a cell in
// another colour pair does not count as reversed.
const std::uint8_t kReverse = MakeAttribute(0, 7);

// A row built from texts placed at columns (UTF-8 in, trailing blanks cut).
std::string RowOf(const std::vector<std::pair<int, std::string>>& placed) {
  // The row is assembled in CP437 because a box-drawing character takes three bytes in UTF-8 but
  // one screen column. Placing UTF-8 bytes directly would push later texts too far right.
  std::string row;
  for (const auto& [column, text] : placed) {
    const std::string bytes = Utf8TextToCp437(text);
    // Columns count from 1 and string positions from 0, so a column below 1 must not be passed.
    const std::size_t start = static_cast<std::size_t>(column - 1);
    // Gaps are filled with blanks, and a later text overwrites an earlier one where they overlap.
    // For example, texts at 34 and 65 leave blanks between the end of the first and column 65.
    if (row.size() < start + bytes.size()) row.resize(start + bytes.size(), ' ');
    row.replace(start, bytes.size(), bytes);
  }
  while (!row.empty() && row.back() == ' ') row.pop_back();
  return Cp437TextToUtf8(row);
}

std::string Utf8Row(const ReviewFixture& f, int row) { return f.Row(row); }

// The length is in characters, not bytes. The line character is several bytes in UTF-8, so it is
// appended as a string rather than repeated as a char.
std::string Rule(int length) {
  std::string rule;
  for (int i = 0; i < length; ++i) rule += "─";
  return rule;
}

// The columns of a row that are shown in reverse video.
std::vector<int> ReversedColumns(const ReviewFixture& f, int row) {
  std::vector<int> columns;
  for (int column = 1; column <= kScreenColumns; ++column) {
    if (f.console.GetScreen().At(row, column).attr == kReverse) columns.push_back(column);
  }
  return columns;
}

// Both ends are included, so 19 to 58 gives the 40 bar columns. A last column below the first
// gives an empty list.
std::vector<int> ColumnRange(int first, int last) {
  std::vector<int> columns;
  for (int column = first; column <= last; ++column) columns.push_back(column);
  return columns;
}

// Fills rows 6 to 24 with a marker text so that a test can see what a
// procedure left alone.
void FillBelowPanel(ReviewFixture& f) {
  // Narrowing the view to rows 6 to 24 keeps ClearView away from panel rows 1 to 5. The view stays
  // narrowed on return, and the UpdatePanel test relies on that when it checks the view at its
  // end.
  f.console.SetView(6, 24);
  f.console.ClearView();
  for (int row = 6; row <= 24; ++row) {
    f.console.MoveCursor(row, 1);
    f.console.PutText("untouched " + std::to_string(row));
  }
}

// ---- DrawPanel ------------------------------------------------------------

const std::string kBar = "Tourist──────────Pupil───────────Student";
// Lines up with the bar above it: the corners stand in columns 18 and 59, and the marks 0, 1 and 2
// in columns 19, 38 and 58.
const std::string kScale = "       0 %       └0─────Level of─────1─────Thinking──────2┘";

// One panel drawing. The reply and the mode are set separately, so an empty reply can be paired
// with Cram and must give the same rows as "1".
struct PanelCase {
  std::string mode_reply;
  ReviewMode mode;
  std::vector<std::string> rows;  // rows 1 to 5, UTF-8
  bool has_bar;
};

class DrawPanelTest : public ::testing::TestWithParam<PanelCase> {};

TEST_P(DrawPanelTest, DrawsRowsOneToFiveAndTheRuleAtRowTwenty) {
  const PanelCase& c = GetParam();
  HandOverBlock block = testing::TestBlock();
  // These colours differ from the 7 on 0 that the option tests see in a default fixture, so a
  // panel that went back to fixed colours after the bar would fail the attribute checks.
  block.normal_foreground = 14;
  block.normal_background = 1;
  ReviewFixture f(block);
  f.program.settings.mode_reply = c.mode_reply;
  f.program.settings.review_mode = c.mode;
  f.program.settings.judgment_level = 70;
  SetReviewSize(f.program.tally, 20);
  // With a review size of 20 and 3 questions presented, the Cram panel has to show 17 remaining.
  testing::Peer::SetPresentedCount(f.program.tally, 3);
  FillBelowPanel(f);
  f.console.SetColors(14, 1);

  DrawPanel(f.program);

  for (int row = 1; row <= 5; ++row) {
    EXPECT_EQ(Utf8Row(f, row), c.rows[static_cast<std::size_t>(row - 1)]) << "row " << row;
  }
  // The rule replaces the marker text in row 20, which is why the loop below skips that row and
  // expects the other markers unchanged.
  EXPECT_EQ(Utf8Row(f, 20), Rule(79));
  for (int row = 6; row <= 24; ++row) {
    if (row == 20) continue;
    EXPECT_EQ(f.Row(row), "untouched " + std::to_string(row)) << "row " << row;
  }
  // Reverse video belongs to the bar's 40 characters alone; the corners in columns 18 and 59 stay
  // normal, and modes without a bar have no reversed cell in this row.
  EXPECT_EQ(ReversedColumns(f, 2), c.has_bar ? ColumnRange(19, 58) : std::vector<int>{});
  for (int row : {1, 3, 4, 5}) EXPECT_EQ(ReversedColumns(f, row), std::vector<int>{}) << row;
  // After the bar the text is in the normal colours again.
  EXPECT_EQ(f.console.GetScreen().At(2, 59).attr, MakeAttribute(14, 1));
  EXPECT_EQ(f.console.GetScreen().At(2, 70).attr, MakeAttribute(14, 1));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, DrawPanelTest,
    ::testing::Values(
        PanelCase{"1",
                  ReviewMode::Cram,
                  {RowOf({{1, "     Remaining"}, {34, "CRAMMING"}, {65, "Mastery"}}),
                   RowOf({{1, "     Questions"}, {24, "Enter BYE to stop at any time."}, {63, "Learn:Report"}}),
                   RowOf({{4, "     17"}, {24, "Enter an * for progress report."}, {67, "0:0"}}), "",
                   Rule(79)},
                  false},
        PanelCase{"",
                  ReviewMode::Cram,
                  {RowOf({{1, "     Remaining"}, {34, "CRAMMING"}, {65, "Mastery"}}),
                   RowOf({{1, "     Questions"}, {24, "Enter BYE to stop at any time."}, {63, "Learn:Report"}}),
                   RowOf({{4, "     17"}, {24, "Enter an * for progress report."}, {67, "0:0"}}), "",
                   Rule(79)},
                  false},
        PanelCase{"2",
                  ReviewMode::Practice,
                  {RowOf({{34, "PRACTICING"}, {65, "Mastery"}}),
                   RowOf({{1, "     Right       ┌" + kBar + "┐   Learn:Report"}}),
                   RowOf({{1, kScale + "       0:0"}}), "", Rule(79)},
                  true},
        PanelCase{"3",
                  ReviewMode::Test,
                  {RowOf({{35, "TESTING"}}),
                   RowOf({{1, "     Right       ┌" + kBar + "┐"}, {69, "Score"}}),
                   RowOf({{1, kScale}, {69, " 70 %"}}), "", Rule(79)},
                  true}));

// ---- UpdatePanel ----------------------------------------------------------

struct UpdateCase {
  // Becomes the suffix of the GoogleTest name, so it must be unique in the suite and consist of
  // letters and digits.
  const char* name;
  std::string mode_reply;
  ReviewTally tally;
  std::string row3;  // UTF-8
  // Can differ from thinking_bar: a bar of 0 still reverses one character, and a Cram panel
  // reverses none although the tally holds 40.
  int reversed;      // bar characters in reverse video, 0 for no bar
  int thinking_bar;  // ThinkingBar afterwards
};

// A tally of `answers` ("R" right, "W" wrong, "P" a pass) scored in `mode`
// (a TEST at 70%), with the questions presented and the levels credited.
ReviewTally Tally(ReviewMode mode, int review_size, int presented, std::string_view answers,
                  int tourist, float pupil, float student, int bar = 40) {
  // The level must agree with the judgment level of 70 that the UpdatePanel test puts in the
  // settings; otherwise a TEST tally would be scored on another basis than the one displayed.
  const int level = mode == ReviewMode::Test ? 70 : 50;
  const ReviewSettings settings = testing::ScoringSettings(mode, level);
  ReviewTally t = testing::StartingTally(settings, review_size);
  testing::ReplayAnswers(t, settings, answers);
  // The presented count, credits and bar are set after the replay, so the case's own figures stand
  // whatever the replayed answers left in the tally.
  testing::Peer::SetPresentedCount(t, presented);
  testing::Peer::SetCredits(t, tourist, pupil, student);
  SetThinkingBar(t, bar);
  return t;
}

// GoogleTest finds these overloads by argument type and uses them to describe a parameter in its
// messages; without them it would fall back to a dump of the struct's bytes. They must stay in the
// namespace of the structs.
void PrintTo(const UpdateCase& c, std::ostream* out) { *out << c.name; }
void PrintTo(const PanelCase& c, std::ostream* out) { *out << "mode \"" << c.mode_reply << '"'; }

class UpdatePanelTest : public ::testing::TestWithParam<UpdateCase> {};

TEST_P(UpdatePanelTest, WritesTheFiguresIntoRowsTwoAndThree) {
  const UpdateCase& c = GetParam();
  ReviewFixture f;
  f.program.settings.mode_reply = c.mode_reply;
  f.program.settings.review_mode =
      c.mode_reply == "3" ? ReviewMode::Test : c.mode_reply == "2" ? ReviewMode::Practice : ReviewMode::Cram;
  f.program.settings.judgment_level = 70;
  f.program.tally = c.tally;
  // The frame has to be on the screen before the update, because the later checks cover labels and
  // bar text as well as figures. Filling the lower rows afterwards also covers the rule at row 20
  // with a marker, so a redrawn rule would be noticed.
  DrawPanel(f.program);
  const std::string row1 = f.Row(1);
  FillBelowPanel(f);

  UpdatePanel(f.program);

  EXPECT_EQ(Utf8Row(f, 3), c.row3);
  // A count of 27 means columns 19 to 45.
  EXPECT_EQ(ReversedColumns(f, 2), c.reversed == 0 ? std::vector<int>{} : ColumnRange(19, 18 + c.reversed));
  EXPECT_EQ(f.program.tally.ThinkingBar(), c.thinking_bar);
  EXPECT_EQ(f.Row(1), row1);
  if (c.reversed != 0) {
    EXPECT_EQ(f.At(2, 18, 42), "┌" + kBar + "┐");
  }
  for (int row = 6; row <= 24; ++row) EXPECT_EQ(f.Row(row), "untouched " + std::to_string(row));
  // UpdatePanel writes above the view that FillBelowPanel left, so the view must be 6 to 24 again
  // afterwards or later text would scroll in the wrong rows.
  EXPECT_EQ(f.console.GetScreen().ViewTop(), 6);
  EXPECT_EQ(f.console.GetScreen().ViewBottom(), 24);
}

// In PracticeMixed, 2 of 3 right gives 67 %, and credits of 1 Tourist and 2 Student average 4/3,
// or 26.67 of 40, shown as 27. The Cram case has credits that would average 1 and give a bar of
// 20, yet its 40 must survive, since that mode shows no bar. A lone pass gives 0 % with no answers
// to divide by.
INSTANTIATE_TEST_SUITE_P(
    Figures, UpdatePanelTest,
    ::testing::Values(
        // 3 passes and 12 answers: "  3:12"; 13 questions remain.
        UpdateCase{"CramLearnReport", "1", Tally(ReviewMode::Cram, 20, 7, "RRRRRRRRWWWWPPP", 1, 1, 1),
                   RowOf({{4, "     13"}, {24, "Enter an * for progress report."}, {65, "  3:12"}}), 0,
                   40},
        UpdateCase{"PracticeMixed", "2", Tally(ReviewMode::Practice, 20, 3, "RRW", 1, 0, 2),
                   RowOf({{1, "      67 %       └0─────Level of─────1─────Thinking──────2┘"}, {65, "  0:3"}}), 27,
                   27},
        UpdateCase{"PracticeStudentOnly", "2", Tally(ReviewMode::Practice, 20, 4, "RRRP", 0, 0, 3, 12),
                   RowOf({{1, "     100 %       └0─────Level of─────1─────Thinking──────2┘"}, {65, "  1:3"}}),
                   40, 40},
        UpdateCase{"TestTouristOnlyShowsOne", "3", Tally(ReviewMode::Test, 50, 15, "RRRRRRRRRRWWWWW", 15, 0, 0),
                   RowOf({{1, "      67 %       └0─────Level of─────1─────Thinking──────2┘"}, {69, " 69 %"}}), 1,
                   0},
        UpdateCase{"TestNothingCreditedKeepsBar", "3", Tally(ReviewMode::Test, 50, 1, "P", 0, 0, 0, 33),
                   RowOf({{1, "       0 %       └0─────Level of─────1─────Thinking──────2┘"}, {69, " 70 %"}}), 33,
                   33}),
    [](const ::testing::TestParamInfo<UpdateCase>& info) { return std::string(info.param.name); });

// Tourist counts 0, Pupil 1 and Student 2; the average times 20 is the bar. For 15 Tourist and 1
// Student that is 2 / 16 x 20 = 2.5, which must become 3, so rounding a half to the even number
// would fail here.
TEST(ThinkingBarFor, ScalesTheAverageLevelToForty) {
  struct Case {
    int tourist;
    float pupil;
    float student;
    int old_bar;
    int expected;
  };
  const Case cases[] = {
      {0, 0, 0, 40, 40}, {0, 0, 0, 17, 17},   // nothing credited: the old value
      {0, 0, 5, 3, 40},  {4, 0, 0, 40, 0},    // Student only, Tourist only
      {0, 2, 0, 40, 20}, {1, 0, 2, 40, 27},   // Pupil only; 26.67 rounds up
      {0, 0.5, 0.5, 40, 30},                  // a true/false credit
      {15, 0, 1, 40, 3},                      // 2.5 exactly: a half goes up
  };
  for (const Case& c : cases) {
    ReviewTally tally;
    CreditThinking(tally, Credit{c.tourist, c.pupil, c.student});
    // The old bar is the result when the credits add up to zero, which also avoids a division by
    // zero. The other cases start from a value different from the expected one, so returning the
    // old bar would fail.
    SetThinkingBar(tally, c.old_bar);
    EXPECT_EQ(ThinkingBarFor(tally), c.expected)
        << c.tourist << " " << c.pupil << " " << c.student;
  }
}

// ---- The stem -------------------------------------------------------------

TEST(NumberedStem, TheNumberEndsAtColumnFour) {
  // The number is right-aligned in four columns, followed by a period and a blank, so the text
  // starts in column 7 for one, two or three digits.
  EXPECT_EQ(NumberedStem(5, "Why?"), "   5. Why?");
  EXPECT_EQ(NumberedStem(12, "Why?"), "  12. Why?");
  EXPECT_EQ(NumberedStem(123, "Why?"), " 123. Why?");
}

const std::string kStem130 =
    "Which of these statements best describes the ways in which the early settlers used the "
    "rivers of the valley for travel and trades?";

TEST(StemRows, WrapsAtSixtyThenFiftyFive) {
  // The expected breaks depend on the exact length: with the six-character number the line has 136
  // characters, split into rows of 59, 55 and 22. An edit to the stem stops the test here instead
  // of giving puzzling row differences.
  ASSERT_EQ(kStem130.size(), 130u);
  struct Case {
    const char* name;
    std::string line;
    std::vector<std::string> rows;
  };
  // With no blank to break at, the row is cut at its full width, giving 60 and 10 characters.
  const std::string blankless(70, 'x');
  const Case cases[] = {
      // The second row ends exactly at its blank in position 55.
      {"130", NumberedStem(1, kStem130),
       {"   1. Which of these statements best describes the ways in ",
        "which the early settlers used the rivers of the valley ", "for travel and trades?"}},
      {"59 fits", std::string(58, 'a') + "b", {std::string(58, 'a') + "b"}},
      // At 60 characters the row ends at the last blank at or before 60.
      {"60 breaks", std::string(50, 'a') + " " + std::string(9, 'c'),
       {std::string(50, 'a') + " ", std::string(9, 'c')}},
      {"blanks after the break are dropped", std::string(59, 'a') + "    end",
       {std::string(59, 'a') + " ", "end"}},
      {"no blank", blankless, {std::string(60, 'x'), std::string(10, 'x')}},
      {"empty", "", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(StemRows(c.line), c.rows) << c.name;
}

TEST(PrintStem, PrintsTheItemStemOrTheGeneratedStemAtTheCursor) {
  struct Case {
    bool generated;
    std::vector<std::string> rows;  // rows 7 on
  };
  const Case cases[] = {
      {false,
       {"   1. Which of these statements best describes the ways in",
        "      which the early settlers used the rivers of the valley",
        "      for travel and trades?"}},
      {true, {"   1. What is 7 doubled?"}},
  };
  for (const Case& c : cases) {
    ReviewFixture f;
    f.program.bank.items.resize(3);
    f.program.bank.items[1].stem = kStem130;
    // Item numbers count from 1, so 2 selects items[1]. The printed number comes from the
    // presented count instead, which is why the rows begin with 1.
    f.program.review.question.item_number = 2;
    f.program.review.options.numbers_generated = c.generated;
    // Set in both cases, so the first one also proves that this text is ignored while
    // numbers_generated is false.
    f.program.review.options.generated_stem = "What is 7 doubled?";
    testing::Peer::SetPresentedCount(f.program.tally, 1);
    f.console.SetView(6, 19);
    f.console.MoveCursor(7, 1);

    PrintStem(f.program);

    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(f.Row(7 + static_cast<int>(i)), c.rows[i]) << c.generated << " row " << 7 + i;
    }
    EXPECT_EQ(f.Row(7 + static_cast<int>(c.rows.size())), "");
    EXPECT_EQ(f.console.CursorRow(), 7 + static_cast<int>(c.rows.size()));
    EXPECT_EQ(f.console.CursorColumn(), 1);
  }
}

TEST(PrintStem, AnItemNumberOutsideTheBankPrintsOnlyTheNumber) {
  ReviewFixture f;
  // The bank has not been filled, so item 4 has no stem to read; the number is still printed from
  // the presented count of 2.
  f.program.review.question.item_number = 4;
  testing::Peer::SetPresentedCount(f.program.tally, 2);
  f.console.MoveCursor(7, 1);
  PrintStem(f.program);
  EXPECT_EQ(f.Row(7), "   2.");
}

// ---- The options ----------------------------------------------------------

// The option printer on a fresh question: rows 1 to 19, cursor below a stem
// ending at row 8.
struct OptionFixture : ReviewFixture {
  explicit OptionFixture(AnswerStyle style = AnswerStyle::Scholar) {
    program.review.question.style = style;
    program.review.question.stem_end_row = 8;
    console.SetView(1, 19);
    // The cursor must start one row below stem_end_row, because option offsets are counted from
    // that row: offset 1 is row 9.
    console.MoveCursor(9, 1);
  }
  const OptionLayout& Layout() const { return program.review.layout; }
};

TEST(PrintOption, WrapsAtTheLastBlankUpToColumnFiftyFive) {
  struct Case {
    const char* name;
    std::string line;
    std::vector<std::string> rows;  // rows 9 on, as shown
  };
  // The only blank is in position 3, after the letter, and the search for a break starts at 4. The
  // 63 characters therefore go out unbroken and without the usual indent.
  const std::string blankless = "A) " + std::string(60, 'x');
  const Case cases[] = {
      {"54 on one row", "   The rivers carried furs down to the trading station",
       {"         The rivers carried furs down to the trading station"}},
      {"55 breaks", "   The rivers carried the furs down to the trading post",
       {"         The rivers carried the furs down to the trading", "         post"}},
      {"three rows",
       "   The rivers carried the furs and the grain down to the trading posts on the coast every "
       "spring, and the boats came back with salt, iron and cloth.",
       {"         The rivers carried the furs and the grain down to",
        "         the trading posts on the coast every spring, and the",
        "         boats came back with salt, iron and cloth."}},
      {"no blank in 4 to 55 prints whole from column 1", blankless, {blankless}},
      {"trailing blanks end the option", "   " + std::string(51, 'w') + "     ",
       {"         " + std::string(51, 'w')}},
      {"empty takes one row", "", {""}},
  };
  for (const Case& c : cases) {
    // The layout adds up over calls, so each case needs a new fixture to see its option as number
    // 1.
    OptionFixture f;
    PrintOption(f.program, c.line);
    const int rows = static_cast<int>(c.rows.size());
    for (int i = 0; i < rows; ++i) EXPECT_EQ(f.Row(9 + i), c.rows[static_cast<std::size_t>(i)]) << c.name;
    EXPECT_EQ(f.Row(9 + rows), "") << c.name;
    EXPECT_EQ(f.console.CursorRow(), 9 + rows) << c.name;
    EXPECT_EQ(f.Layout().options_printed, 1) << c.name;
    EXPECT_EQ(f.Layout().option_rows_printed, rows) << c.name;
    EXPECT_EQ(f.Layout().option_row_offset[1], 1) << c.name;
    EXPECT_EQ(f.Layout().option_rows[1], rows) << c.name;
  }
}

TEST(PrintOption, RecordsWhereEachOptionStartsBelowTheStem) {
  OptionFixture f;
  PrintOption(f.program, "   The rivers carried the furs down to the trading post");  // 2 rows
  PrintOption(f.program, "   By road");
  PrintOption(f.program, "   The rivers carried the furs and the grain down to the trading posts on the coast");
  const OptionLayout& layout = f.Layout();
  // Each offset is the previous one plus the rows of the previous option: 1, then 1 + 2 = 3, then
  // 3 + 1 = 4.
  EXPECT_EQ(layout.options_printed, 3);
  EXPECT_EQ(layout.option_rows_printed, 5);
  EXPECT_EQ((std::vector<int>{layout.option_row_offset[1], layout.option_row_offset[2],
                              layout.option_row_offset[3]}),
            (std::vector<int>{1, 3, 4}));
  EXPECT_EQ((std::vector<int>{layout.option_rows[1], layout.option_rows[2], layout.option_rows[3]}),
            (std::vector<int>{2, 1, 2}));
  // StemEndRow + OptionRowOffset(k) is the first row of option k.
  const int stem_end = f.program.review.question.stem_end_row;
  EXPECT_EQ(f.At(stem_end + layout.option_row_offset[2], 10, 7), "By road");
  EXPECT_EQ(f.At(stem_end + layout.option_row_offset[3], 10, 10), "The rivers");
  EXPECT_EQ(f.At(stem_end + layout.option_row_offset[3] + 1, 10, 11), "the trading");
}

TEST(PrintOption, MoreOptionsThanSlotsArePrintedWithoutRecording) {
  OptionFixture f;
  // Eight one-row options fill rows 9 to 16. Both totals go on counting to 8 even when an option
  // has no slot for its position.
  for (int k = 1; k <= 8; ++k) PrintOption(f.program, "   option " + std::to_string(k));
  EXPECT_EQ(f.Layout().options_printed, 8);
  EXPECT_EQ(f.Layout().option_rows_printed, 8);
  EXPECT_EQ(f.Row(16), "         option 8");
}

TEST(PrintOption, TheLetterIsReversedOnlyAtTheScientistStyle) {
  for (AnswerStyle style : {AnswerStyle::Scientist, AnswerStyle::Pupil}) {
    OptionFixture f(style);
    PrintOption(f.program, "B) The rivers carried the furs down to the trading post");
    EXPECT_EQ(f.Row(9), "      B) The rivers carried the furs down to the trading");
    // The six-column indent puts the letter in column 7 and its bracket in column 8; the blank in
    // column 9 and the continuation row must be back in normal colours.
    const std::vector<int> expected =
        style == AnswerStyle::Scientist ? std::vector<int>{7, 8} : std::vector<int>{};
    EXPECT_EQ(ReversedColumns(f, 9), expected);
    EXPECT_EQ(ReversedColumns(f, 10), std::vector<int>{});
    EXPECT_EQ(f.console.GetScreen().At(9, 9).attr, MakeAttribute(7, 0));
  }
}

}  // namespace
}  // namespace kv
