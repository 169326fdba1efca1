// The Quantity and Quality report on a scripted console: the page row by
// row, the bars, the file and printer text, and the fault notices.
#include "review/reports/quality_report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "review/reports/tally_builder.h"
#include "review/review_fixture.h"

namespace kv {
namespace {

using Lines = std::vector<std::string>;

// The rule is 79 dashes, one short of the 80 columns of a row. The page and the file text both use
// it, on screen in rows 5 and 23.
const std::string kRule(79, '-');
// 10:24:45.25 as seconds since midnight. The page shows 10:30:15, and 330 seconds, or 5.5 minutes,
// have gone by; the report prints 5 minutes, so the half minute is dropped and not rounded up.
constexpr double kReviewStart = 10 * 3600 + 24 * 60 + 45.25;  // 5.5 minutes before the clock

// The tests share one order of calls: choose a mode, replay answers if the case wants them, queue
// the replies in `keys`, then run the report. The replies must be queued first because the report
// takes them while it runs. Afterwards the final screen, the snapshots of earlier prompts and the
// tally are compared.
class QualityReportTest : public ::testing::Test, public testing::ReviewFixture {
 protected:
  // The size 20 is given to the bank, the settings and the tally alike. A test that calls neither
  // `Cram` nor `TestAt` runs on the tally sized here.
  QualityReportTest() {
    program.bank.items.resize(20);
    program.bank.review_name = "BASICS.QST";
    program.report_label = "Ann Lee";
    program.review_start_seconds = kReviewStart;
    program.settings.review_size = 20;
    SetReviewSize(program.tally, 20);
  }

  // The settings come first because `StartingTally` reads them. The whole tally is replaced, so
  // `Answered` has to be called after this and not before, or its counts are lost.
  void Cram() {
    program.settings.mode_reply = "1";
    program.settings.review_mode = ReviewMode::Cram;
    program.settings.judgment_level = 50;
    program.tally = testing::StartingTally(program.settings, 20);
  }
  // `level` sets both the style named on the page (50 PUPIL, 70 STUDENT, 90 PROFESSIONAL) and the
  // score a test starts from: with 70 and no answers the page shows SCORE: 70.
  void TestAt(int level) {
    program.settings.mode_reply = "3";
    program.settings.review_mode = ReviewMode::Test;
    program.settings.judgment_level = level;
    program.tally = testing::StartingTally(program.settings, 20);
  }
  // 7 right, 2 wrong and 1 pass, credited 1 Tourist, 2 Pupil and 7 Student.
  void Answered() {
    // The expected figures come from these numbers. %RIGHT is 7 of the 9 right or wrong answers,
    // 78, with the pass left out. The level of thinking counts Tourist 0, Pupil 1 and Student 2:
    // (2 + 14) / 10 = 1.6.
    ReviewTally& tally = program.tally;
    testing::ReplayAnswers(tally, program.settings, "RRRRRRRWWP");
    testing::Peer::SetPresentedCount(tally, 10);
    testing::Peer::SetCredits(tally, 1, 2, 7);
  }

  // The length of the reverse-video run that starts at `column`, and
  // whether the rest of the row is in normal colours.
  int ReverseRun(int row, int column = 29) const {
    // A count such as "7" stands in column 27, so its bar starts at 29; a bar of 14 fills columns
    // 29 to 42. Columns count from 1, and the bound keeps a run that reaches the right edge from
    // reading past the row. A row with no bar gives 0.
    const Screen& screen = console.GetScreen();
    int length = 0;
    while (column + length <= kScreenColumns && screen.At(row, column + length).attr == 0x70) {
      ++length;
    }
    for (int c = 1; c <= kScreenColumns; ++c) {
      const bool inside = c >= column && c < column + length;
      // -1 matches no expected length, so a stray coloured cell elsewhere in the row fails the
      // same comparison that checks the bar.
      if (!inside && screen.At(row, c).attr != 0x07) return -1;
    }
    return length;
  }

