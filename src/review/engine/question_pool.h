// The pool rules: filling the pool, retiring a question, sending it to the
// end of the missed queue, or holding it back for a repeat. They are the
// only code that changes the QuestionPool.
#pragma once

#include "review/state/review_state.h"

namespace kv {

struct ReviewProgram;

// The pool before a review: every item of the file in file order, repeat
// counts 0, the missed queue empty.
void FillPool(QuestionPool& pool, int item_count);
// The start of a review: no question has been missed yet.
void EmptyMissedQueue(QuestionPool& pool);
// Every slot after `slot` moves down by one; the pool keeps its size.
void RetireQuestion(QuestionPool& pool, int slot);
// Retires the slot and gives up the last place of the pool.
void RemoveQuestion(QuestionPool& pool, int slot);
void RequeueQuestion(ReviewProgram& program);
void RepeatOrRetire(ReviewProgram& program);
// The TEST wrong-answer rule (after ContinueAfterWrong).
void RetireWrongInTest(ReviewProgram& program);

}  // namespace kv
