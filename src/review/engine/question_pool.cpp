// The pool rules: filling the pool, retiring a question, sending it to the
// end of the missed queue, holding a missed question back for a repeat, and
// the retirement of a wrong answer in a test.
#include <algorithm>

#include "review/engine/question_pool.h"
#include "review/engine/scoring.h"
#include "review/engine/status_panel.h"
#include "review/state/review_program.h"

namespace kv {
namespace {

// Near the end of a review no question may need more repeats than there
// are questions still to be done.
void LowerRepeatCap(ReviewProgram& program) {
  const int still_to_do = program.tally.ReviewSize() - program.tally.PresentedCount();
  if (still_to_do < program.settings.repeat_cap) program.settings.repeat_cap = still_to_do;
}

}  // namespace

void QuestionPool::MoveToEnd(int slot, PoolSlot moved) {
  if (!Holds(slot)) return;
  RetireQuestion(*this, slot);
  slots_.back() = moved;
}

void FillPool(QuestionPool& pool, int item_count) {
  pool.slots_.clear();
  pool.missed_count_ = 0;
  for (int i = 1; i <= item_count; ++i) pool.slots_.push_back({i, 0});
}

void EmptyMissedQueue(QuestionPool& pool) { pool.missed_count_ = 0; }

void RetireQuestion(QuestionPool& pool, int slot) {
  if (!pool.Holds(slot)) return;
  std::move(pool.slots_.begin() + slot, pool.slots_.end(), pool.slots_.begin() + (slot - 1));
}

void RemoveQuestion(QuestionPool& pool, int slot) {
  if (!pool.Holds(slot)) return;
  RetireQuestion(pool, slot);
  pool.slots_.pop_back();
}

void RequeueQuestion(ReviewProgram& program) {
  ReviewState& review = program.review;
  CurrentQuestion& question = review.question;
  review.pool.MoveToEnd(question.slot, {question.item_number, question.repeat_count + 1});
  if (question.from_missed_queue) {
    question.from_missed_queue = false;  // it was counted in the queue already
  } else {
    ++review.pool.missed_count_;
  }
  ++review.passed_in_this_pass;
  if (question.scroll_up > 0) DrawPanel(program);
  UpdatePanel(program);
  UncountPresented(program.tally);
}

void RepeatOrRetire(ReviewProgram& program) {
  ReviewState& review = program.review;
  QuestionPool& pool = review.pool;
  CurrentQuestion& question = review.question;
  if (pool.InMissedQueue(question.slot)) {
    question.repeat_count = std::max(0, question.repeat_count - 1);
    question.from_missed_queue = false;
    if (question.repeat_count > 0) {
      // It must be answered right again: back to the end of the queue.
      UncountPresented(program.tally);
      pool.MoveToEnd(question.slot, {question.item_number, question.repeat_count});
      return;
    }
    --pool.missed_count_;
  }
  RemoveQuestion(pool, question.slot);
  LowerRepeatCap(program);
}

void RetireWrongInTest(ReviewProgram& program) {
  ReviewState& review = program.review;
  QuestionPool& pool = review.pool;
  CurrentQuestion& question = review.question;
  if (pool.InMissedQueue(question.slot)) {
    question.from_missed_queue = false;
    --pool.missed_count_;
  }
  RemoveQuestion(pool, question.slot);
  LowerRepeatCap(program);
}

}  // namespace kv
