// The game scores of game mode: the test records of OLDREPRT.REC judged,
// scored and ranked, listed on the screen or the printer, and written back
// holding only the qualifying records. The rules without screens are in
// game_score_rules.h.
#pragma once

#include <string>
#include <string_view>

#include "review/engine/game_score_rules.h"

namespace kv {

class FileLayer;
struct ReviewProgram;

// GameScores: the ranked game scores.
void GameScores(ReviewProgram& program);

enum class GameScoreList { All = 1, Yours = 2, File = 3 };

// Whether a kept record belongs on a list: every record, the records whose
// label is `label`, or those whose review name occurs within `file`.
bool OnGameScoreList(std::string_view line, GameScoreList list, std::string_view label,
                     std::string_view file);

// How the write-back of a visit ended.
enum class GameScoresWrite {
  Written,                 // OLDREPRT.REC rewritten, the records left out in OLDREPRT.OLD
  FileGone,                // OLDREPRT.REC was removed meanwhile: nothing written
  SetAsideNotWritten,      // OLDREPRT.OLD refused them: both files as they were
  NotRewritten,            // OLDREPRT.REC refused its rewrite: both files as they were
  NotRewrittenCopiesLeft,  // as NotRewritten, but OLDREPRT.OLD keeps copies of the records
};
struct GameScoresWriteOutcome {
  GameScoresWrite result = GameScoresWrite::Written;
  std::string reason;  // the failure's reason, for the notice
};

// Writes OLDREPRT.REC back from the visit's table (see GameScoresWriteBack)
// and appends the records it leaves out to OLDREPRT.OLD (with the heading
// of OLDREPRT.REC when that file is new). Both happen under the exclusive
// lock of OLDREPRT.REC, the set-aside records first: no record is lost,
// and two visits at once never set the same record aside twice. A rewrite
// that fails after them takes them back out of OLDREPRT.OLD. The file is
// held once only: what was loaded, compared with the file in pieces.
GameScoresWriteOutcome WriteGameScoresFile(FileLayer& files, GameScoreTable& table);

// One line of a list: the entry number, the score with thousands
// separators, the label, the review name, the mode and the figures.
std::string GameScoreEntry(int entry, std::string_view line, std::int64_t score);

}  // namespace kv
