// The steps of a review that the set-up and the End Menu call and that
// are built in their own files: test sampling, the question loop, the
// report records, the progress graph and the game scores.
#pragma once

namespace kv {

struct ReviewProgram;

// SelectTestSample: lets the learner choose how many test items to take.
void SelectTestSample(ReviewProgram& program);
// RunReview: the question loop over the prepared settings.
void RunReview(ReviewProgram& program);
// WriteReportRecord: appends the review's line to OLDREPRT.REC.
void WriteReportRecord(ReviewProgram& program);
// ListOldReports: shows the old report records.
void ListOldReports(ReviewProgram& program);
// ProgressGraph: the graph of the last answers, then the report.
void ProgressGraph(ReviewProgram& program);
// GameScores: the ranked game scores.
void GameScores(ReviewProgram& program);

}  // namespace kv
