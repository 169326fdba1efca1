// The review steps that are not built yet. Each returns at once, so the
// set-up and the End Menu go on as if the step had run and changed
// nothing. Each moves to its own file when it is built.
#include "review/review_steps.h"

namespace kv {

void SelectTestSample(ReviewProgram&) {}
void RunReview(ReviewProgram&) {}
void WriteReportRecord(ReviewProgram&) {}
void ListOldReports(ReviewProgram&) {}
void ProgressGraph(ReviewProgram&) {}
void GameScores(ReviewProgram&) {}

}  // namespace kv
