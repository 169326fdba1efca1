// The item analysis of kv stats against a table worked by hand: ten
// learners' tests of eight items, and three more attempts at item 1 in a
// later CRAM review that only the count of all attempts sees.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "launcher/stats_items.h"
#include "launcher/stats_log.h"
#include "questions/answer_log_line.h"
#include "questions/item_key.h"

namespace kv {
namespace {

// Learners (rows) by items (columns), 1 right; the tests' totals are
// 7 7 6 5 4 4 3 2 2 1 (sum 41, sum of squares 209).
constexpr int kScores[10][8] = {
    {1, 1, 1, 1, 1, 1, 1, 0},  // L1
    {1, 1, 1, 1, 1, 0, 1, 1},  // L2
    {1, 1, 1, 0, 1, 1, 0, 1},  // L3
    {1, 1, 0, 1, 1, 0, 1, 0},  // L4
    {1, 0, 1, 1, 0, 1, 0, 0},  // L5
    {0, 1, 1, 0, 1, 0, 0, 1},  // L6
    {1, 0, 0, 1, 0, 0, 1, 0},  // L7
    {0, 1, 0, 0, 1, 0, 0, 0},  // L8
    {0, 0, 1, 0, 0, 0, 0, 1},  // L9
    {0, 0, 0, 0, 0, 1, 0, 0},  // L10
};

std::string Key(int item) { return ItemKey("Question " + std::to_string(item), "answer " + std::to_string(item)); }

AnswerLogEntry Answer(int learner, int item, bool right, const std::string& mode) {
  AnswerLogEntry e;
  e.time = "2027-01-0" + std::to_string(mode == "TEST" ? 4 : 5) + "T10:00:00Z";
  e.name = "L" + std::to_string(learner);
  e.site = "Hill School";
  e.file = "HAND.QST";
  e.key = Key(item);
  e.item = item;
  e.mode = mode;
  e.style = "Pupil";
  e.level = "1";
  e.verdict = right ? "RIGHT" : "WRONG";
  e.credit = "1";
  e.seconds = 10 * item + learner;
  // Even learners choose Lyon when wrong, odd ones Nice.
  if (!right) e.chosen = learner % 2 == 0 ? "Lyon" : "Nice";
  if (mode == "TEST") e.judgment = "70";
  return e;
}

std::string HandLog() {
  std::string log = std::string(AnswerLogHeading()) + "\r\n";
  for (int l = 1; l <= 10; ++l) {
    for (int i = 1; i <= 8; ++i) log += AnswerLogLine(Answer(l, i, kScores[l - 1][i - 1] == 1, "TEST")) + "\r\n";
  }
  // Later: L6 right at item 1, L8 wrong and then right.
  for (const auto& [learner, right] : {std::pair{6, true}, std::pair{8, false}, std::pair{8, true}}) {
    log += AnswerLogLine(Answer(learner, 1, right, "CRAM")) + "\r\n";
  }
  return log;
}

AnswerTable Read(const std::string& log, StatsFilter filter = {}, std::size_t piece = 0) {
  AnswerLogReader reader(std::move(filter));
  if (piece == 0) piece = log.size();
  for (std::size_t at = 0; at < log.size(); at += piece) reader.Feed(std::string_view(log).substr(at, piece));
  return reader.Finish();
}

struct Expected {
  int item;
  double facility, sd, discrimination, efficiency;
};

void ExpectItem(const ItemStats& got, const Expected& want, int attempts) {
  SCOPED_TRACE("item " + std::to_string(want.item));
  EXPECT_EQ(got.item, want.item);
  EXPECT_EQ(got.attempts, attempts);
  EXPECT_NEAR(got.facility, want.facility, 1e-6);
  ASSERT_TRUE(got.sd && got.discrimination && got.efficiency);
  EXPECT_NEAR(*got.sd, want.sd, 1e-6);
  EXPECT_NEAR(*got.discrimination, want.discrimination, 1e-6);
  EXPECT_NEAR(*got.efficiency, want.efficiency, 1e-6);
}

// Per item x is the column, r the rest (the total less x). With
// Sxx = Σx² - (Σx)²/n, Srr = Σr² - (Σr)²/n, Sxr = Σxr - Σx Σr/n:
// SD = √(Sxx/(n-1)), discrimination = Sxr/√(Sxx Srr), efficiency =
// Sxr/Smax, Smax = (the Σx largest rests) - Σx Σr/n.
const Expected kFirstAttempts[] = {
    // Σx 6, Σr 35, Σr² 151, Σxr 26: Sxx 2.4, Srr 28.5, Sxr 5; the six
    // largest rests 3 4 4 5 6 6 = 28, Smax 28 - 21 = 7.
    {1, 0.6, std::sqrt(2.4 / 9), 5 / std::sqrt(2.4 * 28.5), 5.0 / 7},
    // Σx 6, Σr 35, Σr² 153, Σxr 25: Srr 30.5, Sxr 4; largest 28, Smax 7.
    {2, 0.6, std::sqrt(2.4 / 9), 4 / std::sqrt(2.4 * 30.5), 4.0 / 7},
    // Σx 6, Σr 35, Σr² 155, Σxr 24: Srr 32.5, Sxr 3; largest 28, Smax 7.
    {3, 0.6, std::sqrt(2.4 / 9), 3 / std::sqrt(2.4 * 32.5), 3.0 / 7},
    // Σx 5, Σr 36, Σr² 162, Σxr 21: Sxx 2.5, Srr 32.4, Sxr 3; the five
    // largest 4 4 6 6 6 = 26, Smax 26 - 18 = 8.
    {4, 0.5, std::sqrt(2.5 / 9), 3 / std::sqrt(2.5 * 32.4), 3.0 / 8},
    // As item 2.
    {5, 0.6, std::sqrt(2.4 / 9), 4 / std::sqrt(2.4 * 30.5), 4.0 / 7},
    // Σx 4, Σr 37, Σr² 177, Σxr 14: Sxx 2.4, Srr 40.1, Sxr -0.8; the four
    // largest 5 5 6 7 = 23, Smax 23 - 14.8 = 8.2.
    {6, 0.4, std::sqrt(2.4 / 9), -0.8 / std::sqrt(2.4 * 40.1), -0.8 / 8.2},
    // Σx 4, Σr 37, Σr² 169, Σxr 18: Srr 32.1, Sxr 3.2; largest 6 6 6 4 = 22, Smax 7.2.
    {7, 0.4, std::sqrt(2.4 / 9), 3.2 / std::sqrt(2.4 * 32.1), 3.2 / 7.2},
    // Σx 4, Σr 37, Σr² 175, Σxr 15: Srr 38.1, Sxr 0.2; largest 7 6 5 5 = 23, Smax 8.2.
    {8, 0.4, std::sqrt(2.4 / 9), 0.2 / std::sqrt(2.4 * 38.1), 0.2 / 8.2},
};

TEST(ItemStatistics, FirstAttemptsAgreeWithTheHandWorkedTable) {
  const AnswerTable table = Read(HandLog());
  ASSERT_EQ(table.answers.size(), 83u);
  const std::vector<ItemStats> items = ItemStatistics(table, false);
  ASSERT_EQ(items.size(), 8u);
  for (std::size_t i = 0; i < 8; ++i) ExpectItem(items[i], kFirstAttempts[i], 10);

  // Item 1's wrong answers: L6, L8, L10 chose Lyon, L9 Nice; the times
  // 11 to 20 seconds have the median 15.5.
  ASSERT_EQ(items[0].wrong_shares.size(), 2u);
  EXPECT_EQ(table.chosen.Text(items[0].wrong_shares[0].first), "Lyon");
  EXPECT_NEAR(items[0].wrong_shares[0].second, 0.3, 1e-9);
  EXPECT_EQ(table.chosen.Text(items[0].wrong_shares[1].first), "Nice");
  EXPECT_NEAR(items[0].wrong_shares[1].second, 0.1, 1e-9);
  EXPECT_DOUBLE_EQ(items[0].median_seconds, 15.5);

  // Flagged: discrimination below 0.25 (items 6 and 8); none is outside
  // facility 0.3 to 0.7.
  for (const ItemStats& item : items) {
    const bool weak = item.item == 6 || item.item == 8;
    EXPECT_EQ(item.flags, weak ? std::vector<std::string>{"discrimination below 0.25"} : std::vector<std::string>{})
        << item.item;
  }
}

TEST(ItemStatistics, AllAttemptsCountTheRepeatsAsScoresOfTheirOwn) {
  const std::vector<ItemStats> items = ItemStatistics(Read(HandLog()), true);
  ASSERT_EQ(items.size(), 8u);
  // Item 1: the ten first scores and 1, 0, 1: x = 1111101000 101, the
  // rests 6 6 5 4 3 4 2 2 2 1 and L6's 4 and L8's 2 twice again (the rest
  // counts the other items, answered once). Σx 8, Σr 43, Σr² 175, Σxr 32:
  // Sxx 8 - 64/13 = 40/13, Srr 175 - 1849/13 = 426/13, Sxr 32 - 344/13 =
  // 72/13; the rests sorted 1 2 2 2 2 2 3 4 4 4 5 6 6, the eight largest
  // 2 3 4 4 4 5 6 6 = 34, Smax 34 - 344/13 = 98/13.
  ExpectItem(items[0],
             {1, 8.0 / 13, std::sqrt(40.0 / 13 / 12), (72.0 / 13) / std::sqrt(40.0 / 13 * 426.0 / 13), 72.0 / 98},
             13);
  // L8's wrong repeat chose Lyon too: four of thirteen.
  EXPECT_NEAR(items[0].wrong_shares[0].second, 4.0 / 13, 1e-9);
  // The others were answered once by each learner, and each learner's
  // share right at item 1 is what the rest of item 2 takes: L6 has 0.5 and
  // L8 1/3 for item 1 instead of 0, so item 2's rests are 6 6 5 4 4 3.5 3
  // 1.333 2 1 (L6 answered item 2 right, L8 right).
  EXPECT_EQ(items[1].attempts, 10);
  EXPECT_NEAR(items[1].facility, 0.6, 1e-6);
  // Σr 35 + 0.5 + 1/3, Σxr 25 + 0.5 + 1/3 (x = 1 for L6 and L8).
  const double sr = 35 + 0.5 + 1.0 / 3;
  const double sxr = 25 + 0.5 + 1.0 / 3 - 6 * sr / 10;
  // Σr² 153 with L6's 3² and L8's 1² replaced by 3.5² and (4/3)².
  const double srr = 153 - 9 - 1 + 3.5 * 3.5 + (4.0 / 3) * (4.0 / 3) - sr * sr / 10;
  ASSERT_TRUE(items[1].discrimination);
  EXPECT_NEAR(*items[1].discrimination, sxr / std::sqrt(2.4 * srr), 1e-6);
}

TEST(ItemStatistics, AlphaAndStandardErrorFromTheTests) {
  // Item variances (sample): seven items p = 0.6 or 0.4 give (6 - 3.6)/9 =
  // 4/15, item 4 gives (5 - 2.5)/9 = 5/18; Σ = 28/15 + 5/18 = 193/90. The
  // totals' variance (209 - 41²/10)/9 = 409/90. Alpha = 8/7 (1 - 193/409)
  // = 1728/2863; standard error √(409/90) √(1 - alpha).
  const std::vector<FileStats> files = FileStatistics(Read(HandLog()));
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].learners, 10);
  EXPECT_EQ(files[0].items, 8);
  ASSERT_TRUE(files[0].alpha && files[0].standard_error);
  const double alpha = 1728.0 / 2863;
  EXPECT_NEAR(*files[0].alpha, alpha, 1e-6);
  EXPECT_NEAR(*files[0].standard_error, std::sqrt(409.0 / 90) * std::sqrt(1 - alpha), 1e-6);
}

