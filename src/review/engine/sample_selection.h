// The test sample: how many of the loaded items a TEST asks, drawn at
// random.
#pragma once

namespace kv {

struct ReviewProgram;

// SelectTestSample: lets the learner choose how many test items to take.
void SelectTestSample(ReviewProgram& program);

}  // namespace kv
