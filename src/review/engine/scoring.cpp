// Scoring, feedback and breaks: every change to the tally (the counters,
// the credits, the score trail and the scores), the verdict messages, the
// reveal, the panel and the continue prompts.
#include "review/engine/scoring.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

#include "console/console.h"
#include "basics/reply_words.h"
#include "handover/handover_block.h"
#include "review/engine/reveal_answer.h"
#include "review/engine/status_panel.h"
#include "review/state/review_program.h"

namespace kv {
namespace {

// The 200 is spelled out in the text, while AtBreak tests kMaxResponses; change the two together.
constexpr std::string_view kBreakLine = "  You have made 200 responses.  Time for a break.";
// This prompt does not mention BYE, yet StopAtBreakOrBye honours it after a right answer too.
constexpr std::string_view kRightPrompt = "  Press <ENTER> key to continue";
constexpr std::string_view kWrongPrompt =
    "  Press <ENTER> key to continue, enter BYE to stop, or an *";

// The trail entry of response n (the last entry beyond the trail's end).
float& TrailAt(ResponseTrail& trail, int n) {
  // The clamp keeps the index within 0 to 202, so a count past the end reads or overwrites the
  // last entry instead of leaving the array.
  return trail[static_cast<std::size_t>(std::clamp(n, 0, kMaxResponses + 2))];
}
float TrailAt(const ResponseTrail& trail, int n) {
  return trail[static_cast<std::size_t>(std::clamp(n, 0, kMaxResponses + 2))];
}

// Callers ask only after TallyResponse has counted the answer, so the 200th response itself brings
// the break.
bool AtBreak(const ReviewTally& tally) { return tally.ResponseCount() >= kMaxResponses; }

// The stem printed again over its rows (after the options may have
// replaced it by "VISUALIZED").
void ShowStemAgain(const ReviewProgram& program) {
  // Rows shift up by scroll_up: with a scroll of 3 the view starts at row 3 and the stem at row 4.
  // PrintStem limits itself to the rows the stem already stood in, so it does not run over the
  // options. The view is left at rows 1 to 19.
  const CurrentQuestion& question = program.review.question;
  program.console.SetView(6 - question.scroll_up, question.stem_end_row);
  program.console.ClearView();
  program.console.MoveCursor(7 - question.scroll_up, 1);
  PrintStem(program);
  program.console.SetView(1, 19);
}

// The reveal, the panel (drawn again after a scroll) and the break line,
// then the continue prompt in rows 21 and 22.
void RevealAndAskToContinue(ReviewProgram& program, std::string_view prompt) {
  // DrawPanel puts back the fixed text and UpdatePanel then fills in the current figures, so their
  // order matters. UpdatePanel leaves the view at rows 6 to 24, which is why the prompt's view is
  // set after it.
  Console& console = program.console;
  RevealAnswer(program);
  if (program.review.question.scroll_up != 0) DrawPanel(program);
  UpdatePanel(program);
  console.SetView(21, 22);
  console.ClearView();
  console.MoveCursor(21, 1);
  if (AtBreak(program.tally)) console.PutLine(kBreakLine);
  program.review.continue_reply = console.ReadLine(prompt, ReadForm::ItemWithQuestion);
}

// At the break the review stops whatever was typed; below 200 responses only BYE stops it.
GoOnOrStop StopAtBreakOrBye(const ReviewProgram& program) {
  return AtBreak(program.tally) || IsBye(program.review.continue_reply) ? GoOnOrStop::Stop
                                                                         : GoOnOrStop::GoOn;
}

}  // namespace

// Entry 0 of the trail must be seeded before the first answer, because TallyResponse builds each
// score on the entry before it. Later trail entries keep old values until a response overwrites
// them.
void ResetTally(ReviewTally& tally, int judgment_level) {
  tally.score_trail_[0] = static_cast<float>(judgment_level);
  tally.score_percent_ = judgment_level;
  tally.response_count_ = 0;
  tally.right_count_ = 0;
  tally.wrong_count_ = 0;
  tally.pass_count_ = 0;
  tally.presented_count_ = 0;
  tally.repeat_draw_count_ = 0;
  tally.thinking_bar_ = 40;
  tally.pass_number_ = 1;
}

// ThinkingBar is left alone: with all three credits at 0, ThinkingBarFor returns the bar as it
// stands. ScorePercent is also set by ResetTally, so whichever of the two runs last decides it.
void ResetCreditsAndPercents(ReviewTally& tally) {
  tally.tourist_count_ = 0;
  tally.pupil_sum_ = 0;
  tally.student_sum_ = 0;
  tally.score_percent_ = 0;
  tally.percent_right_ = 0;
}

void SetReviewSize(ReviewTally& tally, int review_size) { tally.review_size_ = review_size; }

void CountPresented(ReviewTally& tally) { ++tally.presented_count_; }

void UncountPresented(ReviewTally& tally) { --tally.presented_count_; }

void CountRepeatDraw(ReviewTally& tally) { ++tally.repeat_draw_count_; }

void CountPass(ReviewTally& tally) { ++tally.pass_count_; }

// PresentedCount also numbers the stem, so numbering resumes after the judged answers: with 50
// presented and 42 judged, the next question counted is number 43.
void StartNextTestPass(ReviewTally& tally) {
  tally.presented_count_ = tally.right_count_ + tally.wrong_count_;
  ++tally.pass_number_;
  if (tally.pass_number_ > 9) tally.pass_number_ = 0;
}

// ThinkingBarFor weighs these sums 0, 1 and 2: a lone pupil credit of 1 gives an average of 0.5, a
// bar of 20 out of 40.
void CreditThinking(ReviewTally& tally, const Credit& credit) {
  tally.tourist_count_ += credit.tourist;
  tally.pupil_sum_ += credit.pupil;
  tally.student_sum_ += credit.student;
}

void SetThinkingBar(ReviewTally& tally, int thinking_bar) { tally.thinking_bar_ = thinking_bar; }

// Whole-number arithmetic keeps ties exact. 3 right and 5 wrong give 37 rest 4, a tie on an odd
// number, so 38; 1 right and 7 wrong give 12 rest 4, which stays at 12. No answers give 0.
int PercentRightFor(int right_count, int wrong_count) {
  right_count = std::max(right_count, 0);
  wrong_count = std::max(wrong_count, 0);
  const long long answers = static_cast<long long>(right_count) + wrong_count;
  if (answers == 0) return 0;
  const long long scaled = static_cast<long long>(right_count) * 100;
  long long percent = scaled / answers;
  const long long twice_rest = 2 * (scaled % answers);
  if (twice_rest > answers || (twice_rest == answers && percent % 2 == 1)) ++percent;
  return static_cast<int>(percent);
}

int ScorePercentFor(const ReviewTally& tally, bool test) {
  if (test) {
    const float score = TrailAt(tally.ScoreTrail(), tally.ResponseCount());
    return static_cast<int>(std::floor(double(score) + 0.5));
  }
  // Repeat draws widen the divisor, and equal rights and wrongs give 50. With 20 questions, 5
  // repeat draws, 15 right and 5 wrong: 10 / 25 x 50 + 50.5 = 70.5, so 70.
  const int drawn = std::max(tally.ReviewSize() + tally.RepeatDrawCount(), 1);
  const double net = tally.RightCount() - tally.WrongCount();
  return static_cast<int>(std::floor(net / drawn * 50 + 50.5));
}

void UpdateScorePercent(ReviewTally& tally, bool test) {
  if (!test && tally.review_size_ + tally.repeat_draw_count_ <= 0) return;
  tally.score_percent_ = ScorePercentFor(tally, test);
}

void TallyResponse(ReviewTally& tally, const ReviewSettings& settings, bool right,
                   int item_number) {
  if (right) {
    ++tally.right_count_;
  } else {
    ++tally.wrong_count_;
  }
  // Counted before the trail is written, so the first answer goes to entry 1 and entry 0 stays the
  // starting score.
  ++tally.response_count_;
  const int n = tally.response_count_;
  const int level = settings.judgment_level;
  // At level 70 a right answer adds 0.6 and a wrong one takes 1.4, so 7 right in 10 leaves the
  // score level. Fifty right in a row lead from 70 to 100, fifty wrong to 0.
  const float step = right ? static_cast<float>(100 - level) / 50.0f
                           : -static_cast<float>(level) / 50.0f;
  TrailAt(tally.score_trail_, n) = TrailAt(tally.score_trail_, n - 1) + step;
  const bool test = settings.review_mode == ReviewMode::Test;
  if (test) {
    TrailAt(tally.pass_trail_, n) = static_cast<float>(tally.pass_number_);
    TrailAt(tally.item_trail_, n) = static_cast<float>(item_number);
  }
  tally.percent_right_ = PercentRightFor(tally.right_count_, tally.wrong_count_);
  // Must follow the trail entry above, since in a test ScorePercentFor reads the score from it.
  tally.score_percent_ = ScorePercentFor(tally, test);
}

GoOnOrStop RecordRight(ReviewProgram& program) {
  Console& console = program.console;
  // Tallied first, so that the panel and the break check below include this answer.
  TallyResponse(program.tally, program.settings, true, program.review.question.item_number);
  if (SoundOn(program.block)) {
    console.Beep();
    console.Beep();
  }
  ShowStemAgain(program);
  console.SetView(23, 23);
  console.ClearView();
  console.MoveCursor(23, 32);
  console.PutText(program.review.question.style == AnswerStyle::Tourist ? "Lucky break, this time."
                                                                         : "RIGHT!!");
  RevealAndAskToContinue(program, kRightPrompt);
  return StopAtBreakOrBye(program);
}

// Leaves the options and the pool untouched and does not wait for a key; ContinueAfterWrong
// finishes the verdict.
void RecordWrong(ReviewProgram& program) {
  Console& console = program.console;
  TallyResponse(program.tally, program.settings, false, program.review.question.item_number);
  if (SoundOn(program.block)) console.Beep();
  ShowStemAgain(program);
  console.SetView(23, 24);
  console.ClearView();
  const float score = TrailAt(program.tally.ScoreTrail(), program.tally.ResponseCount());
  // The trail is kept in every mode, so this works outside tests too. From level 70, 14 straight
  // wrong answers leave 50.4 and the usual message; the 15th gives 49 and the advice on practice.
  if (score > static_cast<float>(program.settings.judgment_level - 20)) {
    switch (program.review.question.style) {
      case AnswerStyle::Tourist:
        console.MoveCursor(23, 32);
        console.PutText("Wrong.  You bet on luck.");
        break;
      case AnswerStyle::Scientist:
        console.MoveCursor(23, 20);
        console.PutText("Wrong.  You selected this right answer.");
        break;
      default:
        console.MoveCursor(23, 32);
        console.PutText("You are WRONG!");
        break;
    }
  } else {
    // The score has fallen 20 points or more below where it started.
    console.MoveCursor(23, 3);
    console.PutText("Success is the correction of error through practice.");
    console.Pause(3);
    console.SetView(23, 23);
    console.ClearView();
    console.SetView(23, 24);
    console.MoveCursor(23, 3);
    console.PutText(" Think about what you are doing and then try again.");
  }
}

// Expects RecordWrong to have run, as the break check relies on its count. An asterisk is not
// acted on here; the reply stays in continue_reply.
GoOnOrStop ContinueAfterWrong(ReviewProgram& program) {
  RevealAndAskToContinue(program, kWrongPrompt);
  return StopAtBreakOrBye(program);
}

}  // namespace kv