TEST(ItemStatistics, AlphaOfTestsThatAskedASampleOfTheItems) {
  // Four tests of two of three items each: L1 items 1 and 2 right; L2
  // items 1 and 3 wrong; L3 items 2 and 3 right; L4 item 1 right, 2 wrong.
  const struct {
    int learner, item;
    bool right;
  } asked[] = {{1, 1, true}, {1, 2, true}, {2, 1, false}, {2, 3, false},
               {3, 2, true}, {3, 3, true}, {4, 1, true}, {4, 2, false}};
  std::string log;
  for (const auto& a : asked) log += AnswerLogLine(Answer(a.learner, a.item, a.right, "TEST")) + "\n";
  // The items' means 2/3, 2/3, 1/2. Each test's deviations from them,
  // their sum D and the sum of their squares Q: L1 1/3 1/3 (D 2/3, Q 2/9),
  // L2 -2/3 -1/2 (D -7/6, Q 25/36), L3 1/3 1/2 (D 5/6, Q 13/36), L4 1/3
  // -2/3 (D -1/3, Q 5/9). Σ(D² - Q) = 2/9 + 2/3 + 1/3 - 4/9 = 7/9 over 8
  // ordered pairs: c = 7/72; ΣQ = 11/6 over 8 scores: v = 11/48; k = 2.
  // Alpha = k c / (v + (k - 1) c) = (7/36) / (47/144) = 28/47. The totals
  // 2 0 2 1: variance (9 - 25/4) / 3 = 11/12.
  const std::vector<FileStats> files = FileStatistics(Read(log));
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].learners, 4);
  EXPECT_EQ(files[0].items, 3);
  ASSERT_TRUE(files[0].alpha && files[0].standard_error);
  EXPECT_NEAR(*files[0].alpha, 28.0 / 47, 1e-6);
  EXPECT_NEAR(*files[0].standard_error, std::sqrt(11.0 / 12) * std::sqrt(1 - 28.0 / 47), 1e-6);
}

