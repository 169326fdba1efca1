// The question loop: one review of the loaded file, question by question,
// each asked down the answering styles until it is finished.
#include "review/session/question_loop.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "basics/capitals.h"
#include "console/console.h"
#include "basics/random.h"
#include "basics/reply_words.h"
#include "basics/using_template.h"
#include "questions/answer_options.h"
#include "review/engine/answering_styles.h"
#include "review/session/end_screen.h"
#include "review/engine/key_terms.h"
#include "review/engine/question_pool.h"
#include "review/engine/scoring.h"
#include "review/engine/status_panel.h"
#include "review/engine/style_prompts.h"
#include "review/engine/verdict_screen.h"
#include "review/reports/answer_log.h"
#include "review/state/review_program.h"

namespace kv {
namespace {

constexpr int kLastQuestionRow = kQuestionBottomRow;
constexpr std::string_view kMorePrompt = "  Press <ENTER> key for more of the question";

bool IsCramOrPractice(const ReviewProgram& program) {
  return program.settings.review_mode != ReviewMode::Test;
}

const QuestionItem* CurrentItem(const ReviewProgram& program) {
  const int item = program.review.question.item_number;
  if (item < 1 || item > program.bank.ItemCount()) return nullptr;
  return &program.bank.items[static_cast<std::size_t>(item - 1)];
}

int LastOption(const ReviewProgram& program) {
  return std::clamp(program.review.options.option_total, 0, kMaxOptions + 1);
}

// The state every question starts from.
void ClearQuestionState(ReviewState& review) {
  CurrentQuestion& question = review.question;
  question.style = AnswerStyle::Student;
  question.reply.clear();
  question.alternative_added = false;
  question.scroll_up = 0;
  question.options_open = false;
  question.falsified_mark.fill(false);
  question.tries_left = 0;
  question.stem_end_row = 7;
  review.options.is_true_false = false;
  review.options.keep_once = false;
  review.hits = KeyTermHits{};
  review.layout = OptionLayout{};
}

void ResetReview(ReviewProgram& program) {
  ResetTally(program.tally, program.settings.judgment_level);
  EmptyMissedQueue(program.review.pool);
  program.review.passed_in_this_pass = 0;
  program.review.question.from_missed_queue = false;
}

// The end tests of the next question: every question done.
bool ReviewComplete(const ReviewProgram& program) {
  const ReviewTally& tally = program.tally;
  if (IsCramOrPractice(program)) return tally.PresentedCount() >= tally.ReviewSize();
  return tally.RightCount() + tally.WrongCount() >= tally.ReviewSize();
}

// A test goes through its questions in passes; passed questions wait for
// the next pass.
void CountTestPass(ReviewProgram& program) {
  const ReviewTally& tally = program.tally;
  if (program.review.passed_in_this_pass + tally.PresentedCount() != tally.ReviewSize()) return;
  StartNextTestPass(program.tally);
  program.review.passed_in_this_pass = 0;
}

// Items with an all-of-the-above or none-of-the-above option are never
// falsified: the Scientist style gives way to the Pupil style.
bool EndsWithOfTheAbove(const ReviewProgram& program) {
  const int last = LastOption(program);
  const auto& text = program.review.options.option_text;
  for (int k = std::max(last - 1, 1); k <= last; ++k) {
    if (text[static_cast<std::size_t>(k)].find("of the above") != std::string::npos) return true;
  }
  return false;
}

// The rows the options of the question take below the stem, the row the
// cursor ends on included.
int OptionAreaRows(const ReviewProgram& program) {
  int rows = 1;
  for (int k = 1; k <= LastOption(program); ++k) {
    rows += OptionRowCount("   " + program.review.options.option_text[static_cast<std::size_t>(k)]);
  }
  return rows;
}

// Between two pages of a long stem: the learner presses ENTER for the next.
void AskForMoreOfTheStem(ReviewProgram& program) {
  Console& console = program.console;
  ShowStyleLabel(program);
  console.SetView(21, 23);
  console.ClearView();
  console.ReadLine(kMorePrompt, ReadForm::ItemWithQuestion);
  console.SetView(21, 23);
  console.ClearView();
}

// The whole numbered stem from row 7. A stem longer than the question area
// is shown a page of 12 rows at a time, each page after the first over the
// one before; the last page stays for the REPORT prompt. A page after the
// first opens with the question's number and first row, ending in " ..."
// for the rows left out, so the learner always sees which question it is.
void ShowWholeStem(ReviewProgram& program) {
  Console& console = program.console;
  const std::vector<std::string> rows = CurrentStemRows(program);
  const auto page = static_cast<std::size_t>(kStemPageRows);
  for (std::size_t first = 0;;) {
    std::size_t last = std::min(rows.size(), first + page);
    if (first > 0) {
      console.PutLine(ShortenedStemRows(rows, 1).front());
      last = std::min(rows.size(), first + page - 1);
    }
    for (std::size_t i = first; i < last; ++i) {
      if (i > 0) console.TabTo(7);
      console.PutLine(rows[i]);
    }
    if (last >= rows.size()) return;
    AskForMoreOfTheStem(program);
    console.SetView(kStemTopRow, kLastQuestionRow);
    console.ClearView();
    first = last;
  }
}

// The letters again in front of the options not falsified (Pupil style).
void ShowPupilLetters(const ReviewProgram& program) {
  Console& console = program.console;
  const ReviewState& review = program.review;
  const int top = std::max(1, 6 - review.question.scroll_up);
  console.SetView(top, kLastQuestionRow);
  int row = review.question.stem_end_row;
  for (int k = 1; k <= std::min(review.layout.options_printed, kMaxOptions + 1); ++k) {
    const auto index = static_cast<std::size_t>(k);
    ++row;
    if (!review.question.falsified_mark[index] && row >= top && row <= kLastQuestionRow) {
      console.MoveCursor(row, 7);
      console.PutText(std::string(1, static_cast<char>('A' + k - 1)) + ")");
    }
    row += std::max(review.layout.option_rows[index], 1) - 1;
  }
}

// The option step: entering a style below the Student style.
void EnterOptionStep(ReviewProgram& program) {
  Console& console = program.console;
  CurrentQuestion& question = program.review.question;
  if (question.style == AnswerStyle::Scientist && EndsWithOfTheAbove(program)) {
    question.style = AnswerStyle::Pupil;
  }
  if (question.style == AnswerStyle::Pupil) ShowPupilLetters(program);
  console.SetView(21, 23);
  console.ClearView();
  console.MoveCursor(21, 1);
  question.tries_left = program.review.layout.options_printed - 1;
}

AnswerStyle NextStyleDown(AnswerStyle style) {
  switch (style) {
    case AnswerStyle::Student: return AnswerStyle::Scholar;
    case AnswerStyle::Scholar: return AnswerStyle::Scientist;
    case AnswerStyle::Scientist: return AnswerStyle::Pupil;
    case AnswerStyle::Pupil:
    case AnswerStyle::Tourist: break;
  }
  return AnswerStyle::Tourist;
}

// The judge of the current style.
Verdict JudgeReply(ReviewProgram& program, const std::string& reply) {
  switch (program.review.question.style) {
    case AnswerStyle::Scholar: return ScholarReply(program, reply);
    case AnswerStyle::Scientist: return FalsifyOption(program, reply);
    case AnswerStyle::Pupil: return PupilReply(program, reply);
    case AnswerStyle::Tourist: return TouristReply(program, reply);
    case AnswerStyle::Student: break;
  }
  return ReportReply(program, reply);
}

// Down from the Scholar style to falsifying: the stem comes back and the
// options get letters in the same place.
void ShowLetteredOptions(ReviewProgram& program) {
  Console& console = program.console;
  CurrentQuestion& question = program.review.question;
  program.review.hits.hit_mark = {};
  console.SetView(6 - question.scroll_up, kLastQuestionRow);
  console.ClearView();
  console.MoveCursor(7 - question.scroll_up, 1);
  PrintStem(program);
  console.SetView(1, kLastQuestionRow);
  const int scroll_up = question.scroll_up;
  ShowOptions(program);
  question.scroll_up = scroll_up;
}

// ENTER at a style below Student: the next style down.
void LowerStyle(ReviewProgram& program) {
  CurrentQuestion& question = program.review.question;
  const AnswerStyle before = question.style;
  question.style = NextStyleDown(before);
  if (before == AnswerStyle::Scholar) ShowLetteredOptions(program);
}

// What follows RecordRight: the end screen when the learner stopped, the
// progress report on "*". Returns Finished, or ReviewOver when the learner
// stops at the end screen.
ReviewOutcome AfterRight(ReviewProgram& program, GoOnOrStop next) {
  program.console.SetView(6, kLastQuestionRow);
  if (next == GoOnOrStop::Stop) {
    if (ShowEndScreen(program, QuestionInHand::Answered) == EndScreenOutcome::ReviewOver) {
      return ReviewOutcome::ReviewOver;
    }
    DrawPanel(program);
    UpdatePanel(program);
  }
  if (program.review.continue_reply == "*") ShowProgressReport(program);
  return ReviewOutcome::Finished;
}

// Opening the options: the stem gives way to "VISUALIZED" and the options
// are shown without letters for the Scholar style. `displayed_total` is
// the option count of the display, which options kept for their generated
// numbers go back to (the REPORT step may have added the second wording).
void OpenOptions(ReviewProgram& program, int displayed_total) {
  Console& console = program.console;
  ReviewState& review = program.review;
  review.question.options_open = true;
  const bool kept = review.options.keep_once;
  if (const QuestionItem* item = CurrentItem(program)) {
    PrepareOptions(*item, OptionCountForModeReply(program.settings.mode_reply), program.random,
                   review.options);
  }
  if (kept) review.options.option_total = displayed_total;
  review.hits.hit_mark.fill(false);
  // From now on the stem keeps the rows the options leave it: its first
  // rows, as many as fit, also after a long stem was shown page by page
  // (whose last page may have been short). When that moves the options,
  // every row the stem took is cleared with it.
  int cleared_to = std::max(6, review.question.stem_end_row);
  const int option_rows = OptionAreaRows(program);
  const int stem_end_row = kStemTopRow + StemRowsFitting(program, option_rows);
  if (review.question.stem_end_row != stem_end_row) {
    review.question.stem_end_row = stem_end_row;
    cleared_to = kLastQuestionRow;
  }
  console.SetView(6, cleared_to);
  console.ClearView();
  console.MoveCursor(7, 18);
  console.PutText("VISUALIZED");
  review.question.style = AnswerStyle::Scholar;
  ShowOptions(program);
  review.question.falsified_mark.fill(false);
}

// The styles below the Student style, from Scholar down, until the
// question is finished (Finished) or the review is over (ReviewOver).
ReviewOutcome AskWithOptions(ReviewProgram& program) {
  CurrentQuestion& question = program.review.question;
  for (;;) {
    EnterOptionStep(program);
    for (;;) {
      const std::string reply = AskStylePrompt(program);
      question.reply = reply;
      if (IsBye(reply) || reply == "*") {
        if (SaveScreenAndInterrupt(program, reply != "*") == EndScreenOutcome::ReviewOver) {
          return ReviewOutcome::ReviewOver;
        }
        continue;
      }
      const ReviewOutcome outcome = HandleStyleReply(program, reply);
      if (outcome == ReviewOutcome::Finished || outcome == ReviewOutcome::ReviewOver) {
        return outcome;
      }
      if (outcome == ReviewOutcome::StyleChanged) break;  // the style is lowered already
      // AskAgain (and anything else): the same prompt again.
    }
  }
}

// The Student style and, when the options open, the styles below it.
// Returns Finished, or ReviewOver when the learner stopped at the end
// screen.
ReviewOutcome AnswerQuestion(ReviewProgram& program) {
  ReviewState& review = program.review;
  CurrentQuestion& question = review.question;
  int displayed_total = review.options.option_total;
  for (;;) {
    question.style = AnswerStyle::Student;
    const std::string reply = AskStylePrompt(program);
    question.reply = reply;
    if (reply == "BYE" || reply == "bye" || reply == "*") {
      if (reply == "*") {
        ShowProgressReport(program);
      } else {
        if (ShowEndScreen(program, QuestionInHand::LeftOpen) == EndScreenOutcome::ReviewOver) {
          return ReviewOutcome::ReviewOver;
        }
        DrawPanel(program);
        UpdatePanel(program);
      }
      // The stem is shown again with the numbers drawn for it, and the
      // options still to be opened keep them.
      const bool numbers = review.options.numbers_generated;
      DisplayQuestion(program);
      review.options.keep_once = numbers;
      displayed_total = review.options.option_total;
      continue;
    }
    const ReviewOutcome outcome = HandleStyleReply(program, reply);
    if (outcome == ReviewOutcome::Finished || outcome == ReviewOutcome::ReviewOver) {
      return outcome;
    }
    if (outcome == ReviewOutcome::OpenOptions) break;
    // Retry (and anything else): the REPORT prompt again.
  }
  OpenOptions(program, displayed_total);
  return AskWithOptions(program);
}

}  // namespace

ReviewEnd RunReview(ReviewProgram& program, GoOnOrStop at_instructions) {
  ReviewState& review = program.review;
  review.question_open = 0;
  review.screen_saved = false;

  if (at_instructions == GoOnOrStop::Stop) {
    // BYE at the instructions: the set-up has cleared the counts already.
    if (ShowEndScreen(program, QuestionInHand::LeftOpen) == EndScreenOutcome::ReviewOver) {
      return ReviewEnd::Stopped;
    }
  }
  DrawPanel(program);
  ResetReview(program);

  for (;;) {
    ClearQuestionState(review);
    if (ReviewComplete(program)) return ReviewEnd::Complete;
    if (!IsCramOrPractice(program)) CountTestPass(program);
    if (review.pool.PoolSize() == 0) return ReviewEnd::Complete;
    CountPresented(program.tally);
    DrawQuestion(program);
    NoteAnswerStart(program);
    DisplayQuestion(program);
    if (AnswerQuestion(program) == ReviewOutcome::ReviewOver) return ReviewEnd::Stopped;
  }
}

void DrawQuestion(ReviewProgram& program) {
  ReviewState& review = program.review;
  const QuestionPool& pool = review.pool;
  const ReviewTally& tally = program.tally;
  CurrentQuestion& question = review.question;
  const int fresh = pool.PoolSize() - pool.MissedCount();
  int slot;
  if (fresh >= 1 && pool.MissedCount() < program.settings.miss_limit &&
      pool.MissedCount() < tally.ReviewSize() - tally.PresentedCount() + 1) {
    slot = DrawSlot(program.random, fresh);
    question.from_missed_queue = false;
  } else {
    slot = std::max(fresh, 0) + 1;
    question.from_missed_queue = true;
    if (IsCramOrPractice(program)) CountRepeatDraw(program.tally);
  }
  slot = std::clamp(slot, 1, std::max(pool.PoolSize(), 1));
  question.slot = slot;
  if (slot > pool.PoolSize()) {
    question.item_number = 0;
    question.repeat_count = 0;
    return;
  }
  question.item_number = pool.Slot(slot).item_number;
  question.repeat_count = std::min(pool.Slot(slot).repeat_count, program.settings.repeat_cap);
}

void DisplayQuestion(ReviewProgram& program) {
  Console& console = program.console;
  ReviewState& review = program.review;
  const ReviewTally& tally = program.tally;
  const QuestionItem* item = CurrentItem(program);
  if (item) {
    PrepareOptions(*item, OptionCountForModeReply(program.settings.mode_reply), program.random,
                   review.options);
  }

  console.SetView(3, 3);
  console.MoveCursor(3, 8);
  if (program.settings.review_mode == ReviewMode::Cram) {
    const int done = std::max(0, tally.PresentedCount() - review.question_open);
    console.PutText(NumberText(tally.ReviewSize() - done));
  }
  review.question_open = 0;

  console.SetView(6, kLastQuestionRow);
  console.ClearView();
  if (item && item->wrong[0].empty()) {
    console.MoveCursor(6, 10);
    console.PutText("(Short Answer)");
  } else if (item && (Capitals(item->wrong[0]) == "TRUE" || Capitals(item->wrong[0]) == "FALSE")) {
    console.MoveCursor(6, 10);
    console.PutText("(True/False)");
  }
  console.MoveCursor(kStemTopRow, 1);
  ShowWholeStem(program);
  review.question.stem_end_row = console.CursorRow();
}

void ShowOptions(ReviewProgram& program) {
  Console& console = program.console;
  ReviewState& review = program.review;
  CurrentQuestion& question = review.question;
  console.SetView(1, kLastQuestionRow);
  console.MoveCursor(question.stem_end_row + 1, 1);
  review.layout.options_printed = 0;
  review.layout.option_rows_printed = 0;
  const bool letters =
      question.style == AnswerStyle::Scientist || question.style == AnswerStyle::Pupil;
  for (int k = 1; k <= LastOption(program); ++k) {
    const std::string& text = review.options.option_text[static_cast<std::size_t>(k)];
    const std::string prefix =
        letters ? std::string(1, static_cast<char>('A' + k - 1)) + ") " : std::string("   ");
    PrintOption(program, prefix + text);
  }
}

ReviewOutcome PassQuestion(ReviewProgram& program) {
  Console& console = program.console;
  if (!IsCramOrPractice(program)) {
    // Passed items return; the next question follows at once.
    CountPass(program.tally);
    RequeueQuestion(program);
    if (program.review.question.scroll_up > 0) {
      DrawPanel(program);
      UpdatePanel(program);
    }
    return ReviewOutcome::Finished;
  }
  console.SetView(23, 23);
  console.ClearView();
  console.MoveCursor(23, 34);
  console.PutText("  PASS");
  CountPass(program.tally);
  return AfterFeedback(program);
}

ReviewOutcome AfterFeedback(ReviewProgram& program) {
  const GoOnOrStop next = ContinueAfterWrong(program);
  if (!IsCramOrPractice(program)) RetireWrongInTest(program);
  program.console.SetView(1, kLastQuestionRow);
  if (next == GoOnOrStop::Stop) {
    if (ShowEndScreen(program, QuestionInHand::Answered) == EndScreenOutcome::ReviewOver) {
      return ReviewOutcome::ReviewOver;
    }
    DrawPanel(program);
    UpdatePanel(program);
  }
  if (IsCramOrPractice(program)) RequeueQuestion(program);
  if (program.review.continue_reply == "*") ShowProgressReport(program);
  return ReviewOutcome::Finished;
}

ReviewOutcome HandleStyleReply(ReviewProgram& program, const std::string& reply) {
  return ApplyVerdict(program, JudgeReply(program, reply));
}

ReviewOutcome ApplyVerdict(ReviewProgram& program, const Verdict& verdict) {
  ShowVerdict(program, verdict.show);
  CreditThinking(program.tally, verdict.credit);
  if (verdict.kind != Verdict::Kind::None) LogAnswer(program, verdict.kind);
  switch (verdict.kind) {
    case Verdict::Kind::Right: {
      const GoOnOrStop next = RecordRight(program);
      RepeatOrRetire(program);
      return AfterRight(program, next);
    }
    case Verdict::Kind::Wrong:
      RecordWrong(program);
      return AfterFeedback(program);
    case Verdict::Kind::Pass:
      return PassQuestion(program);
    case Verdict::Kind::None:
      break;
  }
  if (verdict.next == ReviewOutcome::StyleChanged) LowerStyle(program);
  return verdict.next;
}

}  // namespace kv
