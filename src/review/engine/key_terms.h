// The Student style: a typed answer read as key terms and matched against
// the options, and the reply that follows from the match.
#pragma once

#include <optional>
#include <string>

#include "review/engine/review_state.h"

namespace kv {

struct ReviewProgram;

// ReportReply: the Student style (Retry, OpenOptions, or Finished after a
// verdict).
ReviewOutcome ReportReply(ReviewProgram& program, std::string reply);

// JudgeKeyTerms: right (Finished), AskAgain, or nullopt for no verdict.
std::optional<ReviewOutcome> JudgeKeyTerms(ReviewProgram& program, std::string& reply);

}  // namespace kv
