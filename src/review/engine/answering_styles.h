// The answering styles below the Student style: the judging of their
// replies and the level of thinking each credits.
#pragma once

#include <optional>
#include <string>

#include "review/state/review_state.h"
#include "review/engine/verdict.h"

namespace kv {

struct ReviewProgram;

// The judges of the styles below Student. Each returns the verdict with
// its credit, or no verdict and AskAgain or StyleChanged, with what the
// screen shows of the reply; the question loop shows it and applies it.
Verdict ScholarReply(ReviewProgram& program, std::string reply);
Verdict FalsifyOption(ReviewProgram& program, std::string_view reply);  // Scientist
Verdict PupilReply(ReviewProgram& program, std::string reply);
Verdict TouristReply(ReviewProgram& program, std::string_view reply);

// CheckRightReply: the right verdict with its credit when the reply is the
// right letter or the right answer text; nullopt when it is not right.
std::optional<Verdict> CheckRightReply(const ReviewProgram& program, std::string_view reply);

}  // namespace kv
