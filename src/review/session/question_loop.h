// The question loop: drawing, displaying and asking each question of a
// review down the answering styles, and applying what the judges decide.
#pragma once

#include <string>

#include "review/state/review_state.h"
#include "review/engine/verdict.h"

namespace kv {

struct ReviewProgram;

// How a review ended: every question done, or the learner stopped at the
// end screen.
enum class ReviewEnd { Complete, Stopped };

// RunReview: the question loop over the prepared settings, once the mode's
// instructions have been shown (Stop there, the learner's BYE, leads
// straight to the end screen).
ReviewEnd RunReview(ReviewProgram& program, GoOnOrStop at_instructions);
// DrawQuestion: takes a fresh slot or the oldest of the missed queue.
void DrawQuestion(ReviewProgram& program);
// DisplayQuestion: prepares the options, the remaining count (CRAM), the
// item-kind label on row 6 and the whole numbered stem from row 7, a page
// at a time when it needs more rows than the question area has.
void DisplayQuestion(ReviewProgram& program);
// ShowOptions: prints every option below the stem (letters at the
// Scientist and Pupil styles), within row 18; opening the options has
// shortened the stem so that they fit.
void ShowOptions(ReviewProgram& program);
// PassQuestion: TEST passes return later; CRAM and PRACTICE show "PASS".
// Returns Finished, or ReviewOver as AfterFeedback does.
ReviewOutcome PassQuestion(ReviewProgram& program);
// AfterFeedback: after a wrong answer and a CRAM or PRACTICE pass: the
// continue step, the TEST retirement, the end screen when stopped, the
// re-queue (CRAM and PRACTICE) and the progress report on "*". Returns
// Finished, or ReviewOver when the learner stops at the end screen.
ReviewOutcome AfterFeedback(ReviewProgram& program);

// HandleStyleReply: hands the reply to the judge of the current style and
// applies its verdict. Returns Retry or OpenOptions (Student style),
// AskAgain or StyleChanged (the styles below), Finished, or ReviewOver.
ReviewOutcome HandleStyleReply(ReviewProgram& program, const std::string& reply);
// ApplyVerdict: what the verdict shows of the reply, the credit, then a
// right verdict through RecordRight and RepeatOrRetire (the end screen when
// stopped, the progress report on "*"), a wrong one through RecordWrong and AfterFeedback, a pass through
// PassQuestion. Without a verdict, StyleChanged lowers the style (the
// Scientist style prints the stem and the lettered options again).
// Returns Finished after a verdict (ReviewOver when the learner stopped at
// the end screen), else the judge's outcome.
ReviewOutcome ApplyVerdict(ReviewProgram& program, const Verdict& verdict);

}  // namespace kv
