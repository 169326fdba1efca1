// The report records: the line written after a review, the label prompt,
// and the Old Report Records listing on the screen and the printer.
#include "review/reports/report_records.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "basics/cp437.h"
#include "basics/file_condition.h"
#include "review/engine/game_score_rules.h"
#include "review/reports/tally_builder.h"
#include "review/review_fixture.h"

namespace kv {
namespace {

using Lines = std::vector<std::string>;

// Passes everything to the disk, but the first `full_appends` appends find
// the disk full.
class FillingDisk : public FileLayer {
 public:
  // Holds the disk by reference, so the disk must outlive this object.
  FillingDisk(FileLayer& disk, int full_appends) : disk_(disk), full_(full_appends) {}
  void OpenRead(const std::string& name, int channel) override { disk_.OpenRead(name, channel); }
  void OpenWrite(const std::string& name, int channel) override { disk_.OpenWrite(name, channel); }
  // Passed straight on: an append through a channel does not use up a failure, only AppendRecord
  // does.
  void OpenAppend(const std::string& name, int channel) override { disk_.OpenAppend(name, channel); }
  std::string ReadFileLine(int channel) override { return disk_.ReadFileLine(channel); }
  bool AtEndOfFile(int channel) override { return disk_.AtEndOfFile(channel); }
  void WriteText(int channel, std::string_view text) override { disk_.WriteText(channel, text); }
  void Close(int channel) override { disk_.Close(channel); }
  void CloseAll() override { disk_.CloseAll(); }
  bool IsOpen(int channel) const override { return disk_.IsOpen(channel); }
  void DeleteFile(const std::string& name) override { disk_.DeleteFile(name); }
  bool FileExists(const std::string& name) override { return disk_.FileExists(name); }
  void ReplaceFile(const std::string& name, std::string_view contents) override {
    disk_.ReplaceFile(name, contents);
  }
  void AppendRecord(const std::string& name, std::string_view record,
                    std::string_view heading) override {
    // With full_ = 1 the first call throws and leaves 0, and the second finds 0 and goes through.
    // The throw comes before the disk is touched, so a refused append leaves no heading and no
    // partial record.
    if (full_-- > 0) throw FileError(FileCondition::DiskFull, name);
    disk_.AppendRecord(name, record, heading);
  }

 private:
  FileLayer& disk_;
  int full_;
};

// Splits at "\r\n" pairs only. A lone "\n" stays inside its line, so a record written with the
// wrong ending upsets the line counts and widths the tests check.
Lines SplitLines(const std::string& text) {
  Lines lines;
  std::size_t start = 0;
  while (start < text.size()) {
    // Without a further pair, end is npos and end - start is larger than the text. substr then
    // stops at the end of the text, so an unfinished last line is still returned whole.
    const auto end = text.find("\r\n", start);
    lines.push_back(text.substr(start, end - start));
    start = end == std::string::npos ? text.size() : end + 2;
  }
  return lines;
}

class ReportRecordsTest : public ::testing::Test, public testing::ReviewFixture {
 protected:
  // The defaults describe a review from 10:00:00 to 10:04:30, which the record shows as 4 minutes.
  // The label is already filled in, so a test that wants the label prompt has to clear it first.
  ReportRecordsTest() {
    console.SetView(1, 24);
    program.bank.review_name = "BASICS.QST";
    program.bank.items.resize(20);
    program.report_label = "Ann Lee";
    program.review_start_seconds = 10 * 3600;
    clock.Set({2026, 12, 20, 10, 4, 30});
  }

  // A reply, remembering the snapshot taken at its first key.
  std::size_t Reply(const std::string& text) {
    // Relies on one snapshot per key, with ENTER counting as a key. After Reply("Bob") returns 0,
    // the next reply starts at snapshot 4. Keys queued in a test without going through here would
    // shift the later numbers.
    const std::size_t at = queued_;
    keys.Line(text);
    queued_ += text.size() + 1;
    return at;
  }
  // at() throws if the program asked for fewer keys than the test expects, instead of reading past
  // the snapshots.
  const Screen& At(std::size_t snapshot) const { return keys.Snapshots().at(snapshot); }

  Lines FileLines() const { return SplitLines(folder.Read("OLDREPRT.REC")); }

