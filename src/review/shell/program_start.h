// The start of the review program: the title screen, the launcher test,
// the seed and the offer of the instructions.
#pragma once

#include <string>

namespace kv {

struct ReviewProgram;

// What the reply at the "Skip instructions" prompt leads to.
enum class StartChoice { EndMenu, Instructions, ReviewSetup };
StartChoice StartChoiceFor(std::string_view reply);

// Steps of the start up to the reply at "Skip instructions": draws the
// title, hands over to the launcher when an identity line is empty, seeds
// the random numbers and reads the reply.
StartChoice ShowTitleScreen(ReviewProgram& program);

// The whole review program: the start, then the set-up and End Menu until
// a hand-over ends it. Never returns normally.
[[noreturn]] void RunReviewProgram(ReviewProgram& program);

}  // namespace kv
