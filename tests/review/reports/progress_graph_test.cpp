// The progress graph: its row range, marks and templates, the screen pages
// and closing lines, the TEST question-number table, the file text and
// the fault notices.
#include "review/reports/progress_graph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "review/reports/tally_builder.h"
#include "review/review_fixture.h"
#include "support/screen_rows.h"

namespace kv {
namespace {

using Lines = std::vector<std::string>;
using testing::ScoringSettings;
using testing::TallyOf;
using testing::ExpectRows;
using testing::TrimmedRow;

// 79 dashes, one short of the 80-column screen. The screen and the file text are both compared
// with this same rule.
const std::string kRule(79, '-');
const std::string kDots = "  . . . . . . . . . . . . . . . . . . . . . . . . . .";
// The leading and trailing spaces count: the snapshot searches compare as many screen cells as
// this text has characters.
const std::string kFinalPrompt = "                 Press <ENTER> key for more? ";

// Splits at CR LF pairs only. Text after the last pair is dropped, so "a\r\nb" gives just "a", and
// a bare line feed stays inside its line.
Lines FileLines(const std::string& text) {
  Lines lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

// A line that is not found gives lines.size(), not a negative number, so callers compare the
// result with the size before they use it as an index.
std::size_t IndexOf(const Lines& lines, const std::string& line) {
  return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

int CountOf(const std::string& text, char c) {
  return static_cast<int>(std::count(text.begin(), text.end(), c));
}

// The level is the score that the review starts from; top and bottom are scores too, so top is the
// larger number although it is drawn first.
struct RangeCase {
  const char* name;
  std::string answers;
  ReviewMode mode;
  int level;
  int top, bottom;
  bool widened;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the bytes
// of the struct.
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

class GraphRangeTest : public ::testing::TestWithParam<RangeCase> {};

// The answers are replayed into a tally first, because the range comes from the scores reached
// along the way and not from the final score alone.
TEST_P(GraphRangeTest, SpansTheScoresReachedWidenedNearTheStart) {
  const RangeCase& c = GetParam();
  const ReviewTally tally = TallyOf(ScoringSettings(c.mode, c.level), c.answers);
  const GraphRange range = GraphRowRange(tally, c.level);
  EXPECT_EQ(range.top, c.top);
  EXPECT_EQ(range.bottom, c.bottom);
  EXPECT_EQ(range.widened, c.widened);
}

// The range takes in the start and each score reached: six right and eleven wrong from 50 climb to
// 56 and fall to 45. A span of 10 stays as it is, but one right answer (50 to 51) is widened to
// five either side of the start. The bottom stops at 20 even when the score sinks to 15, while the
// top may pass 100, as 110 does here.
INSTANTIATE_TEST_SUITE_P(
    Reviews, GraphRangeTest,
    ::testing::Values(
        RangeCase{"TenRight", std::string(10, 'R'), ReviewMode::Cram, 50, 60, 50, false},
        RangeCase{"OneRight", "R", ReviewMode::Cram, 50, 55, 45, true},
        RangeCase{"NoAnswers", "", ReviewMode::Cram, 50, 55, 45, true},
        RangeCase{"UpAndDown", "RRRRRRWWWWWWWWWWW", ReviewMode::Practice, 50, 56, 45, false},
        RangeCase{"BeyondTheTop", std::string(60, 'R'), ReviewMode::Cram, 50, 110, 50, false},
        RangeCase{"TestSunkTo15", std::string(35, 'W'), ReviewMode::Test, 50, 50, 20, false},
        RangeCase{"ProfessionalTest", "RWR", ReviewMode::Test, 90, 95, 85, true}),
    [](const ::testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

TEST(GraphRowLineTest, MarksCoverTheTemplateAndBlankRowsGrowToTheMark) {
  // The scores after each response are 51, 52 and 51. The digits "121" are the pass of each
  // response.
  const ReviewTally tally = TallyOf(ScoringSettings(ReviewMode::Test, 50), "RRW", "121");
  // Responses 1 and 3 end at 51: columns 1 and 3.
  EXPECT_EQ(GraphRowLine(" 51:abcdefghij", tally, 51, 0, false), " 51*a*cdefghij");
  // The last argument chooses the mark: false gives an asterisk, true the pass digit of the
  // response, here 1 for both. Column c lies at index 2 + c, so columns 1 and 3 replace the colon
  // and the "b".
  EXPECT_EQ(GraphRowLine(" 51:abcdefghij", tally, 51, 0, true), " 511a1cdefghij");
  // Only response 2 reaches 52. Its mark belongs at index 4, so the empty template is padded with
  // four spaces first.
  EXPECT_EQ(GraphRowLine("", tally, 52, 0, false), "    *");
  // No response is at 40, so the template comes back unmarked, but cut to 58 characters.
  EXPECT_EQ(GraphRowLine(std::string(70, '.'), tally, 40, 0, false), std::string(58, '.'));
  // With the first response out of view, response 3 takes column 2.
  EXPECT_EQ(GraphRowLine("", tally, 51, 1, false), "    *");
}

// One pass digit per answer. The two lists must be equally long, because the test checks the row
// count against numbers alone and then indexes both.
struct TableCase {
  const char* name;
  std::string passes;
  Lines numbers;
  Lines markers;
};

void PrintTo(const TableCase& c, std::ostream* os) { *os << c.name; }

class QuestionTableTest : public ::testing::TestWithParam<TableCase> {};

// The digits alone decide the markers, so the answers are all right and the score plays no part.
TEST_P(QuestionTableTest, MarksTheStartAndEndOfEachPass) {
  const TableCase& c = GetParam();
  std::vector<int> items;
  // Item numbers are twice the position, so a table that printed positions instead of item numbers
  // would fail.
  for (std::size_t i = 1; i <= c.passes.size(); ++i) items.push_back(static_cast<int>(i) * 2);
  const std::string answers(c.passes.size(), 'R');
  const ReviewTally tally = TallyOf(ScoringSettings(ReviewMode::Test, 50), answers, c.passes, items);
  const std::vector<QuestionTableRow> rows = QuestionTableRows(tally);
  // This must stop the test on a mismatch, since the loop below indexes the expected rows by the
  // actual count.
  ASSERT_EQ(rows.size(), c.numbers.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].numbers, c.numbers[i]) << "row " << i;
    EXPECT_EQ(rows[i].markers, c.markers[i]) << "row " << i;
  }
}

// Each answer takes five columns. A pass opens with its P# label and closes with its count, so 17
// answers run on into the second row and end in ">(17)". A pass of two is the label and ">( 2)"
// with no dashes between, and a pass of one is the label alone.
INSTANTIATE_TEST_SUITE_P(
    Passes, QuestionTableTest,
    ::testing::Values(
        TableCase{"TwentyInTwoRows",
                  "11111111111111111223",
                  {"        0       2    4    6    8   10   12   14   16   18   20",
                   "       10      22   24   26   28   30   32   34   36   38   40"},
                  {"  P#1---------------------------------------------",
                   "------------------------------>(17)  P#2>( 2)  P#3"}},
        TableCase{"PassesOfOneAndTwo",
                  "12334",
                  {"        0       2    4    6    8   10"},
                  {"  P#1  P#2  P#3>( 2)  P#4"}},
        TableCase{"PartRowAtTheEnd",
                  "111111111111",
                  {"        0       2    4    6    8   10   12   14   16   18   20",
                   "       10      22   24"},
                  {"  P#1---------------------------------------------", "----->(12)"}}),
    [](const ::testing::TestParamInfo<TableCase>& info) { return std::string(info.param.name); });

// Each test sets the mode, replays answers and queues every key line before it calls
// ProgressGraph. The screens are then examined through the snapshots taken at each wait for input,
// since a later page replaces an earlier one.
class ProgressGraphTest : public ::testing::Test, public testing::ReviewFixture {
 protected:
  ProgressGraphTest() {
    program.bank.items.resize(20);
    program.bank.review_name = "BASICS.QST";
    program.report_label = "Ann Lee";
    Mode(ReviewMode::Cram, 50);
  }

  // Sets the typed reply together with the mode it stands for, so the two agree. Call it before
  // Answer, which builds the tally from these settings.
  void Mode(ReviewMode mode, int level) {
    program.settings.review_mode = mode;
    program.settings.mode_reply = mode == ReviewMode::Test ? "3" : "1";
    program.settings.judgment_level = level;
  }

  // The review's answers ("R" right, "W" wrong) tallied under its settings,
  // with the pass digit and item number of each for a TEST.
  void Answer(const std::string& answers, const std::string& passes = {},
              const std::vector<int>& items = {}) {
    // Starts a fresh tally, so a second call replaces the earlier answers instead of adding to
    // them.
    program.tally = testing::StartingTally(program.settings, 20);
    testing::ReplayAnswers(program.tally, program.settings, answers, passes, items);
  }

  // Without this call the test folder has no templates and the graph is drawn over blank rows. The
  // copy does not overwrite, so it can run only once in a test.
  void ShippedTemplates() {
    for (const char* name : {"KVPGRAPH.MNU", "KVTGRAPH.MNU"}) {
      std::filesystem::copy_file(std::filesystem::path(KV_DATA_DIR) / name, folder.Path() / name);
    }
  }

  // Graph to the screen, then the final prompt and a report that is declined.
  void GraphOnScreen() {
    // The first empty line accepts the screen as destination, the second answers the final prompt,
    // and BYE declines the report that follows.
    keys.Line().Line().Line("BYE");
    ProgressGraph(program);
  }

  // The screen at the first wait whose text at row/column matches.
  const Screen& SnapshotWith(int row, int column, const std::string& text) const {
    for (const Screen& screen : keys.Snapshots()) {
      if (screen.Text(row, column, static_cast<int>(text.size())) == text) return screen;
    }
    // ADD_FAILURE does not leave the function, so some screen must still be returned; back() needs
    // at least one snapshot.
    ADD_FAILURE() << "no screen shows \"" << text << "\" at " << row << "," << column;
    return keys.Snapshots().back();
  }

  // Searches from the newest screen backwards. A test that draws several graphs needs this,
  // because each ends at the same prompt and a forward search would find the first one.
  const Screen& LastSnapshotWith(int row, int column, const std::string& text) const {
    const std::vector<Screen>& shots = keys.Snapshots();
    for (auto it = shots.rbegin(); it != shots.rend(); ++it) {
      if (it->Text(row, column, static_cast<int>(text.size())) == text) return *it;
    }
    ADD_FAILURE() << "no screen shows \"" << text << "\" at " << row << "," << column;
    return shots.back();
  }
};

TEST_F(ProgressGraphTest, TenRightAnswersClimbOneRowPerColumnOverTheTemplate) {
  ShippedTemplates();
  Answer(std::string(10, 'R'));
  GraphOnScreen();

  const Lines shipped = FileLines(folder.Read("KVPGRAPH.MNU"));
  // The lookups below reach index 83, so a template of another length must stop the test here.
  ASSERT_EQ(shipped.size(), 84u);
  const Screen& graph = SnapshotWith(24, 1, kFinalPrompt);
  EXPECT_EQ(TrimmedRow(graph, 2), "         Progress Trend Line with  10  Right and  0  Wrong");
  EXPECT_EQ(TrimmedRow(graph, 3), kRule);
  for (int value = 60; value >= 50; --value) {
    // The highest score is drawn on row 4, so 60 is on row 4 and 50 on row 14.
    const int row = 64 - value;
    std::string expected = "    " + shipped[static_cast<std::size_t>(101 - value)].substr(0, 58);
    if (value > 50) {
      // Ten right answers rise one score per column, so the column is value - 50. For 53 that is
      // column 3, index 9 in the string and screen column 10.
      const auto at = static_cast<std::size_t>(value - 50 + 6);  // screen column 7 + c
      // A template row may be shorter than the place of its mark; max() pads such a row without
      // cutting a longer one.
      expected.resize(std::max(expected.size(), at + 1), ' ');
      expected[at] = '*';
    }
    while (!expected.empty() && expected.back() == ' ') expected.pop_back();
    // The expected text has lost its trailing spaces above because the row read from the screen is
    // trimmed as well.
    EXPECT_EQ(TrimmedRow(graph, row), expected) << "value " << value;
  }
  EXPECT_EQ(CountOf(graph.RowText(14), '*'), 0);  // the starting score
  ExpectRows(graph, 15,
             {"    " + kDots,
              "    " + shipped[82],
              "    " + shipped[83],
              "",
              kRule});  // no legend
  EXPECT_EQ(graph.GetCursorShape(), CursorShape::Block);
  // The report follows.
  EXPECT_EQ(keys.Snapshots().back().Text(5, 15, 27), "Quantity and Quality Report");
}

// No templates are copied here, so whatever stands in the graph rows is the mark itself. The
// legend appears because the range is widened.
TEST_F(ProgressGraphTest, OneRightAnswerIsWidenedWithTheLegendOverBlankRows) {
  Answer("R");
  GraphOnScreen();

  const Screen& graph = SnapshotWith(24, 1, kFinalPrompt);
  EXPECT_EQ(TrimmedRow(graph, 2), "         Progress Trend Line with  1  Right and  0  Wrong");
  for (int row = 4; row <= 14; ++row) {  // 55 down to 45
    // Row 4 is 55, so 51 is on row 8, and response 1 in column 1 lies at index 7.
    EXPECT_EQ(TrimmedRow(graph, row), row == 8 ? "       *" : "") << "row " << row;
  }
  EXPECT_EQ(TrimmedRow(graph, 15), "    " + kDots);
  ExpectRows(graph, 19,
             {"     Right answers are plotted (*) in an upwards direction.",
              "     Wrong answers are plotted (*) in a downward direction.",
              "",
              kRule});
}

// The score climbs from 50 to 85 and falls back to 50. With 70 responses the first 20 drop out of
// view, and response 21 moves to column 1.
TEST_F(ProgressGraphTest, SeventyResponsesShowTheLastFiftyInTheFile) {
  Answer(std::string(35, 'R') + std::string(35, 'W'));
  keys.Line("F").Line().Line("BYE");
  ProgressGraph(program);

  const Lines file = FileLines(folder.Read("NEWPROG.REC"));
  ASSERT_GE(file.size(), 8u);
  EXPECT_EQ(file[0], "");
  EXPECT_EQ(file[1], "");
  EXPECT_EQ(file[2], "    Report Label: Ann Lee");
  EXPECT_EQ(file[3], "");
  EXPECT_EQ(file[4], "    BASICS.QST at 10:30:15 on 12-20-2026");
  EXPECT_EQ(file[5], "");
  EXPECT_EQ(file[6], "         Progress Trend Line with  35  Right and  35  Wrong");
  // The note is centred under the title and is there because more than 50 responses were given.
  EXPECT_EQ(file[7], std::string(22, ' ') + "(Last 50 responses)");
  EXPECT_EQ(file[8], kRule);
  // Rows 85 down to 50; responses 21 to 70 take columns 1 to 50.
  const std::size_t top = 9;
  int marks = 0;
  for (int value = 85; value >= 50; --value) marks += CountOf(file[top + 85 - value], '*');
  // Each response in view leaves one mark: 15 on the way from 71 to 85 and 35 on the way from 84
  // to 50.
  EXPECT_EQ(marks, 50);
  EXPECT_EQ(file[top], std::string(4 + 3 + 14, ' ') + "*");             // 85: response 35
  // Response 20 reached 70 as well, but it is out of view. Response 50 is in column 30, which is
  // index 36 in the line.
  EXPECT_EQ(file[top + 15], std::string(4 + 3 + 29, ' ') + "*");        // 70: response 50 only
  EXPECT_EQ(file[top + 35], std::string(4 + 3 + 49, ' ') + "*");        // 50: response 70
  EXPECT_EQ(file[top + 36], "    " + kDots);
  // This text is two lines below the dots, where the graph of ten answers has its second footer
  // line.
  EXPECT_EQ(file[top + 38], std::string(14, ' ') + " The Last Fifty Answers Marked");
  EXPECT_EQ(file[top + 39], "");
  EXPECT_EQ(file[top + 40], kRule);
  EXPECT_EQ(file[top + 41], "     (Ann Lee  Hill School)");
  EXPECT_EQ(SnapshotWith(24, 1, kFinalPrompt).Text(9, 10, 45), "Graph is appending to end of file NEWPROG.REC");
}

// A lower-case reply chooses the printer too, and the printer target is a plain file here so that
// its text can be read back.
TEST_F(ProgressGraphTest, BeyondOneHundredCongratulatesAndStartsAtTheTop) {
  program.printer.target = "printer.out";
  Answer(std::string(60, 'R'));
  keys.Line("p").Line().Line("BYE");
  ProgressGraph(program);

  const Lines file = FileLines(folder.Read("printer.out"));
  const std::size_t title = IndexOf(file, "         Progress Trend Line with  60  Right and  0  Wrong");
  ASSERT_EQ(title, 5u);  // no empty line after the heading on the printer
  EXPECT_EQ(file[title + 2], kRule);
  EXPECT_EQ(file[title + 3], "");
  EXPECT_EQ(file[title + 4], "Congratulations!  You are off the top of the graph.");
  EXPECT_EQ(file[title + 5], "");
  // Responses 11 to 60 are in view, so response 50 takes column 40, index 46. Responses 51 to 60
  // score 101 to 110 and have no row, as the graph starts at 100.
  EXPECT_EQ(file[title + 6], std::string(4 + 3 + 39, ' ') + "*");  // 100: response 50
  // The four-space margin is written even for a row without marks, and the file lines are not
  // trimmed as the screen rows are.
  EXPECT_EQ(file[title + 6 + 50], "    ");                             // 50: no mark
  EXPECT_EQ(file[title + 6 + 51], "    " + kDots);
  EXPECT_EQ(SnapshotWith(24, 1, kFinalPrompt).Text(9, 10, 36), "Graph is printing on printer (LPT1:)");
}

TEST_F(ProgressGraphTest, TestSunkTo15PagesTheScreenAndShowsTheQuestionTable) {
  Mode(ReviewMode::Test, 50);
  std::vector<int> items;
  for (int i = 1; i <= 35; ++i) items.push_back(i);
  Answer(std::string(35, 'W'), std::string(35, '1'), items);
  // Five empty lines answer the destination question, two page prompts, the prompt before the
  // question table and the final prompt. BYE then declines the report.
  keys.Line().Line().Line().Line().Line().Line("BYE");
  ProgressGraph(program);

  const Screen& first = SnapshotWith(19, 1, "      Press <ENTER> key for more of graph? ");
  EXPECT_EQ(TrimmedRow(first, 2), "    SCORING SEQUENCE WITH  0  RIGHT AND  35  WRONG.");
  // On this page the row is 54 - value, and a TEST plots the pass digit instead of an asterisk.
  EXPECT_EQ(TrimmedRow(first, 4), "");                // 50: the start has no mark
  EXPECT_EQ(TrimmedRow(first, 5), "       1");        // 49: response 1, pass 1
  EXPECT_EQ(TrimmedRow(first, 17), std::string(19, ' ') + "1");  // 37: response 13
  EXPECT_EQ(TrimmedRow(first, 18), kRule);

  const Screen& second = SnapshotWith(24, 1, "      Press <ENTER> key for more of graph? ");
  EXPECT_EQ(TrimmedRow(second, 21), std::string(35, ' ') + "1");  // 21: response 29
  EXPECT_EQ(TrimmedRow(second, 22), kRule);
  EXPECT_EQ(TrimmedRow(second, 23), "");

  const Screen& table = SnapshotWith(24, 10, "Press <ENTER> for question file sequence numbers? ");
  // The last page scrolls, so the row of dots is looked up instead of being assumed. The lowest
  // match wins.
  int dots = 0;
  for (int row = 1; row <= 24; ++row) {
    if (TrimmedRow(table, row) == "    " + kDots) dots = row;
  }
  // The row above the dots is read next, so the dots must have been found below row 1.
  ASSERT_GT(dots, 1);
  // Response 30 reaches 20 in column 30, index 36. Responses 31 to 35 fall to 15 and have no row,
  // which is why the message about the bottom follows.
  EXPECT_EQ(TrimmedRow(table, dots - 1), std::string(36, ' ') + "1");  // 20 is the last row
  EXPECT_EQ(TrimmedRow(table, dots + 4), "     You are off the bottom of the graph!");
  EXPECT_EQ(TrimmedRow(table, dots + 5), "     Answer more right than wrong to get back on.");

  const Screen& numbers = SnapshotWith(24, 1, kFinalPrompt);
  EXPECT_EQ(TrimmedRow(numbers, 1), "         Question File Numbers for the Above 35 Answers and");
  EXPECT_EQ(TrimmedRow(numbers, 2), "         the Number Answered in Each Pass Through the File");
  EXPECT_EQ(TrimmedRow(numbers, 3), kRule);
  EXPECT_EQ(TrimmedRow(numbers, 4),
            std::string(14, ' ') + "  1    2    3    4    5    6    7    8    9   10");
  EXPECT_EQ(TrimmedRow(numbers, 7), "        0       1    2    3    4    5    6    7    8    9   10");
  EXPECT_EQ(TrimmedRow(numbers, 8), std::string(12, ' ') + "  P#1" + std::string(45, '-'));
  EXPECT_EQ(TrimmedRow(numbers, 16), "       30      31   32   33   34   35");
  // The last five answers fill 25 columns: 20 dashes and the five characters of ">(35)". A table
  // row takes three screen lines, so the fourth starts on row 16.
  EXPECT_EQ(TrimmedRow(numbers, 17), std::string(12, ' ') + std::string(20, '-') + ">(35)");
  EXPECT_EQ(TrimmedRow(numbers, 19), kRule);
}

TEST_F(ProgressGraphTest, TwentyTestResponsesGiveTwoTableRowsInTheFile) {
  Mode(ReviewMode::Test, 70);
  std::vector<int> items;
  for (int i = 1; i <= 20; ++i) items.push_back(i * 2);
  Answer("RRRRRRRRRRWWWWWWWWWW", "11111111111111111223", items);
  // Output to the file has no prompt before the question table, so three lines of keys are enough
  // where the screen needs more.
  keys.Line("F").Line().Line("BYE");
  ProgressGraph(program);

  const Lines file = FileLines(folder.Read("NEWPROG.REC"));
  const std::size_t heading =
      IndexOf(file, "         Question File Numbers for the Above 20 Answers and");
  ASSERT_LT(heading, file.size());
  EXPECT_EQ(file[heading - 1], "");
  EXPECT_EQ(file[heading - 3], "");
  EXPECT_EQ(file[heading - 4], kRule);
  // Skips the two title lines and the lines down to the column numbers, then takes everything to
  // the end of the file, so extra text after the footer fails the test as well.
  const Lines table(file.begin() + static_cast<long>(heading) + 5, file.end());
  const Lines expected = {
      "",
      "        0       2    4    6    8   10   12   14   16   18   20",
      "              P#1---------------------------------------------",
      "",
      "       10      22   24   26   28   30   32   34   36   38   40",
      "            ------------------------------>(17)  P#2>( 2)  P#3",
      "",
      kRule,
      "     (Ann Lee  Hill School)",
      "",
      "",
      "",
  };
  EXPECT_EQ(table, expected);
  EXPECT_NE(IndexOf(file, "    SCORING SEQUENCE WITH  10  RIGHT AND  10  WRONG."), file.size());
}

// A test of 50 of a file's 150 items: item numbers of three digits keep
// the columns of the table's heading.
TEST_F(ProgressGraphTest, ThreeDigitItemNumbersKeepTheirColumnsInTheQuestionTable) {
  program.bank.items.resize(150);
  Mode(ReviewMode::Test, 50);
  std::vector<int> items;
  for (int i = 1; i <= 50; ++i) items.push_back(3 * i);  // 3, 6, ... 150
  // Only the last answer belongs to the second pass, so the first pass runs through all five rows
  // before it closes.
  Answer(std::string(25, 'R') + std::string(25, 'W'), std::string(49, '1') + "2", items);
  keys.Line().Line().Line().Line().Line().Line("BYE");
  ProgressGraph(program);

  const Screen& numbers = SnapshotWith(24, 1, kFinalPrompt);
  EXPECT_EQ(TrimmedRow(numbers, 1), "         Question File Numbers for the Above 50 Answers and");
  EXPECT_EQ(TrimmedRow(numbers, 4), std::string(14, ' ') + "  1    2    3    4    5    6    7    8    9   10");
  // Each number is right-aligned in five columns, so 99 and 102 end under their headings alike. In
  // the last row, answers 41 to 48 give 40 dashes, answer 49 gives ">(49)" and answer 50 the label
  // "  P#2".
  const std::pair<int, std::string> rows[] = {
      {7, "        0       3    6    9   12   15   18   21   24   27   30"},
      {8, std::string(12, ' ') + "  P#1" + std::string(45, '-')},
      {10, "       10      33   36   39   42   45   48   51   54   57   60"},
      {13, "       20      63   66   69   72   75   78   81   84   87   90"},
      {16, "       30      93   96   99  102  105  108  111  114  117  120"},
      {17, std::string(12, ' ') + std::string(50, '-')},
      {19, "       40     123  126  129  132  135  138  141  144  147  150"},
      {20, std::string(12, ' ') + std::string(40, '-') + ">(49)  P#2"},
      {22, kRule},
  };
  for (const auto& [row, text] : rows) EXPECT_EQ(TrimmedRow(numbers, row), text) << "row " << row;
}

TEST_F(ProgressGraphTest, ByeGivesNeitherGraphNorReport) {
  Answer("RW");
  for (const char* reply : {"BYE", "bye"}) {
    keys.Line(reply);
    ProgressGraph(program);
    EXPECT_EQ(keys.KeysLeft(), 0u);
    EXPECT_EQ(At(5, 27, 5), "Graph");
    // Only the first letter is compared, in the case typed; it stands where the suggested S was.
    EXPECT_EQ(At(7, 10, 42), "Print to (S)creen, (F)ile, or (P)rinter? " + std::string(1, reply[0]));
  }
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "NEWPROG.REC"));
}

TEST_F(ProgressGraphTest, TemplatesAreReadOncePerRun) {
  auto write_template = [&](const std::string& name, const std::string& footer) {
    // A template has 84 lines. The footers at 82 and 83 are the only text, so they show which
    // version was read.
    Lines lines(84);
    lines[82] = footer;
    lines[83] = footer + " two";
    folder.WriteLines(name, lines);
  };
  write_template("KVPGRAPH.MNU", "first practice footer");
  write_template("KVTGRAPH.MNU", "first test footer");
  Answer("R");
  // Sets an open question beforehand, so that the check after the graph can show that the graph
  // closes it.
  program.review.continue_reply = "*";
  program.review.question_open = 1;
  GraphOnScreen();
  EXPECT_EQ(program.review.question_open, 0);

  write_template("KVPGRAPH.MNU", "second practice footer");
  write_template("KVTGRAPH.MNU", "second test footer");
  GraphOnScreen();
  // The file on disk has changed by now, so the old footer proves the first reading was kept. The
  // newest screen must be examined, since the first graph would show this footer in any case.
  EXPECT_EQ(TrimmedRow(LastSnapshotWith(24, 1, kFinalPrompt), 16), "    first practice footer");

  // A TEST reads its own template, and the graph reads it when the set-up
  // has not.
  Mode(ReviewMode::Test, 50);
  // The 11 rows fit on one page, so the keys are the destination, the prompt before the table, the
  // final prompt and BYE.
  keys.Line().Line().Line().Line("BYE");
  ProgressGraph(program);
  EXPECT_TRUE(program.test_graph_read);
  const Screen& test_graph =
      LastSnapshotWith(24, 10, "Press <ENTER> for question file sequence numbers? ");
  // The second text proves that the two practice graphs had not read the TEST template.
  EXPECT_EQ(TrimmedRow(test_graph, 17), "    second test footer two");
}

TEST_F(ProgressGraphTest, FullDiskNoticeOnceThenStraightToTheReport) {
  // On Linux /dev/full can be opened but each write fails for lack of space, so the fault arises
  // while writing and not on opening.
  std::filesystem::create_symlink("/dev/full", folder.Path() / "NEWPROG.REC");
  Answer("RRW");
  // Graph: F, notice, F again (fails quietly); report: F, notice, F again.
  keys.Line("F").Line().Line("F").Line("F").Line().Line("F");
  ProgressGraph(program);

  EXPECT_EQ(keys.KeysLeft(), 0u);
  // A notice beeps twice, so four beeps leave no room for a further notice on the second attempts.
  EXPECT_EQ(keys.Beeps(), 4);  // one notice for the graph, one for the report
  const Screen& graph_notice = SnapshotWith(10, 19, "Disk is full, please insert a new disk");
  EXPECT_EQ(graph_notice.Text(11, 29, 6), "and/or");
  EXPECT_EQ(graph_notice.Text(12, 19, 31), "Press <ENTER> key to continue  ");
  EXPECT_EQ(graph_notice.Text(5, 27, 5), "     ");
  // The graph is given up after the second failure, so its final prompt must not appear on any
  // screen.
  for (const Screen& screen : keys.Snapshots()) {
    EXPECT_NE(screen.Text(24, 1, static_cast<int>(kFinalPrompt.size())), kFinalPrompt);
  }
  EXPECT_EQ(keys.Snapshots().back().Text(5, 15, 27), "Quantity and Quality Report");
}

TEST_F(ProgressGraphTest, NewProgressFileThatCannotBeWrittenEndsTheGraphWithANotice) {
  // A folder of that name makes opening fail, which takes another path than a full disk: one
  // notice and no second try.
  std::filesystem::create_directory(folder.Path() / "NEWPROG.REC");
  Answer("RRW");
  program.review.continue_reply = "*";
  program.review.question_open = 1;
  keys.Line("F").Line();
  ProgressGraph(program);

  EXPECT_EQ(keys.KeysLeft(), 0u);  // neither the last prompt nor the report
  EXPECT_EQ(keys.Beeps(), 2);
  const Screen& notice = SnapshotWith(10, 19, "NEWPROG.REC cannot be written");
  EXPECT_EQ(notice.Text(11, 19, 22), "Path/File access error");
  EXPECT_EQ(notice.Text(12, 19, 31), "Press <ENTER> key to continue  ");
  for (const Screen& screen : keys.Snapshots()) {
    EXPECT_NE(screen.Text(5, 15, 27), "Quantity and Quality Report");
  }
  // The open question is closed on the failing path too, not only after a finished graph.
  EXPECT_EQ(program.review.question_open, 0);
}

TEST_F(ProgressGraphTest, PrinterThatCannotPrintAsksToPrepareIt) {
  program.printer.target = "|exit 1";
  Answer("RRW");
  // P fails and the empty line answers the notice; S then answers the repeated destination
  // question, followed by the final prompt and BYE.
  keys.Line("P").Line().Line("S").Line().Line("BYE");
  ProgressGraph(program);

  EXPECT_EQ(keys.KeysLeft(), 0u);
  EXPECT_EQ(keys.Beeps(), 2);
  const Screen& notice = SnapshotWith(10, 24, "Prepare printer for printing");
  // The line between the two texts is blank here, where the full-disk notice has "and/or".
  EXPECT_EQ(notice.RowText(11), std::string(80, ' '));
  EXPECT_EQ(notice.Text(12, 19, 38), "Please press <ENTER> key to continue  ");
  // The graph starts again from its destination question and goes to the screen.
  EXPECT_EQ(TrimmedRow(SnapshotWith(24, 1, kFinalPrompt), 2),
            "         Progress Trend Line with  2  Right and  1  Wrong");
}

}  // namespace
}  // namespace kv
