// The sample of a test: a file of more than 50 questions is cut down to
// 50 drawn at random; a smaller file is used whole after a warning. In
// game mode a file too large for 50 answers to earn a game score is named
// so before the test.
#include <optional>
#include <string>

#include "console/console.h"
#include "basics/random.h"
#include "basics/reply_words.h"
#include "basics/using_template.h"
#include "handover/handover_block.h"
#include "review/engine/question_pool.h"
#include "review/engine/sample_selection.h"
#include "review/engine/scoring.h"
#include "review/engine/game_score_rules.h"
#include "review/state/review_program.h"

namespace kv {
namespace {

constexpr int kStandardTestSize = 50;

// The warning for a file of fewer than 50 questions; BYE stops here.
GoOnOrStop WarnOfASmallTest(const ReviewProgram& program, int items) {
  Console& console = program.console;
  console.MoveCursor(3, 10);
  console.PutLine("There are only" + NumberText(items) + "questions available");
  console.PutLine();
  if (items * 2 >= program.settings.judgment_level) {
    console.TabTo(10);
    console.PutLine("The test will be more difficult than a standard test.");
  } else {
    console.TabTo(15);
    console.PutLine("Too few items for a standard test.");
    console.TabTo(15);
    console.PutLine("The score will not be valid.");
  }
  console.PutLine();
  console.PutLine();
  console.TabTo(10);
  console.PutLine("Create more questions or pool 50 or");
  console.TabTo(10);
  console.PutLine("more questions from two or more files.");
  console.PutLine();
  const std::string reply = console.ReadLine(
      "         Press <ENTER> key to continue or enter BYE", ReadForm::ItemWithQuestion);
  return IsBye(reply) ? GoOnOrStop::Stop : GoOnOrStop::GoOn;
}

// In game mode, a test of 50 questions from a file so large that 50
// completed items fall short of the game score's rule says so before it
// starts; BYE stops here. None when there was no notice to give.
std::optional<GoOnOrStop> WarnOfNoGameScore(const ReviewProgram& program, int items) {
  if (!IsGameMode(program.block)) return std::nullopt;
  const int needed = GameScoreAnswersNeeded(program.settings.judgment_level, items);
  if (needed <= kStandardTestSize) return std::nullopt;
  Console& console = program.console;
  console.MoveCursor(13, 10);
  console.PutLine("This test cannot earn a game score: the file needs" + NumberText(needed) +
                  "answers.");
  console.PutLine();
  const std::string reply = console.ReadLine(
      "         Press <ENTER> key to continue or enter BYE", ReadForm::ItemWithQuestion);
  return IsBye(reply) ? GoOnOrStop::Stop : GoOnOrStop::GoOn;
}

// Removes slots at random, counting down on row 10, until 50 are left.
GoOnOrStop DrawTheSample(ReviewProgram& program, int items) {
  Console& console = program.console;
  QuestionPool& pool = program.review.pool;
  console.MoveCursor(3, 20);
  console.PutText("Selecting 50 questions at random.");
  while (pool.PoolSize() > kStandardTestSize) {
    console.MoveCursor(10, 29);
    RemoveQuestion(pool, DrawSlot(program.random, pool.PoolSize()));
    // A blank after the word covers the last letter of a longer count
    // (" 100 questions" followed by " 99 questions").
    console.PutText(NumberText(pool.PoolSize()) + "questions ");
  }
  SetReviewSize(program.tally, kStandardTestSize);
  // The notice waits for the learner in place of the pause.
  if (const std::optional<GoOnOrStop> reply = WarnOfNoGameScore(program, items)) return *reply;
  console.Pause(5);
  return GoOnOrStop::GoOn;
}

}  // namespace

GoOnOrStop SelectTestSample(ReviewProgram& program) {
  Console& console = program.console;
  console.SetView(1, 24);
  console.ClearView();
  const int items = program.bank.ItemCount();
  if (items < kStandardTestSize) return WarnOfASmallTest(program, items);
  if (items > kStandardTestSize) return DrawTheSample(program, items);
  return GoOnOrStop::GoOn;
}

}  // namespace kv
