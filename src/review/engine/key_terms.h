// The Student style: a typed answer read as key terms and matched against
// the options, and the key-term judging of the Scholar and Pupil styles.
#pragma once

#include <optional>
#include <string>

#include "review/engine/review_state.h"
#include "review/engine/verdict.h"

namespace kv {

struct ReviewProgram;

// ReportReply: the judge of the Student style. No verdict and Retry or
// OpenOptions, or a right, wrong or pass verdict with its credit.
Verdict ReportReply(ReviewProgram& program, std::string reply);

// JudgeKeyTerms: the right verdict, no verdict and AskAgain, or nullopt
// for no verdict at all. The key-term menu may replace `reply`.
std::optional<Verdict> JudgeKeyTerms(ReviewProgram& program, std::string& reply);

}  // namespace kv
