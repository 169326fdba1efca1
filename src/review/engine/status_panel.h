// The status panel in rows 1 to 5 and the printers of the stem and the
// options below it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "review/engine/review_state.h"

namespace kv {

struct ReviewProgram;

// DrawPanel: rows 1 to 5 for the mode and the rule at row 20.
void DrawPanel(ReviewProgram& program);
// UpdatePanel: the current figures into rows 2 and 3.
void UpdatePanel(ReviewProgram& program);
// PrintStem: the question number and the stem, word-wrapped, at the cursor.
void PrintStem(ReviewProgram& program);
// PrintOption: one option line, word-wrapped, recording its rows in the
// OptionLayout.
void PrintOption(ReviewProgram& program, std::string_view line);

// ThinkingBar for the tally: the average level of thinking scaled to 40
// (the old value when nothing is credited yet).
int ThinkingBarFor(const ReviewTally& tally);
// The rows PrintStem writes for a numbered stem line (first up to 60
// characters, further rows up to 55).
std::vector<std::string> StemRows(std::string_view line);
// The line PrintStem wraps: the number ending at column 4, ". ", the stem.
std::string NumberedStem(int presented_count, std::string_view stem);

}  // namespace kv
