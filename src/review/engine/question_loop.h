// The question loop: drawing, displaying and asking each question of a
// review down the answering styles.
#pragma once

#include "review/engine/review_state.h"

namespace kv {

struct ReviewProgram;

// RunReview: the question loop over the prepared settings.
void RunReview(ReviewProgram& program);
// DrawQuestion: takes a fresh slot or the oldest of the missed queue.
void DrawQuestion(ReviewProgram& program);
// DisplayQuestion: prepares the options, the remaining count (CRAM), the
// item-kind label on row 6 and the numbered stem from row 7.
void DisplayQuestion(ReviewProgram& program);
// ShowOptions: prints every option below the stem (letters at the
// Scientist and Pupil styles), scrolling the panel when they pass row 19.
void ShowOptions(ReviewProgram& program);
// PassQuestion: TEST passes return later; CRAM and PRACTICE show "PASS".
void PassQuestion(ReviewProgram& program);
// AfterFeedback: after a wrong answer and a CRAM or PRACTICE pass.
void AfterFeedback(ReviewProgram& program);
// The right verdict: RecordRight and what follows it (end screen when
// stopped, progress report on "*"). Returns Finished.
ReviewOutcome RightVerdict(ReviewProgram& program);
// The wrong verdict: RecordWrong and AfterFeedback. Returns Finished.
ReviewOutcome WrongVerdict(ReviewProgram& program);

}  // namespace kv
