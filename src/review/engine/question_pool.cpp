// The pool rules: retiring a question, sending it to the end of the missed
// queue, holding a missed question back for a repeat, and the retirement
// of a wrong answer in a test.
#include <algorithm>

#include "review/engine/question_pool.h"
#include "review/engine/scoring.h"
#include "review/engine/status_panel.h"
#include "review/review_program.h"

namespace kv {
namespace {

bool InPool(const QuestionPool& pool, int slot) { return slot >= 1 && slot <= pool.PoolSize(); }

bool InMissedQueue(const QuestionPool& pool, int slot) {
  return InPool(pool, slot) && slot > pool.PoolSize() - pool.missed_count;
}

// Near the end of a review no question may need more repeats than there
// are questions still to be done.
void LowerRepeatCap(ReviewProgram& program) {
  const int still_to_do = program.tally.ReviewSize() - program.tally.PresentedCount();
  if (still_to_do < program.settings.repeat_cap) program.settings.repeat_cap = still_to_do;
}

// Retires the slot and gives up the last place of the pool.
void RemoveSlot(QuestionPool& pool, int slot) {
  if (!InPool(pool, slot)) return;
  RetireQuestion(pool, slot);
  pool.slots.pop_back();
}

// Retires the slot and puts the question into the last place again.
void MoveSlotToEnd(QuestionPool& pool, int slot, PoolSlot moved) {
  if (!InPool(pool, slot)) return;
  RetireQuestion(pool, slot);
  pool.slots.back() = moved;
}

}  // namespace

void RetireQuestion(QuestionPool& pool, int slot) {
  if (!InPool(pool, slot)) return;
  std::move(pool.slots.begin() + slot, pool.slots.end(), pool.slots.begin() + (slot - 1));
}

void RequeueQuestion(ReviewProgram& program) {
  ReviewState& review = program.review;
  CurrentQuestion& question = review.question;
  MoveSlotToEnd(review.pool, question.slot, {question.item_number, question.repeat_count + 1});
  if (question.from_missed_queue) {
    question.from_missed_queue = false;  // it was counted in the queue already
  } else {
    ++review.pool.missed_count;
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
  if (InMissedQueue(pool, question.slot)) {
    question.repeat_count = std::max(0, question.repeat_count - 1);
    question.from_missed_queue = false;
    if (question.repeat_count > 0) {
      // It must be answered right again: back to the end of the queue.
      UncountPresented(program.tally);
      MoveSlotToEnd(pool, question.slot, {question.item_number, question.repeat_count});
      return;
    }
    --pool.missed_count;
  }
  RemoveSlot(pool, question.slot);
  LowerRepeatCap(program);
}

void RetireWrongInTest(ReviewProgram& program) {
  ReviewState& review = program.review;
  QuestionPool& pool = review.pool;
  CurrentQuestion& question = review.question;
  if (InMissedQueue(pool, question.slot)) {
    question.from_missed_queue = false;
    --pool.missed_count;
  }
  RemoveSlot(pool, question.slot);
  LowerRepeatCap(program);
}

}  // namespace kv