  // A file with the heading and `count` records labelled by number.
  void WriteRecords(int count) {
    // The three heading lines come first because the listing takes its records from the fourth
    // line on.
    Lines lines = {"Ann Lee     Hill School", "", std::string(ReportColumnHeads())};
    for (int i = 1; i <= count; ++i) {
      std::string name = "F" + std::to_string(i);
      // Padding the name to 12 keeps the following columns in place: 8 characters of counts, 12 of
      // name and 62 of figures put the label at column 83. The final resize fills the line to 101,
      // the width of a written record.
      name.resize(12, ' ');
      std::string record = " 20  20 " + name + " CRM  20  90  60  18   2   0 2.1   0   0  20   5 10:04 12-20  ";
      record += "Learner " + std::to_string(i);
      record.resize(101, ' ');
      lines.push_back(record);
    }
    folder.WriteLines("OLDREPRT.REC", lines);
  }

  std::size_t queued_ = 0;
};

// One review and the columns its record must show. `start` is in seconds after midnight, and
// `level` matters for the tests, where 50, 70 and 90 give the tags PUP, STU and PRO.
struct RecordCase {
  const char* name;
  const char* mode_reply;
  ReviewMode mode;
  int level;
  double start;
  TimeOfDay now;
  const char* label;
  const char* review_name;
  // Expected texts at 1-based columns of the line.
  std::vector<std::pair<int, std::string>> columns;
  // The answers of the review: "R" right, "W" wrong, "P" a pass.
  std::string answers = "RRRRRRRWWP";
};

class RecordLineTest : public ReportRecordsTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(RecordLineTest, WritesTheFixedColumns) {
  const RecordCase& c = GetParam();
  program.settings.mode_reply = c.mode_reply;
  program.settings.review_mode = c.mode;
  program.settings.judgment_level = c.level;
  program.review_start_seconds = c.start;
  clock.Set(c.now);
  program.report_label = c.label;
  program.bank.review_name = c.review_name;
  ReviewTally& tally = program.tally;
  tally = testing::StartingTally(program.settings, 20);
  testing::ReplayAnswers(tally, program.settings, c.answers);
  testing::Peer::SetPresentedCount(tally, 10);
  testing::Peer::SetCredits(tally, 1, 2.5f, 5.5f);

  WriteReportRecord(program);