  // Searches the screens kept from earlier prompts, since a notice may be gone from the final
  // screen. The first match wins. Null means the text was never there, so callers assert on the
  // pointer before they read through it.
  const Screen* SnapshotWith(int row, int column, const std::string& text) const {
    for (const Screen& screen : keys.Snapshots()) {
      if (screen.Text(row, column, static_cast<int>(text.size())) == text) return &screen;
    }
    return nullptr;
  }
};

// `summary` and `quantity` are the two lines whose wording depends on the mode. `score_percent` is
// checked on the tally because the CRAM page prints a total in place of the score.
struct PageCase {
  const char* name;
  bool test;
  bool answered;
  const char* summary;
  const char* quantity;
  int score_percent;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// `PageCase`. A failure then shows the case name instead of the raw bytes of the struct.
void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }

class QualityReportPageTest : public QualityReportTest,
                              public ::testing::WithParamInterface<PageCase> {};

TEST_P(QualityReportPageTest, DrawsEveryLineOfThePageInItsRow) {
  const PageCase& c = GetParam();
  c.test ? TestAt(70) : Cram();
  if (c.answered) Answered();
  // An empty reply accepts the S already offered by the destination question, so the page goes to
  // the screen.
  keys.Line();
  QuantityQualityReport(program);

  const std::string right = c.answered ? "7" : "0", wrong = c.answered ? "2" : "0",
                    pass = c.answered ? "1" : "0", tourist = c.answered ? "1" : "0",
                    pupil = c.answered ? "2" : "0", student = c.answered ? "7" : "0";
  // One entry for each of rows 1 to 24, so `page[row - 1]` belongs to `row`; adding or dropping a
  // line here shifts all the rows below it. The bars are reverse-video blanks that leave no text,
  // which is why they are checked apart.
  const Lines page = {
      "",
      std::string(24, ' ') + "VELLICOR SOFTWARE",
      std::string(26, ' ') + "MAROVEL",
      std::string(18, ' ') + "Quantity and Quality of Learning",
      kRule,
      "",
      c.summary,
      "",
      std::string(9, ' ') + c.quantity,
      "",
      "               Right      " + right,
      "               Wrong      " + wrong,
      "               Pass       " + pass,
      "",
      std::string(9, ' ') + "     QUALITY:      LEVEL OF THINKING: " + (c.answered ? "1.6" : "2.0"),
      "",
      "               Tourist    " + tourist,
      "               Pupil      " + pupil,
      "               Student    " + student,
      "",
      "  Time is 5 minutes at 10:30:15 on 12-20-2026 for: Ann Lee",
      "",
      kRule,
      "",
  };
  for (int row = 1; row <= 24; ++row) EXPECT_EQ(Row(row), page[row - 1]) << "row " << row;

  // Ten answers give two cells for each one: 7, 2 and 1 become 14, 4 and 2. The style bars run the
  // other way, from Tourist 1 to Student 7.
  const std::vector<int> outcome_bars = c.answered ? std::vector<int>{14, 4, 2} : std::vector<int>{0, 0, 0};
  const std::vector<int> style_bars = c.answered ? std::vector<int>{2, 4, 14} : std::vector<int>{0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(ReverseRun(11 + i), outcome_bars[i]) << "outcome bar " << i;
    EXPECT_EQ(ReverseRun(17 + i), style_bars[i]) << "style bar " << i;
  }
  EXPECT_EQ(program.tally.ScorePercent(), c.score_percent);
  // The marker is twenty times the printed level: 32 stands for 1.6 and 40 for 2.0. Without
  // credits there is no average to take, and the expected marker is 40.
  EXPECT_EQ(program.tally.ThinkingBar(), c.answered ? 32 : 40);
  EXPECT_DOUBLE_EQ(program.elapsed_seconds, 330);
}

// The same ten answers score 63 from a start of 50 and 71 from a start of 70. The cases without
// answers also cover the division by no answers at all, which must print 0 %RIGHT.
INSTANTIATE_TEST_SUITE_P(
    Modes, QualityReportPageTest,
    ::testing::Values(
        PageCase{"CramAnswered", false, true,
                 "  Review completed on 10 of 20 items in BASICS.QST using CRAM",
                 "     QUANTITY:     TOTAL: 10   %RIGHT: 78", 63},
        PageCase{"TestAnswered", true, true,
                 "  Test completed on 10 of 20 items in BASICS.QST using STUDENT report.",
                 "     QUANTITY:     %RIGHT: 78   SCORE: 71", 71},
        PageCase{"CramWithoutAnswers", false, false,
                 "  Review completed on 0 of 20 items in BASICS.QST using CRAM",
                 "     QUANTITY:     TOTAL: 0   %RIGHT: 0", 50},
        PageCase{"TestWithoutAnswers", true, false,
                 "  Test completed on 0 of 20 items in BASICS.QST using STUDENT report.",
                 "     QUANTITY:     %RIGHT: 0   SCORE: 70", 70}),
    [](const ::testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

TEST_F(QualityReportTest, NamesTheModeAndCountsAnOpenQuestionAsNotDone) {
  struct ModeCase {
    const char* reply;
    int level;
    const char* ending;
  };
  // The wording follows `mode_reply`, the one mode setting changed here. An empty reply counts as
  // CRAM, and the level matters to the wording just for reply 3.
  const ModeCase cases[] = {{"", 50, "using CRAM"},
                            {"2", 50, "using PRACTICE"},
                            {"3", 50, "using PUPIL report."},
                            {"3", 90, "using PROFESSIONAL report."}};
  // Four items presented less the one still open gives the 3 of 20 expected below. Both values are
  // set once, so the report must leave them alone for the later cases to agree.
  testing::Peer::SetPresentedCount(program.tally, 4);
  program.review.question_open = 1;
  for (const ModeCase& c : cases) {
    program.settings.mode_reply = c.reply;
    program.settings.judgment_level = c.level;
    keys.Line();
    QuantityQualityReport(program);
    // The reply is compared as a `std::string`; `==` on two `const char*` would compare addresses.
    EXPECT_EQ(Row(7), std::string("  ") + (c.reply == std::string("3") ? "Test" : "Review") +
                          " completed on 3 of 20 items in BASICS.QST " + c.ending);
  }
}

TEST_F(QualityReportTest, LevelOfThinkingRoundsHalfwayToEven) {
  struct LevelCase {
    int tourist;
    float pupil, student;
    int marker;
  };
  // The markers fit (20 * pupil + 40 * student) / (sum of credits) + 0.5, rounded to the nearest
  // whole number with halves going to the even one. For {3, 1, 0} that is 20 / 4 + 0.5 = 5.5, so
  // 6; for {1, 1, 0} it is 10.5, so 10, where rounding halves up would give 11.
  const LevelCase cases[] = {
      {0, 0, 5, 40},     // all Student: 2.0
      {0, 4, 0, 20},     // all Pupil: 1.0
      {3, 0, 0, 0},      // all Tourist: 0.0
      {1, 1, 0, 10},     // 10.5 goes down to the even 10
      {3, 1, 0, 6},      // 5.5 goes up to the even 6
      {2, 0, 1, 14},     // 13.83
      {0, 1, 0.5f, 27},  // halves count
  };
  for (const LevelCase& c : cases) {
    ReviewTally tally;
    CreditThinking(tally, Credit{c.tourist, c.pupil, c.student});
    EXPECT_EQ(ReportThinkingMarker(tally, 33), c.marker) << c.tourist << " " << c.pupil << " " << c.student;
  }
  // With no credits the sum is zero, so the marker passed in comes back unchanged.
  EXPECT_EQ(ReportThinkingMarker(ReviewTally{}, 33), 33);
}

struct SinkCase {
  const char* reply;
  const char* file;  // where the text lands
  const char* notice;
};

void PrintTo(const SinkCase& c, std::ostream* os) { *os << c.reply; }

class QualityReportSinkTest : public QualityReportTest,
                              public ::testing::WithParamInterface<SinkCase> {};

// The file is given a line beforehand to prove that the report appends and does not overwrite. The
// replies are a small f and a capital P, so both cases of letter are accepted.
TEST_P(QualityReportSinkTest, WritesXBarsAndTheFooterAfterWhatWasThere) {
  const SinkCase& c = GetParam();
  program.printer.target = "printer.out";
  folder.WriteLines(c.file, {"earlier report"});
  Cram();
  Answered();
  keys.Line(c.reply);
  QuantityQualityReport(program);

  const std::string nine(9, ' ');
  // Plain text has no reverse video, so each bar is a run of X of the same length as on the
  // screen. Lines end in CR LF, and the QUANTITY line keeps a trailing blank. The comparison
  // covers the whole file, blank lines included.
  const std::string expected =
      "earlier report\r\n"
      "\r\n\r\n" +
      std::string(24, ' ') + "VELLICOR SOFTWARE\r\n" + std::string(26, ' ') + "MAROVEL\r\n" +
      std::string(18, ' ') + "Quantity and Quality of Learning\r\n" + kRule + "\r\n\r\n" +
      "  Review completed on 10 of 20 items in BASICS.QST using CRAM\r\n\r\n" + nine +
      "     QUANTITY:     TOTAL: 10   %RIGHT: 78 \r\n\r\n"
      "               Right      7 XXXXXXXXXXXXXX\r\n"
      "               Wrong      2 XXXX\r\n"
      "               Pass       1 XX\r\n\r\n" +
      nine + "     QUALITY:      LEVEL OF THINKING: 1.6\r\n\r\n" +
      "               Tourist    1 XX\r\n"
      "               Pupil      2 XXXX\r\n"
      "               Student    7 XXXXXXXXXXXXXX\r\n\r\n"
      "  Time is 5 minutes at 10:30:15 on 12-20-2026 for: Ann Lee\r\n\r\n" +
      kRule + "\r\n  (Ann Lee  Hill School)\r\n\r\n\r\n\r\n";
  EXPECT_EQ(folder.Read(c.file), expected);
  // The notice is still in row 9 at the end: the report's own page is not drawn when the text goes
  // elsewhere.
  EXPECT_EQ(At(9, 10, static_cast<int>(std::string(c.notice).size())), c.notice);
}

INSTANTIATE_TEST_SUITE_P(
    Destinations, QualityReportSinkTest,
    ::testing::Values(SinkCase{"f", "NEWPROG.REC", "Report is appending to end of file NEWPROG.REC"},
                      SinkCase{"P", "printer.out", "Report is printing on printer (LPT1:)"}),
    [](const ::testing::TestParamInfo<SinkCase>& info) {
      // GoogleTest allows only letters, digits and underscores in these names, and they must be
      // unique within the suite.
      return std::string(info.param.reply) == "P" ? "Printer" : "NewProgressFile";
    });

TEST_F(QualityReportTest, ByeGivesNoReport) {
  for (const char* reply : {"BYE", "bye"}) {
    const ReviewTally& tally = program.tally;
    // A credit is put in place so that a marker worked out by the report would replace the 33.
    // With no credits the old value would come back anyway, and the check below would prove
    // nothing.
    testing::Peer::SetCredits(program.tally, 1, tally.PupilSum(), tally.StudentSum());
    SetThinkingBar(program.tally, 33);
    keys.Line(reply);
    QuantityQualityReport(program);
    // The question's heading in row 5 and an empty row 2 show that the program stopped at the
    // question and drew no page.
    EXPECT_EQ(Row(5), std::string(14, ' ') + "Quantity and Quality Report");
    EXPECT_EQ(Row(2), "");
    EXPECT_EQ(program.tally.ThinkingBar(), 33);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "NEWPROG.REC"));
  }
}

TEST_F(QualityReportTest, BbsModeReportsToTheScreenWhateverTheReply) {
  program.block.mode_word = "BBS";
  // F would normally append to NEWPROG.REC. Here the page must still appear on the screen and the
  // file must not come into being.
  keys.Line("F");
  QuantityQualityReport(program);

  const Screen& question = keys.Snapshots().front();
  EXPECT_EQ(question.Text(7, 10, 39), "Print to (S)creen, (F)ile, or (P)rinter");
  EXPECT_EQ(question.Text(8, 10, 38), "(BBS program only prints to screen)? S");
  EXPECT_EQ(Row(2), std::string(24, ' ') + "VELLICOR SOFTWARE");
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "NEWPROG.REC"));
}

