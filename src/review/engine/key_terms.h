// The Student style: a typed answer read as key terms and matched against
// the options, and the key-term judging of the Scholar and Pupil styles.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "review/state/review_state.h"
#include "review/engine/verdict.h"

namespace kv {

struct ReviewProgram;

// What the judging of a REPORT reply needs of the question: the item and
// the options its key terms are matched against.
struct ReportFacts {
  bool short_answer = false;      // the item has no wrong answers
  bool test = false;              // the review is a TEST
  bool true_false = false;        // the options are True and False
  bool right_reads_all = false;   // R1 reads "all of the above"
  bool right_reads_none = false;  // R1 reads "none of the above"
  int right_option = 0;
  int option_total = 0;            // the options matched, the other wording included
  bool alternative_added = false;  // the last of them is the other wording of the answer
};

// JudgeReportAsTyped: the verdict on an empty reply or a single option
// letter, with what it shows; nullopt when the reply is to be matched as
// key terms.
std::optional<Verdict> JudgeReportAsTyped(const ReportFacts& facts, std::string_view reply);

// JudgeReportHits: the verdict on the key terms' hits, with what it shows
// (the lines below the stem are left to ReportReply, which knows the
// options); `reply_in_right` says whether the reply is part of R1's text.
Verdict JudgeReportHits(const ReportFacts& facts, const KeyTermHits& hits, bool reply_in_right);

// ReportReply: the judge of the Student style. No verdict and Retry or
// OpenOptions, or a right, wrong or pass verdict with its credit, and what
// the screen shows of the reply. The key-term menu on "O" reads the reply
// to judge instead.
Verdict ReportReply(ReviewProgram& program, std::string reply);

// JudgeKeyTerms: the right verdict, no verdict and AskAgain, or nullopt
// for no verdict at all. The key-term menu may replace `reply`.
std::optional<Verdict> JudgeKeyTerms(ReviewProgram& program, std::string& reply);

}  // namespace kv
