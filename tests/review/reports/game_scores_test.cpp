// Game scores: the quality rules and scores of test records, the ranking,
// the file written back, and the screens of game mode.
#include "review/reports/game_scores.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "basics/text_trim.h"
#include "review/reports/report_records.h"
#include "review/review_fixture.h"

namespace kv {
namespace {

using Lines = std::vector<std::string>;

// A record line as WriteReportRecord writes it.
std::string Record(int completed, int items, const std::string& tag, int percent_right,
                   int score_percent, float level, const std::string& label = "Ann Lee",
                   const std::string& name = "BASICS.QST") {
  ReportRecordFields fields;
  fields.completed = completed;
  fields.item_count = items;
  fields.review_name = name;
  fields.mode_tag = tag;
  fields.total_answers = completed;
  fields.percent_right = percent_right;
  fields.score_percent = score_percent;
  fields.right = completed;
  fields.level_figure = level;
  fields.time_text = "10:04:00";
  fields.date_text = "12-20-2026";
  fields.label = label;
  return ReportRecordLine(fields);
}

struct ScoreCase {
  const char* name;
  std::string line;
  std::optional<std::int64_t> score;
};

class ScoreRecordTest : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(ScoreRecordTest, JudgesAndScores) {
  EXPECT_EQ(ScoreRecord(GetParam().line), GetParam().score) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ScoreRecordTest,
    ::testing::Values(
        // S = 75 - 50 = 25, A = 25 x 80 = 2000, B = 10 x 15 = 150.
        ScoreCase{"PupilOfSixtyItems", Record(40, 60, "PUP", 80, 75, 1.5f), 300000},
        // m = 50 / 20 = 2.5, taken to the even 2: S = (75 - 50) x 2 = 50.
        ScoreCase{"PupilOfTwentyItems", Record(10, 20, "PUP", 80, 75, 1.5f), 600000},
        // m = 50 / 4 = 12.5 goes to 12; S = (60 - 70) x 12 + 20 = -100.
        ScoreCase{"StudentOfFourItemsLosing", Record(3, 4, "STU", 60, 60, 1.0f), -100 * 60 * 20 * 10},
        ScoreCase{"StudentCoveringSixtyNine", Record(69, 100, "STU", 80, 75, 1.5f), std::nullopt},
        ScoreCase{"StudentCoveringSeventy", Record(70, 100, "STU", 80, 75, 1.5f), 25 * 80 * 20 * 15},
        ScoreCase{"ProfessionalCoveringNinety", Record(45, 50, "PRO", 100, 100, 2.0f), 50 * 100 * 40 * 20},
        ScoreCase{"LevelZero", Record(40, 60, "PUP", 80, 75, 0.0f), std::nullopt},
        ScoreCase{"LevelOneTenth", Record(40, 60, "PUP", 80, 75, 0.1f), 25 * 80 * 10 * 1},
        // A Tourist-only test is written as 0.0 + .05, which shows as 0.1.
        ScoreCase{"TouristOnly", Record(40, 60, "PUP", 80, 75, 0.05f), 25 * 80 * 10 * 1},
        ScoreCase{"PercentRightFifty", Record(40, 60, "PUP", 50, 75, 1.5f), std::nullopt},
        ScoreCase{"ScoreFifty", Record(40, 60, "PUP", 80, 50, 1.5f), std::nullopt},
        ScoreCase{"Cram", Record(40, 60, "CRM", 80, 75, 1.5f), std::nullopt},
        ScoreCase{"Practice", Record(40, 60, "PRC", 80, 75, 1.5f), std::nullopt},
        ScoreCase{"NoItems", Record(0, 0, "PUP", 80, 75, 1.5f), std::nullopt},
        ScoreCase{"Short", Record(40, 60, "PUP", 80, 75, 1.5f).substr(0, 40), std::nullopt},
        ScoreCase{"LettersInNumbers", "ABC DEF BASICS.QST   PUP  40 ZZZ  75  40   0   0 1.5", std::nullopt},
        ScoreCase{"Binary", std::string("\x00\xff\x1b", 3) + std::string(120, '\x01'), std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The answers a test needs, as the test sampling names them, are the
// fewest completed items with which its record qualifies.
TEST(GameScoreRulesTest, AnswersNeededAreWhereTheCoverageRuleIsMet) {
  for (const auto& [tag, level] : {std::pair{"PUP", 50}, {"STU", 70}, {"PRO", 90}}) {
    for (int items = 1; items <= 200; ++items) {
      const int needed = GameScoreAnswersNeeded(level, items);
      SCOPED_TRACE(std::string(tag) + " of " + std::to_string(items) + " needing " + std::to_string(needed));
      EXPECT_TRUE(ScoreRecord(Record(needed, items, tag, 80, 95, 1.5f)).has_value());
      EXPECT_FALSE(ScoreRecord(Record(needed - 1, items, tag, 80, 95, 1.5f)).has_value());
    }
  }
  EXPECT_EQ(GameScoreAnswersNeeded(70, 200), 140);
  EXPECT_EQ(GameScoreAnswersNeeded(70, 71), 50);
  EXPECT_EQ(GameScoreAnswersNeeded(70, 72), 51);
}

TEST(GameScoreRulesTest, ScoredLineCarriesItsScoreFromColumn103) {
  const std::string line = Record(40, 60, "PUP", 80, 75, 1.5f);
  const std::string scored = ScoredLine(line, 300000);
  EXPECT_EQ(scored, line + " " + " 300000");
  EXPECT_FALSE(IsScoredLine(line));
  EXPECT_TRUE(IsScoredLine(scored));
  EXPECT_EQ(StoredScore(scored), 300000);
  EXPECT_EQ(StoredScore(line + "  x3000"), std::nullopt);
  // Products beyond 32 bits are kept whole.
  EXPECT_EQ(StoredScore(ScoredLine(line, 12345678901LL)), 12345678901LL);
  EXPECT_EQ(ScoreText(-120000), "-120000");
}

std::string FileText(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

const Lines kHeading = {"Ann Lee     Hill School", "", std::string(ReportColumnHeads())};

Lines WithHeading(const Lines& records) {
  Lines lines = kHeading;
  lines.insert(lines.end(), records.begin(), records.end());
  return lines;
}

TEST(GameScoreRulesTest, RanksHighestFirstAndKeepsTiesInFileOrder) {
  const Lines records = {
      Record(40, 60, "PUP", 80, 60, 1.5f, "tie one"), Record(40, 60, "PUP", 80, 75, 1.5f, "best"),
      Record(40, 60, "CRM", 80, 75, 1.5f, "cram"), Record(40, 60, "PUP", 80, 60, 1.5f, "tie two"),
      Record(40, 60, "PUP", 80, 55, 1.5f, "low")};
  GameScoreTable table = LoadGameScores(FileText(WithHeading(records)));
  EXPECT_EQ(table.rejected, 1);
  RankGameScores(table);
  Lines order;
  for (const GameRecord& record : table.records) order.push_back(Columns(table.Line(record), 83, 89));
  EXPECT_EQ(order, (Lines{"best   ", "tie one", "tie two", "low    "}));
}

TEST(GameScoreRulesTest, WriteBackKeepsQualifyingLowestFirstAndEverythingAppended) {
  const std::string a = Record(40, 60, "PUP", 80, 75, 1.5f, "a");
  const std::string b = Record(40, 60, "PUP", 80, 60, 1.5f, "b");
  const std::string cram = Record(40, 60, "CRM", 80, 75, 1.5f, "c");
  const std::string loaded = FileText(WithHeading({a, cram, b}));
  GameScoreTable table = LoadGameScores(loaded);
  RankGameScores(table);

  // Another learner appends two records after the load, one of them a CRAM.
  const std::string late = Record(40, 60, "PUP", 80, 90, 1.5f, "late");
  const std::string current = loaded + late + "\r\n" + cram + "\r\n";
  const std::string written = GameScoresWriteBack(table, current);
  EXPECT_EQ(written, FileText(WithHeading({ScoredLine(b, 10 * 80 * 150), ScoredLine(a, 300000),
                                           late, cram})));

  // The next visit scores only the late record; the others keep their scores.
  GameScoreTable next = LoadGameScores(written);
  ASSERT_EQ(next.records.size(), 3u);
  EXPECT_FALSE(next.records[0].scored_now);
  EXPECT_FALSE(next.records[1].scored_now);
  EXPECT_TRUE(next.records[2].scored_now);
  EXPECT_EQ(next.rejected, 1);
}

TEST(GameScoreRulesTest, SecondVisitTakesStoredScoresAsTheyAre) {
  // A stored score is not worked out again, even when it differs.
  const std::string line = ScoredLine(Record(40, 60, "PUP", 80, 75, 1.5f), 7);
  GameScoreTable table = LoadGameScores(FileText(WithHeading({line})));
  ASSERT_EQ(table.records.size(), 1u);
  EXPECT_EQ(table.records[0].score, 7);
  EXPECT_EQ(table.Kept(table.records[0]), line);
}

TEST(GameScoreRulesTest, LineAlreadyScoredGoesIntoTheTableUnchanged) {
  // Lines scored before whose columns would not qualify today: a score of
  // 50% and a level of 0.0. They are kept, not judged again.
  const std::string low_score = ScoredLine(Record(40, 60, "PUP", 80, 50, 1.5f, "low score"), 4321);
  const std::string low_level = ScoredLine(Record(40, 60, "STU", 80, 75, 0.0f, "low level"), 1234);
  const std::string fresh = Record(40, 60, "PUP", 80, 60, 1.5f, "fresh");
  const std::string loaded = FileText(WithHeading({low_level, low_score, fresh}));
  GameScoreTable table = LoadGameScores(loaded);
  EXPECT_EQ(table.rejected, 0);
  ASSERT_EQ(table.records.size(), 3u);
  EXPECT_EQ(table.records[0].score, 1234);
  EXPECT_EQ(table.Kept(table.records[0]), low_level);
  EXPECT_EQ(table.records[1].score, 4321);
  EXPECT_EQ(table.Kept(table.records[1]), low_score);
  RankGameScores(table);
  EXPECT_EQ(GameScoresWriteBack(table, loaded),
            FileText(WithHeading({low_level, low_score, ScoredLine(fresh, 10 * 80 * 150)})));
}

// The labels of the kept records in rank order.
Lines RankedLabels(GameScoreTable& table) {
  RankGameScores(table);
  Lines labels;
  for (const GameRecord& record : table.records) {
    labels.emplace_back(WithoutTrailingBlanks(Columns(table.Line(record), 83, 101)));
  }
  return labels;
}

TEST(GameScoreRulesTest, EqualScoresRankAlikeOnEveryVisit) {
  const Lines records = {
      Record(40, 60, "PUP", 80, 60, 1.5f, "tie one"), Record(40, 60, "PUP", 80, 75, 1.5f, "best"),
      Record(40, 60, "PUP", 80, 60, 1.5f, "tie two"), Record(40, 60, "PUP", 80, 55, 1.5f, "low"),
      Record(40, 60, "PUP", 80, 60, 1.5f, "tie three"), Record(40, 60, "PUP", 80, 55, 1.5f, "low two")};
  const Lines ranked = {"best", "tie one", "tie two", "tie three", "low", "low two"};
  std::string file = FileText(WithHeading(records));
  for (int visit = 1; visit <= 3; ++visit) {
    SCOPED_TRACE(visit);
    GameScoreTable table = LoadGameScores(file);
    EXPECT_EQ(RankedLabels(table), ranked);
    file = GameScoresWriteBack(table, file);
  }
}

TEST(GameScoreRulesTest, FileRewrittenMeanwhileIsJudgedAsItStands) {
  const std::string a = Record(40, 60, "PUP", 80, 75, 1.5f, "a");
  const std::string b = Record(40, 60, "PUP", 80, 60, 1.5f, "b");
  GameScoreTable table = LoadGameScores(FileText(WithHeading({a})));
  // Meanwhile another visit rewrote the file with `a` scored, and `b` came.
  const std::string current = FileText(WithHeading({ScoredLine(a, 300000), b}));
  EXPECT_EQ(GameScoresWriteBack(table, current),
            FileText(WithHeading({ScoredLine(b, 10 * 80 * 150), ScoredLine(a, 300000)})));
}

TEST(GameScoreRulesTest, SkippedLeadingRecordsAreLeftOut) {
  Lines records;
  for (int i = 0; i < 150; ++i) records.push_back(Record(40, 60, "PUP", 80, 75, 1.5f));
  std::vector<std::int64_t> shown;
  GameScoreTable table = LoadGameScores(FileText(WithHeading(records)), 100,
                                        [&](std::int64_t slot, std::int64_t) { shown.push_back(slot); });
  EXPECT_EQ(table.records.size(), 50u);
  EXPECT_TRUE(shown.empty());  // the count shows at slot 100, never reached
}

TEST(GameScoreRulesTest, SetAsideHoldsExactlyWhatTheNewContentsLeaveOut) {
  const std::string a = Record(40, 60, "PUP", 80, 75, 1.5f, "a");
  const std::string cram = Record(40, 60, "CRM", 80, 75, 1.5f, "cram");
  const std::string late_cram = Record(40, 60, "CRM", 80, 75, 1.5f, "late cram");
  std::string set_aside;

  // Records appended after the load wait for the next visit: none is set
  // aside now.
  const std::string loaded = FileText(WithHeading({cram, a}));
  GameScoreTable table = LoadGameScores(loaded);
  EXPECT_EQ(GameScoresWriteBack(table, loaded + late_cram + "\r\n", &set_aside),
            FileText(WithHeading({ScoredLine(a, 300000), late_cram})));
  EXPECT_EQ(set_aside, cram + "\r\n");

  // A file rewritten meanwhile is judged as it stands, and so is what it
  // leaves out.
  table = LoadGameScores(loaded);
  const std::string rewritten = FileText(WithHeading({ScoredLine(a, 300000), late_cram}));
  EXPECT_EQ(GameScoresWriteBack(table, rewritten, &set_aside),
            FileText(WithHeading({ScoredLine(a, 300000)})));
  EXPECT_EQ(set_aside, late_cram + "\r\n");

  // Leading records skipped for memory are set aside with the rejected.
  Lines records;
  for (int i = 0; i < 101; ++i) records.push_back(Record(40, 60, "PUP", 80, 75, 1.5f, std::to_string(i)));
  records.push_back(cram);
  const std::string big = FileText(WithHeading(records));
  table = LoadGameScores(big, 100);
  EXPECT_EQ(GameScoresWriteBack(table, big, &set_aside),
            FileText(WithHeading({ScoredLine(records[100], 300000)})));
  records.pop_back();
  records.pop_back();
  records.push_back(cram);
  EXPECT_EQ(set_aside, FileText(records));
  EXPECT_EQ(GameScoreHeading(table), FileText(kHeading));
}

class GameScoresTest : public ::testing::Test, public testing::ReviewFixture {
 protected:
  GameScoresTest() : ReviewFixture(GameBlock()) {
    console.SetView(1, 24);
    program.report_label = "Ann Lee";
  }
  static HandOverBlock GameBlock() {
    HandOverBlock block = testing::TestBlock();
    block.mode_word = "LOCALGAME";
    return block;
  }
  std::size_t Reply(const std::string& text) {
    const std::size_t at = queued_;
    keys.Line(text);
    queued_ += text.size() + 1;
    return at;
  }
  const Screen& At(std::size_t snapshot) const { return keys.Snapshots().at(snapshot); }
  std::size_t queued_ = 0;
};

TEST_F(GameScoresTest, MenuListsAndWritesTheFileBack) {
  program.block.file_hand_over = "C:\\QF\\GENES.QST";
  const std::string mine = Record(40, 60, "PUP", 80, 75, 1.5f);
  const std::string other = Record(50, 60, "STU", 80, 75, 1.5f, "Bob", "GENES.QST");
  const std::string cram = Record(40, 60, "CRM", 80, 75, 1.5f);
  folder.WriteLines("OLDREPRT.REC", WithHeading({mine, cram, other}));
  console.SetCursorVisible(CursorMode::Block);  // as the End Menu leaves it

  const std::size_t menu = Reply("1");
  Reply("");  // the screen
  const std::size_t all = Reply("");
  Reply("2");
  Reply("");
  const std::size_t yours = Reply("");
  Reply("3");
  Reply("");
  const std::size_t file = Reply("");
  Reply("bye");
  GameScores(program);

  const Screen& m = At(menu);
  EXPECT_EQ(m.Text(1, 25, 18), "Game Score Quality");
  EXPECT_EQ(m.Text(4, 10, 52), "1.  All TEST modes: PUPil, STUdent and PROfessional.");
  EXPECT_EQ(m.Text(11, 10, 26), "    Random Guessing (0.0).");
  EXPECT_EQ(m.Text(15, 30, 11), "GAME SCORES");
  EXPECT_EQ(m.Text(19, 24, 24), "Your Scores          (2)");
  // The name and " Scores" reach column 45, so "(3)" follows after a blank.
  EXPECT_EQ(m.Text(21, 24, 26), "C:\\QF\\GENES.QST Scores (3)");
  EXPECT_EQ(m.Text(23, 24, 22), "Enter 1, 2, 3 or BYE? ");

  const Screen& question = At(menu + 2);
  EXPECT_EQ(question.Text(5, 10, 33), "Print to (S)creen or (P)rinter? S");
  EXPECT_EQ(question.CursorColumn(), 42);
  EXPECT_EQ(question.GetCursorShape(), CursorShape::Underline);
  const Screen& a = At(all);
  EXPECT_EQ(a.GetCursorShape(), CursorShape::Block);
  EXPECT_EQ(a.Text(1, 29, 15), "ALL GAME SCORES");
  EXPECT_EQ(a.Text(2, 1, 76), "Rank      Score             Name                File        MOD %RT %SC  LOT");
  EXPECT_EQ(a.Text(4, 1, 77),
            "   1      600,000    Bob                    GENES.QST       STU  80  75  1.5 ");
  EXPECT_EQ(a.Text(5, 1, 17), "   2      300,000");
  EXPECT_EQ(a.Text(6, 1, 17), std::string(17, ' '));
  EXPECT_EQ(a.Text(21, 1, 37), "  Press the <ENTER> key to continue? ");
  EXPECT_EQ(At(yours).Text(1, 29, 15), "ALL YOUR SCORES");
  EXPECT_EQ(At(yours).Text(4, 1, 17), "   1      300,000");
  EXPECT_EQ(At(yours).Text(5, 1, 17), std::string(17, ' '));
  EXPECT_EQ(At(file).Text(1, 29, 15), "ALL FILE SCORES");
  EXPECT_EQ(At(file).Text(4, 1, 17), "   1      600,000");
  EXPECT_EQ(At(file).Text(5, 1, 17), std::string(17, ' '));
  EXPECT_EQ(keys.KeysLeft(), 0u);

  EXPECT_EQ(folder.Read("OLDREPRT.REC"),
            FileText(WithHeading({ScoredLine(mine, 300000), ScoredLine(other, 600000)})));
}

TEST_F(GameScoresTest, WithoutAFileTheThirdListIsNotOffered) {
  folder.WriteLines("OLDREPRT.REC", WithHeading({Record(40, 60, "PUP", 80, 75, 1.5f)}));
  const std::size_t menu = Reply("3");
  const std::size_t again = Reply("");
  GameScores(program);
  EXPECT_EQ(At(menu).Text(21, 26, 19), "Enter 1, 2 or BYE? ");
  EXPECT_EQ(At(again).Text(21, 26, 19), "Enter 1, 2 or BYE? ");
  EXPECT_EQ(keys.KeysLeft(), 0u);
}

TEST_F(GameScoresTest, ThirdListStandsInLineWithTheOthersForAShortName) {
  folder.WriteLines("OLDREPRT.REC", WithHeading({Record(40, 60, "PUP", 80, 75, 1.5f)}));
  program.block.file_hand_over = "BIO.QST";
  const std::size_t menu = Reply("bye");
  GameScores(program);
  EXPECT_EQ(At(menu).Text(21, 24, 24), "BIO.QST Scores       (3)");
  EXPECT_EQ(At(menu).Text(17, 24, 24), "All Scores           (1)");
}

// "(3)" stands at column 45 whenever the text ends before it, and after a
// blank once the text reaches column 45.
TEST_F(GameScoresTest, ThirdChoiceStandsAtColumn45UnlessTheNameReachesIt) {
  struct Case {
    const char* file;
    int column;  // of "(3)"
  };
  const Case cases[] = {
      {"BIO.QST", 45},
      {"C:\\QF\\GENES.Q", 45},     // " Scores" ends at column 43
      {"C:\\QF\\GENE.QST", 45},    // ends at column 44, right before it
      {"C:\\QF\\GENES.QST", 47},   // ends at column 45
      {"C:\\QF\\BIRDS\\GENES.QST", 53},
  };
  folder.WriteLines("OLDREPRT.REC", WithHeading({Record(40, 60, "PUP", 80, 75, 1.5f)}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    program.block.file_hand_over = c.file;
    const std::size_t menu = Reply("bye");
    GameScores(program);
    const std::string text = std::string(c.file) + " Scores";
    EXPECT_EQ(At(menu).Text(21, 24, text.size()), text);
    EXPECT_EQ(At(menu).Text(21, c.column, 3), "(3)");
    EXPECT_EQ(At(menu).Text(21, 24 + static_cast<int>(text.size()),
                            c.column - 24 - static_cast<int>(text.size())),
              std::string(static_cast<std::size_t>(c.column - 24) - text.size(), ' '));
  }
}

TEST_F(GameScoresTest, MissingFileIsReportedAndNothingWritten) {
  const std::size_t notice = Reply("");
  GameScores(program);
  EXPECT_EQ(At(notice).Text(10, 19, 36), "There are no records in OLDREPRT.REC");
  EXPECT_EQ(At(notice).Text(12, 19, 38), "Please press <ENTER> key to continue? ");
  EXPECT_FALSE(files->FileExists("OLDREPRT.REC"));
}

TEST_F(GameScoresTest, ListPagesAfterTenEntries) {
  Lines records;
  for (int i = 1; i <= 25; ++i) records.push_back(Record(40, 60, "PUP", 80, 50 + i, 1.5f));
  folder.WriteLines("OLDREPRT.REC", WithHeading(records));
  Reply("1");
  Reply("");
  const std::size_t first = Reply("");
  const std::size_t second = Reply("BYE");
  Reply("");
  GameScores(program);
  EXPECT_EQ(At(first).Text(15, 3, 32), "Press the <ENTER> key for more? ");
  EXPECT_EQ(At(first).Text(13, 1, 4), "  10");
  EXPECT_EQ(At(second).Text(21, 1, 45), "  Press the <ENTER> key for more or enter BYE");
  EXPECT_EQ(At(second).Text(19, 1, 4), "  19");
  EXPECT_EQ(keys.KeysLeft(), 0u);
}

TEST_F(GameScoresTest, PrinterGetsTheWholeListAndAFaultAsksAgain) {
  const std::string line = Record(40, 60, "PUP", 80, 75, 1.5f);
  folder.WriteLines("OLDREPRT.REC", WithHeading({line}));
  program.printer.target = (folder.Path() / "missing" / "printer.out").string();
  Reply("1");
  Reply("P");
  const std::size_t notice = Reply("");
  Reply("");  // the screen this time
  Reply("");
  Reply("");
  GameScores(program);
  EXPECT_EQ(At(notice).Text(10, 24, 28), "Prepare printer for printing");
  EXPECT_EQ(keys.KeysLeft(), 0u);

  program.printer.target = (folder.Path() / "printer.out").string();
  Reply("1");
  Reply("p");
  Reply("");
  GameScores(program);
  const std::string heading =
      "Rank      Score             Name                File        MOD %RT %SC  LOT\r\n";
  EXPECT_EQ(folder.Read("printer.out"),
            "\r\n\r\n\r\n" + std::string(28, ' ') + "ALL GAME SCORES\r\n\r\n" + heading +
                std::string(76, '-') + "\r\n" + GameScoreEntry(1, ScoredLine(line, 300000), 300000) +
                "\r\n" + std::string(76, '-') + "\r\n" + heading + std::string(15, ' ') +
                "(Ann Lee  Hill School)\r\n\r\n\r\n\r\n");
}

TEST_F(GameScoresTest, BbsListsOnTheScreenWithoutAsking) {
  program.block.mode_word = "BBSGAME";
  folder.WriteLines("OLDREPRT.REC", WithHeading({Record(40, 60, "PUP", 80, 75, 1.5f)}));
  Reply("1");
  const std::size_t list = Reply("");
  Reply("");
  GameScores(program);
  EXPECT_EQ(At(list).Text(1, 29, 15), "ALL GAME SCORES");
  EXPECT_EQ(keys.KeysLeft(), 0u);
}

TEST_F(GameScoresTest, BadLinesAreRejectedAndDropped) {
  const std::string good = Record(40, 60, "PUP", 80, 75, 1.5f);
  const std::string binary("\x00\x07\xff\x1b[2J", 7);
  folder.WriteLines("OLDREPRT.REC",
                    WithHeading({"short", std::string(5000, 'L'), binary, good,
                                 good.substr(0, 102) + "junk score", good + "   77"}));
  Reply("");  // leave at once
  GameScores(program);
  // "   77" stands in columns 102 to 106: a scored line carrying 77.
  EXPECT_EQ(folder.Read("OLDREPRT.REC"),
            FileText(WithHeading({good + "   77", ScoredLine(good, 300000)})));
}

// A visit keeps the game file as the rules make it and loses nothing: the
// records it leaves out go, as they stood, to the end of OLDREPRT.OLD,
// which carries the heading of OLDREPRT.REC.
struct SetAsideCase {
  const char* what;
  Lines records;                      // OLDREPRT.REC after its heading, before the visit
  std::optional<Lines> old;           // OLDREPRT.OLD before the visit, none when absent
  Lines records_after;                // OLDREPRT.REC after its heading, after the visit
  std::optional<Lines> old_after;     // OLDREPRT.OLD after the visit, none when absent
};

TEST_F(GameScoresTest, RecordsTheWriteBackLeavesOutAreSetAsideBesideIt) {
  const std::string cram = Record(8, 8, "CRM", 100, 100, 2.0f, "Ann Lee", "CRAM.QST");
  const std::string practice = Record(8, 8, "PRC", 75, 60, 1.2f);
  const std::string pupil = Record(40, 60, "PUP", 80, 75, 1.5f);                  // 300,000
  const std::string student = Record(50, 60, "STU", 80, 75, 1.5f, "Bob");         // 600,000
  const std::string too_few = Record(49, 100, "STU", 100, 100, 2.0f, "Too few");  // rule 5
  const std::string guessed = Record(40, 60, "PUP", 80, 75, 0.0f, "Guessed");     // rule 4
  const std::string binary("ÿ junk", 8);
  const std::string scored = ScoredLine(pupil, 300000);
  const Lines old_heading = {"Bob Ray     Elm School", "", std::string(ReportColumnHeads())};
  const auto old_file = [&](const Lines& records) {
    Lines lines = old_heading;
    lines.insert(lines.end(), records.begin(), records.end());
    return lines;
  };
  const std::vector<SetAsideCase> cases = {
      {"reviews only", {cram, practice}, std::nullopt, {}, WithHeading({cram, practice})},
      {"tests and reviews mixed",
       {cram, pupil, too_few, practice, student, guessed},
       std::nullopt,
       {scored, ScoredLine(student, 600000)},
       WithHeading({cram, too_few, practice, guessed})},
      {"lines that are no records, byte for byte",
       {"short", binary, pupil, ""},
       std::nullopt,
       {scored},
       WithHeading({"short", binary, ""})},
      {"a second visit sets nothing aside",
       {scored},
       old_file({cram}),
       {scored},
       old_file({cram})},
      {"set-aside records follow those of earlier visits",
       {practice, scored, cram},
       old_file({cram}),
       {scored},
       old_file({cram, practice, cram})},
      {"nothing to set aside, no file made", {pupil}, std::nullopt, {scored}, std::nullopt},
      {"a heading alone", {}, std::nullopt, {}, std::nullopt},
  };
  for (const SetAsideCase& c : cases) {
    SCOPED_TRACE(c.what);
    folder.WriteLines("OLDREPRT.REC", WithHeading(c.records));
    if (c.old) {
      folder.WriteLines("OLDREPRT.OLD", *c.old);
    } else {
      std::filesystem::remove(folder.Path() / "OLDREPRT.OLD");
    }
    Reply("");  // leave the menu at once
    GameScores(program);
    EXPECT_EQ(folder.Read("OLDREPRT.REC"), FileText(WithHeading(c.records_after)));
    if (c.old_after) {
      EXPECT_EQ(folder.Read("OLDREPRT.OLD"), FileText(*c.old_after));
    } else {
      EXPECT_FALSE(folder.Exists("OLDREPRT.OLD"));
    }
  }
  EXPECT_EQ(keys.KeysLeft(), 0u);
}

TEST_F(GameScoresTest, AsksForTheLabelWhenThereIsNone) {
  program.report_label.clear();
  folder.WriteLines("OLDREPRT.REC", WithHeading({Record(40, 60, "PUP", 80, 75, 1.5f)}));
  const std::size_t label = Reply("Ann Lee");
  Reply("");
  Reply("");
  GameScores(program);
  EXPECT_EQ(At(label).Text(1, 20, 34), std::string(34, ' '));  // the loading line is cleared
  EXPECT_EQ(At(label).Text(7, 30, 12), "Report Label");
  EXPECT_EQ(program.report_label, "Ann Lee");
}

}  // namespace
}  // namespace kv
