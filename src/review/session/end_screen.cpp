// The end screen of a review and the interruptions in the middle of one:
// BYE leads to the end screen, "*" to the progress report, and a question
// interrupted at a style prompt gets its screen back exactly.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "console/console.h"
#include "basics/reply_words.h"
#include "basics/using_template.h"
#include "handover/handover_block.h"
#include "review/session/end_screen.h"
#include "review/engine/scoring.h"
#include "review/engine/status_panel.h"
#include "review/reports/progress_graph.h"
#include "review/state/review_program.h"

namespace kv {
namespace {

// Game mode: the answers a test needs for a game score.
int AnswersForGameScore(const ReviewProgram& program) {
  return static_cast<int>(
      std::floor(program.bank.ItemCount() * program.settings.judgment_level / 100.0 + 0.5));
}

}  // namespace

EndScreenOutcome ShowEndScreen(ReviewProgram& program, QuestionInHand question) {
  Console& console = program.console;
  ReviewState& review = program.review;
  ReviewTally& tally = program.tally;
  const bool test = program.settings.review_mode == ReviewMode::Test;
  review.question_open = question == QuestionInHand::LeftOpen ? 1 : 0;
  console.SetView(1, 24);
  console.ClearView();
  console.MoveCursor(10, 1);
  if (!test) {
    console.TabTo(20);
    console.PutLine("End of Recitation at" +
                    NumberText(std::max(0, tally.PresentedCount() - review.question_open)) +
                    "Items.");
  } else {
    if (IsGameMode(program.block)) {
      console.TabTo(20);
      console.PutLine("Need" + NumberText(AnswersForGameScore(program)) +
                      "answers minimum for a game score.");
      console.PutLine();
    }
    console.TabTo(20);
    console.PutLine("End of test with" + NumberText(tally.RightCount() + tally.WrongCount()) +
                    "answers.");
  }
  console.PutLine();
  console.TabTo(20);
  const std::string reply = console.ReadLine("Input (B)ye or press <ENTER> key to continue",
                                             ReadForm::ItemWithQuestion);
  if (IsByeOrB(reply) || tally.ResponseCount() >= kMaxResponses) {
    if (review.screen_saved) console.DiscardSavedScreen();
    review.screen_saved = false;
    // The review is cut down to the questions done: a question left open
    // (BYE at one of its prompts) is not counted, one already answered
    // (BYE at the continue prompt, or the 200th response) is. Counting the
    // answered one out too would leave more answers than questions and a
    // score percent above 100.
    if (!test) SetReviewSize(tally, std::max(0, tally.PresentedCount() - review.question_open));
    return EndScreenOutcome::ReviewOver;
  }
  review.question_open = 0;
  review.screen_saved = false;
  return EndScreenOutcome::GoOn;
}

void ShowProgressReport(ReviewProgram& program) {
  Console& console = program.console;
  ProgressGraph(program);
  program.review.question_open = 0;
  console.SetView(1, 24);
  console.MoveCursor(24, 16);
  program.review.continue_reply =
      console.ReadLine("Press <ENTER> key to continue", ReadForm::ItemWithQuestion);
  // The review's own screen comes back over a clean page.
  console.ClearView();
  DrawPanel(program);
  UpdatePanel(program);
}

EndScreenOutcome SaveScreenAndInterrupt(ReviewProgram& program, bool is_bye) {
  Console& console = program.console;
  console.SaveScreen();
  if (is_bye) {
    // The question stays open under the saved image; the end screen drops
    // the image when the review stops there.
    program.review.screen_saved = true;
    if (ShowEndScreen(program, QuestionInHand::LeftOpen) == EndScreenOutcome::ReviewOver) {
      return EndScreenOutcome::ReviewOver;
    }
  } else {
    ShowProgressReport(program);
  }
  console.SetView(1, 24);
  console.RestoreScreen();
  return EndScreenOutcome::GoOn;
}

}  // namespace kv
