// What the screen shows of a judged reply, drawn by the question loop
// before it applies the verdict.
#pragma once

#include "review/engine/verdict.h"

namespace kv {

struct ReviewProgram;

// ShowVerdict: draws `shown` over the current question's options and in
// the prompt area; nothing when it is empty.
void ShowVerdict(ReviewProgram& program, const Showing& shown);

}  // namespace kv