  const Lines lines = FileLines();
  ASSERT_EQ(lines.size(), 4u);
  const std::string& line = lines[3];
  EXPECT_EQ(line.size(), 101u);
  for (const auto& [column, text] : c.columns) {
    EXPECT_EQ(line.substr(column - 1, text.size()), text) << "column " << column << " of\n" << line;
  }
}

const TimeOfDay kAt1004{2026, 12, 20, 10, 4, 30};
const double kTen = 10 * 3600;

// The minutes are whole and cut, not rounded: 59 seconds give 0 and 119 give 1. Across midnight
// the difference is negative and a day is added: 600 - 85800 + 86400 = 1200 seconds, or 20
// minutes. A review name longer than 12 characters is cut, so that the mode tag stays at column
// 22.
INSTANTIATE_TEST_SUITE_P(
    Records, RecordLineTest,
    ::testing::Values(
        // CRAM: %SC = INT((7 - 2) / 20 x 50 + 50.5) = 63; Lvl (11 + 2.5) / 9 + .05,
        // 1.5499999523 in single precision.
        RecordCase{"DefaultCram", "", ReviewMode::Cram, 50, kTen, kAt1004, "Ann Lee", "BASICS.QST",
                   {{1, " 10  20 BASICS.QST   CRM  10  78  63   7   2   1 1.5   1   3   6   4 10:04 12-20  Ann Lee"}}},
        RecordCase{"CramD", "1", ReviewMode::Cram, 50, kTen, kAt1004, "A", "B", {{22, "CRM "}}},
        RecordCase{"PracticeD", "2", ReviewMode::Practice, 50, kTen, kAt1004, "A", "B", {{22, "PRC "}}},
        // A test takes its score from the trail: 13 right answers at 50% leave
        // it at 63, where the count of a review would give INT(13 / 20 x 50 + 50.5) = 83.
        RecordCase{"Pupil", "3", ReviewMode::Test, 50, kTen, kAt1004, "A", "B", {{22, "PUP"}, {34, " 63"}},
                   std::string(13, 'R')},
        RecordCase{"Student", "3", ReviewMode::Test, 70, kTen, kAt1004, "A", "B", {{22, "STU"}}},
        RecordCase{"Professional", "3", ReviewMode::Test, 90, kTen, kAt1004, "A", "B", {{22, "PRO"}}},
        RecordCase{"AcrossMidnight", "1", ReviewMode::Cram, 50, 23 * 3600 + 50 * 60,
                   TimeOfDay{2026, 12, 21, 0, 10, 0}, "A", "B", {{66, " 20 00:10 12-21"}}},
        RecordCase{"FiftyNineSeconds", "1", ReviewMode::Cram, 50, kTen, TimeOfDay{2026, 12, 20, 10, 0, 59},
                   "A", "B", {{66, "  0 "}}},
        RecordCase{"HundredNineteenSeconds", "1", ReviewMode::Cram, 50, kTen,
                   TimeOfDay{2026, 12, 20, 10, 1, 59}, "A", "B", {{66, "  1 "}}},
        RecordCase{"LongTextsAreCut", "1", ReviewMode::Cram, 50, kTen, kAt1004,
                   "Twenty-one characters", "VERYLONGNAME.QST", {{9, "VERYLONGNAME CRM"}, {81, "  Twenty-one charact"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// `column` and `tenths` state the same figure twice, as text and as ten times its value, so "1.5"
// goes with 15. The two have to be changed together.
struct LevelCase {
  const char* name;
  int tourist;
  float pupil, student;
  const char* column;  // Lvl
  int tenths;          // what the game score reads from the column
};

class LevelColumnTest : public ::testing::TestWithParam<LevelCase> {};

// The level figure is held in single precision and written to the nearest
// tenth from that value; the game score of the record reads the column.
TEST_P(LevelColumnTest, ShowsTheSinglePrecisionFigureToTheNearestTenth) {
  const LevelCase& c = GetParam();
  ReviewTally tally;
  CreditThinking(tally, Credit{c.tourist, c.pupil, c.student});
  ReportRecordFields fields;
  fields.completed = 40;
  fields.item_count = 60;
  fields.review_name = "BASICS.QST";
  fields.mode_tag = "PUP";
  fields.total_answers = 40;
  fields.percent_right = 80;
  fields.score_percent = 75;
  fields.right = 32;
  fields.wrong = 8;
  fields.level_figure = RecordLevelFigure(tally, 0);
  fields.tourist = c.tourist;
  fields.pupil_sum = c.pupil;
  fields.student_sum = c.student;
  fields.time_text = "10:04:00";
  fields.date_text = "12-20-2026";
  fields.label = "Ann Lee";
  const std::string line = ReportRecordLine(fields);
  EXPECT_EQ(line.substr(49, 3), c.column);
  // PUP, 60 items: S = 75 - 50 = 25, A = 25 x 80, B = 10 x the tenths.
  EXPECT_EQ(ScoreRecord(line), std::int64_t{25} * 80 * 10 * c.tenths);
}

// Most of these figures fall on half a tenth once .05 is added, so the stored value decides the
// digit. In single precision 1.05 lies just below the half and shows 1.0. In double precision it
// lies just above and would show 1.1, so moving the sum to double breaks these cases.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelColumnTest,
    ::testing::Values(
        // 2 + .05 in single precision is 2.0499999523.
        LevelCase{"AllStudent", 0, 0, 40, "2.0", 20},
        // 1 + .05 is 1.0499999523.
        LevelCase{"AllPupil", 0, 40, 0, "1.0", 10},
        // 0 + .05 is 0.0500000007: a Tourist-only test still shows 0.1.
        LevelCase{"AllTourist", 40, 0, 0, "0.1", 1},
        // (2 x 20 + 20) / 40 = 1.5, and 1.55 is 1.5499999523.
        LevelCase{"HalfStudentHalfPupil", 0, 20, 20, "1.5", 15},
        // (20 + 0) / 40 = .5, and .55 is 0.5500000119.
        LevelCase{"HalfPupilHalfTourist", 20, 20, 0, "0.6", 6},
        // (2 x 5.5 + 2.5) / 9 = 1.5 with halves credited.
        LevelCase{"Mixed", 1, 2.5f, 5.5f, "1.5", 15},
        // (2 x 3 + 1) / 8 = .875 + .05 = .925 (0.9250000119).
        LevelCase{"MixedUnevenly", 4, 1, 3, "0.9", 9}),
    [](const auto& info) { return std::string(info.param.name); });

// Five lines are three of heading and two records, so the second write did not repeat the heading.
// The records are equal because neither the clock nor the tally changes between the two calls.
TEST_F(ReportRecordsTest, FirstRecordCreatesTheHeadingAndLaterOnesAddOneLine) {
  program.settings.mode_reply = "1";
  WriteReportRecord(program);
  WriteReportRecord(program);
  const Lines lines = FileLines();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "Ann Lee     Hill School");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2],
            "COM TOT Review Name  MOD TOT %RT %SC Rit Wrg Pas Lvl Tor Pup Stu Min Time  Date     "
            "Report ID Label");
  // The heading line is two characters shorter than a record, so its length cannot stand in for
  // the record width.
  EXPECT_EQ(lines[2].size(), 99u);
  EXPECT_EQ(lines[3], lines[4]);
  EXPECT_EQ(lines[3].size(), 101u);
}

// The records are code page 437: the name and site of the heading are
// stored in that form whether they came typed as UTF-8 or as its bytes.
TEST_F(ReportRecordsTest, TheHeadingHoldsTheNameAndSiteInCodePage437) {
  const std::pair<const char*, const char*> identities[] = {{"Jos\xc3\xa9", "M\xc3\xbcller Schule"},
                                                            {"Jos\x82", "M\x81ller Schule"}};
  for (const auto& [name, site] : identities) {
    std::filesystem::remove(folder.File("OLDREPRT.REC"));
    program.block.launcher_line1 = name;
    program.block.launcher_line2 = site;
    program.settings.mode_reply = "1";
    WriteReportRecord(program);
    const Lines lines = FileLines();
    ASSERT_EQ(lines.size(), 4u) << name;
    EXPECT_EQ(lines[0], "Jos\x82     M\x81ller Schule") << name;
    EXPECT_EQ(lines[1], "") << name;
    EXPECT_EQ(lines[2], ReportColumnHeads()) << name;
    EXPECT_EQ(lines[3].size(), 101u) << name;
  }
}

// A question file named with letters beyond ASCII keeps the record's
// columns: its name is stored in code page 437 like the rest.
TEST_F(ReportRecordsTest, TheReviewNameIsStoredInCodePage437) {
  program.bank.review_name = "\xc3\x9c" "BUNG.QST";  // ÜBUNG.QST
  program.settings.mode_reply = "1";
  WriteReportRecord(program);
  const Lines lines = FileLines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "Ann Lee     Hill School");
  const std::string& record = lines[3];
  EXPECT_EQ(record.size(), 101u);
  EXPECT_EQ(record.substr(8, 12), "\x9a" "BUNG.QST   ");
}

// An empty mode reply and an explicit "1" both give a CRM record, but only the empty one is
// skipped when nothing was answered right or wrong.
TEST_F(ReportRecordsTest, EmptyDefaultCramWritesNothingButAnExplicitOneWritesZeros) {
  program.settings.mode_reply = "";
  testing::ReplayAnswers(program.tally, program.settings, "PPP");  // passes alone do not count
  WriteReportRecord(program);
  EXPECT_FALSE(files->FileExists("OLDREPRT.REC"));

  program.settings.mode_reply = "1";
  // A new tally removes the three passes replayed above, as the record is expected to show none.
  // Its score is not zero: INT(0 / 20 x 50 + 50.5) = 50.
  program.tally = testing::StartingTally(program.settings, 20);
  WriteReportRecord(program);
  const Lines lines = FileLines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[3].substr(0, 48), "  0  20 BASICS.QST   CRM   0   0  50   0   0   0");
}

TEST_F(ReportRecordsTest, StoresTheScoreAndReusesTheLastLevelWhenNothingWasCredited) {
  program.settings.mode_reply = "1";
  program.tally = testing::StartingTally(program.settings, 4);
  testing::ReplayAnswers(program.tally, program.settings, "RRRR");
  testing::Peer::SetCredits(program.tally, 0, 0, 4);
  WriteReportRecord(program);
  EXPECT_EQ(program.tally.ScorePercent(), 100);

  // The next review credits no level: its record repeats the figure 2.0 + .05.
  program.tally = ReviewTally{};
  testing::Peer::SetWrongCount(program.tally, 1);
  testing::Peer::SetScorePercent(program.tally, 57);
  WriteReportRecord(program);
  const Lines lines = FileLines();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[3].substr(49, 3), lines[4].substr(49, 3));
  EXPECT_EQ(lines[4].substr(33, 3), " 57");  // no draws: the score is left as it was
}

