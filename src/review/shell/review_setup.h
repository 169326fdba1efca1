// The review set-up: the file, the Answering Options and SELF-JUDGMENT
// screens, the review and its record.
#pragma once

#include <optional>
#include <string>

#include "review/state/review_program.h"

namespace kv {

// The settings an Answering Options reply gives, or none when the screen
// is shown again. "BYE"/"bye" is handled by the caller before this.
std::optional<ReviewSettings> SettingsForModeReply(const std::string& reply, int items_loaded);
// The JudgmentLevel of a SELF-JUDGMENT reply, or none when the screen is
// shown again (the reply "4" or one that sorts after it).
std::optional<int> JudgmentLevelForReply(std::string_view reply);

// Fills the pool with every loaded item in file order, repeat counts 0;
// ReviewSize is the pool's size.
void FillQuestionPool(ReviewProgram& program);

// ReviewSetup: repeat or choose a file, the Answering Options and
// SELF-JUDGMENT screens, the test sample, the review and its record.
// Always ends at the End Menu.
void ReviewSetup(ReviewProgram& program);

}  // namespace kv
