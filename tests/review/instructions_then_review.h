// A review as the set-up starts it: the mode's instructions, then the
// questions.
#pragma once

#include "review/state/review_program.h"
#include "review/session/question_loop.h"
#include "review/shell/instruction_screens.h"

namespace kv::testing {

inline ReviewEnd InstructionsThenReview(ReviewProgram& program) {
  return RunReview(program, ShowModeInstructions(program));
}

}  // namespace kv::testing
