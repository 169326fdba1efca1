// RevealAnswer: erases the wrong options from the screen and leaves the
// right answer standing.
#pragma once

namespace kv {

struct ReviewProgram;

void RevealAnswer(const ReviewProgram& program);

}  // namespace kv
