// The Student style: a typed answer read as key terms and matched against
// the options, and the reply that follows from the match.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "review/engine/review_state.h"

namespace kv {

struct ReviewProgram;

// MatchKeyTerms as a pure rule over the options: " OR " alternatives,
// " AND " terms, case-insensitive substrings, the five-character rule.
// `r1`, `r2` and `right_option_text` serve the whole-answer exception.
KeyTermHits MatchKeyTerms(std::string_view reply,
                          const std::array<std::string, kMaxOptions + 2>& option_text,
                          int option_total, std::string_view r1, std::string_view r2,
                          std::string_view right_option_text);

// ReportReply: the Student style (Retry, OpenOptions, or Finished after a
// verdict).
ReviewOutcome ReportReply(ReviewProgram& program, std::string reply);

// JudgeKeyTerms: right (Finished), AskAgain, or nullopt for no verdict.
std::optional<ReviewOutcome> JudgeKeyTerms(ReviewProgram& program, std::string& reply);

}  // namespace kv
