// The pool rules: retiring a question, sending it to the end of the missed
// queue, or holding it back for a repeat.
#pragma once

#include "review/engine/review_state.h"

namespace kv {

struct ReviewProgram;

void RetireQuestion(QuestionPool& pool, int slot);
void RequeueQuestion(ReviewProgram& program);
void RepeatOrRetire(ReviewProgram& program);
// The TEST wrong-answer rule (after ContinueAfterWrong).
void RetireWrongInTest(ReviewProgram& program);

}  // namespace kv
