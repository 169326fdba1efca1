// The sample of a test: 50 questions drawn from a larger file, a warning
// before a smaller one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "review/engine/sample_selection.h"
#include "review/shell/review_setup.h"
#include "review/review_fixture.h"
#include "support/screen_rows.h"

namespace kv {
namespace {

using testing::ReviewFixture;

// Sets up a test over `items` empty questions. The level comes after SettingsForModeReply because
// that assignment replaces the settings as a whole and would undo it. The pool is filled last,
// once bank and settings are both in place.
void PrepareTest(ReviewFixture& f, int items, int level) {
  f.program.bank.items.resize(static_cast<std::size_t>(items));
  f.program.settings = *SettingsForModeReply("3", items);
  f.program.settings.judgment_level = level;
  FillQuestionPool(f.program);
}

// Fifty is the border between the warning and the sampling, and it belongs to neither: no reply is
// queued, no pause is taken and the pool keeps its size.
TEST(TestSampling, FileOfFiftyIsUsedWholeWithoutAWord) {
  ReviewFixture f;
  PrepareTest(f, 50, 70);
  f.console.MoveCursor(12, 1);
  f.console.PutText("left over");
  const GoOnOrStop next = SelectTestSample(f.program);
  EXPECT_EQ(f.Row(12), "");  // the screen is cleared
  for (int row = 1; row <= 24; ++row) EXPECT_EQ(f.Row(row), "") << row;
  EXPECT_TRUE(f.keys.Pauses().empty());
  EXPECT_EQ(f.program.review.pool.PoolSize(), 50);
  EXPECT_EQ(f.program.tally.ReviewSize(), 50);
  EXPECT_EQ(next, GoOnOrStop::GoOn);
}

struct WarningCase {
  int items;
  int level;
  bool valid;  // "more difficult" rather than "too few"
};

TEST(TestSampling, SmallFileGetsTheWarningOfItsSize) {
  // Level 70 is tried on both sides of its border: 35 items, which are 70 % of 50, are enough and
  // 34 are not. The other levels fit the same share: 30 is above the 25 of level 50, and 44 is
  // just short of the 45 of level 90.
  const WarningCase cases[] = {{30, 50, true}, {30, 70, false}, {35, 70, true},
                               {34, 70, false}, {44, 90, false}, {1, 50, false}};
  for (const WarningCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.items) + " items at " + std::to_string(c.level));
    ReviewFixture f;
    PrepareTest(f, c.items, c.level);
    f.keys.Line();
    const GoOnOrStop next = SelectTestSample(f.program);
    const Screen& screen = f.keys.Snapshots().at(0);
    EXPECT_EQ(testing::TrimmedRow(screen, 3),
              "         There are only " + std::to_string(c.items) + " questions available");
    // The "too few" warning has a second line on row 6, which pushes everything below it down by
    // one row. The later checks therefore count back from the prompt row.
    int prompt_row;
    if (c.valid) {
      EXPECT_EQ(screen.Text(5, 10, 53), "The test will be more difficult than a standard test.");
      EXPECT_EQ(screen.Text(6, 1, 80), std::string(80, ' '));
      prompt_row = 11;
    } else {
      EXPECT_EQ(screen.Text(5, 15, 34), "Too few items for a standard test.");
      EXPECT_EQ(screen.Text(6, 15, 28), "The score will not be valid.");
      prompt_row = 12;
    }
    EXPECT_EQ(screen.Text(prompt_row - 3, 10, 35), "Create more questions or pool 50 or");
    EXPECT_EQ(screen.Text(prompt_row - 2, 10, 38), "more questions from two or more files.");
    EXPECT_EQ(screen.Text(prompt_row - 1, 1, 80), std::string(80, ' '));
    EXPECT_EQ(screen.Text(prompt_row, 1, 53),
              "         Press <ENTER> key to continue or enter BYE? ");
    EXPECT_EQ(screen.CursorRow(), prompt_row);
    EXPECT_EQ(screen.CursorColumn(), 54);
    EXPECT_EQ(f.program.review.pool.PoolSize(), c.items);
    EXPECT_EQ(f.program.tally.ReviewSize(), c.items);
    EXPECT_EQ(next, GoOnOrStop::GoOn);
  }
}

// Only the whole reply counts, in upper or lower case: a single letter or a trailing space lets
// the test go on. The pool keeps its 20 questions whether the reply stops the test or not.
TEST(TestSampling, ByeAtTheWarningStopsInAnyCase) {
  const std::pair<std::string, bool> replies[] = {
      {"BYE", true}, {"bye", true}, {"bYe", true}, {"B", false}, {"BYE ", false}};
  for (const auto& [reply, stops] : replies) {
    SCOPED_TRACE(reply);
    ReviewFixture f;
    PrepareTest(f, 20, 50);
    f.keys.Line(reply);
    const GoOnOrStop next = SelectTestSample(f.program);
    EXPECT_EQ(next == GoOnOrStop::Stop, stops);
    EXPECT_EQ(f.program.review.pool.PoolSize(), 20);
  }
}

