// Scoring, feedback and breaks: every write to the ReviewTally, and the
// screens of every right or wrong verdict.
#pragma once

#include "review/state/review_state.h"
#include "review/engine/verdict.h"

namespace kv {

struct ReviewProgram;
struct ReviewSettings;

// ---- The tally --------------------------------------------------------------
// The only functions that change the ReviewTally. They change nothing else
// and call nothing outside this file.

// The start of a review: ScoreTrail(0) and ScorePercent at the judgment
// level, the counters at 0, ThinkingBar 40 and PassNumber 1.
void ResetTally(ReviewTally& tally, int judgment_level);
// The start of a set-up: the credits and both percentages at 0.
void ResetCreditsAndPercents(ReviewTally& tally);
// ReviewSize: the questions of the review.
void SetReviewSize(ReviewTally& tally, int review_size);
// PresentedCount + 1 at a draw, - 1 when the question is sent back.
void CountPresented(ReviewTally& tally);
void UncountPresented(ReviewTally& tally);
// RepeatDrawCount + 1 (a CRAM or PRACTICE draw from the missed queue).
void CountRepeatDraw(ReviewTally& tally);
// PassCount + 1.
void CountPass(ReviewTally& tally);
// A pass through a test is complete: PresentedCount back to the answers
// judged and the next PassNumber (after 9 comes 0).
void StartNextTestPass(ReviewTally& tally);
// The credit of a judged reply to TouristCount, PupilSum and StudentSum.
void CreditThinking(ReviewTally& tally, const Credit& credit);
// ThinkingBar as the panel or the report last drew it.
void SetThinkingBar(ReviewTally& tally, int thinking_bar);

// The tallies of one judged answer: counts, ScoreTrail, PassTrail and
// ItemTrail (TEST), PercentRight and ScorePercent.
void TallyResponse(ReviewTally& tally, const ReviewSettings& settings, bool right, int item_number);
// ScorePercent again from the counters as they stand; in CRAM and PRACTICE
// it is left as it is while the review has no questions.
void UpdateScorePercent(ReviewTally& tally, bool test);

// RightCount / (RightCount + WrongCount) x 100, a half to the even neighbour.
int PercentRightFor(int right_count, int wrong_count);
// ScorePercent for the counters: in a test the last score of the trail
// rounded; in CRAM and PRACTICE INT(net right / questions drawn x 50 + 50.5)
// (at least one question drawn).
int ScorePercentFor(const ReviewTally& tally, bool test);

// ---- The feedback -----------------------------------------------------------

// RecordRight: tallies, bells, stem again, "RIGHT!!" or the Tourist text,
// the reveal, the panel, the continue prompt; Stop at 200 responses or
// BYE. The pool rule (RepeatOrRetire) follows it.
GoOnOrStop RecordRight(ReviewProgram& program);
// RecordWrong: tallies, bell, stem again and the wrong message.
void RecordWrong(ReviewProgram& program);
// ContinueAfterWrong: the reveal, the panel, the continue prompt; Stop at
// 200 responses or BYE. In a test the question is retired after it.
GoOnOrStop ContinueAfterWrong(ReviewProgram& program);

}  // namespace kv