TEST_F(QualityReportTest, DestinationQuestionOffersTheScreen) {
  keys.Line();
  QuantityQualityReport(program);
  const Screen& question = keys.Snapshots().front();
  EXPECT_EQ(question.Text(7, 10, 42), "Print to (S)creen, (F)ile, or (P)rinter? S");
  // The 42 characters start in column 10, so the offered S stands in column 51, and the cursor
  // waits on it for the reply to type over.
  EXPECT_EQ(question.CursorColumn(), 51);
  EXPECT_EQ(question.GetCursorShape(), CursorShape::Underline);
  EXPECT_EQ(console.GetScreen().GetCursorShape(), CursorShape::Block);
}

TEST_F(QualityReportTest, MinutesRunAcrossMidnightAndAreZeroBeforeAnyReview) {
  struct TimeCase {
    double start;
    TimeOfDay now;
    const char* line;
  };
  // From 23:50:00 to 00:10:00 is 600 - 85800 seconds; adding the 86400 of a day gives 1200, or 20
  // minutes. A start of 0 means that no review has begun, so 10:30:00 yields 0 minutes and not
  // 630.
  const TimeCase cases[] = {
      {23 * 3600 + 50 * 60, {2026, 12, 21, 0, 10, 0}, "  Time is 20 minutes at 00:10:00 on 12-21-2026"},
      {0, {2026, 12, 20, 10, 30, 0}, "  Time is 0 minutes at 10:30:00 on 12-20-2026"},
  };
  for (const TimeCase& c : cases) {
    program.review_start_seconds = c.start;
    clock.Set(c.now);
    keys.Line();
    QuantityQualityReport(program);
    // Just the start of row 21 is compared, which leaves out the label after the date.
    EXPECT_EQ(Row(21).substr(0, std::string(c.line).size()), c.line);
  }
}

