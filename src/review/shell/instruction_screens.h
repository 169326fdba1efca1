// The fixed instruction screens of the review program.
#pragma once

#include "review/state/review_state.h"

namespace kv {

struct ReviewProgram;

// ShowModeInstructions: the screen for the chosen mode (CRAM, PRACTICE, or
// TEST with the scoring of its self-judgment level); Stop on BYE.
GoOnOrStop ShowModeInstructions(const ReviewProgram& program);

// ShowThinkingInstructions: the three boxed screens about the levels of
// thinking and the answering styles; Stop on BYE (capitals or small
// letters only) at the last.
GoOnOrStop ShowThinkingInstructions(const ReviewProgram& program);

}  // namespace kv