// Three rounds are played: "Bob" is turned down with n, an empty label is refused even with y, and
// "Carol" is taken with a bare ENTER, since Y is the default.
TEST_F(ReportRecordsTest, LabelIsAskedUntilConfirmedAndNotEmpty) {
  program.report_label.clear();
  program.settings.mode_reply = "1";
  const std::size_t first = Reply("Bob");
  const std::size_t confirm = Reply("n");
  Reply("");
  Reply("y");  // an empty label is not taken, whatever the reply
  Reply("Carol");
  Reply("");
  WriteReportRecord(program);

  EXPECT_EQ(At(first).Text(7, 30, 12), "Report Label");
  EXPECT_EQ(At(first).Text(9, 10, 51), "Please enter your name, school, class, or test I.D.");
  EXPECT_EQ(At(first).Text(11, 10, 2), "? ");
  EXPECT_EQ(At(confirm).Text(15, 20, 3), "Bob");
  EXPECT_EQ(At(confirm).Text(21, 10, 30), "Is the above correct ([Y]/N)? ");
  EXPECT_EQ(program.report_label, "Carol");
  EXPECT_EQ(keys.KeysLeft(), 0u);
  EXPECT_EQ(FileLines().at(3).substr(82, 5), "Carol");
}

// The record keeps its label in code page 437 in fixed columns: a label
// that code page 437 cannot hold is refused where it is typed and asked
// again; an accented one is stored as its code page 437 bytes.
TEST_F(ReportRecordsTest, ALabelWithoutACodePage437FormIsAskedAgain) {
  program.report_label.clear();
  program.settings.mode_reply = "1";
  const std::size_t greek = Reply("Σοφία");
  const std::size_t again = Reply("Zoë Müller");
  const std::size_t confirm = Reply("");
  WriteReportRecord(program);

  EXPECT_EQ(At(greek).Text(9, 10, 51), "Please enter your name, school, class, or test I.D.");
  EXPECT_EQ(At(again).Text(13, 10, 60), "The records cannot hold these letters: please type it again.");
  EXPECT_EQ(At(confirm).Text(15, 20, 10), "Zoë Müller");
  EXPECT_EQ(testing::TrimmedRow(At(confirm), 13), "");  // the refusal gone once a label is taken
  EXPECT_EQ(keys.Beeps(), 1);
  EXPECT_EQ(program.report_label, "Zoë Müller");
  EXPECT_EQ(keys.KeysLeft(), 0u);
  const Lines lines = FileLines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "Ann Lee     Hill School");
  const std::string& record = lines[3];
  EXPECT_EQ(record.size(), 101u);  // the columns as ever
  EXPECT_EQ(record.substr(82, 10), "Zo\x89 M\x81ller");
}