// NEWPROG.REC that cannot take the report: a full disk shows its notice
// once and starts the report again from its destination question (where a
// second try ends quietly); a file that can be neither created nor
// appended to ends the report with the condition's notice.
struct FileFaultCase {
  const char* name;
  bool full_disk;  // NEWPROG.REC on /dev/full; else a folder where the file should be
  // The replies are used up in order: F for the file, then ENTER at the notice. The full disk
  // needs another F because its question is asked again.
  std::vector<std::string> replies;
  const char* notice;  // row 10 from column 19
  int second_column;   // row 11
  const char* second_line;
  bool starts_again;  // the last screen is the report's destination question
};

void PrintTo(const FileFaultCase& c, std::ostream* os) { *os << c.name; }

class QualityReportFileFaultTest : public QualityReportTest,
                                   public ::testing::WithParamInterface<FileFaultCase> {};

TEST_P(QualityReportFileFaultTest, ShowsTheNoticeAndWaitsForEnter) {
  const FileFaultCase& c = GetParam();
  if (c.full_disk) {
    // Linux lets /dev/full be opened but fails writes to it with "no space left", so the fault
    // comes while writing and not on opening.
    std::filesystem::create_symlink("/dev/full", folder.Path() / "NEWPROG.REC");
  } else {
    // A folder: it can be neither created nor appended to, whoever runs
    // the program.
    std::filesystem::create_directory(folder.Path() / "NEWPROG.REC");
  }
  Cram();
  Answered();
  for (const std::string& reply : c.replies) keys.Line(reply);
  QuantityQualityReport(program);

  // No reply may be left over, which proves that the notice did wait for its ENTER. Two beeps
  // belong to one notice; the second try on the full disk adds none.
  EXPECT_EQ(keys.KeysLeft(), 0u);
  EXPECT_EQ(keys.Beeps(), 2);
  const Screen* notice = SnapshotWith(10, 19, c.notice);
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->Text(11, c.second_column, static_cast<int>(std::string(c.second_line).size())),
            c.second_line);
  EXPECT_EQ(notice->Text(12, 19, 31), "Press <ENTER> key to continue? ");
  if (c.starts_again) {
    EXPECT_EQ(keys.Snapshots().back().Text(5, 15, 27), "Quantity and Quality Report");
  }
  // The normal colours must be back once the report returns, or whatever is drawn next would take
  // on those of the notice.
  EXPECT_EQ(console.GetScreen().Attribute(), 0x07);
}