TEST(ItemStatistics, TheLogReadInPiecesCutAnywhereIsTheSame) {
  const std::string log = HandLog();
  const std::vector<ItemStats> whole = ItemStatistics(Read(log), false);
  for (const std::size_t piece : {1u, 7u, 100u}) {
    const AnswerTable table = Read(log, {}, piece);
    EXPECT_EQ(table.answers.size(), 83u) << piece;
    const std::vector<ItemStats> items = ItemStatistics(table, false);
    ASSERT_EQ(items.size(), whole.size());
    for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(*items[i].discrimination, *whole[i].discrimination);
  }
}

TEST(ItemStatistics, FiltersChooseTheAnswersThatCount) {
  struct Case {
    const char* name;
    StatsFilter filter;
    std::size_t answers;
  };
  const Case cases[] = {
      {"every answer", {}, 83},
      {"the file in any case and path", {{"lessons/hand.qst"}, "", std::nullopt}, 83},
      {"another file", {{"OTHER.QST"}, "", std::nullopt}, 0},
      {"since the day of the repeats", {{}, "2027-01-05", std::nullopt}, 3},
      {"one learner in any case", {{}, "", std::string("l8")}, 10},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Read(HandLog(), c.filter).answers.size(), c.answers) << c.name;
  }
}

TEST(ItemStatistics, AnEditedItemKeepsItsAnswersUnderItsNewKey) {
  // L1 and L2 answer the item, its author edits the stem, L1 and L3 answer
  // it again; an edit back to the old wording joins nothing new.
  const std::string old_key = ItemKey("What is the capitol of France?", "Paris");
  const std::string new_key = ItemKey("What is the capital of France?", "Paris");
  auto line = [](int learner, const std::string& key, bool right) {
    AnswerLogEntry e = Answer(learner, 3, right, "PRACTICE");
    e.key = key;
    return AnswerLogLine(e) + "\r\n";
  };
  const std::string log = line(1, old_key, false) + line(2, old_key, true) + KeyChangeLine(old_key, new_key) +
                          "\r\n" + line(1, new_key, true) + line(3, new_key, true) + "damaged line\r\n";
  const AnswerTable table = Read(log);
  EXPECT_EQ(table.lines_passed_over, 1u);
  // A line still being appended when the log is read is not damage; one
  // that lacks only its line end is read whole.
  const std::string appending = line(1, new_key, true);
  EXPECT_EQ(Read(log + appending.substr(0, 20)).lines_passed_over, 1u);
  const AnswerTable unended = Read(log + appending.substr(0, appending.size() - 2));
  EXPECT_EQ(unended.lines_passed_over, 1u);
  EXPECT_EQ(unended.answers.size(), table.answers.size() + 1);
  const std::vector<ItemStats> first = ItemStatistics(table, false);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(table.keys.Text(first[0].key), new_key);
  EXPECT_EQ(first[0].attempts, 3);  // L1's first attempt was before the edit
  EXPECT_NEAR(first[0].facility, 2.0 / 3, 1e-9);
  const std::vector<ItemStats> all = ItemStatistics(table, true);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].attempts, 4);
  EXPECT_NEAR(all[0].facility, 0.75, 1e-9);
}