// Asked again, the label screen is the screen of its first asking: no
// label and no question from before stand on it.
TEST_F(ReportRecordsTest, TheLabelAskedAgainShowsNothingOfTheAnswerBefore) {
  program.report_label.clear();
  program.settings.mode_reply = "1";
  for (const char* refused : {"", "Bob"}) {
    SCOPED_TRACE(refused);
    program.report_label.clear();
    Reply(refused);
    Reply(refused[0] == '\0' ? "y" : "n");
    const std::size_t again = Reply("Carol");
    Reply("");
    AskReportLabel(program);
    const Screen& asked = At(again);
    EXPECT_EQ(testing::TrimmedRow(asked, 7), std::string(29, ' ') + "Report Label");
    for (int row = 12; row <= 24; ++row) EXPECT_EQ(testing::TrimmedRow(asked, row), "") << "row " << row;
    EXPECT_EQ(program.report_label, "Carol");
  }
}

// The two views clear at different times. The graph leaves the text above the prompt alone until
// the answer is in, while the game scores remove it before asking.
TEST_F(ReportRecordsTest, GraphAndGameScoreViewsClearTheirRows) {
  program.report_label.clear();
  console.MoveCursor(2, 1);
  console.PutText("above the label band");
  Reply("Dee");
  const std::size_t confirm = Reply("");
  AskReportLabel(program, LabelView::Graph);
  EXPECT_EQ(At(confirm).Text(2, 1, 5), "above");
  EXPECT_EQ(Row(2), "");  // the graph clears the whole page after the answer
  EXPECT_EQ(Row(15), "");

  // The first call stored "Dee", and with a label present there would be no second prompt.
  program.report_label.clear();
  console.MoveCursor(2, 1);
  console.PutText("above the label band");
  const std::size_t asked = Reply("Eve");
  Reply("");
  AskReportLabel(program, LabelView::GameScores);
  EXPECT_EQ(At(asked).Text(2, 1, 5), "     ");  // cleared before the prompt
  EXPECT_EQ(Row(15).substr(19), "Eve");       // rows 21 to 23 only after it
  EXPECT_EQ(Row(21), "");
}

