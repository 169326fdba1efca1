// The test sample: how many of the loaded items a TEST asks, drawn at
// random.
#pragma once

#include "review/state/review_state.h"

namespace kv {

struct ReviewProgram;

// SelectTestSample: a file of more than 50 questions is cut down to 50, a
// smaller one used whole after a warning; Stop when the learner says BYE.
GoOnOrStop SelectTestSample(ReviewProgram& program);

}  // namespace kv
