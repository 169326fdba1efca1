// The game scores of game mode: the test records of OLDREPRT.REC judged,
// scored and ranked, listed on the screen or the printer, and written back
// holding only the qualifying records. The rules without screens are in
// game_score_rules.h.
#pragma once

#include <string>
#include <string_view>

#include "review/reports/game_score_rules.h"

namespace kv {

struct ReviewProgram;

// GameScores: the ranked game scores.
void GameScores(ReviewProgram& program);

enum class GameScoreList { All = 1, Yours = 2, File = 3 };

// Whether a kept record belongs on a list: every record, the records whose
// label is `label`, or those whose review name occurs within `file`.
bool OnGameScoreList(std::string_view line, GameScoreList list, std::string_view label,
                     std::string_view file);

// One line of a list: the entry number, the score with thousands
// separators, the label, the review name, the mode and the figures.
std::string GameScoreEntry(int entry, std::string_view line, std::int64_t score);

}  // namespace kv