TEST(LearnerStatistics, AnswersRightAndLevelByLearnerAndDay) {
  AnswerLogEntry student = Answer(1, 1, true, "CRAM");
  student.level = "2";
  AnswerLogEntry half = Answer(1, 2, true, "CRAM");
  half.level = "1.5";
  AnswerLogEntry tourist = Answer(1, 3, false, "CRAM");
  tourist.level = "0";
  AnswerLogEntry pass = Answer(1, 4, false, "CRAM");
  pass.verdict = "PASS";
  pass.level = pass.credit = "";
  AnswerLogEntry next_day = Answer(2, 1, true, "TEST");
  const std::string log = AnswerLogLine(student) + "\n" + AnswerLogLine(half) + "\n" + AnswerLogLine(tourist) +
                          "\n" + AnswerLogLine(pass) + "\n" + AnswerLogLine(next_day) + "\n";
  const AnswerTable table = Read(log);
  const std::vector<LearnerDay> days = LearnerStatistics(table);
  ASSERT_EQ(days.size(), 2u);
  EXPECT_EQ(table.learners.Text(days[0].learner), "L1\tHill School");
  EXPECT_EQ(table.days.Text(days[0].day), "2027-01-05");
  EXPECT_EQ(days[0].answers, 4);
  EXPECT_EQ(days[0].right, 2);
  // (2 + 1.5 + 0) / 3 points: as the records' level, (2U + P) / (T + P + U).
  ASSERT_TRUE(days[0].level);
  EXPECT_NEAR(*days[0].level, 3.5 / 3, 1e-9);
  EXPECT_EQ(table.days.Text(days[1].day), "2027-01-04");
  EXPECT_NEAR(*days[1].level, 1, 1e-9);
}

}  // namespace
}  // namespace kv
