// The answering styles: prompts, the judging of replies and the credits.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "review/engine/review_state.h"

namespace kv {

struct ReviewProgram;


// The styles below Student (AskAgain, StyleChanged, Finished).
ReviewOutcome ScholarReply(ReviewProgram& program, std::string reply);
ReviewOutcome FalsifyOption(ReviewProgram& program, const std::string& reply);  // Scientist
ReviewOutcome PupilReply(ReviewProgram& program, std::string reply);
ReviewOutcome TouristReply(ReviewProgram& program, const std::string& reply);

// CheckRightReply: credits and gives the right verdict when the reply is
// the right letter or the right answer text; nullopt when not right.
std::optional<ReviewOutcome> CheckRightReply(ReviewProgram& program, const std::string& reply);
}  // namespace kv