TEST_F(ReportRecordsTest, FullDiskIsReportedAndTheRecordRetried) {
  // Wraps the fixture's own disk, so the retried record lands in the folder that FileLines reads.
  FillingDisk full_once(*files, 1);
  ReviewProgram on_full(console, full_once, clock, random, hand_over, testing::TestBlock());
  on_full.bank = program.bank;
  on_full.report_label = "Ann Lee";
  // The tally is empty, and only an explicit mode reply gets such a review recorded at all.
  on_full.settings.mode_reply = "1";
  const std::size_t notice = Reply("");
  WriteReportRecord(on_full);

  EXPECT_EQ(At(notice).Text(10, 19, 38), "Disk is full, please insert a new disk");
  EXPECT_EQ(At(notice).Text(12, 19, 31), "Press <ENTER> key to continue? ");
  EXPECT_EQ(keys.Beeps(), 2);
  // One heading and one record: the refused attempt left nothing behind and the retry did not
  // double the line. The single ENTER queued above also shows that the second attempt raised no
  // notice.
  EXPECT_EQ(FileLines().size(), 4u);
}

// Ten records fill the first page exactly, on rows 4 to 13. The page prompt then also serves as
// the end of the listing, and no second prompt may follow.
TEST_F(ReportRecordsTest, TenRecordsEndAfterTheFirstPagePrompt) {
  WriteRecords(10);
  console.SetCursorVisible(CursorMode::Block);  // as the End Menu leaves it
  Reply("");  // destination: the screen
  const std::size_t page = Reply("");
  ListOldReports(program);

  const Screen& question = At(0);
  EXPECT_EQ(question.Text(5, 10, 33), "Print to (S)creen or (P)rinter? S");
  // The question is 33 characters long from column 10, so its last one, the offered S, is at
  // column 42. The cursor rests on it.
  EXPECT_EQ(question.CursorColumn(), 42);
  EXPECT_EQ(question.GetCursorShape(), CursorShape::Underline);
  const Screen& shown = At(page);
  EXPECT_EQ(shown.GetCursorShape(), CursorShape::Block);
  EXPECT_EQ(shown.Text(1, 1, 23), "Ann Lee     Hill School");
  EXPECT_EQ(shown.Text(2, 1, 80), std::string(ReportColumnHeads()).substr(0, 80));
  EXPECT_EQ(shown.Text(3, 1, 80), std::string(80, '-'));
  EXPECT_EQ(shown.Text(4, 1, 30), " 20  20 F1           CRM  20  ");
  EXPECT_EQ(shown.Text(13, 9, 3), "F10");
  EXPECT_EQ(shown.Text(15, 3, 45), "Press the <ENTER> key for more or enter BYE? ");
  EXPECT_EQ(shown.Text(23, 1, 80), std::string(80, '-'));
  EXPECT_EQ(shown.Text(24, 1, 79), std::string(ReportColumnHeads()).substr(0, 79));
  EXPECT_EQ(keys.KeysLeft(), 0u);  // no further prompt
}

// The first page holds 10 records and the later ones 9, so the prompts come after records 10 and
// 19. Lower-case "bye" at the second leaves records 20 to 25 unlisted.
TEST_F(ReportRecordsTest, LongListingScrollsInPagesOfNineAndStopsAtBye) {
  WriteRecords(25);
  Reply("");
  Reply("");                               // after record 10
  const std::size_t second = Reply("bye");  // after record 19
  ListOldReports(program);

  const Screen& shown = At(second);
  EXPECT_EQ(shown.Text(21, 1, 45), "Press the <ENTER> key for more or enter BYE? ");
  // The last record of the page before stays visible on row 9, above the dashes, and the nine new
  // ones follow on rows 11 to 19.
  EXPECT_EQ(shown.Text(9, 9, 3), "F10");
  EXPECT_EQ(shown.Text(10, 1, 80), std::string(80, '-'));
  EXPECT_EQ(shown.Text(11, 9, 3), "F11");
  EXPECT_EQ(shown.Text(19, 9, 3), "F19");
  EXPECT_EQ(shown.Text(20, 1, 80), std::string(80, ' '));
  EXPECT_EQ(keys.KeysLeft(), 0u);
  // Leaving early must still close the records file on channel 1.
  EXPECT_FALSE(files->IsOpen(1));
}

