// The answering styles: prompts, the judging of replies and the credits.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "review/review_state.h"

namespace kv {

struct ReviewProgram;

// Prints the StyleLabel and the prompt lines of the current style and
// reads the reply (Verbatim, six blanks, no question mark).
std::string AskStylePrompt(ReviewProgram& program);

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
// The other styles (AskAgain, StyleChanged, Finished).
ReviewOutcome ScholarReply(ReviewProgram& program, std::string reply);
ReviewOutcome FalsifyOption(ReviewProgram& program, const std::string& reply);  // Scientist
ReviewOutcome PupilReply(ReviewProgram& program, std::string reply);
ReviewOutcome TouristReply(ReviewProgram& program, const std::string& reply);

// CheckRightReply: credits and gives the right verdict when the reply is
// the right letter or the right answer text; nullopt when not right.
std::optional<ReviewOutcome> CheckRightReply(ReviewProgram& program, const std::string& reply);
// JudgeKeyTerms: right (Finished), AskAgain, or nullopt for no verdict.
std::optional<ReviewOutcome> JudgeKeyTerms(ReviewProgram& program, std::string& reply);

// ShowKeyTermHelp: the key-term menu; returns the new reply ("" for none).
std::string ShowKeyTermHelp(ReviewProgram& program);

}  // namespace kv
