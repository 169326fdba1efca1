// The end screen of a review and the interruptions in the middle of one.
#pragma once

namespace kv {

struct ReviewProgram;

// ShowEndScreen: sets review.review_over when the learner stops there.
void ShowEndScreen(ReviewProgram& program);
// ShowProgressReport: "*" in the middle of a review opens the graph and
// the report.
void ShowProgressReport(ReviewProgram& program);
// BYE (is_bye) or "*" at a style prompt: save the screen, end screen or
// progress report, restore the screen exactly.
void SaveScreenAndInterrupt(ReviewProgram& program, bool is_bye);

}  // namespace kv