TEST_F(ReportRecordsTest, BbsIdShowsThePageLabels) {
  program.block.mode_word = "BBS";
  WriteRecords(3);
  const std::size_t destination = Reply("P");  // the printer is not offered
  const std::size_t end = Reply("id");
  const std::size_t labels = Reply("");
  ListOldReports(program);

  EXPECT_EQ(At(destination).Text(5, 10, 30), "Print to (S)creen or (P)rinter");
  EXPECT_EQ(At(destination).Text(6, 10, 38), "(BBS program only prints to screen)? S");
  EXPECT_EQ(At(end).Text(21, 1, 51), "Press the <ENTER> key for more or (on BBS enter ID)");
  // The label begins at column 83, beyond an 80-column screen. The reply "id" therefore copies the
  // end of each record, from its column 81 on, over columns 53 to 74, and the left part of the row
  // stays.
  EXPECT_EQ(At(labels).Text(4, 53, 22), "  Learner 1" + std::string(11, ' '));
  EXPECT_EQ(At(labels).Text(6, 53, 12), "  Learner 3 ");
  EXPECT_EQ(At(labels).Text(4, 1, 20), " 20  20 F1          ");
  // The prompt is now the shorter one without the ID offer. The 31 blanks check that the rest of
  // the longer prompt was wiped.
  EXPECT_EQ(At(labels).Text(21, 1, 61), "Press the <ENTER> key for more" + std::string(31, ' '));
  EXPECT_EQ(keys.KeysLeft(), 0u);
  EXPECT_FALSE(folder.Read("LPT1.PRN").size() > 0);
}

TEST_F(ReportRecordsTest, IdOutsideBbsIsLikeEnter) {
  WriteRecords(3);
  Reply("");
  const std::size_t end = Reply("ID");
  ListOldReports(program);
  EXPECT_EQ(At(end).Text(21, 1, 31), "Press the <ENTER> key for more ");
  EXPECT_EQ(Row(4).substr(52, 5), "   0 ");  // no labels written over the record
  EXPECT_EQ(keys.KeysLeft(), 0u);
}

// The reply 4OLD opens the printer to a BBS session, which otherwise gets the screen whatever is
// typed, as the test of the page labels shows.
TEST_F(ReportRecordsTest, FourOldInBbsPrintsWithTheControlBytes) {
  program.block.mode_word = "BBS";
  program.end_menu_reply = "4OLD";
  program.printer.target = (folder.Path() / "printer.out").string();
  WriteRecords(2);
  Reply("p");
  ListOldReports(program);

  const std::string record = FileLines()[3];
  // The whole output is compared byte for byte, control bytes included. In these literals a hex
  // escape runs on as long as hex digits follow, so text beginning with 0 to 9 or a to f must not
  // be put directly behind one.
  const std::string expected =
      "\x0f\x1bQ\x88\r\n\r\n\r\n" + std::string(50, ' ') + "OLDREPRT.REC\r\n" + "\r\n" +
      std::string(ReportColumnHeads()) + "\r\n" + std::string(101, '-') + "\r\n" + record + "\r\n" +
      FileLines()[4] + "\r\n" + std::string(101, '-') + "\r\n" + std::string(ReportColumnHeads()) +
      "\r\n" + std::string(21, ' ') + "(Ann Lee  Hill School)\r\n\r\n\r\n\r\n" + "\x12\x1bQ\x50\r\n";
  EXPECT_EQ(folder.Read("printer.out"), expected);
  EXPECT_EQ(keys.KeysLeft(), 0u);
}

TEST_F(ReportRecordsTest, MissingFileIsReportedAlsoForThePrinter) {
  program.printer.target = (folder.Path() / "printer.out").string();
  // Each round takes two replies, the destination and the ENTER after the notice. The printer
  // choice gets the same notice, and its output file must not be created.
  for (const char* destination : {"", "P"}) {
    Reply(destination);
    const std::size_t notice = Reply("");
    ListOldReports(program);
    EXPECT_EQ(At(notice).Text(10, 19, 36), "There are no records in OLDREPRT.REC");
    EXPECT_EQ(At(notice).Text(12, 19, 38), "Please press <ENTER> key to continue? ");
  }
  EXPECT_FALSE(files->FileExists("printer.out"));
  EXPECT_EQ(keys.KeysLeft(), 0u);
}

// The target lies in a folder that does not exist, so opening it fails. After the notice the
// destination is asked again, and S then lists on the screen with one end prompt.
TEST_F(ReportRecordsTest, PrinterThatCannotBeWrittenAsksAgain) {
  program.printer.target = (folder.Path() / "no-such-folder" / "printer.out").string();
  WriteRecords(1);
  Reply("P");
  const std::size_t notice = Reply("");
  Reply("S");
  Reply("");
  ListOldReports(program);
  EXPECT_EQ(At(notice).Text(10, 24, 28), "Prepare printer for printing");
  EXPECT_EQ(At(notice).Text(12, 19, 36), "Please press <ENTER> key to continue");
  EXPECT_EQ(keys.Beeps(), 2);
  EXPECT_EQ(keys.KeysLeft(), 0u);
  EXPECT_FALSE(files->IsOpen(1));
}