TEST(TestSampling, FileOfFiftyOneLosesOneSlotAndCountsDownOnce) {
  ReviewFixture f;
  PrepareTest(f, 51, 50);
  f.random.Queue(0.5);  // INT(0.5 x 50 + 1.5) = slot 26
  SelectTestSample(f.program);
  EXPECT_EQ(f.At(3, 20, 33), "Selecting 50 questions at random.");
  EXPECT_EQ(f.Row(10), std::string(28, ' ') + " 50 questions");
  EXPECT_EQ(f.random.DrawsTaken(), 1);
  EXPECT_EQ(f.keys.Pauses(), std::vector<double>{5});
  EXPECT_EQ(f.program.tally.ReviewSize(), 50);
  const QuestionPool& pool = f.program.review.pool;
  ASSERT_EQ(pool.PoolSize(), 50);
  // Before the draw slot n holds item n. Retiring slot 26 moves the later slots down by one, so
  // slot 25 is untouched, slot 26 now holds item 27 and slot 50 holds item 51.
  EXPECT_EQ(pool.Slot(25).item_number, 25);
  EXPECT_EQ(pool.Slot(26).item_number, 27);
  EXPECT_EQ(pool.Slot(50).item_number, 51);
}

TEST(TestSampling, LargerFileKeepsFiftyInFileOrder) {
  ReviewFixture f;
  PrepareTest(f, 60, 90);
  // The first draw takes slot 1, the next slot 59 of the 59 left, the rest
  // slot 2: the ends are removed only when the draw reaches them.
  f.random.Queue(0.0);
  f.random.Queue(0.9999);
  // With 58 down to 51 slots left, INT(0.01 x (slots - 1) + 1.5) stays at 2, so these eight draws
  // take items 3 to 10 one after the other. Item 2 in slot 1 and items 11 to 59 remain.
  for (int i = 0; i < 8; ++i) f.random.Queue(0.01);
  SelectTestSample(f.program);
  const QuestionPool& pool = f.program.review.pool;
  ASSERT_EQ(pool.PoolSize(), 50);
  std::vector<int> kept;
  for (const PoolSlot& slot : pool.Slots()) kept.push_back(slot.item_number);
  std::vector<int> expected{2};
  for (int item = 11; item <= 59; ++item) expected.push_back(item);
  EXPECT_EQ(kept, expected);
  EXPECT_EQ(f.random.DrawsTaken(), 10);
  EXPECT_EQ(f.Row(10), std::string(28, ' ') + " 50 questions");
  EXPECT_EQ(f.program.tally.ReviewSize(), 50);
}

// A count of three digits makes the text one column longer. If " 50 questions" were simply printed
// over " 100 questions" from the same column, the last "s" of the longer text would stay on the
// screen.
TEST(TestSampling, CountDownFromThreeDigitsLeavesNoLetterBehind) {
  ReviewFixture f;
  PrepareTest(f, 150, 50);
  SelectTestSample(f.program);
  EXPECT_EQ(f.Row(10), std::string(28, ' ') + " 50 questions");
}

// In game mode a test whose 50 questions fall short of the game score's
// rule (at least the level's share of the file's items completed) says so
// before it starts and waits; otherwise the sample is drawn as ever.
struct GameNoticeCase {
  int items;
  int level;
  bool game;
  int needed;  // the answers the notice names; 0 for no notice
};

TEST(TestSampling, TestThatCannotEarnAGameScoreSaysSoInGameMode) {
  // The share is rounded up and the notice appears when it exceeds 50. At level 70, 72 items give
  // 50.4 and so need 51 answers, while 71 items give 49.7, which 50 answers cover. 100 items at
  // level 50 need exactly 50 and get no notice.
  const GameNoticeCase cases[] = {{200, 70, true, 140}, {72, 70, true, 51},  {71, 70, true, 0},
                                  {101, 50, true, 51},  {100, 50, true, 0},  {56, 90, true, 51},
                                  {55, 90, true, 0},    {200, 90, true, 180}, {200, 70, false, 0}};
  for (const GameNoticeCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.items) + " items at " + std::to_string(c.level) +
                 (c.game ? " in game mode" : ""));
    HandOverBlock block = testing::TestBlock();
    // The fixture is built from this block, so the mode word has to be set before `f` exists.
    block.mode_word = c.game ? "FULLGAME" : "LOCAL";
    ReviewFixture f(block);
    PrepareTest(f, c.items, c.level);
    // A reply is queued only where the notice should wait for one. The KeysLeft check below then
    // shows that it was really read.
    if (c.needed > 0) f.keys.Line();
    const GoOnOrStop next = SelectTestSample(f.program);
    EXPECT_EQ(f.program.review.pool.PoolSize(), 50);
    EXPECT_EQ(next, GoOnOrStop::GoOn);
    EXPECT_EQ(f.keys.KeysLeft(), 0u);
    if (c.needed == 0) {
      EXPECT_EQ(f.Row(13), "");
      EXPECT_EQ(f.keys.Pauses(), std::vector<double>{5});
      continue;
    }
    // The snapshot shows the screen at the notice. Row 10 already stands at 50, so the sample is
    // complete before the question is asked.
    const Screen& screen = f.keys.Snapshots().at(0);
    EXPECT_EQ(screen.Text(3, 20, 33), "Selecting 50 questions at random.");
    EXPECT_EQ(testing::TrimmedRow(screen, 10), std::string(28, ' ') + " 50 questions");
    EXPECT_EQ(testing::TrimmedRow(screen, 13),
              "         This test cannot earn a game score: the file needs " +
                  std::to_string(c.needed) + " answers.");
    EXPECT_EQ(screen.Text(15, 1, 53), "         Press <ENTER> key to continue or enter BYE? ");
    EXPECT_TRUE(f.keys.Pauses().empty());  // the prompt waits instead
  }

  // BYE at the notice goes back to the End Menu without the test.
  HandOverBlock block = testing::TestBlock();
  block.mode_word = "FULLGAME";
  ReviewFixture f(block);
  PrepareTest(f, 200, 70);
  f.keys.Line("bye");
  const GoOnOrStop next = SelectTestSample(f.program);
  EXPECT_EQ(next, GoOnOrStop::Stop);
}

}  // namespace
}  // namespace kv