INSTANTIATE_TEST_SUITE_P(
    NewProgressFile, QualityReportFileFaultTest,
    ::testing::Values(FileFaultCase{"FullDisk", true, {"F", "", "F"},
                                    "Disk is full, please insert a new disk", 29, "and/or", true},
                      FileFaultCase{"CannotBeWritten", false, {"F", ""},
                                    "NEWPROG.REC cannot be written", 19, "Path/File access error",
                                    false}),
    [](const ::testing::TestParamInfo<FileFaultCase>& info) { return std::string(info.param.name); });

TEST_F(QualityReportTest, PrinterThatCannotPrintAsksToPrepareIt) {
  // The folder does not exist, so the printer's file cannot be opened.
  program.printer.target = (folder.Path() / "no-such-folder" / "LPT1.PRN").string();
  Cram();
  Answered();
  // P meets the fault, the empty line answers the notice, and S sends the restarted report to the
  // screen.
  keys.Line("P").Line().Line("S");
  QuantityQualityReport(program);

  EXPECT_EQ(keys.Beeps(), 2);
  const Screen* notice = SnapshotWith(10, 24, "Prepare printer for printing");
  ASSERT_NE(notice, nullptr);
  // This notice has no second line, unlike those for the file. `RowText` keeps trailing blanks,
  // hence the 80 spaces.
  EXPECT_EQ(notice->RowText(11), std::string(80, ' '));
  EXPECT_EQ(notice->Text(12, 19, 38), "Please press <ENTER> key to continue? ");
  EXPECT_EQ(Row(2), std::string(24, ' ') + "VELLICOR SOFTWARE");
  // A bar of 14 still stands for the 7 right answers, so the failed printing did not disturb the
  // tally.
  EXPECT_EQ(ReverseRun(11), 14);
}

}  // namespace
}  // namespace kv
