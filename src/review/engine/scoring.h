// Scoring, feedback and breaks: every right or wrong verdict passes here.
#pragma once

#include "review/engine/review_state.h"

namespace kv {

struct ReviewProgram;
struct ReviewSettings;

// The tallies of one judged answer: counts, ScoreTrail, PassTrail and
// ItemTrail (TEST), PercentRight and ScorePercent.
void TallyResponse(ReviewTally& tally, const ReviewSettings& settings, bool right, int item_number);
// RightCount / (RightCount + WrongCount) x 100, a half to the even neighbour.
int PercentRightFor(int right_count, int wrong_count);

// RecordRight: tallies, bells, stem again, "RIGHT!!" or the Tourist text,
// the reveal, the panel, the continue prompt, RepeatOrRetire, the stop at
// 200 responses or BYE.
void RecordRight(ReviewProgram& program);
// RecordWrong: tallies, bell, stem again and the wrong message.
void RecordWrong(ReviewProgram& program);
// ContinueAfterWrong: the reveal, the panel, the continue prompt, the TEST
// retirement, the stop at 200 responses or BYE.
void ContinueAfterWrong(ReviewProgram& program);

}  // namespace kv