// The records the game scores set aside in OLDREPRT.OLD follow the current
// ones after a row that says so, in the same pages; without such records
// the listing is as it was.
TEST_F(ReportRecordsTest, SetAsideRecordsFollowTheCurrentOnesInTheSamePages) {
  WriteRecords(8);
  const Lines current = FileLines();
  WriteRecords(3);
  Lines old = FileLines();
  for (std::size_t i = 3; i < old.size(); ++i) old[i].replace(8, 2, "S" + std::to_string(i - 2));
  folder.WriteLines("OLDREPRT.OLD", old);
  folder.WriteLines("OLDREPRT.REC", current);

  Reply("");
  const std::size_t page = Reply("");
  const std::size_t end = Reply("");
  ListOldReports(program);
  const Screen& first = At(page);
  EXPECT_EQ(first.Text(11, 9, 3), "F8 ");
  EXPECT_EQ(testing::TrimmedRow(first, 12), "Records set aside by GAME SCORES in OLDREPRT.OLD");
  EXPECT_EQ(first.Text(13, 1, 80), old[3].substr(0, 80));
  EXPECT_EQ(first.Text(14, 1, 80), std::string(80, ' '));
  EXPECT_EQ(first.Text(15, 3, 45), "Press the <ENTER> key for more or enter BYE? ");
  const Screen& last = At(end);
  EXPECT_EQ(last.Text(14, 1, 80), std::string(80, '-'));
  EXPECT_EQ(last.Text(15, 9, 3), "S2 ");
  EXPECT_EQ(last.Text(16, 9, 3), "S3 ");
  EXPECT_EQ(last.Text(21, 1, 31), "Press the <ENTER> key for more ");
  EXPECT_EQ(keys.KeysLeft(), 0u);
  EXPECT_FALSE(files->IsOpen(1));
  EXPECT_FALSE(files->IsOpen(2));

  // The printer gets them after the current records, before the footer.
  program.printer.target = (folder.Path() / "printer.out").string();
  Reply("P");
  ListOldReports(program);
  const std::string printed = folder.Read("printer.out");
  std::string expected = current[9] + "\r\n" + current[10] + "\r\n" +
                         "Records set aside by GAME SCORES in OLDREPRT.OLD\r\n";
  for (std::size_t i = 3; i < old.size(); ++i) expected += old[i] + "\r\n";
  expected += std::string(101, '-') + "\r\n";
  EXPECT_NE(printed.find(expected), std::string::npos) << printed;

  // A file beside it with its heading alone adds nothing.
  folder.WriteLines("OLDREPRT.OLD", {old[0], old[1], old[2]});
  Reply("");
  const std::size_t plain = Reply("");
  ListOldReports(program);
  EXPECT_EQ(testing::TrimmedRow(At(plain), 12), "");
  EXPECT_EQ(At(plain).Text(21, 1, 31), "Press the <ENTER> key for more ");
  EXPECT_EQ(keys.KeysLeft(), 0u);
}

TEST_F(ReportRecordsTest, ShortLongAndBinaryLinesAreListedAsTheyAre) {
  const std::string binary("\x01\x07\x1c\x1f\xff\x00zz", 8);
  folder.WriteLines("OLDREPRT.REC", {"title", "", "heads", "short", std::string(3000, 'L'), binary});
  Reply("");
  const std::size_t end = Reply("");
  ListOldReports(program);
  EXPECT_EQ(At(end).Text(4, 1, 6), "short ");
  EXPECT_EQ(At(end).Text(5, 1, 80), std::string(80, 'L'));
  EXPECT_EQ(At(end).Text(6, 1, 8), Cp437TextToUtf8(binary));  // every byte as its glyph
  EXPECT_EQ(keys.Beeps(), 0);  // a bell byte is shown, not sounded
  EXPECT_EQ(keys.KeysLeft(), 0u);

  // A file of fewer than three lines lists no records.
  folder.WriteLines("OLDREPRT.REC", {"title"});
  Reply("");
  Reply("");
  ListOldReports(program);
  EXPECT_EQ(keys.KeysLeft(), 0u);
}

}  // namespace
}  // namespace kv
