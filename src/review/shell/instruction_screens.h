// The fixed instruction screens of the review program.
#pragma once

namespace kv {

struct ReviewProgram;

// ShowModeInstructions: the screen for the chosen mode (CRAM, PRACTICE, or
// TEST with the scoring of its self-judgment level); BYE sets StopRequested.
void ShowModeInstructions(ReviewProgram& program);

// ShowThinkingInstructions: the three boxed screens about the levels of
// thinking and the answering styles; BYE sets StopRequested.
void ShowThinkingInstructions(ReviewProgram& program);

}  // namespace kv
